#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"
#include "toolkit/skin/SkinBuilder.h"

using SkinKit::CControlUI;
using SkinKit::CSkinBuilder;
using SkinKit::CTreeNodeUI;
using SkinKit::CTreeViewUI;
using SkinKit::CUIRect;
using SkinKit::IContainerUI;
using namespace SkinKitTest;

namespace {

CTreeNodeUI* NodeOf(CControlUI* control) {
    return control ? static_cast<CTreeNodeUI*>(control->GetInterfaceOf(L"TreeNode")) : nullptr;
}

// The rows of a tree: a dot per level, the text, the item container's controls in <>; rows
// hidden by a collapsed ancestor are left out unless all are asked for.
std::wstring DescribeRows(CTreeViewUI* tree, bool all = true) {
    std::wstring text;
    for (int row = 0; row < tree->ItemCount(); ++row) {
        CTreeNodeUI* const node = NodeOf(tree->ItemAt(row));
        if (!node || (!all && !node->IsShown()))
            continue;
        if (!text.empty())
            text += L" ";
        text += std::wstring(node->GetDepth(), L'.') + node->GetDisplayText().Data();
        SkinKit::CHorizontalLayoutUI* const items = node->GetItemContainer();
        if (items->ItemCount() == 0)
            continue;
        text += L"<";
        for (int i = 0; i < items->ItemCount(); ++i)
            text += (i ? L"," : L"") + std::wstring(items->ItemAt(i)->GetControlClass());
        text += L">";
    }
    return text;
}

// The class of a control and, for containers, their children; a tree view shows its rows.
std::wstring Describe(CControlUI* control) {
    if (!control)
        return L"null";
    std::wstring text = control->GetControlClass();
    if (auto* tree = static_cast<CTreeViewUI*>(control->GetInterfaceOf(L"TreeView")))
        return text + L"{" + DescribeRows(tree) + L"}";
    auto* container = static_cast<IContainerUI*>(control->GetInterfaceOf(L"IContainer"));
    if (!container)
        return text;
    text += L"(";
    for (int i = 0; i < container->ItemCount(); ++i)
        text += (i ? L"," : L"") + Describe(container->ItemAt(i));
    return text + L")";
}

const wchar_t kTree[] =
    L"<Window><Tree itemheight=\"20\"><TreeNode text=\"A\"><TreeNode text=\"A1\"/><TreeNode text=\"A2\">"
    L"<TreeNode text=\"A2a\"/></TreeNode></TreeNode><TreeNode text=\"B\"/></Tree></Window>";

// The builder's tree node step -------------------------------------------------------------------

struct TBuildCase {
    const char* name;
    const wchar_t* skin;
    const wchar_t* built;
};

class TreeBuilder : public ::testing::TestWithParam<TBuildCase> {};

TEST_P(TreeBuilder, PlacesNodesAsTheSkinNestsThem) {
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(GetParam().skin, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::wstring(GetParam().built), Describe(top));
    if (top)
        top->DeleteSelf();
}

const TBuildCase kBuildCases[] = {
    {"nested nodes", kTree, L"TreeView{A .A1 .A2 ..A2a B}"},
    {"ordinary controls among nodes are refused by the tree",
     L"<Window><Tree><TreeNode text=\"A\"/><Label text=\"x\"/><TreeNode text=\"B\"/></Tree></Window>",
     L"TreeView{A B}"},
    {"controls inside a node go to its item container",
     L"<Window><Tree><TreeNode text=\"A\"><Button/><TreeNode "
     L"text=\"A1\"><Label/></TreeNode><Label/></TreeNode></Tree></Window>",
     L"TreeView{A<Button,Label> .A1<Label>}"},
    {"a node whose parent is neither a node nor a tree ends the level",
     L"<Window><VerticalLayout><Button/><TreeNode text=\"x\"><TreeNode "
     L"text=\"y\"/></TreeNode><Label/></VerticalLayout></Window>",
     L"VerticalLayout(Button)"},
    {"a node without a parent is skipped",
     L"<Window><TreeNode text=\"x\"><Label/></TreeNode><HBox/></Window>", L"HorizontalLayout()"},
    {"a tree of its own under a node's item container",
     L"<Window><Tree><TreeNode text=\"A\"><Tree><TreeNode text=\"in\"/></Tree></TreeNode></Tree></Window>",
     L"TreeView{A<TreeView>}"},
};

INSTANTIATE_TEST_SUITE_P(Skins,
                         TreeBuilder,
                         ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<TBuildCase>& info) {
                             return CaseName(info.param.name);
                         });

