#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/ComboUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/controls/lists/ListUI.h"
#include "toolkit/skin/SkinBuilder.h"

using namespace SkinKitTest;
using SkinKit::CComboUI;
using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::CListLabelElementUI;
using SkinKit::CListUI;

namespace {

constexpr int kRowHeight = 20;

CControlUI* Row(const std::wstring& text) {
    auto* row = new CListLabelElementUI;
    row->SetDisplayText(text.c_str());
    row->SetPresetHeight(kRowHeight);
    return row;
}

// The two owners of list elements, driven the way their users drive them: a click on a row
// (in the combo, in its open drop-down), a key, and changes of the items by program.
class CRowOwner {
public:
    virtual ~CRowOwner() = default;
    virtual void ClickRow(int row) = 0;
    virtual CContainerUI& Items() = 0;
    virtual int CurSel() = 0;
    virtual CTestWindow& Window() = 0;
    // The text of the selected row, empty for none.
    std::wstring Selected() {
        CControlUI* const row = CurSel() >= 0 ? Items().ItemAt(CurSel()) : nullptr;
        return row ? row->GetDisplayText().Data() : L"";
    }
};

class CListOwner : public CRowOwner {
public:
    explicit CListOwner(int rows) : host_(200, 150, L"") {
        for (int i = 0; i < rows; ++i)
            host_.list->Add(Row(L"r" + std::to_wstring(i)));
        host_.window->Attach(host_.list);
        host_.window->Manager().SetFocusedControl(host_.list, false);
        host_.window->Pump();
    }
    void ClickRow(int row) override {
        host_.list->EnsureVisible(row);
        host_.window->Pump();
        const POINT at = host_.RowCentre(row);
        host_.window->Click(at.x, at.y);
    }
    CContainerUI& Items() override { return *host_.list; }
    int CurSel() override { return host_.list->GetCurSel(); }
    CTestWindow& Window() override { return *host_.window; }

private:
    TListWindow host_;
};

class CComboOwner : public CRowOwner {
public:
    explicit CComboOwner(int rows) {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        window_ = std::make_unique<CTestWindow>(300, 200);
        combo_ = new CComboUI;
        for (int i = 0; i < rows; ++i)
            combo_->Add(Row(L"r" + std::to_wstring(i)));
        auto* const root = new CContainerUI;
        root->SetContentInset(10, 10, 140, 166);
        root->Add(combo_);
        window_->Attach(root);
        window_->Manager().SetFocusedControl(combo_, false);
        window_->Pump();
    }
    void ClickRow(int row) override {
        ASSERT_TRUE(combo_->OpenDropDown());
        const HWND drop = combo_->GetDropDownWindow();
        // Rows start under the drop-down's one-pixel border.
        const int y = 1 + row * kRowHeight + kRowHeight / 2;
        POINT screen = {20, y};
        ClientToScreen(drop, &screen);
        SetCursorPos(screen.x, screen.y);
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            SendMessageW(drop, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(20, y));
            window_->Pump();
        }
    }
    CContainerUI& Items() override { return *combo_; }
    int CurSel() override { return combo_->GetCurSel(); }
    CTestWindow& Window() override { return *window_; }

private:
    std::unique_ptr<CTestWindow> window_;
    CComboUI* combo_ = nullptr;
};

enum TAction { Click, Key, Move, Remove, Insert };

struct TStep {
    TAction action;
    int a;  // the row clicked, moved, removed or inserted at; the key
    int b;  // where a moved row goes
};

struct TCase {
    const char* name;
    std::vector<TStep> steps;
    int current;
    const wchar_t* selected;
};

void RunSteps(CRowOwner& owner, const TCase& test) {
    int inserted = 0;
    for (const TStep& step : test.steps) {
        switch (step.action) {
            case Click:
                owner.ClickRow(step.a);
                break;
            case Key:
                owner.Window().KeyDown(static_cast<WORD>(step.a));
                break;
            case Move:
                ASSERT_TRUE(owner.Items().MoveItemTo(owner.Items().ItemAt(step.a), step.b));
                break;
            case Remove:
                ASSERT_TRUE(owner.Items().RemoveItemAt(step.a));
                break;
            case Insert:
                ASSERT_TRUE(owner.Items().InsertAt(Row(L"new" + std::to_wstring(inserted++)), step.a));
                break;
        }
        owner.Window().Pump();
    }
    EXPECT_EQ(test.current, owner.CurSel());
    EXPECT_EQ(std::wstring(test.selected), owner.Selected());
}

