/*
 * Builds small windows from skin strings and reads them back through MSAA, as a screen reader
 * would, to check the role, name, value, state and default action that the toolkit's controls
 * report. Open makes the window and fetches its client object, Tree walks that object depth first
 * into a flat vector, and ExpectTree compares it entry by entry, so positions matter. Tests then
 * act on an object or a control and read again. Announced value changes arrive through a WinEvent
 * hook that writes to one shared pointer, set only while ValueChangesDuring runs.
 */
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "GifBytes.h"
#include "PagesTestSupport.h"
#include "tests/toolkit/window/accessibility/AccessibleReader.h"
#include "tests/toolkit/window/accessibility/ExpectedTree.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/basic/GifAnimUI.h"
#include "toolkit/controls/basic/SliderUI.h"
#include "toolkit/controls/fields/DateTimeUI.h"
#include "toolkit/controls/lists/ComboUI.h"
#include "toolkit/controls/lists/ListUI.h"

using namespace SkinKitTest;

namespace {

constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr LONG kSelectable = STATE_SYSTEM_SELECTABLE;

class ControlKindsTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        // client_ is null when Open never ran or got no object. The accessible object goes first,
        // then the window it describes, and COM is closed last because the release still needs it.
        if (client_)
            client_->Release();
        skin_.reset();
        CoUninitialize();
    }
    void Open(const wchar_t* skin) {
        skin_ = std::make_unique<CSkinWindow>(300, 300, skin);
        client_ = ClientObject(skin_->Window().Hwnd());
        ASSERT_NE(client_, nullptr);
    }
    std::vector<TRead> Tree() {
        // A fresh walk on each call: a vector taken earlier does not follow later changes. Entry 0
        // is the client object itself, so in a tree with no deeper levels entry n is its child n.
        std::vector<TRead> tree;
        ReadTree(client_, 0, tree);
        return tree;
    }
    void ExpectTree(const std::vector<TExpected>& expected, LONG ignored = 0) {
        // The ignored bits are cleared from the state that was read but not from the expected one,
        // so a caller who ignores a bit must leave it out of expected too.
        ExpectTreeIs(Tree(), expected, ignored);
    }
    // Checks the name of object's default action, does it and lets the window handle what it
    // posted.
    void DoDefaultAction(IAccessible* object, const wchar_t* name) {
        EXPECT_EQ(ReadString([&](BSTR* text) { return object->get_accDefaultAction(SelfChild(), text); }),
                  name);
        EXPECT_EQ(object->accDoDefaultAction(SelfChild()), S_OK);
        skin_->Window().Pump();
    }
    // The object at position index (1-based) among the client object's children, with a reference.
    IAccessible* ChildOf(IAccessible* parent, LONG index) {
        VARIANT id;
        id.vt = VT_I4;
        id.lVal = index;
        IDispatch* child = nullptr;
        // accChild may answer S_FALSE, a success code, when there is no object to give, so the
        // result is compared with S_OK itself.
        if (parent->get_accChild(id, &child) != S_OK || !child)
            return nullptr;
        IAccessible* object = nullptr;
        // QueryInterface adds a reference for the caller, so dropping the IDispatch one leaves
        // exactly one to release. If the interface is missing, object stays null.
        child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        child->Release();
        return object;
    }

    std::unique_ptr<CSkinWindow> skin_;
    IAccessible* client_ = nullptr;
};