TEST(TreeBuilderLevel, ANodeIsNeverTheResult) {
    auto* tree = new CTreeViewUI;
    CSkinBuilder builder;
    EXPECT_EQ(nullptr, builder.Build(L"<Window><TreeNode text=\"A\"/><TreeNode text=\"B\"/></Window>",
                                     nullptr, nullptr, nullptr, tree));
    EXPECT_EQ(L"A B", DescribeRows(tree));
    tree->DeleteSelf();
}

TEST(TreeBuilderLevel, NodesTakeTheirDefaultListThenTheirOwnAttributes) {
    CTestWindow window(100, 100);
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(
        L"<Window><Default name=\"TreeNode\" value=\"text=&quot;default&quot; height=&quot;30&quot;\"/>"
        L"<Tree><TreeNode text=\"own\"/><TreeNode/></Tree></Window>",
        nullptr, nullptr, &window.Manager(), nullptr);
    auto* tree = static_cast<CTreeViewUI*>(top->GetInterfaceOf(L"TreeView"));
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(L"own default", DescribeRows(tree));
    EXPECT_EQ(30, tree->ItemAt(0)->GetPresetHeight());
    top->DeleteSelf();
}

// A tree in a window -----------------------------------------------------------------------------

struct TTreeWindow {
    explicit TTreeWindow(const wchar_t* skin = kTree, int width = 200, int height = 120)
        : window(std::make_unique<CTestWindow>(width, height)) {
        CSkinBuilder builder;
        tree = static_cast<CTreeViewUI*>(
            builder.Build(skin, nullptr, nullptr, &window->Manager(), nullptr)->GetInterfaceOf(L"TreeView"));
        notes = std::make_unique<CListNotes>(window->Manager());
        window->Attach(tree);
        window->Manager().SetFocusedControl(tree, false);
    }
    CTreeNodeUI* Node(int row) const { return NodeOf(tree->ItemAt(row)); }
    int Top(int row) const { return tree->ItemAt(row)->GetItemRect().top; }

    std::unique_ptr<CTestWindow> window;
    CTreeViewUI* tree = nullptr;
    std::unique_ptr<CListNotes> notes;
};

TEST(TreeBuilderLevel, NodesBuiltIntoAShownTreeAreRowsOfIt) {
    TTreeWindow host(kTree, 200, 160);
    CSkinBuilder builder;
    EXPECT_EQ(nullptr,
              builder.Build(L"<Window><TreeNode text=\"B1\"><TreeNode text=\"B1a\"/></TreeNode></Window>",
                            nullptr, nullptr, &host.window->Manager(), host.Node(4)));
    host.window->Pump();
    EXPECT_EQ(L"A .A1 .A2 ..A2a B .B1 ..B1a", DescribeRows(host.tree));
    for (int row : {5, 6}) {
        EXPECT_EQ(host.tree->GetBody(), host.tree->ItemAt(row)->GetParentControl()) << "row " << row;
        EXPECT_EQ(CUIRect(0, row * 20, 200, row * 20 + 20), host.tree->ItemAt(row)->GetItemRect())
            << "row " << row;
    }
}