const TCase kCases[] = {
    {"click", {{Click, 1, 0}}, 1, L"r1"},
    {"click then down", {{Click, 1, 0}, {Key, VK_DOWN, 0}}, 2, L"r2"},
    {"up twice", {{Click, 3, 0}, {Key, VK_UP, 0}, {Key, VK_UP, 0}}, 1, L"r1"},
    {"end then home", {{Key, VK_END, 0}, {Key, VK_HOME, 0}}, 0, L"r0"},
    {"down past the end stays", {{Click, 4, 0}, {Key, VK_DOWN, 0}}, 4, L"r4"},
    {"move the selected row down", {{Click, 1, 0}, {Move, 1, 3}}, 3, L"r1"},
    {"move the selected row up", {{Click, 3, 0}, {Move, 3, 0}}, 0, L"r3"},
    {"move a row from above to below", {{Click, 2, 0}, {Move, 0, 4}}, 1, L"r2"},
    {"move a row from below to above", {{Click, 1, 0}, {Move, 3, 0}}, 2, L"r1"},
    {"move rows around it", {{Click, 2, 0}, {Move, 4, 3}}, 2, L"r2"},
    {"remove the selected row", {{Click, 2, 0}, {Remove, 2, 0}}, -1, L""},
    {"remove a row above", {{Click, 2, 0}, {Remove, 0, 0}}, 1, L"r2"},
    {"remove a row below", {{Click, 2, 0}, {Remove, 3, 0}}, 2, L"r2"},
    {"insert above", {{Click, 2, 0}, {Insert, 0, 0}}, 3, L"r2"},
    {"insert at the selected row", {{Click, 2, 0}, {Insert, 2, 0}}, 3, L"r2"},
    {"insert below", {{Click, 2, 0}, {Insert, 3, 0}}, 2, L"r2"},
    {"keys after an insertion", {{Click, 2, 0}, {Insert, 0, 0}, {Key, VK_UP, 0}}, 2, L"r1"},
};

class RowOwnersSelection : public ::testing::TestWithParam<TCase> {};

TEST_P(RowOwnersSelection, TheListKeepsItsSelectionOnItsRow) {
    CListOwner list(5);
    RunSteps(list, GetParam());
}

TEST_P(RowOwnersSelection, TheComboKeepsItsSelectionOnItsRow) {
    CComboOwner combo(5);
    RunSteps(combo, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table,
                         RowOwnersSelection,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return CaseName(info.param.name);
                         });

}  // namespace

namespace {

// A skin chooses the selected row of a combo box and of a list with "selected" on the row; the
// face shows it.
TEST(RowOwnersSkin, ARowMarkedSelectedIsTheSelection) {
    CTestWindow window(300, 200);
    SkinKit::CSkinBuilder builder;
    CControlUI* const top = builder.Build(
        L"<Window><VerticalLayout>"
        L"<Combo name=\"city\"><ListLabelElement text=\"Berlin\"/>"
        L"<ListLabelElement text=\"Frankfurt\" selected=\"true\"/><ListLabelElement "
        L"text=\"Hamburg\"/></Combo>"
        L"<List name=\"rows\"><ListLabelElement text=\"a\"/><ListLabelElement text=\"b\"/>"
        L"<ListLabelElement text=\"c\" selected=\"true\"/></List>"
        L"</VerticalLayout></Window>",
        nullptr, nullptr, &window.Manager());
    ASSERT_NE(nullptr, top);
    window.Attach(top);
    window.Pump();
    auto* const combo = static_cast<CComboUI*>(window.Manager().FindControlByName(L"city"));
    auto* const list = static_cast<CListUI*>(window.Manager().FindControlByName(L"rows"));
    ASSERT_NE(nullptr, combo);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(1, combo->GetCurSel());
    EXPECT_EQ(2, list->GetCurSel());
    EXPECT_EQ((std::vector<int>{2}), list->GetSelection());
    // Once in place, the attribute selects the row at once.
    combo->ItemAt(2)->ApplyAttribute(L"selected", L"true");
    EXPECT_EQ(2, combo->GetCurSel());
}

}  // namespace