TEST_F(ControlKindsTest, AListReadsItsColumnHeadersAndRowsWithTheirSelection) {
    Open(
        L"<Window><List name=\"list\" itemheight=\"20\" multiselect=\"true\">"
        L"<ListHeader height=\"20\"><ListHeaderItem text=\"名称\" width=\"150\"/>"
        L"<ListHeaderItem text=\"大小\" width=\"100\"/></ListHeader>"
        L"<ListTextElement texts=\"a.txt|1 KB\"/><ListTextElement texts=\"b.txt|2 KB\"/>"
        L"<ListLabelElement text=\"off\" enabled=\"false\"/>"
        L"<ListContainerElement height=\"24\"><Button text=\"删除\" width=\"60\"/></ListContainerElement>"
        L"</List></Window>");
    auto* const list = skin_->Find<SkinKit::CListUI>(L"list");
    // Rows count from 0 and the header is not one of them, so this selects b.txt.
    ASSERT_TRUE(list->SelectItem(1));
    const LONG multi = STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    // The list is the window's root control, so it is the client object at depth 0. The disabled
    // row reads as unavailable and loses selectable; the container row has no name of its own, and
    // its button hangs below it at depth 2.
    ExpectTree({
        {0, ROLE_SYSTEM_LIST, L"widgets", L"", multi | kFocusable},
        {1, ROLE_SYSTEM_GROUPING, L"", L"", 0},
        {2, ROLE_SYSTEM_COLUMNHEADER, L"名称", L"", 0},
        {2, ROLE_SYSTEM_COLUMNHEADER, L"大小", L"", 0},
        {1, ROLE_SYSTEM_LISTITEM, L"a.txt", L"", kSelectable},
        {1, ROLE_SYSTEM_LISTITEM, L"b.txt", L"", kSelectable | STATE_SYSTEM_SELECTED},
        {1, ROLE_SYSTEM_LISTITEM, L"off", L"", STATE_SYSTEM_UNAVAILABLE},
        {1, ROLE_SYSTEM_LISTITEM, L"", L"", kSelectable},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"删除", L"", kFocusable},
    });

    // The default action of a row is its double click.
    IAccessible* const row = ChildOf(client_, 2);
    // The header group is child 1, so child 2 is a.txt, a row other than the selected one.
    ASSERT_NE(row, nullptr);
    DoDefaultAction(row, L"Double Click");
    EXPECT_EQ(skin_->Window().CountNotes(L"itemactivated", list), 1);
    row->Release();
}

TEST_F(ControlKindsTest, ATreeReadsFlatOutlineItemsWithDepthExpansionAndChecks) {
    Open(
        L"<Window><Tree name=\"tree\" itemheight=\"20\" checkboxes=\"true\">"
        L"<TreeNode text=\"A\"><TreeNode text=\"A1\"/><TreeNode text=\"A2\" checked=\"true\"/></TreeNode>"
        L"<TreeNode text=\"B\" expanded=\"false\"><TreeNode text=\"B1\"/></TreeNode>"
        L"<TreeNode text=\"C\"/></Tree></Window>");
    const LONG item = kSelectable;
    // The nodes are all direct children of the tree, and the nesting is in the value: A reads 0,
    // A1 and A2 read 1. A is mixed because A2 is checked and A1 is not. B1 is absent while B is
    // collapsed, and C, a leaf, is neither expanded nor collapsed.
    ExpectTree({
        {0, ROLE_SYSTEM_OUTLINE, L"widgets", L"", kFocusable},
        {1, ROLE_SYSTEM_OUTLINEITEM, L"A", L"0", item | STATE_SYSTEM_EXPANDED | STATE_SYSTEM_MIXED},
        {1, ROLE_SYSTEM_OUTLINEITEM, L"A1", L"1", item},
        {1, ROLE_SYSTEM_OUTLINEITEM, L"A2", L"1", item | STATE_SYSTEM_CHECKED},
        {1, ROLE_SYSTEM_OUTLINEITEM, L"B", L"0", item | STATE_SYSTEM_COLLAPSED},
        {1, ROLE_SYSTEM_OUTLINEITEM, L"C", L"0", item},
    });

    // Expanding B through its default action shows B1, and B reads as expanded.
    IAccessible* const b = ChildOf(client_, 4);
    // A, A1 and A2 come first, so B is child 4.
    ASSERT_NE(b, nullptr);
    DoDefaultAction(b, L"Expand");
    b->Release();
    const std::vector<TRead> tree = Tree();
    // The six entries from before plus B1. The assertion is fatal because the lines below index
    // the vector; B keeps index 4 and B1 follows it at 5.
    ASSERT_EQ(tree.size(), 7u);
    EXPECT_EQ(tree[4].state, item | STATE_SYSTEM_EXPANDED);
    EXPECT_EQ(tree[5].name, L"B1");
    EXPECT_EQ(tree[5].value, L"1");
    // A leaf has nothing to expand.
    IAccessible* const c = ChildOf(client_, 6);
    // C was child 5 and moved to 6 when B1 appeared before it.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->accDoDefaultAction(SelfChild()), DISP_E_MEMBERNOTFOUND);
    c->Release();
}

