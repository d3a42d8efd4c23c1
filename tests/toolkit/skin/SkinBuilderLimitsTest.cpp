#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "SkinHostWindow.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::CSkinBuilder;
using SkinKit::CWindowManagerUI;
using SkinKit::IContainerUI;
using SkinKitTest::CSkinHostWindow;

namespace {

IContainerUI* ContainerOf(CControlUI* control) {
    return control ? static_cast<IContainerUI*>(control->GetInterfaceOf(L"IContainer")) : nullptr;
}

int CountControls(CControlUI* control) {
    if (!control)
        return 0;
    int count = 1 + (control->GetCoverControl() ? CountControls(control->GetCoverControl()) : 0);
    if (IContainerUI* const container = ContainerOf(control)) {
        for (int i = 0; i < container->ItemCount(); ++i)
            count += CountControls(container->ItemAt(i));
    }
    return count;
}

// Levels of first children below control, control itself included.
int DepthOf(CControlUI* control) {
    int depth = 0;
    for (; control; ++depth) {
        IContainerUI* const container = ContainerOf(control);
        control = container && container->ItemCount() > 0 ? container->ItemAt(0) : nullptr;
    }
    return depth;
}

// A skin folder of the test's own documents, the toolkit's skin location while the object lives.
class CSkinFolder {
public:
    void Write(const wchar_t* name, const std::string& text) {
        folder_.Write(name, SkinKitTest::Bytes(text.begin(), text.end()));
    }

private:
    SkinKitTest::CTempFolder folder_;
    SkinKitTest::CSkinLocationScope location_{folder_.Path(), L""};
};

// Destroyed controls leave the manager's tables -------------------------------------------------

TEST(SkinBuilderLimits, AReplacedCoverLeavesNoNameBehind) {
    CSkinHostWindow host;
    CControlUI* const root = host.Build(
        LR"(<Window><Control><Label name="progress_tip" cover="true" /><Control cover="true" /></Control></Window>)");
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, root->GetCoverControl());
    EXPECT_EQ(nullptr, host.Manager().FindControlByName(L"progress_tip"));
    host.PaintAt(100, 50);
    host.Poke();
}

// Each way a control goes while its name is known to a manager that it has left.
TEST(SkinBuilderLimits, ADetachedControlDestroyedLaterLeavesEveryTable) {
    CSkinHostWindow host;
    CControlUI* const root = host.Build(LR"(<Window><VBox name="root"><Button name="b" /></VBox></Window>)");
    ASSERT_NE(nullptr, root);
    host.PaintAt(100, 50);
    CWindowManagerUI& manager = host.Manager();
    auto* const layout = static_cast<CContainerUI*>(root);

    CControlUI* const button = manager.FindControlByName(L"b");
    ASSERT_NE(nullptr, button);
    manager.SetFocusedControl(button, false);
    ASSERT_EQ(button, manager.GetFocusedControl());
    ASSERT_TRUE(manager.SetControlTimer(button, 1, 1000));
    // Out of the tree and away from the manager, then destroyed.
    ASSERT_TRUE(layout->RemoveItem(button, true));
    button->AttachToManager(nullptr, nullptr, false);
    EXPECT_EQ(nullptr, manager.FindControlByName(L"b"));
    EXPECT_EQ(nullptr, manager.GetFocusedControl());
    button->DeleteSelf();

    // Named while attached, left, destroyed.
    auto* const loose = new CControlUI;
    loose->AttachToManager(&manager, nullptr, false);
    loose->SetControlName(L"loose");
    ASSERT_EQ(loose, manager.FindControlByName(L"loose"));
    loose->AttachToManager(nullptr, nullptr, false);
    loose->DeleteSelf();
    EXPECT_EQ(nullptr, manager.FindControlByName(L"loose"));
    host.PaintAt(100, 50);
    host.Poke();
}

