#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/controls/lists/ListModelUI.h"
#include "toolkit/controls/lists/ListUI.h"

using namespace SkinKitTest;
using SkinKit::CControlUI;
using SkinKit::CUIString;

namespace {

// Column 0 reads "row <n>".
class CRowNames : public SkinKit::IListCallbackUI {
public:
    CUIString GetCellText(CControlUI*, int index, int column) override {
        return column == 0 ? CUIString((L"row " + std::to_wstring(index)).c_str()) : CUIString();
    }
};

// Rows of an application: "item <n>" for the n-th row ever added, so that a row keeps its text
// wherever it moves.
class CItems : public SkinKit::CListModelUI {
public:
    explicit CItems(int count) {
        for (int i = 0; i < count; ++i)
            ids_.push_back(next_++);
    }
    int GetRowCount() const override { return static_cast<int>(ids_.size()); }
    CUIString GetCellText(int row, int column) const override {
        if (row < 0 || row >= GetRowCount() || column != 0)
            return CUIString();
        return CUIString((L"item " + std::to_wstring(ids_[row])).c_str());
    }
    void Insert(int row, int count) {
        for (int i = 0; i < count; ++i)
            ids_.insert(ids_.begin() + row + i, next_++);
        RowsInserted(row, count);
    }
    void Remove(int row, int count) {
        ids_.erase(ids_.begin() + row, ids_.begin() + row + count);
        RowsRemoved(row, count);
    }
    void Rename(int row) {
        ids_[row] = next_++;
        RowsChanged(row, 1);
    }
    void Shuffle() {
        std::reverse(ids_.begin(), ids_.end());
        RowsReset();
    }

private:
    std::vector<int> ids_;
    int next_ = 0;
};

struct TModelCase {
    const char* name;
    void (*change)(CItems&);
    std::vector<int> selection;
    int current;
};

class ListModelNotifications : public ::testing::TestWithParam<TModelCase> {};

// Rows 1 and 3 of 1,000 selected, 3 focused.
TEST_P(ListModelNotifications, KeepTheSelectionOnItsRowsUntilAReset) {
    const TModelCase& test = GetParam();
    TListWindow host(200, 110, L"multiselect=\"true\"");
    CItems items(1000);
    host.list->SetModel(&items);
    host.window->Attach(host.list);
    host.window->Pump();
    ClickWith(*host.window, 20, 1 * 20 + 10, 0);
    ClickWith(*host.window, 20, 3 * 20 + 10, MK_CONTROL);
    ASSERT_EQ((std::vector<int>{1, 3}), host.list->GetSelection());
    host.notes->Take();

    test.change(items);
    host.window->Pump();
    EXPECT_EQ(test.selection, host.list->GetSelection());
    EXPECT_EQ(test.current, host.list->GetCurSel());
    EXPECT_EQ(items.GetRowCount(), host.list->ItemCount());
    // What is painted follows the model at once.
    for (int row = 0; row < 5; ++row) {
        CControlUI* const shown = host.list->ItemAt(row);
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(items.GetCellText(row, 0), shown->GetDisplayText().Data());
    }
}

const TModelCase kModelCases[] = {
    {"insert above", [](CItems& m) { m.Insert(0, 2); }, {3, 5}, 5},
    {"insert between", [](CItems& m) { m.Insert(2, 1); }, {1, 4}, 4},
    {"insert below", [](CItems& m) { m.Insert(4, 10); }, {1, 3}, 3},
    {"remove above", [](CItems& m) { m.Remove(0, 1); }, {0, 2}, 2},
    {"remove the focused row", [](CItems& m) { m.Remove(3, 1); }, {1}, -1},
    {"remove a range over both", [](CItems& m) { m.Remove(1, 3); }, {}, -1},
    {"change a selected row", [](CItems& m) { m.Rename(1); }, {1, 3}, 3},
    {"reset", [](CItems& m) { m.Shuffle(); }, {}, -1},
};

INSTANTIATE_TEST_SUITE_P(Table,
                         ListModelNotifications,
                         ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<TModelCase>& info) {
                             return CaseName(info.param.name);
                         });

TEST(ListModels, SetVirtualRowCountIsAResetAndAModelCanBeLeftAgain) {
    TListWindow host(200, 110, L"");
    CRowNames names;
    host.list->SetListCallback(&names);
    host.list->SetVirtualRowCount(50);
    host.window->Attach(host.list);
    host.window->Pump();
    ASSERT_TRUE(host.list->SelectItem(7));
    host.list->SetVirtualRowCount(60);
    EXPECT_EQ(-1, host.list->GetCurSel());
    EXPECT_EQ(60, host.list->ItemCount());

    CItems items(3);
    host.list->SetModel(&items);
    host.window->Pump();
    EXPECT_EQ(L"item 2", std::wstring(host.list->ItemAt(2)->GetDisplayText().Data()));
    // The list no longer listens: a change after it let go reaches nobody.
    host.list->SetModel(nullptr);
    items.Insert(0, 1);
    EXPECT_EQ(0, host.list->ItemCount());
    EXPECT_EQ(-1, host.list->GetVirtualRowCount());
    host.AddRows(2);
    EXPECT_EQ(2, host.list->ItemCount());
}

// Screen-reader events ---------------------------------------------------------------------------

TEST(ListRowEvents, AVirtualListAnnouncesTheRowItSelected) {
    TListWindow host(200, 110, L"");
    CRowNames names;
    host.list->SetListCallback(&names);
    host.list->SetVirtualRowCount(1000);
    host.window->Attach(host.list);
    host.window->Pump();
    host.list->EnsureVisible(503);
    host.window->Pump();

    CWinEventLog log(EVENT_OBJECT_SELECTION, EVENT_OBJECT_STATECHANGE);
    ASSERT_TRUE(host.list->SelectItem(500));
    log.WaitFor(*host.window, 2);
    EXPECT_EQ(L"statechange(row 500) selection(row 500)", log.Text());
}

// Moving rows ------------------------------------------------------------------------------------

TEST(ListRowMoves, TheSelectionFollowsTheMovedRow) {
    TListWindow host(200, 110, L"");
    host.AddRows(5);
    host.window->Attach(host.list);
    ASSERT_TRUE(host.list->SelectItem(1));
    CControlUI* const moved = host.list->ItemAt(1);
    ASSERT_TRUE(host.list->MoveItemTo(moved, 3));
    EXPECT_EQ(3, host.list->GetCurSel());
    EXPECT_EQ(moved, host.list->ItemAt(host.list->GetCurSel()));
    EXPECT_EQ((std::vector<int>{3}), host.list->GetSelection());
}

}  // namespace