// A screen reader's accSelect on a row of a list, a tree and an open combo box's drop-down:
// taking the selection selects it with the notification a click gives, taking the focus makes
// it the focused row; what the rows cannot do, or MSAA calls contradictory, is refused.
struct TRowSelectCase {
    const char* what;
    const wchar_t* skin;
    // True when the rows sit in a drop-down window of their own, which has to be opened before
    // they can be read.
    bool drop;
};

TEST_F(ControlKindsTest, RowsTakeTheSelectionAndTheFocusThroughAccSelect) {
    const TRowSelectCase cases[] = {
        {"list",
         L"<Window><VerticalLayout><List name=\"owner\" itemheight=\"20\">"
         L"<ListLabelElement text=\"r0\"/><ListLabelElement text=\"r1\"/>"
         L"<ListLabelElement text=\"off\" enabled=\"false\"/></List></VerticalLayout></Window>",
         false},
        {"tree",
         L"<Window><VerticalLayout><Tree name=\"owner\" itemheight=\"20\">"
         L"<TreeNode text=\"r0\"><TreeNode text=\"r1\"/></TreeNode>"
         L"<TreeNode text=\"off\" enabled=\"false\"/></Tree></VerticalLayout></Window>",
         false},
        {"combo drop-down",
         L"<Window><VerticalLayout><Combo name=\"owner\" height=\"24\">"
         L"<ListLabelElement text=\"r0\"/><ListLabelElement text=\"r1\"/>"
         L"<ListLabelElement text=\"off\" enabled=\"false\"/></Combo></VerticalLayout></Window>",
         true},
    };
    // Taking the selection means this row alone, so it contradicts adding, removing or extending,
    // and adding contradicts removing.
    const LONG refused[] = {SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION,
                            SELFLAG_TAKESELECTION | SELFLAG_REMOVESELECTION,
                            SELFLAG_TAKESELECTION | SELFLAG_EXTENDSELECTION,
                            SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION, 0x40};
    for (const TRowSelectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.skin);
        SkinKit::CControlUI* const owner = skin_->Find<SkinKit::CControlUI>(L"owner");
        auto* const combo = static_cast<SkinKit::CComboUI*>(owner->GetInterfaceOf(L"Combo"));
        if (c.drop) {
            ASSERT_TRUE(combo && combo->OpenDropDown());
            skin_->Window().Pump();
        }
        // An open drop-down is a separate window, and ClientObject returns its object with a
        // reference. client_ is the fixture's, so the other branch adds one, and the Release at
        // the end of the round balances both.
        IAccessible* const rows = c.drop ? ClientObject(combo->GetDropDownWindow()) : client_;
        ASSERT_NE(rows, nullptr);
        if (!c.drop)
            rows->AddRef();
        IAccessible* const r1 = FindNamed(rows, L"r1");
        IAccessible* const off = FindNamed(rows, L"off");
        ASSERT_TRUE(r1 && off);
        // Notes from building the window or opening the drop-down must not count towards the
        // numbers below.
        skin_->Window().ClearNotes();

        // No Pump stands between the call and the count, so the notification has to be sent before
        // accSelect returns. No itemclicked may come with it, since nothing was clicked.
        EXPECT_EQ(r1->accSelect(SELFLAG_TAKESELECTION, SelfChild()), S_OK);
        EXPECT_EQ(skin_->Window().CountNotes(L"selectionchanged", owner), 1);
        EXPECT_EQ(skin_->Window().CountNotes(L"itemclicked", owner), 0);
        EXPECT_TRUE(ReadOne(r1, 1).state & STATE_SYSTEM_SELECTED);
        // Taking it again changes nothing and says nothing.
        EXPECT_EQ(r1->accSelect(SELFLAG_TAKESELECTION, SelfChild()), S_OK);
        EXPECT_EQ(skin_->Window().CountNotes(L"selectionchanged", owner), 1);

        EXPECT_EQ(r1->accSelect(SELFLAG_TAKEFOCUS, SelfChild()), S_OK);
        EXPECT_TRUE(owner->HasFocus());
        EXPECT_TRUE(ReadOne(r1, 1).state & STATE_SYSTEM_FOCUSED);

        // Two kinds of refusal: contradictory flags give E_INVALIDARG, while a legal request the
        // row cannot meet, such as adding to a single selection or selecting a disabled row, gives
        // S_FALSE. Neither may notify, so the count stays at 1.
        for (const LONG flags : refused)
            EXPECT_EQ(r1->accSelect(flags, SelfChild()), E_INVALIDARG) << flags;
        EXPECT_EQ(r1->accSelect(SELFLAG_ADDSELECTION, SelfChild()), S_FALSE);
        EXPECT_EQ(off->accSelect(SELFLAG_TAKESELECTION, SelfChild()), S_FALSE);
        EXPECT_EQ(skin_->Window().CountNotes(L"selectionchanged", owner), 1);
        r1->Release();
        off->Release();
        rows->Release();
        if (c.drop)
            combo->CloseDropDown();
    }
}