TEST(TreeExpansion, CollapsingHidesEveryDescendantAndLaysTheRowsOutAgain) {
    TTreeWindow host;
    EXPECT_EQ(80, host.Top(4));
    // The expand button of A sits at the left of its row.
    host.window->Click(8, 10);
    EXPECT_FALSE(host.Node(0)->IsExpanded());
    EXPECT_EQ(L"A B", DescribeRows(host.tree, false));
    EXPECT_EQ(20, host.Top(4));
    EXPECT_TRUE(host.tree->ItemAt(1)->GetItemRect().IsEmpty());

    // A2 collapsed while hidden stays collapsed when A opens again.
    host.Node(2)->SetExpanded(false);
    host.window->Click(8, 10);
    host.window->Pump();
    EXPECT_EQ(L"A .A1 .A2 B", DescribeRows(host.tree, false));
    EXPECT_EQ(60, host.Top(4));
    EXPECT_EQ(L"collapsed(0) collapsed(2) expanded(0)", host.notes->Take());
    EXPECT_EQ(-1, host.tree->GetCurSel());
}

// A node makes its item container only when a control comes; one added to a shown node must
// still be placed after the text and hidden with the row.
TEST(TreeExpansion, AControlAddedInCodeToAShownNodeFollowsItsRow) {
    TTreeWindow host;
    auto* const button = new SkinKit::CButtonUI;
    button->SetPresetWidth(30);
    ASSERT_TRUE(host.Node(1)->Add(button));
    host.window->Pump();
    const CUIRect text = host.Node(1)->GetTextRect();
    EXPECT_EQ(CUIRect(text.right, 20, text.right + 30, 40), button->GetItemRect());
    EXPECT_TRUE(button->IsShown());
    host.Node(0)->SetExpanded(false);
    EXPECT_FALSE(button->IsShown());
    ASSERT_TRUE(host.Node(1)->RemoveItem(button));
    EXPECT_FALSE(host.Node(1)->RemoveItem(host.tree));
}

TEST(TreeExpansion, ASelectionHiddenByCollapsingMovesToTheCollapsedNode) {
    TTreeWindow host;
    host.tree->SelectItem(3);
    host.notes->Take();
    host.Node(0)->SetExpanded(false);
    EXPECT_EQ(0, host.tree->GetCurSel());
    EXPECT_EQ(std::vector<int>{0}, host.tree->GetSelection());
    EXPECT_EQ(L"selectionchanged(0,3) collapsed(0)", host.notes->Take());
}

TEST(TreeExpansion, ExpandAllAndCollapseAll) {
    TTreeWindow host;
    host.tree->SetAllExpanded(false);
    host.window->Pump();
    EXPECT_EQ(L"A B", DescribeRows(host.tree, false));
    EXPECT_EQ(20, host.Top(4));
    host.tree->SetAllExpanded(true);
    host.window->Pump();
    EXPECT_EQ(L"A .A1 .A2 ..A2a B", DescribeRows(host.tree, false));
    EXPECT_EQ(80, host.Top(4));
}

TEST(TreeRows, NodesAddedAndRemovedInTheViewKeepDepthFirstOrder) {
    TTreeWindow host;
    auto* added = new CTreeNodeUI;
    added->SetDisplayText(L"A2b");
    ASSERT_TRUE(host.Node(2)->Add(added));
    auto* first = new CTreeNodeUI;
    first->SetDisplayText(L"A0");
    ASSERT_TRUE(host.Node(0)->InsertAt(first, 0));
    EXPECT_EQ(L"A .A0 .A1 .A2 ..A2a ..A2b B", DescribeRows(host.tree));
    // A node cannot join twice, nor become its own descendant.
    EXPECT_FALSE(host.Node(4)->Add(host.Node(0)));
    EXPECT_FALSE(host.tree->Add(first));

    host.tree->SelectItem(6);
    ASSERT_TRUE(host.tree->RemoveItem(host.Node(3)));
    host.window->Pump();
    EXPECT_EQ(L"A .A0 .A1 B", DescribeRows(host.tree));
    EXPECT_EQ(3, host.tree->GetCurSel());
    EXPECT_EQ(60, host.Top(3));
    for (int row = 0; row < host.tree->ItemCount(); ++row)
        EXPECT_EQ(row, host.Node(row)->GetItemIndex());
}

