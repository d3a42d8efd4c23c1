#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/basic/OptionUI.h"
#include "toolkit/controls/layout/TabLayoutUI.h"

using SkinKit::CButtonUI;
using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::COptionUI;
using SkinKit::CTabLayoutUI;
using namespace SkinKitTest;

namespace {

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;

// A row of three options 20 high above a tab layout of three coloured pages; the tab layout fills
// (0, 20)-(240, 120) with an inset of 10, and page 1 holds a button at (60, 40)-(120, 70).
std::wstring TabSkin(const std::wstring& tabAttributes, const std::wstring& option1 = L"") {
    return L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\">"
           L"<HorizontalLayout height=\"20\">"
           L"<Option name=\"o0\" group=\"tabs\" page=\"tabs:0\"/>"
           L"<Option name=\"o1\" group=\"tabs\" page=\"tabs:1\" " +
           option1 +
           L"/>"
           L"<Option name=\"o2\" group=\"tabs\" page=\"tabs:2\"/>"
           L"</HorizontalLayout>"
           L"<TabLayout name=\"tabs\" inset=\"10,10,10,10\" " +
           tabAttributes +
           L">"
           L"<Container name=\"p0\" bkcolor=\"#FFFF0000\"/>"
           L"<Container name=\"p1\" bkcolor=\"#FF00FF00\" inset=\"50,10,0,0\">"
           L"<Button name=\"button\" width=\"60\" height=\"30\" maxwidth=\"60\" "
           L"maxheight=\"30\"/></Container>"
           L"<Container name=\"p2\" bkcolor=\"#FF0000FF\" padding=\"5,5,5,5\"/>"
           L"</TabLayout></VerticalLayout></Window>";
}

class TabLayoutTest : public ::testing::Test {
protected:
    void Show(const std::wstring& tabAttributes = L"", const std::wstring& option1 = L"") {
        skin_ = std::make_unique<CSkinWindow>(240, 120, TabSkin(tabAttributes, option1));
        tabs_ = skin_->Find<CTabLayoutUI>(L"tabs");
        ASSERT_NE(tabs_, nullptr);
        ASSERT_EQ(tabs_->ItemCount(), 3);
    }
    CControlUI* Page(const wchar_t* name) { return skin_->Find<CControlUI>(name); }
    // The names of the shown pages, in order.
    std::wstring ShownPages() const {
        std::wstring shown;
        for (int i = 0; i < tabs_->ItemCount(); ++i) {
            if (tabs_->ItemAt(i)->IsShown())
                shown += tabs_->ItemAt(i)->GetControlName().Data();
        }
        return shown;
    }
    // The new index of each "pagechanged", in order.
    std::vector<WPARAM> PageChanges() const {
        std::vector<WPARAM> changes;
        for (const TSeenNote& note : skin_->Window().Notes()) {
            if (note.type == L"pagechanged" && note.sender == tabs_)
                changes.push_back(note.wParam);
        }
        return changes;
    }