// Tabs, pages, layouts, a slider, a scrolled container and a hosted control in one window.
const wchar_t kPagesSkin[] =
    L"<Window><VerticalLayout>"
    L"<HorizontalLayout height=\"24\">"
    L"<Option name=\"t0\" text=\"常规\" group=\"tabs\" page=\"pages:0\" selected=\"true\" width=\"60\"/>"
    L"<Option name=\"t1\" text=\"高级\" group=\"tabs\" page=\"pages:1\" width=\"60\"/>"
    L"</HorizontalLayout>"
    L"<TabLayout name=\"pages\" accname=\"设置\" height=\"40\">"
    L"<VerticalLayout accname=\"常规\"><Label text=\"one\"/></VerticalLayout>"
    L"<VerticalLayout accname=\"高级\"><Label text=\"two\"/></VerticalLayout>"
    L"</TabLayout>"
    L"<TileLayout height=\"30\" columns=\"2\"><Button text=\"x\"/><Button text=\"y\"/></TileLayout>"
    L"<Slider name=\"volume\" accname=\"音量\" height=\"20\" min=\"0\" max=\"180\" value=\"45\" "
    L"thumbsize=\"10,20\"/>"
    L"<VerticalLayout name=\"scroller\" height=\"40\" vscrollbar=\"true\">"
    L"<Label text=\"tall\" height=\"200\"/></VerticalLayout>"
    L"<ActiveX accname=\"插件\" height=\"20\"/>"
    L"</VerticalLayout></Window>";

TEST_F(ControlKindsTest, PagesLayoutsSlidersScrollBarsAndHostsReadTheirRolesAndValues) {
    Open(kPagesSkin);
    const LONG tab = kFocusable;
    const LONG text = STATE_SYSTEM_READONLY;
    // Later tests index this order: 2 and 3 are the tabs, 5 and 6 the shown page and its label, 10
    // the slider and 13 the scroll bar. The hidden page is left out, so 高级 appears as a tab but
    // not as a page. The slider reads its own value, 45 out of 180, not 25 percent.
    ExpectTree({
        {0, ROLE_SYSTEM_DIALOG, L"widgets", L"", 0},
        {1, ROLE_SYSTEM_GROUPING, L"", L"", 0},
        {2, ROLE_SYSTEM_PAGETAB, L"常规", L"", tab | STATE_SYSTEM_SELECTED},
        {2, ROLE_SYSTEM_PAGETAB, L"高级", L"", tab},
        {1, ROLE_SYSTEM_PAGETABLIST, L"设置", L"", 0},
        {2, ROLE_SYSTEM_PROPERTYPAGE, L"常规", L"", 0},
        {3, ROLE_SYSTEM_STATICTEXT, L"one", L"", text},
        {1, ROLE_SYSTEM_GROUPING, L"", L"", 0},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"x", L"", kFocusable},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"y", L"", kFocusable},
        {1, ROLE_SYSTEM_SLIDER, L"音量", L"45", kFocusable},
        {1, ROLE_SYSTEM_GROUPING, L"", L"", 0},
        {2, ROLE_SYSTEM_STATICTEXT, L"tall", L"", text},
        {2, ROLE_SYSTEM_SCROLLBAR, L"Vertical", L"0", 0},
        {1, ROLE_SYSTEM_CLIENT, L"插件", L"", 0},
    });
}