TEST(TreeRows, ANodeTakenBackKeepsItsDescendants) {
    TTreeWindow host;
    CTreeNodeUI* const a = host.Node(0);
    ASSERT_TRUE(host.tree->RemoveItem(a, true));
    EXPECT_EQ(L"B", DescribeRows(host.tree));
    EXPECT_EQ(2, a->ItemCount());
    ASSERT_TRUE(host.tree->Add(a));
    EXPECT_EQ(L"B A .A1 .A2 ..A2a", DescribeRows(host.tree));
}

// Keys -------------------------------------------------------------------------------------------

struct TKeyCase {
    const char* name;
    int start;
    std::vector<WORD> keys;
    int current;
    const wchar_t* visible;
};

class TreeKeys : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(TreeKeys, MoveThroughVisibleNodesAndExpandOrCollapse) {
    const TKeyCase& test = GetParam();
    TTreeWindow host;
    host.tree->SelectItem(test.start);
    for (WORD key : test.keys)
        host.window->KeyDown(key);
    EXPECT_EQ(test.current, host.tree->GetCurSel());
    EXPECT_EQ(std::wstring(test.visible), DescribeRows(host.tree, false));
}

const TKeyCase kKeyCases[] = {
    {"left collapses an expanded node", 0, {VK_LEFT}, 0, L"A B"},
    {"left on a collapsed top node stays", 0, {VK_LEFT, VK_LEFT}, 0, L"A B"},
    {"left on a leaf moves to the parent", 3, {VK_LEFT}, 2, L"A .A1 .A2 ..A2a B"},
    {"left twice collapses then moves up", 2, {VK_LEFT, VK_LEFT}, 0, L"A .A1 .A2 B"},
    {"right expands a collapsed node", 0, {VK_LEFT, VK_RIGHT}, 0, L"A .A1 .A2 ..A2a B"},
    {"right on an expanded node moves to its first child", 2, {VK_RIGHT}, 3, L"A .A1 .A2 ..A2a B"},
    {"right on a leaf stays", 1, {VK_RIGHT}, 1, L"A .A1 .A2 ..A2a B"},
    {"down goes through the visible nodes", 1, {VK_DOWN, VK_DOWN, VK_DOWN}, 4, L"A .A1 .A2 ..A2a B"},
    {"down skips the rows of a collapsed node", 0, {VK_LEFT, VK_DOWN}, 4, L"A B"},
    {"keypad minus and plus collapse and expand",
     2,
     {VK_SUBTRACT, VK_SUBTRACT, VK_ADD},
     2,
     L"A .A1 .A2 ..A2a B"},
    {"keypad minus on a leaf does nothing", 3, {VK_SUBTRACT}, 3, L"A .A1 .A2 ..A2a B"},
    {"up skips the rows of a collapsed node", 2, {VK_LEFT, VK_DOWN, VK_UP}, 2, L"A .A1 .A2 B"},
};

INSTANTIATE_TEST_SUITE_P(Table,
                         TreeKeys,
                         ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<TKeyCase>& info) {
                             return CaseName(info.param.name);
                         });

// Check boxes ------------------------------------------------------------------------------------

std::wstring DescribeChecks(CTreeViewUI* tree) {
    std::wstring text;
    for (int row = 0; row < tree->ItemCount(); ++row) {
        CTreeNodeUI* const node = NodeOf(tree->ItemAt(row));
        text += (row ? L" " : L"") + std::wstring(node->GetDisplayText().Data()) + L"=" +
                std::to_wstring(node->GetCheckState());
    }
    return text;
}

