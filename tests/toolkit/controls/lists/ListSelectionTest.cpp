#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/controls/lists/ListUI.h"

using namespace SkinKitTest;

namespace {

enum TKind { Click, CtrlClick, ShiftClick, DoubleTap, Key, ShiftKey };

struct TStep {
    TKind kind;
    int arg;  // a row for the clicks, a virtual key for the keys
};

struct TSelectionCase {
    const char* name;
    int rows;
    bool multi;
    std::vector<int> disabled;
    std::vector<TStep> steps;
    std::vector<int> selection;
    int current;
    const wchar_t* notes;
};

// Rows of 20 pixels in a body 110 high: five whole rows per page.
void RunCase(const TSelectionCase& test) {
    TListWindow host(200, 110, test.multi ? L"multiselect=\"true\"" : L"");
    host.AddRows(test.rows);
    for (int row : test.disabled)
        host.list->ItemAt(row)->SetInteractive(false);
    host.window->Attach(host.list);
    host.window->Manager().SetFocusedControl(host.list, false);
    for (const TStep& step : test.steps) {
        if (step.kind == Key || step.kind == ShiftKey) {
            step.kind == Key ? host.window->KeyDown(static_cast<WORD>(step.arg))
                             : KeyWithShift(*host.window, static_cast<WORD>(step.arg));
            continue;
        }
        // Rows are clicked where they are now, after any scrolling of the steps before.
        host.list->EnsureVisible(step.arg);
        host.window->Pump();
        const POINT at = host.RowCentre(step.arg);
        if (step.kind == DoubleTap)
            DoubleClick(*host.window, at.x, at.y);
        else
            ClickWith(*host.window, at.x, at.y,
                      step.kind == CtrlClick    ? MK_CONTROL
                      : step.kind == ShiftClick ? MK_SHIFT
                                                : 0);
    }
    EXPECT_EQ(test.selection, host.list->GetSelection());
    EXPECT_EQ(test.current, host.list->GetCurSel());
    EXPECT_EQ(std::wstring(test.notes), host.notes->Take());
}

class ListSelection : public ::testing::TestWithParam<TSelectionCase> {};

TEST_P(ListSelection, FollowsClicksAndKeysWithNotificationsInOrder) {
    RunCase(GetParam());
}

const TSelectionCase kSelectionCases[] = {
    {"click", 8, false, {}, {{Click, 2}}, {2}, 2, L"selectionchanged(2,-1) itemclicked(2)"},
    {"click the selected row again",
     8,
     false,
     {},
     {{Click, 2}, {Click, 2}},
     {2},
     2,
     L"selectionchanged(2,-1) itemclicked(2) itemclicked(2)"},
    {"ctrl click in a single selection list",
     8,
     false,
     {},
     {{Click, 1}, {CtrlClick, 3}},
     {3},
     3,
     L"selectionchanged(1,-1) itemclicked(1) selectionchanged(3,1) itemclicked(3)"},
    {"ctrl click toggles",
     8,
     true,
     {},
     {{Click, 1}, {CtrlClick, 3}, {CtrlClick, 1}},
     {3},
     1,
     L"selectionchanged(1,-1) itemclicked(1) selectionchanged(3,1) itemclicked(3) selectionchanged(1,3) "
     L"itemclicked(1)"},
    {"shift click selects the range from the anchor",
     8,
     true,
     {},
     {{Click, 4}, {ShiftClick, 1}, {ShiftClick, 2}},
     {2, 3, 4},
     2,
     L"selectionchanged(4,-1) itemclicked(4) selectionchanged(1,4) itemclicked(1) selectionchanged(2,1) "
     L"itemclicked(2)"},
    {"shift click range skips disabled rows",
     8,
     true,
     {3},
     {{Click, 1}, {ShiftClick, 4}},
     {1, 2, 4},
     4,
     L"selectionchanged(1,-1) itemclicked(1) selectionchanged(4,1) itemclicked(4)"},
    {"click on a disabled row",
     8,
     false,
     {2},
     {{Click, 1}, {Click, 2}},
     {1},
     1,
     L"selectionchanged(1,-1) itemclicked(1)"},
    {"double click activates",
     8,
     false,
     {},
     {{DoubleTap, 3}},
     {3},
     3,
     L"selectionchanged(3,-1) itemclicked(3) itemactivated(3)"},
    {"down from no selection", 8, false, {}, {{Key, VK_DOWN}}, {0}, 0, L"selectionchanged(0,-1)"},
    {"up from no selection", 8, false, {0}, {{Key, VK_UP}}, {1}, 1, L"selectionchanged(1,-1)"},
    {"down and up",
     8,
     false,
     {},
     {{Click, 3}, {Key, VK_DOWN}, {Key, VK_UP}, {Key, VK_UP}},
     {2},
     2,
     L"selectionchanged(3,-1) itemclicked(3) selectionchanged(4,3) selectionchanged(3,4) "
     L"selectionchanged(2,3)"},
    {"down at the end stays",
     8,
     false,
     {},
     {{Click, 7}, {Key, VK_DOWN}},
     {7},
     7,
     L"selectionchanged(7,-1) itemclicked(7)"},
    {"up at the top stays",
     8,
     false,
     {},
     {{Click, 0}, {Key, VK_UP}},
     {0},
     0,
     L"selectionchanged(0,-1) itemclicked(0)"},
    {"down and up skip disabled rows",
     8,
     false,
     {1, 2},
     {{Click, 0}, {Key, VK_DOWN}, {Key, VK_UP}},
     {0},
     0,
     L"selectionchanged(0,-1) itemclicked(0) selectionchanged(3,0) selectionchanged(0,3)"},
    {"down onto only disabled rows stays",
     8,
     false,
     {6, 7},
     {{Click, 5}, {Key, VK_DOWN}},
     {5},
     5,
     L"selectionchanged(5,-1) itemclicked(5)"},
    {"home and end",
     8,
     false,
     {0, 7},
     {{Key, VK_END}, {Key, VK_HOME}},
     {1},
     1,
     L"selectionchanged(6,-1) selectionchanged(1,6)"},
    {"page down and up by a page of rows",
     20,
     false,
     {},
     {{Key, VK_NEXT}, {Key, VK_NEXT}, {Key, VK_PRIOR}},
     {0},
     0,
     L"selectionchanged(0,-1) selectionchanged(5,0) selectionchanged(0,5)"},
    {"page down stops at the last row",
     8,
     false,
     {},
     {{Click, 5}, {Key, VK_NEXT}, {Key, VK_NEXT}},
     {7},
     7,
     L"selectionchanged(5,-1) itemclicked(5) selectionchanged(7,5)"},
    {"page up stops at the first selectable row",
     8,
     false,
     {0},
     {{Click, 3}, {Key, VK_PRIOR}},
     {1},
     1,
     L"selectionchanged(3,-1) itemclicked(3) selectionchanged(1,3)"},
    {"return activates the focused row",
     8,
     false,
     {},
     {{Click, 2}, {Key, VK_RETURN}},
     {2},
     2,
     L"selectionchanged(2,-1) itemclicked(2) itemactivated(2)"},
    {"shift with keys extends from the anchor",
     8,
     true,
     {},
     {{Click, 2}, {ShiftKey, VK_DOWN}, {ShiftKey, VK_DOWN}, {Key, VK_DOWN}},
     {5},
     5,
     L"selectionchanged(2,-1) itemclicked(2) selectionchanged(3,2) selectionchanged(4,3) "
     L"selectionchanged(5,4)"},
    {"shift with keys in a single selection list",
     8,
     false,
     {},
     {{Click, 2}, {ShiftKey, VK_END}},
     {7},
     7,
     L"selectionchanged(2,-1) itemclicked(2) selectionchanged(7,2)"},
    {"keys in an empty list",
     0,
     false,
     {},
     {{Key, VK_DOWN}, {Key, VK_UP}, {Key, VK_HOME}, {Key, VK_END}, {Key, VK_NEXT}, {Key, VK_RETURN}},
     {},
     -1,
     L""},
    {"keys with every row disabled",
     3,
     false,
     {0, 1, 2},
     {{Key, VK_DOWN}, {Key, VK_END}, {Key, VK_RETURN}},
     {},
     -1,
     L""},
};

INSTANTIATE_TEST_SUITE_P(Table,
                         ListSelection,
                         ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<TSelectionCase>& info) {
                             return CaseName(info.param.name);
                         });

