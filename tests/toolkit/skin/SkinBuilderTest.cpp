/*
 * Builds small skin documents with CSkinBuilder and compares what comes out with a written
 * expectation. Describe flattens a control tree into one line of text, while CRecorder and
 * CRecordingCallback log the order in which the builder creates, inserts and configures controls.
 * CHiddenHost supplies a manager with a window where fonts, defaults or window attributes need a
 * place to go. Include tests write documents into a temporary skin folder, and the resource test
 * adds them to a copy of the program. Skin folder, archive and resource module are static settings
 * of CWindowManagerUI, so the code that changes them sets them again afterwards. A tree built
 * without a parent belongs to the test, which deletes it or passes it to AttachRoot.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::CSkinBuilder;
using SkinKit::CWindowManagerUI;
using SkinKit::IContainerUI;
using SkinKit::IDialogBuilderCallback;

namespace {

// Describing trees ------------------------------------------------------------------------------

// "Class[name]{cover ...}(child,child)"; containers always show their parentheses.
std::wstring Describe(CControlUI* control) {
    // A failed build can be passed straight in and compared as text, which the table of small
    // documents relies on.
    if (!control)
        return L"null";
    std::wstring text = control->GetControlClass();
    if (!control->GetControlName().IsEmpty())
        text += L"[" + std::wstring(control->GetControlName().Data()) + L"]";
    // The cover is held apart from the items, so it is printed before the parentheses and takes no
    // place among the children: a box with cover c and child d reads VerticalLayout{cover
    // Control[c]}(Control[d]).
    if (control->GetCoverControl())
        text += L"{cover " + Describe(control->GetCoverControl()) + L"}";
    // The interface query decides whether parentheses appear, so the text also shows what kind of
    // control was made: an empty RichEdit prints as RichEdit() because it is a container, an Edit
    // prints as plain Edit.
    auto* container = static_cast<IContainerUI*>(control->GetInterfaceOf(L"IContainer"));
    if (!container)
        return text;
    text += L"(";
    for (int i = 0; i < container->ItemCount(); ++i)
        text += (i ? L"," : L"") + Describe(container->ItemAt(i));
    return text + L")";
}

// Builds text without a manager and describes the result, deleting it afterwards.
std::wstring BuildAndDescribe(const wchar_t* text,
                              IDialogBuilderCallback* callback = nullptr,
                              CWindowManagerUI* manager = nullptr) {
    // A parsed document and its errors stay with the builder, so a test that wants to look at
    // those needs a builder of its own instead of this helper.
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(text, nullptr, callback, manager, nullptr);
    // The text has to be taken while the tree still exists; DeleteSelf below ends it. A null top
    // gives "null" here and skips the deletion.
    const std::wstring description = Describe(top);
    if (top)
        top->DeleteSelf();
    return description;
}

// Recording what the builder does, in order -------------------------------------------------------

class CRecorder : public CContainerUI {
public:
    // The log is held by reference and belongs to the callback that made the recorder, so the
    // callback has to outlive the tree. Tests declare it before the builder and delete the tree
    // before they return.
    CRecorder(std::vector<std::wstring>& log, int id) : log_(log), id_(id) {
        log_.push_back(L"new " + std::to_wstring(id_));
    }
    // Recorders made for the tag "Probe" report this class too, so a description cannot tell the
    // two tags apart.
    const wchar_t* GetControlClass() const override { return L"Recorder"; }
    // The entry is written before the base class inserts the child, so it precedes whatever the
    // insertion itself causes to be logged. A child that is not a recorder has no id and is logged
    // as "?".
    bool Add(CControlUI* control) override {
        const auto* recorder = dynamic_cast<CRecorder*>(control);
        log_.push_back(std::to_wstring(id_) + L" add " + (recorder ? std::to_wstring(recorder->id_) : L"?"));
        return CContainerUI::Add(control);
    }
    // Defaults and the element's own attributes both arrive here, one call for each, which is how
    // the log shows their order. The probe runs before the base class sees the attribute.
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override {
        log_.push_back(std::to_wstring(id_) + L" " + name + L"=" + value);
        if (wcscmp(name, L"probe") == 0)
            Probe();
        CContainerUI::ApplyAttribute(name, value);
    }

private:
    // What the manager holds at the time a control gets its attributes.
    void Probe() {
        // While a build with a manager is running the control already knows that manager, although
        // the finished tree is handed out detached. Without a manager the probe logs that fact and
        // stops.
        CWindowManagerUI* const manager = GetWindowManager();
        if (!manager) {
            log_.push_back(L"probe: no manager");
            return;
        }
        // "Late" and font 3 are the entries that the resources test declares after its probe
        // element, so finding them here proves they were read before the control was configured.
        const wchar_t* const defaults = manager->GetDefaultAttributeList(L"Late");
        log_.push_back(std::wstring(L"probe: font ") + manager->GetFontData(3)->faceName.Data() +
                       L", defaults " + (defaults ? defaults : L"none"));
    }

    std::vector<std::wstring>& log_;
    // Given out in order of creation, so a parent has a lower number than the children built
    // inside it.
    int id_;
};

// Creates recorders for "Recorder" and "Probe" and records every tag it is asked about.
class CRecordingCallback : public IDialogBuilderCallback {
public:
    // The comparison is exact, so only these two spellings give a recorder. Null tells the builder
    // that the tag is unknown here as well, and the element is dropped with everything below it.
    CControlUI* CreateCustomControl(const wchar_t* tagName) override {
        asked.push_back(tagName);
        if (wcscmp(tagName, L"Recorder") == 0 || wcscmp(tagName, L"Probe") == 0)
            return new CRecorder(log, nextId++);
        return nullptr;
    }

    std::vector<std::wstring> asked;
    std::vector<std::wstring> log;
    int nextId = 0;
};

// A hidden window, so that the manager has a paint window for the window attributes.
class CHiddenHost {
public:
    CHiddenHost() {
        // STATIC is a class the system registers, so no window class is needed. Without WS_VISIBLE
        // the popup never shows on screen.
        window_ =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        manager.AttachWindow(window_);
    }
    // The destructor body runs before the members are destroyed, so the window goes first and the
    // manager after it.
    ~CHiddenHost() { DestroyWindow(window_); }

    CWindowManagerUI manager;

private:
    HWND window_ = nullptr;
};

// The tree a document gives -------------------------------------------------------------------------

struct TTreeCase {
    const wchar_t* document;
    // Written in the notation of Describe; "null" stands for a build that returned no control.
    const wchar_t* tree;
};

// No manager and no callback take part, so these trees come from the builder's own knowledge of
// tags and structure.
TEST(SkinBuilder, TreeOfSmallDocuments) {
    // The rows fix these rules: short names such as vbox give the full layout class; an unknown
    // element goes with its children; cover="TRUE" is no cover and leaves d an ordinary child; a
    // leaf control keeps no children; a second top-level control is dropped; the root may have
    // another name; an Include without a source adds nothing. Of the spellings GifAnim and gifanim
    // only one gives a control, since four elements yield three. A root without controls and an
    // unclosed element both give null.
    const TTreeCase cases[] = {
        {LR"(<Window><VerticalLayout><Control name="a" /></VerticalLayout></Window>)",
         L"VerticalLayout(Control[a])"},
        {LR"(<Window><vbox><HBOX/><container/><CONTROL/><scrollbar/><VERTICALLAYOUT/></vbox></Window>)",
         L"VerticalLayout(HorizontalLayout(),Container(),Control,ScrollBar,VerticalLayout())"},
        {LR"(<Window><HBox><button/><LABEL/><text/><Option/><checkbox/><PROGRESS/></HBox></Window>)",
         L"HorizontalLayout(Button,Label,Text,Option,CheckBox,Progress)"},
        {LR"(<Window><VBox><Unknown><Control name="x"/></Unknown><Control name="y"/></VBox></Window>)",
         L"VerticalLayout(Control[y])"},
        {LR"(<Window><VBox><edit/><RICHEDIT/><DateTime/></VBox></Window>)",
         L"VerticalLayout(Edit,RichEdit(),DateTime)"},
        {LR"(<Window><HBox><GifAnim/><gifanim/><activex/><WEBBROWSER/></HBox></Window>)",
         L"HorizontalLayout(GifAnim,ActiveX,WebBrowser)"},
        {LR"(<Window><VBox><Control name="c" cover="true"/><Control name="d" cover="TRUE"/></VBox></Window>)",
         L"VerticalLayout{cover Control[c]}(Control[d])"},
        {LR"(<Window><VBox><Font name="x" id="1"/><Default name="Control" value=""/><Control/></VBox></Window>)",
         L"VerticalLayout(Control)"},
        {LR"(<Window><Control name="first"/><Control name="second"/></Window>)", L"Control[first]"},
        {LR"(<Skin><Control name="z"/></Skin>)", L"Control[z]"},
        {LR"(<Window><Control name="leaf"><Control name="inner"/></Control></Window>)", L"Control[leaf]"},
        {LR"(<Window><HBox><Include count="2"/><Include/><Control/></HBox></Window>)",
         L"HorizontalLayout(Control)"},
        {LR"(<Window/>)", L"null"},
        {LR"(<Window><Font name="a" id="1"/></Window>)", L"null"},
        {LR"(<Window><VBox></Window>)", L"null"},
    };
    for (const TTreeCase& c : cases)
        EXPECT_EQ(std::wstring(c.tree), BuildAndDescribe(c.document)) << c.document;
}

// VBox and Control are missing from the list of questions because the builder makes them itself.
// GIFANIM is in it, so that spelling is not one the builder handles.
TEST(SkinBuilder, UnknownTagsGoToTheCallbackAndNullDropsTheSubtree) {
    CRecordingCallback callback;
    const std::wstring tree = BuildAndDescribe(
        LR"(<Window><VBox><GIFANIM/><Gauge><Button name="lost"/></Gauge><Recorder name="r"><Control/></Recorder></VBox></Window>)",
        &callback);
    EXPECT_EQ(L"VerticalLayout(Recorder[r](Control))", tree);
    // The tags as written; the subtree of a dropped element is never looked at.
    EXPECT_EQ((std::vector<std::wstring>{L"GIFANIM", L"Gauge", L"Recorder"}), callback.asked);
}

// A container cannot rely on its own attributes while its children are being added, because they
// arrive last. This order matters to every control class that overrides Add.
TEST(SkinBuilder, ChildrenAreInsertedBeforeTheParentGetsDefaultsAndAttributes) {
    CHiddenHost host;
    host.manager.AddDefaultAttributeList(L"Recorder", LR"(tag="9")");
    CRecordingCallback callback;
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(
        LR"(<Window><Recorder name="outer"><Recorder name="a"/><Recorder name="b"/></Recorder></Window>)",
        nullptr, &callback, &host.manager);
    ASSERT_NE(nullptr, top);
    // Outer is created as 0. Child 1 is created, added to 0, then gets the default tag=9 and its
    // own name=a; child 2 goes the same way. Only then does outer receive tag=9 and name=outer.
    // Defaults come before own attributes so that the latter can override them.
    const std::vector<std::wstring> expected = {
        L"new 0",   L"new 1",   L"0 add 1",  L"1 tag=9", L"1 name=a",     L"new 2",
        L"0 add 2", L"2 tag=9", L"2 name=b", L"0 tag=9", L"0 name=outer",
    };
    EXPECT_EQ(expected, callback.log);
    // The tree leaves the builder detached; installing it attaches it.
    EXPECT_EQ(nullptr, top->GetWindowManager());
    EXPECT_EQ(nullptr, static_cast<CContainerUI*>(top)->ItemAt(0)->GetWindowManager());
    // Detached means without a manager only; the links between parent and child are already in
    // place.
    EXPECT_EQ(top, static_cast<CContainerUI*>(top)->ItemAt(0)->GetParentControl());
    top->DeleteSelf();
}

// The font and the default follow the probe element in the document, yet the probe has to see
// them. Their tags and attribute names are also written in unusual case, which must not matter.
TEST(SkinBuilder, ResourcesAnywhereUnderTheRootComeBeforeTheFirstControl) {
    CHiddenHost host;
    CRecordingCallback callback;
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(
        LR"(<Window><Probe probe="1"/><FONT ID="3" NAME="Courier New" SIZE="20" BOLD="TRUE"/><default name="Late" value="x"/></Window>)",
        nullptr, &callback, &host.manager);
    ASSERT_NE(nullptr, top);
    // Entry 0 is "new 0", entry 1 is "0 probe=1", and entry 2 is the line the probe wrote. If the
    // log is shorter, at() throws instead of reading past the end.
    EXPECT_EQ(L"probe: font Courier New, defaults x", callback.log.at(2));
    const SkinKit::TFontData* const font = host.manager.GetFontData(3);
    EXPECT_EQ(20, font->size);
    EXPECT_TRUE(font->bold);
    // The document gives no italic attribute, so this checks the value a font has without one.
    EXPECT_FALSE(font->italic);
    top->DeleteSelf();
}

TEST(SkinBuilder, ElementAttributesOverrideDefaultsWhateverTheOrder) {
    CHiddenHost host;
    CSkinBuilder builder;
    // A default's value is itself a list of attributes, so its inner quotes are escaped as &quot;
    // and the manager receives width="80". The default for Control stands after the layout on
    // purpose: it still has to reach c.
    CControlUI* const top = builder.Build(
        LR"(<Window><Default name="Button" value="width=&quot;80&quot;"/>)"
        LR"(<VBox><Button name="a"/><Button width="30" name="b"/><Control name="c"/></VBox>)"
        LR"(<Default name="Control" value="height=&quot;5&quot;"/></Window>)",
        nullptr, nullptr, &host.manager);
    ASSERT_NE(nullptr, top);
    auto* layout = static_cast<CContainerUI*>(top);
    ASSERT_EQ(3, layout->ItemCount());
    // Button a takes the default of 80, while b replaces it with its own 30. The height of 5
    // belongs to the tag Control, so b keeps 0 and only c gets it.
    EXPECT_EQ(80, layout->ItemAt(0)->GetPresetWidth());
    EXPECT_EQ(30, layout->ItemAt(1)->GetPresetWidth());
    EXPECT_EQ(0, layout->ItemAt(1)->GetPresetHeight());
    EXPECT_EQ(0, layout->ItemAt(2)->GetPresetWidth());
    EXPECT_EQ(5, layout->ItemAt(2)->GetPresetHeight());
    top->DeleteSelf();
}

// The element becomes a Control whatever its case, but the defaults are looked up under the
// spelling in the document. "control" does not find the list stored for "Control", and the width
// stays 0.
TEST(SkinBuilder, DefaultsFollowTheTagAsWritten) {
    CHiddenHost host;
    host.manager.AddDefaultAttributeList(L"Control", LR"(width="80")");
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(LR"(<Window><control/></Window>)", nullptr, nullptr, &host.manager);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(0, top->GetPresetWidth());
    top->DeleteSelf();
}

struct TWindowCase {
    const wchar_t* document;
    bool withWindow;
    // The initial size expected in the manager; 0,0 means that the root's size attribute was
    // ignored.
    SIZE size;
};

TEST(SkinBuilder, WindowAttributesNeedAWindowRootAndAPaintWindow) {
    // The root counts as a window in either case, while a Skin root builds its control but leaves
    // the size alone. The last row repeats the first document on a manager without a window, and
    // the size is dropped again.
    const TWindowCase cases[] = {
        {LR"(<Window size="300,200"><Control/></Window>)", true, {300, 200}},
        {LR"(<window size="300,200"><Control/></window>)", true, {300, 200}},
        {LR"(<Skin size="300,200"><Control/></Skin>)", true, {0, 0}},
        {LR"(<Window size="300,200"><Control/></Window>)", false, {0, 0}},
    };
    for (const TWindowCase& c : cases) {
        CHiddenHost host;
        // Never given a window through AttachWindow, which is the one difference from
        // host.manager.
        CWindowManagerUI windowless;
        CWindowManagerUI& manager = c.withWindow ? host.manager : windowless;
        CSkinBuilder builder;
        CControlUI* const top = builder.Build(c.document, nullptr, nullptr, &manager);
        ASSERT_NE(nullptr, top) << c.document;
        EXPECT_EQ(c.size.cx, manager.GetInitialSize().cx) << c.document;
        EXPECT_EQ(c.size.cy, manager.GetInitialSize().cy) << c.document;
        top->DeleteSelf();
    }
}

// With no manager there is nowhere to keep the Default element, so no tag=3 shows up in the log.
// The control's own attributes still arrive, in document order.
TEST(SkinBuilder, NullManagerBuildsControlsWithTheirOwnAttributesOnly) {
    CRecordingCallback callback;
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(
        LR"(<Window><Default name="Probe" value="tag=&quot;3&quot;"/><Probe name="p" probe="1"/></Window>)",
        nullptr, &callback, nullptr);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ((std::vector<std::wstring>{L"new 0", L"0 name=p", L"0 probe=1", L"probe: no manager"}),
              callback.log);
    top->DeleteSelf();
}

TEST(SkinBuilder, LanguageTextsNeedAnIdAndAValue) {
    CHiddenHost host;
    CSkinBuilder builder;
    // The entry with id 7108 has no value and must leave no text. For the id -2 the test checks
    // only that the build carries on.
    CControlUI* const top = builder.Build(
        LR"(<Window><MultiLanguage id="7107" value="seven"/><MultiLanguage id="-2" value="x"/><MultiLanguage id="7108"/><Control/></Window>)",
        nullptr, nullptr, &host.manager);
    ASSERT_NE(nullptr, top);
    EXPECT_STREQ(L"seven", CWindowManagerUI::GetLanguageText(7107));
    EXPECT_EQ(nullptr, CWindowManagerUI::GetLanguageText(7108));
    top->DeleteSelf();
}

// With a parent given, all top-level controls are kept: a and c become items and b becomes the
// cover. Without one only the first would survive. The return value is the first control, which is
// now an item of the parent and is therefore not deleted here.
TEST(SkinBuilder, BuildsIntoAGivenParent) {
    CContainerUI parent;
    CSkinBuilder builder;
    CControlUI* const first = builder.Build(
        LR"(<Window><Control name="a"/><Control name="b" cover="true"/><Control name="c"/></Window>)",
        nullptr, nullptr, nullptr, &parent);
    EXPECT_EQ(L"Container{cover Control[b]}(Control[a],Control[c])", Describe(&parent));
    EXPECT_EQ(parent.ItemAt(0), first);
}

// Unlike a tree built on its own, controls that go into an attached parent have the manager as
// soon as Build returns, and their names can be found at once.
TEST(SkinBuilder, ControlsBuiltIntoAnAttachedParentStayAttached) {
    CHiddenHost host;
    auto* root = new CContainerUI();
    host.manager.AttachRoot(root);
    CSkinBuilder builder;
    CControlUI* const built =
        builder.Build(LR"(<Window><VBox name="row"><Control name="cell"/></VBox></Window>)", nullptr, nullptr,
                      &host.manager, root);
    ASSERT_EQ(root->ItemAt(0), built);
    EXPECT_EQ(&host.manager, built->GetWindowManager());
    EXPECT_EQ(root, built->GetParentControl());
    CControlUI* const cell = host.manager.FindControlByName(L"cell");
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(&host.manager, cell->GetWindowManager());
    EXPECT_EQ(built, cell->GetParentControl());
    EXPECT_EQ(built, host.manager.FindControlByName(L"row"));
}

// A plain control has no item list, so the first top-level control cannot be placed and the build
// returns null. The cover slot exists on each control, so the second build succeeds with the same
// parent.
TEST(SkinBuilder, ParentWithoutAContainerEndsTheLevel) {
    CControlUI parent;
    CSkinBuilder builder;
    EXPECT_EQ(nullptr,
              builder.Build(LR"(<Window><Control name="a"/></Window>)", nullptr, nullptr, nullptr, &parent));
    // A cover needs no container.
    CControlUI* const cover = builder.Build(LR"(<Window><Control name="c" cover="true"/></Window>)", nullptr,
                                            nullptr, nullptr, &parent);
    EXPECT_EQ(parent.GetCoverControl(), cover);
}

TEST(SkinBuilder, FailedLoadsReturnNull) {
    CSkinBuilder builder;
    EXPECT_EQ(nullptr, builder.Build(SkinKit::CNameOrId(105u), L"XML"));
    EXPECT_EQ(nullptr, builder.Build(LR"(<Window><Control></Window>)"));
    // The message concerns the latest load, here the document whose Control element is never
    // closed.
    EXPECT_NE(L'\0', builder.Document().ErrorText()[0]);
}

// Controls the builder has to throw away go with their name entries.
TEST(SkinBuilder, DiscardedControlsLeaveNoNameBehind) {
    // In the first document the box is a second top-level control without an owner; in the second
    // it sits inside a control that takes no children. Either way a child that was already named
    // is destroyed, and a leftover entry would lead to a dead control.
    const wchar_t* const documents[] = {
        LR"(<Window><Control name="keep"/><VBox name="gone"><Control name="gone child"/></VBox></Window>)",
        LR"(<Window><Control name="keep"><VBox><Control name="gone child"/></VBox></Control></Window>)",
    };
    for (const wchar_t* document : documents) {
        CHiddenHost host;
        CSkinBuilder builder;
        CControlUI* const top = builder.Build(document, nullptr, nullptr, &host.manager);
        ASSERT_NE(nullptr, top) << document;
        EXPECT_EQ(nullptr, host.manager.FindControlByName(L"gone")) << document;
        EXPECT_EQ(nullptr, host.manager.FindControlByName(L"gone child")) << document;
        // The surviving control must still be found after the discarded ones are gone. From here
        // on the test no longer deletes the tree itself.
        host.manager.AttachRoot(top);
        EXPECT_EQ(top, host.manager.FindControlByName(L"keep")) << document;
    }
}

// Includes, from a skin folder written for the test ----------------------------------------------

class SkinBuilderInclude : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running at the same time apart. The
    // trailing backslash is needed because Write appends file names directly.
    void SetUp() override {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        folder_ = std::wstring(base) + L"skinkit-builder-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        CWindowManagerUI::SetSkinArchive(L"", false);
        CWindowManagerUI::SetSkinFolder(folder_.c_str());
    }
    // RemoveDirectoryW removes only an empty directory, so the files have to go first. The skin
    // folder is a static setting that would otherwise still name the removed folder in later
    // tests.
    void TearDown() override {
        for (const std::wstring& file : files_)
            DeleteFileW(file.c_str());
        RemoveDirectoryW(folder_.c_str());
        CWindowManagerUI::SetSkinFolder(L"");
    }

public:
    // Public because CRewritingCallback calls it in the middle of a build. CREATE_ALWAYS replaces
    // an existing file. A file written twice is listed twice, and the second deletion in TearDown
    // then fails without effect.
    void Write(const std::wstring& name, const std::string& text) {
        const std::wstring path = folder_ + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
        files_.push_back(path);
    }

private:
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

// Rewrites item.xml the first time it creates a control, so a second reading would show.
class CRewritingCallback : public IDialogBuilderCallback {
public:
    explicit CRewritingCallback(SkinBuilderInclude* test) : test_(test) {}
    CControlUI* CreateCustomControl(const wchar_t* tagName) override;

private:
    SkinBuilderInclude* test_;
};

// Each Probe element rewrites the file with the same text. The control returned is a plain
// container, hence Container[p]() in the expected tree.
CControlUI* CRewritingCallback::CreateCustomControl(const wchar_t* tagName) {
    if (wcscmp(tagName, L"Probe") != 0)
        return nullptr;
    // The first repetition is still being built at this point. If the builder read the file again
    // for the second or third, Control[changed] would appear in place of p and q.
    test_->Write(L"item.xml", R"(<Window><Control name="changed"/></Window>)");
    return new CContainerUI();
}

TEST_F(SkinBuilderInclude, ItemIsReadOnceAndBuiltCountTimes) {
    Write(L"item.xml", R"(<Window><Probe name="p"/><Control name="q"/></Window>)");
    CRewritingCallback callback(this);
    const std::wstring tree = BuildAndDescribe(
        LR"(<Window><VBox><Include source="item.xml" count="3"/><Include source="missing.xml"/><Control name="end"/></VBox></Window>)",
        &callback);
    // Three repetitions give p and q three times, in the order of the item. The missing source
    // adds nothing and does not keep the following control from being built.
    EXPECT_EQ(
        L"VerticalLayout(Container[p](),Control[q],Container[p](),Control[q],Container[p](),Control[q],"
        L"Control[end])",
        tree);
}

// Zero is taken literally, whereas an Include without a count is built once.
TEST_F(SkinBuilderInclude, CountZeroAddsNothing) {
    Write(L"item.xml", R"(<Window><Control name="q"/></Window>)");
    EXPECT_EQ(L"VerticalLayout()",
              BuildAndDescribe(LR"(<Window><VBox><Include source="item.xml" count="0"/></VBox></Window>)"));
    EXPECT_EQ(L"VerticalLayout(Control[q])",
              BuildAndDescribe(LR"(<Window><VBox><Include source="item.xml"/></VBox></Window>)"));
}

// The default stands in the included document, not in the one being built, and still sets the
// height of q to 5.
TEST_F(SkinBuilderInclude, IncludedResourcesReachTheManager) {
    Write(L"item.xml",
          R"(<Window><Default name="Control" value="height=&quot;5&quot;"/><Control name="q"/></Window>)");
    CHiddenHost host;
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(LR"(<Window><VBox><Include source="item.xml"/></VBox></Window>)",
                                          nullptr, nullptr, &host.manager);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(5, static_cast<CContainerUI*>(top)->ItemAt(0)->GetPresetHeight());
    top->DeleteSelf();
}

// Counts the controls it made that are destroyed again.
class CCountingCallback : public IDialogBuilderCallback {
public:
    class CCounted : public CControlUI {
    public:
        // The counter belongs to the callback, so the callback has to outlive the controls it
        // made.
        explicit CCounted(int& deleted) : deleted_(deleted) {}
        ~CCounted() override { ++deleted_; }

    private:
        int& deleted_;
    };

    CControlUI* CreateCustomControl(const wchar_t* tagName) override {
        return wcscmp(tagName, L"Counted") == 0 ? new CCounted(deleted) : nullptr;
    }

    int deleted = 0;
};

// Included controls without a parent cannot become the result, even though they come first: the
// next control in the document is returned instead.
TEST_F(SkinBuilderInclude, IncludeWithoutAParentLeavesNothingBehind) {
    Write(L"item.xml", R"(<Window><Counted name="inc"/></Window>)");
    CHiddenHost host;
    CCountingCallback callback;
    CSkinBuilder builder;
    CControlUI* const top =
        builder.Build(LR"(<Window><Include source="item.xml" count="2"/><Control name="after"/></Window>)",
                      nullptr, &callback, &host.manager);
    EXPECT_EQ(L"Control[after]", Describe(top));
    // Both repetitions were created and destroyed during the build, since the returned tree is
    // still alive here and holds none of them.
    EXPECT_EQ(2, callback.deleted);
    EXPECT_EQ(nullptr, host.manager.FindControlByName(L"inc"));
    host.manager.AttachRoot(top);
}

// A document open above an include is not included again, directly or through another: it would
// only repeat until a limit.
TEST_F(SkinBuilderInclude, ADocumentOpenAboveIsNotIncludedAgain) {
    Write(L"self.xml", R"(<Window><VBox><Include source="self.xml"/><Control name="leaf"/></VBox></Window>)");
    Write(L"a.xml", R"(<Window><VBox><Include source="b.xml" count="2"/></VBox></Window>)");
    // A.XML differs from a.xml only in case and must count as the same document.
    Write(L"b.xml", R"(<Window><Control name="b"/><Include source="A.XML"/></Window>)");
    // A finding is placed at the element's name, just after its bracket: in self.xml the two tags
    // before it take 14 characters, so the bracket is column 15 and the name column 16. In the
    // second case b.xml is built twice, yet its finding is expected once.
    struct TCase {
        const wchar_t* document;
        const wchar_t* tree;
        const wchar_t* finding;
    } const cases[] = {
        {L"self.xml", L"VerticalLayout(Control[leaf])",
         L"self.xml:1:16: error: the document 'self.xml' is already open above this include"},
        {L"a.xml", L"VerticalLayout(Control[b],Control[b])",
         L"b.xml:1:29: error: the document 'A.XML' is already open above this include"},
    };
    for (const TCase& c : cases) {
        CSkinBuilder builder;
        CControlUI* const top = builder.Build(c.document);
        ASSERT_NE(nullptr, top) << c.document;
        EXPECT_EQ(c.tree, Describe(top)) << c.document;
        // The whole list is compared, so an extra or repeated finding fails the test as much as a
        // missing one.
        std::vector<std::wstring> findings;
        for (const SkinKit::TSkinError& error : builder.Errors().Errors())
            findings.push_back(std::wstring(error.file.Data()) + L":" + std::to_wstring(error.line) + L":" +
                               std::to_wstring(error.column) + L": error: " + error.text.Data());
        EXPECT_EQ(std::vector<std::wstring>{c.finding}, findings);
        top->DeleteSelf();
    }
}

// Documents in module resources ----------------------------------------------------------------

// A copy of this test program with skin documents added as resources of type "XML", loaded as
// a data file and made the toolkit's resource module for the life of the object.
class CResourceModule {
public:
    explicit CResourceModule(const std::vector<std::pair<WORD, std::string>>& documents) {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        path_ =
            std::wstring(base) + L"skinkit-builder-res-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        // The image of a running program cannot be opened for writing, so the resources go into a
        // copy.
        CopyFileW(self, path_.c_str(), FALSE);
        // FALSE keeps the resources the program already has and adds the new ones to them.
        HANDLE update = BeginUpdateResourceW(path_.c_str(), FALSE);
        for (const auto& document : documents) {
            // The size is counted in bytes without a terminating zero. The cast is needed because
            // the function takes a pointer to non-const data.
            UpdateResourceW(
                update, L"XML", MAKEINTRESOURCEW(document.first), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                const_cast<char*>(document.second.data()), static_cast<DWORD>(document.second.size()));
        }
        // FALSE writes the changes out; TRUE would discard them. This has to happen before the
        // copy is loaded.
        EndUpdateResourceW(update, FALSE);
        // Loading as a data file gives access to the resources without running any code of the
        // copy.
        module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        previous_ = CWindowManagerUI::GetResourceInstance();
        CWindowManagerUI::SetModuleInstance(module_);
    }
    // The previous module is put back before the copy is released, so the toolkit does not keep a
    // handle that is no longer valid. The file can be deleted only once it is no longer loaded.
    ~CResourceModule() {
        CWindowManagerUI::SetModuleInstance(previous_);
        if (module_)
            FreeLibrary(module_);
        DeleteFileW(path_.c_str());
    }
    bool IsLoaded() const { return module_ != nullptr; }

private:
    std::wstring path_;
    HMODULE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

// In a document that came from a resource, the source "105" names resource 105 and is built twice.
// "item" is not a number and adds nothing. Resource 102 was never added, so building it returns
// null.
TEST(SkinBuilderResource, IncludesInAResourceDocumentAreResourceIds) {
    const CResourceModule module({
        {101, R"(<Window><VBox><Include source="105" count="2"/><Include source="item"/></VBox></Window>)"},
        {105, R"(<Window><Control name="r"/></Window>)"},
    });
    ASSERT_TRUE(module.IsLoaded());
    CSkinBuilder builder;
    CControlUI* const top = builder.Build(SkinKit::CNameOrId(101u), L"XML");
    EXPECT_EQ(L"VerticalLayout(Control[r],Control[r])", Describe(top));
    if (top)
        top->DeleteSelf();
    EXPECT_EQ(nullptr, builder.Build(SkinKit::CNameOrId(102u), L"XML"));
}

}  // namespace

namespace {

// The updater's own skin, from the archive the build packs --------------------------------------

// The folder of update.zip, as a Windows path.
std::wstring PackedSkinFolder() {
    // Zeroed beforehand, so the folder starts out empty if the variable is not set.
    wchar_t data[MAX_PATH] = {};
    GetEnvironmentVariableW(L"SKINKIT_TEST_DATA", data, MAX_PATH);
    std::wstring folder = data;
    // A path that starts with a slash gets a drive letter, then all slashes are turned round. For
    // example /a/b/data becomes Z:\a\b\data, and the suffix leads two levels up to Z:\a\skin\.
    if (!folder.empty() && folder[0] == L'/')
        folder = L"Z:" + folder;
    for (wchar_t& c : folder) {
        if (c == L'/')
            c = L'\\';
    }
    return folder + L"\\..\\..\\skin\\";
}

struct TPlacedControl {
    const wchar_t* name;
    RECT rect;
    // Hidden controls are expected to have an empty rectangle, because layout gives them no place.
    bool shown;
};

TEST(SkinBuilderUpdaterSkin, BuildsAndLaysOutTheUpdateWindow) {
    CWindowManagerUI::SetSkinFolder(PackedSkinFolder().c_str());
    CWindowManagerUI::SetSkinArchive(L"update.zip", false);
    CHiddenHost host;
    CSkinBuilder builder;
    CControlUI* const root = builder.Build(L"mainframe.xml", nullptr, nullptr, &host.manager);
    // The archive and folder are reset before the first assertion, since a failing ASSERT leaves
    // the function at once and would pass these static settings on to later tests.
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI::SetSkinFolder(L"");
    ASSERT_NE(nullptr, root) << builder.Document().ErrorText();
    EXPECT_EQ(480, host.manager.GetInitialSize().cx);
    EXPECT_EQ(44, host.manager.GetCaptionBand().bottom);
    ASSERT_TRUE(host.manager.AttachRoot(root));
    // The width is the initial width checked above; the height is chosen here, and the rectangles
    // below hold for this size.
    root->SetItemRect(SkinKit::CUIRect(0, 0, 480, 390), false);

    // The row of texts and the bar under it share the margins: they start at 44 and end at 436,
    // which is 480 - 44. The tip ends at 372 where the position text begins, and the bar starts at
    // 262 where both texts end.
    const TPlacedControl placed[] = {
        {L"button_close", {444, 8, 472, 36}, true},    {L"progress_tip", {44, 236, 372, 262}, true},
        {L"progress_pos", {372, 236, 436, 262}, true}, {L"progress", {44, 262, 436, 272}, true},
        {L"progress_result", {0, 0, 0, 0}, false},     {L"button_ok", {0, 0, 0, 0}, false},
    };
    for (const TPlacedControl& p : placed) {
        CControlUI* const control = host.manager.FindControlByName(p.name);
        ASSERT_NE(nullptr, control) << p.name;
        EXPECT_EQ(SkinKit::CUIRect(p.rect), control->GetItemRect()) << p.name;
        EXPECT_EQ(p.shown, control->IsShown()) << p.name;
    }
    EXPECT_STREQ(L"Button", host.manager.FindControlByName(L"button_ok")->GetControlClass());
    EXPECT_STREQ(L"Progress", host.manager.FindControlByName(L"progress")->GetControlClass());
    // The defaults of "Button" reached both buttons before their own attributes.
    EXPECT_EQ(150, host.manager.FindControlByName(L"button_ok")->GetPresetWidth());
}

}  // namespace