TEST(TreeChecks, ChecksFollowDescendantsAndAncestorsShowMixed) {
    TTreeWindow host(
        L"<Window><Tree itemheight=\"20\" checkboxes=\"true\"><TreeNode text=\"A\"><TreeNode text=\"A1\"/>"
        L"<TreeNode text=\"A2\"><TreeNode text=\"A2a\"/><TreeNode text=\"A2b\"/></TreeNode></TreeNode>"
        L"<TreeNode text=\"B\"/></Tree></Window>");
    enum TAction { CLICK_BOX, SPACE };
    struct TStep {
        TAction action;
        int row;
        const wchar_t* checks;
    } const steps[] = {
        {CLICK_BOX, 0, L"A=1 A1=1 A2=1 A2a=1 A2b=1 B=0"},  // a parent checks its descendants
        {CLICK_BOX, 3, L"A=2 A1=1 A2=2 A2a=0 A2b=1 B=0"},  // one child off: mixed up the chain
        {SPACE, 4, L"A=2 A1=1 A2=0 A2a=0 A2b=0 B=0"},      // no child of A2 left checked
        {SPACE, 1, L"A=0 A1=0 A2=0 A2a=0 A2b=0 B=0"},
        {CLICK_BOX, 2, L"A=2 A1=0 A2=1 A2a=1 A2b=1 B=0"},  // checking a mixed or empty parent
        {CLICK_BOX, 1, L"A=1 A1=1 A2=1 A2a=1 A2b=1 B=0"},
        {CLICK_BOX, 0, L"A=0 A1=0 A2=0 A2a=0 A2b=0 B=0"},
    };
    for (const TStep& step : steps) {
        const int depth = host.Node(step.row)->GetDepth();
        if (step.action == CLICK_BOX) {
            // The check box follows the indentation and the expand button.
            host.window->Click(depth * 16 + 16 + 8, host.Top(step.row) + 10);
        } else {
            host.tree->SelectItem(step.row);
            host.window->KeyDown(VK_SPACE);
        }
        EXPECT_EQ(std::wstring(step.checks), DescribeChecks(host.tree)) << "row " << step.row;
    }
    // A click on a check box checks; it does not select.
    const std::wstring notes = host.notes->Take();
    EXPECT_EQ(0u, notes.find(L"checked(0) checked(3) selectionchanged(4,-1) checked(4)")) << notes;
}

TEST(TreeChecks, ASkinCheckedParentChecksTheChildrenWrittenAfterIt) {
    TTreeWindow host(
        L"<Window><Tree checkboxes=\"true\"><TreeNode text=\"A\"><TreeNode text=\"A1\"/>"
        L"<TreeNode text=\"A2\" checked=\"true\"><TreeNode "
        L"text=\"A2a\"/></TreeNode></TreeNode></Tree></Window>");
    EXPECT_EQ(L"A=2 A1=0 A2=1 A2a=1", DescribeChecks(host.tree));
}

struct TDocumentCheckCase {
    const char* name;
    const wchar_t* nodes;
    const wchar_t* checks;
};

class TreeDocumentChecks : public ::testing::TestWithParam<TDocumentCheckCase> {};

