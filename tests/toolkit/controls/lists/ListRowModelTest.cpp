#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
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