TEST(SkinBuilderLimits, ControlsDroppedByTheBuilderLeaveNoName) {
    const wchar_t* const documents[] = {
        // A parent that takes no children ends its level.
        LR"(<Window><VBox><Label><Control name="x" /></Label></VBox></Window>)",
        // A second top-level control has no owner.
        LR"(<Window><VBox /><Control name="x" /></Window>)",
        // A cover that replaces a cover with a named child.
        LR"(<Window><VBox><VBox cover="true"><Control name="x" /></VBox><Control cover="true" /></VBox></Window>)",
    };
    for (const wchar_t* document : documents) {
        CSkinHostWindow host;
        ASSERT_NE(nullptr, host.Build(document)) << document;
        EXPECT_EQ(nullptr, host.Manager().FindControlByName(L"x")) << document;
        host.PaintAt(60, 40);
    }
}

// The work of one build is bounded --------------------------------------------------------------

TEST(SkinBuilderLimits, DeepNestingIsCutAtTheDepthLimit) {
    const int levels = 5000;
    std::wstring document = L"<Window>";
    for (int i = 0; i < levels; ++i)
        document += L"<VBox>";
    document += L"<Button name=\"deep\" />";
    for (int i = 0; i < levels; ++i)
        document += L"</VBox>";
    document += L"</Window>";
    CSkinHostWindow host;
    CControlUI* const root = host.Build(document.c_str());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(CSkinBuilder::kMaxElementDepth, DepthOf(root));
    EXPECT_EQ(nullptr, host.Manager().FindControlByName(L"deep"));
    // Layout, painting, input and destruction all walk the tree recursively.
    host.PaintAt(300, 200);
    host.Poke();
}