// The WinEvent hook runs on this thread's message loop, out of context, as a screen reader's does.
std::vector<LONG>* valueChanges = nullptr;

// A WinEvent callback gets no pointer from whoever set the hook, so it reaches the vector through
// valueChanges, which must point to a live one as long as the hook is in place.
void CALLBACK OnValueChange(HWINEVENTHOOK, DWORD, HWND, LONG, LONG child, DWORD, DWORD) {
    valueChanges->push_back(child);
}

// The child ids of the value changes announced while change runs and the window handles what it
// posted, until expected of them came or a second passed.
template <typename Change>
std::vector<LONG> ValueChangesDuring(CSkinWindow& skin, size_t expected, Change change) {
    std::vector<LONG> changes;
    valueChanges = &changes;
    // The hook covers one event, in this process, on any of its threads. Out of context events
    // come through the message loop of the thread that set the hook, so nothing is recorded until
    // this thread pumps.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnValueChange,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    EXPECT_NE(hook, nullptr);
    change();
    // After the timeout fewer than expected may have come; the caller's check of the size reports
    // that.
    skin.Window().PumpUntil([&] { return changes.size() >= expected; }, 1000);
    // Unhooked first, because the callback uses the pointer without a null check.
    UnhookWinEvent(hook);
    valueChanges = nullptr;
    return changes;
}

// Each value change of a slider is announced, whatever its range; a scroll bar's by whole percent.
TEST_F(ControlKindsTest, SliderAndScrollBarChangesAreAnnounced) {
    Open(kPagesSkin);
    auto* const slider = skin_->Find<SkinKit::CSliderUI>(L"volume");
    SkinKit::CScrollBarUI* const bar = skin_->Find<SkinKit::CContainerUI>(L"scroller")->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    // Three calls but two events: the repeated 46 changes nothing, and the scroll bar, moved to
    // half its range and so to 50 percent, adds the second.
    const std::vector<LONG> changes = ValueChangesDuring(*skin_, 2, [&] {
        slider->SetProgressValue(46);  // Less than one percent of the range, still a new value.
        slider->SetProgressValue(46);
        bar->SetScrollPos(bar->GetScrollRange() / 2, true);
    });
    EXPECT_EQ(changes.size(), 2u);
    const std::vector<TRead> tree = Tree();
    EXPECT_EQ(tree[10].value, L"46");
    EXPECT_EQ(tree[13].value, L"50");
}

TEST_F(ControlKindsTest, APageTabsDefaultActionShowsItsPage) {
    Open(kPagesSkin);
    // Child 1 of the dialog is the layout around the tabs, and its child 2 is the 高级 tab. second
    // has its own reference, so row can be released right away.
    IAccessible* const row = ChildOf(client_, 1);
    ASSERT_NE(row, nullptr);
    IAccessible* const second = ChildOf(row, 2);
    row->Release();
    ASSERT_NE(second, nullptr);
    DoDefaultAction(second, L"Switch");
    second->Release();
    const std::vector<TRead> tree = Tree();
    ASSERT_GE(tree.size(), 7u);
    // The two tabs trade the selected bit, and the second page takes the place of the first at 5
    // and 6, because a hidden page is not listed.
    EXPECT_EQ(tree[2].state & STATE_SYSTEM_SELECTED, 0);
    EXPECT_EQ(tree[3].state & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED);
    EXPECT_EQ(tree[5].name, L"高级");
    EXPECT_EQ(tree[6].name, L"two");
}