    std::unique_ptr<CSkinWindow> skin_;
    CTabLayoutUI* tabs_ = nullptr;
};

// Selection --------------------------------------------------------------------------------------

CControlUI* NewPage(const wchar_t* name) {
    auto* page = new CContainerUI;
    page->SetControlName(name);
    return page;
}

struct TSelectionCase {
    const char* what;
    int start;
    std::function<void(CTabLayoutUI&)> change;
    int expected;
    const wchar_t* shown;
    // The new index of each "pagechanged", in order.
    std::vector<WPARAM> reported;
};

TEST_F(TabLayoutTest, SelectionStaysOnARealChild) {
    const TSelectionCase cases[] = {
        {"select another page", 1, [](CTabLayoutUI& t) { EXPECT_TRUE(t.SelectItem(2)); }, 2, L"p2", {2}},
        {"select the selected page", 1, [](CTabLayoutUI& t) { EXPECT_TRUE(t.SelectItem(1)); }, 1, L"p1", {}},
        {"select past the end", 1, [](CTabLayoutUI& t) { EXPECT_FALSE(t.SelectItem(3)); }, 1, L"p1", {}},
        {"select -1", 1, [](CTabLayoutUI& t) { EXPECT_FALSE(t.SelectItem(-1)); }, 1, L"p1", {}},
        {"select by control",
         0,
         [](CTabLayoutUI& t) { EXPECT_TRUE(t.SelectItem(t.ItemAt(2))); },
         2,
         L"p2",
         {2}},
        {"insert before the selection",
         1,
         [](CTabLayoutUI& t) { t.InsertAt(NewPage(L"new"), 0); },
         2,
         L"p1",
         {}},
        {"add after the selection", 1, [](CTabLayoutUI& t) { t.Add(NewPage(L"new")); }, 1, L"p1", {}},
        {"remove a page before the selection", 1, [](CTabLayoutUI& t) { t.RemoveItemAt(0); }, 0, L"p1", {}},
        {"remove a page after the selection", 1, [](CTabLayoutUI& t) { t.RemoveItemAt(2); }, 1, L"p1", {}},
        {"remove the selected page", 1, [](CTabLayoutUI& t) { t.RemoveItemAt(1); }, 1, L"p2", {1}},
        {"remove the selected last page", 2, [](CTabLayoutUI& t) { t.RemoveItemAt(2); }, 1, L"p1", {1}},
        {"move the selected page", 0, [](CTabLayoutUI& t) { t.MoveItemTo(t.ItemAt(0), 2); }, 2, L"p0", {}},
        {"remove all", 1, [](CTabLayoutUI& t) { t.RemoveAllItems(); }, -1, L"", {static_cast<WPARAM>(-1)}},
        {"remove all, then add",
         1,
         [](CTabLayoutUI& t) {
             t.RemoveAllItems();
             t.Add(NewPage(L"new"));
         },
         0,
         L"new",
         {static_cast<WPARAM>(-1), 0}},
    };
    for (const TSelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Show(L"selected=\"" + std::to_wstring(c.start) + L"\"");
        skin_->Window().ClearNotes();
        c.change(*tabs_);
        EXPECT_EQ(tabs_->GetCurSel(), c.expected);
        EXPECT_EQ(ShownPages(), c.shown);
        EXPECT_EQ(PageChanges(), c.reported);
    }
}

TEST_F(TabLayoutTest, PageChangedCarriesTheNewAndTheOldIndex) {
    Show(L"selected=\"0\"");
    skin_->Window().ClearNotes();
    tabs_->SelectItem(2);
    ASSERT_EQ(skin_->Window().CountNotes(L"pagechanged", tabs_), 1);
    // The window host keeps wParam only; lParam is read straight from a listener here.
    struct CLast : SkinKit::INotifyUI {
        void OnNotify(SkinKit::TNotifyMsg& msg) override {
            if (msg.type == L"pagechanged") {
                wParam = msg.wParam;
                lParam = msg.lParam;
            }
        }
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    } last;
    skin_->Manager().AddNotifyListener(&last);
    tabs_->SelectItem(1);
    skin_->Manager().RemoveNotifyListener(&last);
    EXPECT_EQ(last.wParam, 1u);
    EXPECT_EQ(last.lParam, 2);
}

TEST_F(TabLayoutTest, AKeptPageIsShownAgainForItsNextParent) {
    Show(L"selected=\"0\"");
    CControlUI* const hidden = tabs_->ItemAt(2);
    ASSERT_FALSE(hidden->IsShown());
    ASSERT_TRUE(tabs_->RemoveItem(hidden, true));
    EXPECT_TRUE(hidden->IsShown());
    hidden->DeleteSelf();
}

// Showing, hitting and focus ---------------------------------------------------------------------

TEST_F(TabLayoutTest, OnlyTheSelectedPageFillsTheContentAndIsPaintedAndHit) {
    Show(L"selected=\"2\"");
    // Page 2 has a padding of 5 inside the tab layout's content (10, 30)-(230, 110).
    EXPECT_EQ(Page(L"p2")->GetItemRect(), SkinKit::CUIRect(15, 35, 225, 105));
    EXPECT_EQ(skin_->PixelAt(100, 80), kBlue);
    EXPECT_EQ(skin_->PixelAt(12, 32), 0xFFFFFFu);

    tabs_->SelectItem(1);
    // The layout follows at the next paint.
    EXPECT_EQ(skin_->PixelAt(40, 80), kGreen);
    EXPECT_EQ(Page(L"p1")->GetItemRect(), SkinKit::CUIRect(10, 30, 230, 110));
    auto* const button = skin_->Find<CButtonUI>(L"button");
    EXPECT_EQ(button->GetItemRect(), SkinKit::CUIRect(60, 40, 120, 70));
    EXPECT_EQ(skin_->Manager().FindControlAt({90, 55}), button);

    tabs_->SelectItem(0);
    EXPECT_EQ(skin_->PixelAt(90, 55), kRed);
    EXPECT_EQ(skin_->Manager().FindControlAt({90, 55}), Page(L"p0"));
    skin_->Window().ClearNotes();
    skin_->Window().Click(90, 55);
    EXPECT_EQ(skin_->Window().CountNotes(L"click", button), 0);
}

TEST_F(TabLayoutTest, TheFocusLeavesAPageThatIsHidden) {
    Show(L"selected=\"1\"");
    auto* const button = skin_->Find<CButtonUI>(L"button");
    skin_->Manager().SetFocusedControl(button);
    ASSERT_TRUE(button->HasFocus());
    tabs_->SelectItem(0);
    EXPECT_FALSE(button->HasFocus());
    EXPECT_EQ(skin_->Manager().GetFocusedControl(), nullptr);
    // Tab skips the hidden button.
    skin_->Tab();
    EXPECT_NE(skin_->Manager().GetFocusedControl(), button);
}

// Options with a page ----------------------------------------------------------------------------

TEST_F(TabLayoutTest, OptionsDriveThePagesFromTheSkin) {
    Show(L"selected=\"2\"", L"selected=\"true\"");
    // The selected option's page wins over the layout's own "selected".
    EXPECT_EQ(tabs_->GetCurSel(), 1);
    EXPECT_EQ(ShownPages(), L"p1");
    skin_->Window().Click(5, 10);
    EXPECT_EQ(tabs_->GetCurSel(), 0);
    skin_->Window().Click(200, 10);
    EXPECT_EQ(tabs_->GetCurSel(), 2);
    EXPECT_EQ(ShownPages(), L"p2");
}

TEST_F(TabLayoutTest, ABindingThatNamesNoPageChangesNothing) {
    const wchar_t* const bindings[] = {L"nosuch:1", L"tabs:7", L"tabs", L":1", L"tabs:", L"o0:1"};
    for (const wchar_t* binding : bindings) {
        SCOPED_TRACE(testing::Message() << binding);
        Show(L"selected=\"2\"");
        auto* const option = skin_->Find<COptionUI>(L"o1");
        option->SetPageBinding(binding);
        skin_->Window().Click(100, 10);
        EXPECT_TRUE(option->IsSelected());
        EXPECT_EQ(tabs_->GetCurSel(), 2);
    }
}

}  // namespace