// A list row placed two billion pixels down, with a translucent background: the fill ended the
// process inside the system's blend.
TEST(SkinBuilderLimits, AHugeTranslucentRowPaints) {
    CSkinHostWindow host;
    ASSERT_NE(
        nullptr,
        host.Build(
            LR"(<Window><Container><List><Option bkcolor="#B77D0B64" pos="65535 65535 65535,99999999999"/></List></Container></Window>)"));
    host.PaintAt(240, 180);
    host.Poke();
}

// A control two billion pixels wide with a corner ellipse of about as many: the round clip and
// outline corrupted the heap inside the system's region code and the paint never ended.
TEST(SkinBuilderLimits, AHugeRoundCornerPaints) {
    CSkinHostWindow host;
    ASSERT_NE(
        nullptr,
        host.Build(
            LR"(<Window><VerticalLayout><HBox minwidth="2147483647" bordercolor="#FF102030" )"
            LR"(bordersize="2" borderround="999999999994096,-99999 -99999"/></VerticalLayout></Window>)"));
    host.PaintAt(240, 180);
    host.PaintAt(100000, 100000);
    host.Poke();
}

TEST(SkinBuilderLimits, IncludesThatMultiplyStopAtTheBudget) {
    CSkinFolder folder;
    folder.Write(L"self.xml",
                 R"(<Window><VBox><Include source="self.xml" count="3" /><Control /></VBox></Window>)");
    folder.Write(L"a.xml",
                 R"(<Window><VBox><Include source="b.xml" count="4" /><Control /></VBox></Window>)");
    folder.Write(L"b.xml",
                 R"(<Window><VBox><Include source="a.xml" count="4" /><Control /></VBox></Window>)");
    folder.Write(L"many.xml", R"(<Window><Control /><Control /><Control /></Window>)");
    struct TCase {
        const wchar_t* document;
        int atMostControls;
    } const cases[] = {
        {L"self.xml", CSkinBuilder::kMaxControls},
        {L"a.xml", CSkinBuilder::kMaxControls},
        {LR"(<Window><VBox><Include source="many.xml" count="100000000" /></VBox></Window>)",
         1 + 3 * CSkinBuilder::kMaxIncludeInstances},
        // A source that cannot be loaded is tried once per repetition: the repetitions count too.
        {LR"(<Window><VBox><Include source="missing.xml" count="100000000" /></VBox></Window>)", 1},
    };
    for (const TCase& c : cases) {
        CSkinBuilder builder;
        CControlUI* const top = builder.Build(c.document);
        ASSERT_NE(nullptr, top) << c.document;
        const int built = CountControls(top);
        EXPECT_LE(built, c.atMostControls) << c.document;
        EXPECT_GT(built, 0) << c.document;
        top->DeleteSelf();
    }
}

// A child layout builds its page when it joins the window, after the build that made it has
// ended; pages may hold child layouts in turn. The limits of the first build hold across all of
// them: a page open above a layout is not built again inside it, pages nest no deeper than
// includes, and every page spends the one budget.
TEST(SkinBuilderLimits, PagesKeepTheLimitsOfTheBuildThatMadeTheirLayout) {
    CSkinFolder folder;
    folder.Write(L"self.xml", R"(<Window><TabLayout><ChildLayout source="self.xml" /></TabLayout></Window>)");
    folder.Write(L"a.xml", R"(<Window><VBox><ChildLayout source="B.xml" /></VBox></Window>)");
    folder.Write(L"b.xml", R"(<Window><VBox><ChildLayout source="a.xml" /></VBox></Window>)");
    const int chain = 40;
    for (int i = 0; i < chain; ++i) {
        const std::string next = "p" + std::to_string(i + 1) + ".xml";
        folder.Write((L"p" + std::to_wstring(i) + L".xml").c_str(),
                     R"(<Window><VBox><ChildLayout source=")" + next + R"(" /></VBox></Window>)");
    }
    folder.Write(L"fan.xml", R"(<Window><VBox><Include source="layout.xml" count="20" /></VBox></Window>)");
    folder.Write(L"layout.xml", R"(<Window><ChildLayout source="big.xml" /></Window>)");
    folder.Write(L"big.xml", R"(<Window><VBox><Include source="ten.xml" count="500" /></VBox></Window>)");
    std::string ten = "<Window>";
    for (int i = 0; i < 10; ++i)
        ten += "<Control />";
    folder.Write(L"ten.xml", ten + "</Window>");
    struct TCase {
        const wchar_t* document;
        int atMostLevels;
        int atMostControls;
        const wchar_t* finding;
    } const cases[] = {
        // The document's tab layout and its child layout, which stays empty.
        {L"self.xml", 2, 2, L"self.xml:1:21: error: the page 'self.xml' is already open above this layout"},
        {L"a.xml", 4, 4, L"B.xml:1:16: error: the page 'a.xml' is already open above this layout"},
        // Two levels (a box and a child layout) for each page, and the first document's.
        {L"p0.xml", 2 * (CSkinBuilder::kMaxIncludeDepth + 1), chain * 2,
         L"p16.xml:1:16: error: pages and includes nested deeper than 16 levels are left out"},
        // 20 layouts whose pages would each make 5,001 controls on their own budgets; the include
        // repetitions are spent after the second page.
        {L"fan.xml", 4, 1 + 20 * 2 + 10 * CSkinBuilder::kMaxIncludeInstances, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.document);
        CSkinHostWindow host;
        CControlUI* const root = host.Build(c.document);
        ASSERT_NE(nullptr, root);
        EXPECT_LE(DepthOf(root), c.atMostLevels);
        EXPECT_LE(CountControls(root), c.atMostControls);
        if (!c.finding)
            continue;
        std::vector<std::wstring> findings;
        for (const SkinKit::TSkinError& error : host.Manager().SkinErrors().Errors())
            findings.push_back(std::wstring(error.file.Data()) + L":" + std::to_wstring(error.line) + L":" +
                               std::to_wstring(error.column) + L": error: " + error.text.Data());
        EXPECT_EQ(std::vector<std::wstring>{c.finding}, findings);
        host.PaintAt(200, 100);
    }
}

TEST(SkinBuilderLimits, TheBudgetIsPerBuild) {
    // Each build of one builder starts with a whole budget.
    CSkinFolder folder;
    folder.Write(L"many.xml", R"(<Window><Control /><Control /></Window>)");
    CSkinBuilder builder;
    // More than half of the repetitions a build may make, so a budget carried over would show.
    const int count = CSkinBuilder::kMaxIncludeInstances * 3 / 5;
    const std::wstring document = L"<Window><VBox><Include source=\"many.xml\" count=\"" +
                                  std::to_wstring(count) + L"\" /></VBox></Window>";
    for (int round = 0; round < 2; ++round) {
        CControlUI* const top = builder.Build(document.c_str());
        ASSERT_NE(nullptr, top);
        EXPECT_EQ(1 + 2 * count, CountControls(top)) << round;
        top->DeleteSelf();
    }
}

}  // namespace