// An edit reads its text as its value, a password edit never.
TEST_F(ControlKindsTest, EditsReadTheirTextButNeverAPassword) {
    // The fields take their names from different attributes: accname, the placeholder or the
    // tooltip. A password field keeps its name but reads an empty value and the protected state,
    // in both the plain and the rich edit.
    Open(
        L"<Window><VerticalLayout>"
        L"<Edit name=\"user\" text=\"kestrova\" accname=\"用户名\" height=\"24\"/>"
        L"<Edit text=\"s3cret\" password=\"true\" placeholder=\"密码\" height=\"24\"/>"
        L"<Edit text=\"fixed\" readonly=\"true\" tooltip=\"路径\" height=\"24\"/>"
        L"<RichEdit text=\"notes\" accname=\"备注\" height=\"40\"/>"
        L"<RichEdit text=\"s3cret\" password=\"true\" accname=\"口令\" height=\"24\"/>"
        L"</VerticalLayout></Window>");
    // Focusability follows the platform's focus rules; the rest must match.
    ExpectTree(
        {
            {0, ROLE_SYSTEM_DIALOG, L"widgets", L"", 0},
            {1, ROLE_SYSTEM_TEXT, L"用户名", L"kestrova", 0},
            {1, ROLE_SYSTEM_TEXT, L"密码", L"", STATE_SYSTEM_PROTECTED},
            {1, ROLE_SYSTEM_TEXT, L"路径", L"fixed", STATE_SYSTEM_READONLY},
            {1, ROLE_SYSTEM_TEXT, L"备注", L"notes", 0},
            {1, ROLE_SYSTEM_TEXT, L"口令", L"", STATE_SYSTEM_PROTECTED},
        },
        STATE_SYSTEM_FOCUSABLE);

    // A new text is announced as a new value.
    SkinKit::CControlUI* const user = skin_->Manager().FindControlByName(L"user");
    const std::vector<LONG> changes =
        ValueChangesDuring(*skin_, 1, [&] { user->SetDisplayText(L"kestrova2"); });
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(Tree()[1].value, L"kestrova2");

    // The field a focused edit opens is the system's own object for that window, as the edit's
    // last child.
    skin_->Manager().SetFocusedControl(user);
    skin_->Window().Pump();
    ASSERT_NE(user->GetHostedWindow(), nullptr);
    // The dialog and five edits made six; the field's own window is the seventh.
    EXPECT_EQ(Tree().size(), 7u);
    IAccessible* const edit = ChildOf(client_, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ReadOne(edit, 0).state & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
    LONG count = 0;
    edit->get_accChildCount(&count);
    ASSERT_EQ(count, 1);
    IAccessible* const field = ChildOf(edit, 1);
    edit->Release();
    ASSERT_NE(field, nullptr);
    HWND window = nullptr;
    // Asking which window the object stands for proves that it is the field's and not another
    // object of the toolkit.
    EXPECT_EQ(WindowFromAccessibleObject(field, &window), S_OK);
    EXPECT_EQ(window, user->GetHostedWindow());
    field->Release();
}

// A combo box reads its selected item as its value and whether its drop-down is open.
TEST_F(ControlKindsTest, AComboBoxReadsItsSelectionAndOpensByItsDefaultAction) {
    Open(
        L"<Window><VerticalLayout><Combo name=\"city\" accname=\"城市\" height=\"24\">"
        L"<ListLabelElement text=\"北京\"/><ListLabelElement text=\"上海\"/></Combo>"
        L"</VerticalLayout></Window>");
    auto* const combo = skin_->Find<SkinKit::CComboUI>(L"city");
    ASSERT_TRUE(combo->SelectItem(1));
    const LONG closed = kFocusable | STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_COLLAPSED;
    // While closed, the combo box lists no children, so its items do not appear in the tree.
    ExpectTree({
        {0, ROLE_SYSTEM_DIALOG, L"widgets", L"", 0},
        {1, ROLE_SYSTEM_COMBOBOX, L"城市", L"上海", closed},
    });

    IAccessible* const object = ChildOf(client_, 1);
    ASSERT_NE(object, nullptr);
    DoDefaultAction(object, L"Open");
    EXPECT_TRUE(combo->IsDropDownOpen());
    // Both bits are in the mask, so this also proves that collapsed is gone.
    EXPECT_EQ(ReadOne(object, 1).state & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED),
              STATE_SYSTEM_EXPANDED);
    // The same object is asked again: its action name and state follow the drop-down, from Open to
    // Close, with no new lookup.
    DoDefaultAction(object, L"Close");
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(ReadOne(object, 1).value, L"上海");
    object->Release();
}

}  // namespace