// Selection by program ---------------------------------------------------------------------------

TEST(ListSelectionApi, SelectItemRefusesRowsThatCannotBeSelected) {
    TListWindow host(200, 110, L"");
    host.AddRows(3);
    host.list->ItemAt(1)->SetInteractive(false);
    host.window->Attach(host.list);
    EXPECT_FALSE(host.list->SelectItem(1));
    EXPECT_FALSE(host.list->SelectItem(3));
    EXPECT_TRUE(host.list->SelectItem(2));
    EXPECT_TRUE(host.list->SelectItem(-1));
    EXPECT_EQ(-1, host.list->GetCurSel());
    EXPECT_EQ(L"selectionchanged(2,-1) selectionchanged(-1,2)", host.notes->Take());
}

TEST(ListSelectionApi, RowsFollowInsertionsAndRemovals) {
    TListWindow host(200, 110, L"multiselect=\"true\"");
    host.AddRows(5);
    host.window->Attach(host.list);
    const POINT first = host.RowCentre(1);
    ClickWith(*host.window, first.x, first.y, 0);
    const POINT second = host.RowCentre(3);
    ClickWith(*host.window, second.x, second.y, MK_CONTROL);
    ASSERT_EQ((std::vector<int>{1, 3}), host.list->GetSelection());

    host.list->InsertAt(new SkinKit::CListLabelElementUI, 0);
    EXPECT_EQ((std::vector<int>{2, 4}), host.list->GetSelection());
    EXPECT_EQ(4, host.list->GetCurSel());
    host.list->RemoveAt(2);
    EXPECT_EQ((std::vector<int>{3}), host.list->GetSelection());
    EXPECT_EQ(3, host.list->GetCurSel());
    for (int i = 0; i < host.list->ItemCount(); ++i) {
        auto* item = static_cast<SkinKit::IListItemUI*>(host.list->ItemAt(i)->GetInterfaceOf(L"IListItem"));
        EXPECT_EQ(i, item->GetItemIndex());
    }
}

TEST(ListSelectionApi, ARowRemovedWhilePressedReportsNoClick) {
    TListWindow host(200, 110, L"");
    host.AddRows(5);
    host.window->Attach(host.list);
    const POINT at = host.RowCentre(2);
    host.window->MouseMove(at.x, at.y);
    host.window->LButtonDown(at.x, at.y);
    host.list->RemoveAt(2);
    host.window->LButtonUp(at.x, at.y);
    host.window->Pump();
    EXPECT_EQ(L"selectionchanged(2,-1)", host.notes->Take());
    EXPECT_EQ(-1, host.list->GetCurSel());
    EXPECT_EQ(-1, host.list->GetHotItem());
    // The row now under the pointer works as any other.
    host.window->Click(at.x, at.y);
    EXPECT_EQ(L"selectionchanged(2,-1) itemclicked(2)", host.notes->Take());
}

}  // namespace