// The states must not depend on where in the document a check is written.
TEST_P(TreeDocumentChecks, ShowTheStatesTheDocumentWrites) {
    const std::wstring skin =
        std::wstring(L"<Window><Tree checkboxes=\"true\">") + GetParam().nodes + L"</Tree></Window>";
    TTreeWindow host(skin.c_str());
    EXPECT_EQ(std::wstring(GetParam().checks), DescribeChecks(host.tree));
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    TreeDocumentChecks,
    ::testing::Values(
        TDocumentCheckCase{"leaf checked first",
                           L"<TreeNode text=\"top\"><TreeNode text=\"a\" checked=\"true\"/>"
                           L"<TreeNode text=\"b\"/></TreeNode>",
                           L"top=2 a=1 b=0"},
        TDocumentCheckCase{"leaf checked last",
                           L"<TreeNode text=\"top\"><TreeNode text=\"a\"/>"
                           L"<TreeNode text=\"b\" checked=\"true\"/></TreeNode>",
                           L"top=2 a=0 b=1"},
        TDocumentCheckCase{"every leaf checked",
                           L"<TreeNode text=\"top\"><TreeNode text=\"a\" checked=\"true\"/>"
                           L"<TreeNode text=\"b\" checked=\"true\"/></TreeNode>",
                           L"top=1 a=1 b=1"},
        TDocumentCheckCase{"parent checked with children listed",
                           L"<TreeNode text=\"top\" checked=\"true\"><TreeNode text=\"a\"/>"
                           L"<TreeNode text=\"b\"/></TreeNode><TreeNode text=\"next\"/>",
                           L"top=1 a=1 b=1 next=0"},
        TDocumentCheckCase{"checked parent, child unchecked after it",
                           L"<TreeNode text=\"top\" checked=\"true\"><TreeNode text=\"a\" checked=\"false\"/>"
                           L"<TreeNode text=\"b\"/></TreeNode>",
                           L"top=2 a=0 b=1"},
        TDocumentCheckCase{"checked inner node before an unchecked sibling",
                           L"<TreeNode text=\"top\"><TreeNode text=\"mid\" checked=\"true\">"
                           L"<TreeNode text=\"m1\"/><TreeNode text=\"m2\"/></TreeNode>"
                           L"<TreeNode text=\"other\"/></TreeNode>",
                           L"top=2 mid=1 m1=1 m2=1 other=0"},
        TDocumentCheckCase{
            "deep leaf checked first",
            L"<TreeNode text=\"top\"><TreeNode text=\"mid\"><TreeNode text=\"m1\" checked=\"true\"/>"
            L"<TreeNode text=\"m2\"/></TreeNode><TreeNode text=\"other\"/></TreeNode>",
            L"top=2 mid=2 m1=1 m2=0 other=0"},
        TDocumentCheckCase{"checked top-level node",
                           L"<TreeNode text=\"a\" checked=\"true\"/><TreeNode text=\"b\"/>", L"a=1 b=0"}),
    [](const ::testing::TestParamInfo<TDocumentCheckCase>& info) { return CaseName(info.param.name); });

TEST(TreeChecks, ANodeAddedInCodeToACheckedNodeTakesItsState) {
    TTreeWindow host(
        L"<Window><Tree checkboxes=\"true\"><TreeNode text=\"top\"><TreeNode text=\"a\" checked=\"true\"/>"
        L"</TreeNode><TreeNode text=\"mixed\"><TreeNode text=\"m1\" checked=\"true\"/><TreeNode text=\"m2\"/>"
        L"</TreeNode></Tree></Window>");
    auto* const joining = new CTreeNodeUI;
    joining->SetDisplayText(L"b");
    ASSERT_TRUE(host.Node(0)->Add(joining));
    auto* const notJoining = new CTreeNodeUI;
    notJoining->SetDisplayText(L"m3");
    ASSERT_TRUE(host.Node(3)->Add(notJoining));
    EXPECT_EQ(L"top=1 a=1 b=1 mixed=2 m1=1 m2=0 m3=0", DescribeChecks(host.tree));
}