namespace {

// A date picker is named by its "accname", reads the date it shows and announces a new one.
TEST_F(ControlKindsTest, ADatePickerReadsAndAnnouncesItsDate) {
    Open(
        L"<Window><VerticalLayout>"
        L"<DateTime name=\"day\" accname=\"出生日期\" format=\"yyyy'-'MM'-'dd\" height=\"24\"/>"
        L"</VerticalLayout></Window>");
    auto* const day = static_cast<SkinKit::CDateTimeUI*>(skin_->Manager().FindControlByName(L"day"));
    ASSERT_NE(day, nullptr);
    // The time of day stays zero; the format shows only the date, so the value reads 2026-12-31.
    // The quotes in the format mark the dashes as literal text.
    SYSTEMTIME time = {};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 31;
    const std::vector<LONG> changes = ValueChangesDuring(*skin_, 1, [&] { day->SetTime(time); });
    EXPECT_EQ(changes.size(), 1u);
    const std::vector<TRead> tree = Tree();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[1].role, ROLE_SYSTEM_DROPLIST);
    EXPECT_EQ(tree[1].name, L"出生日期");
    EXPECT_EQ(tree[1].value, L"2026-12-31");
}

}  // namespace

namespace {

// An animated GIF reads as an animation, animated while it plays; a still picture is a graphic
// and, without a name, decoration.
TEST_F(ControlKindsTest, AnAnimationReadsAsPlayingAndAStillPictureAsAGraphic) {
    CSkinFolderScope folder;
    // The files must exist before Open builds the skin that names them. Two frames make an
    // animation, one frame a still picture.
    folder.Write(L"spin.gif", SolidGif(4, 4, {{0xFF0000, 10}, {0x00FF00, 10}}));
    folder.Write(L"still.gif", SolidGif(4, 4, {{0x0000FF, 10}}));
    Open(
        L"<Window><VerticalLayout>"
        L"<GifAnim name=\"spin\" bkimage=\"spin.gif\" accname=\"正在加载\" height=\"4\"/>"
        L"<GifAnim bkimage=\"still.gif\" accname=\"标志\" height=\"4\"/>"
        L"<GifAnim bkimage=\"still.gif\" height=\"4\"/>"
        L"</VerticalLayout></Window>");
    const std::vector<TRead> tree = Tree();
    // The skin has three pictures, but the unnamed one is left out as decoration, so the root and
    // two named pictures remain.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[1].role, ROLE_SYSTEM_ANIMATION);
    EXPECT_EQ(tree[1].name, L"正在加载");
    EXPECT_EQ(tree[1].state & STATE_SYSTEM_ANIMATED, STATE_SYSTEM_ANIMATED);
    EXPECT_EQ(tree[2].role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(tree[2].name, L"标志");
    // Pausing clears the animated bit, which takes a new walk to see because tree holds the
    // earlier state.
    static_cast<SkinKit::CGifAnimUI*>(skin_->Manager().FindControlByName(L"spin"))->Pause();
    EXPECT_EQ(Tree()[1].state & STATE_SYSTEM_ANIMATED, 0);
}

}  // namespace