TEST(TreeExpansion, TheExpandButtonShowsItsStateImages) {
    const std::wstring skin = L"<Window><Tree itemheight=\"20\" expandimage=\"" + ColorImage(0xC00000) +
                              L"\" expandhotimage=\"" + ColorImage(0x00C000) + L"\" collapseimage=\"" +
                              ColorImage(0x0000C0) +
                              L"\"><TreeNode text=\"A\" expanded=\"false\">"
                              L"<TreeNode text=\"A1\"/></TreeNode></Tree></Window>";
    TTreeWindow host(skin.c_str());
    const auto centre = [&host]() {
        CPixels pixels(200, 120);
        host.window->PrintInto(pixels);
        return pixels.At(8, 10);
    };
    EXPECT_EQ(0xC00000u, centre());
    host.window->MouseMove(8, 10);
    EXPECT_EQ(0x00C000u, centre());
    // Expanded, with no hot image of its own: the plain collapse image under the pointer too.
    host.window->Click(8, 10);
    EXPECT_EQ(0x0000C0u, centre());
    host.window->MouseMove(100, 10);
    host.Node(0)->SetExpanded(false);
    EXPECT_EQ(0xC00000u, centre());
}

TEST(TreeChecks, TheCheckBoxAndTheExpandButtonArePainted) {
    TTreeWindow host(
        L"<Window><Tree itemheight=\"20\" checkboxes=\"true\" itemcolor=\"#FFFFFFFF\"><TreeNode text=\"\">"
        L"<TreeNode text=\"\"/></TreeNode></Tree></Window>");
    // Non-white pixels of each part: expand button, check box, the child's expand button.
    const auto paint = [&host]() {
        CPixels pixels(200, 120);
        host.window->PrintInto(pixels);
        return std::vector<int>{pixels.CountOther({0, 0, 16, 20}, 0xFFFFFF),
                                pixels.CountOther({16, 0, 32, 20}, 0xFFFFFF),
                                pixels.CountOther({16, 20, 32, 40}, 0xFFFFFF)};
    };
    const std::vector<int> before = paint();
    EXPECT_GT(before[0], 0);
    EXPECT_GT(before[1], 0);
    // A leaf has no expand button.
    EXPECT_EQ(0, before[2]);
    host.Node(0)->SetChecked(true);
    host.Node(0)->SetExpanded(false);
    const std::vector<int> after = paint();
    EXPECT_GT(after[1], before[1]);
    // A plus has one more stroke than a minus.
    EXPECT_GT(after[0], before[0]);
}

}  // namespace

namespace {

// Without images, the built-in expand button and check box grow with the window's scale as the
// text does: at 96 and 144 DPI, the parts are 16 and 24 pixels wide and the drawn box 13 and 20.
TEST(TreeViewScale, BuiltInButtonsAndCheckBoxesScaleWithTheWindow) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        CTestWindow window(300, 200);
        window.Manager().SetDpi(dpi);
        CSkinBuilder builder;
        CControlUI* const top = builder.Build(
            L"<Window><Tree checkboxes=\"true\" itemheight=\"30\" bkcolor=\"#FFFFFFFF\" "
            L"itemcolor=\"#FFFFFFFF\">"
            L"<TreeNode name=\"top\" text=\"top\"><TreeNode text=\"child\"/></TreeNode></Tree></Window>",
            nullptr, nullptr, &window.Manager());
        ASSERT_NE(nullptr, top);
        window.Attach(top);
        window.Pump();
        auto* const node = static_cast<CTreeNodeUI*>(window.Manager().FindControlByName(L"top"));
        ASSERT_NE(nullptr, node);
        const int part = dpi == 96 ? 16 : 24;
        const int box = dpi == 96 ? 13 : 20;
        const CUIRect check = node->GetCheckRect();
        EXPECT_EQ(part, node->GetExpanderRect().Width());
        EXPECT_EQ(part, check.Width());
        CPixels pixels(300, 200);
        window.PrintInto(pixels);
        const int middle = (check.top + check.bottom) / 2;
        const int left = check.left + (part - box) / 2;
        EXPECT_EQ(0xFFFFFFu, pixels.At(left - 1, middle));
        EXPECT_EQ(0x808080u, pixels.At(left, middle));
        EXPECT_EQ(0x808080u, pixels.At(left + box - 1, middle));
        EXPECT_EQ(0xFFFFFFu, pixels.At(left + box, middle));
    }
}

}  // namespace
