#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListHBoxElementUI.h"
#include "toolkit/controls/lists/ListHeaderItemUI.h"
#include "toolkit/controls/lists/ListHeaderUI.h"
#include "toolkit/controls/lists/ListUI.h"

using SkinKit::CLabelUI;
using SkinKit::CListHBoxElementUI;
using SkinKit::CListHeaderItemUI;
using SkinKit::CUIRect;
using namespace SkinKitTest;

namespace {

// Scrolling rows into view -------------------------------------------------------------------------

// Twenty rows of 20 pixels in a body 110 high: rows 0 to 4 are whole at the start.
TEST(ListScrolling, EnsureVisibleScrollsTheLeastThatShowsTheWholeRow) {
    TListWindow host(200, 110, L"");
    host.AddRows(20);
    host.window->Attach(host.list);
    struct TStep {
        int index;
        int offset;
    } const steps[] = {
        {3, 0},     // already whole
        {5, 10},    // just below: its bottom comes to the view's bottom
        {19, 290},  // the last row
        {10, 200},  // above: its top comes to the view's top
        {12, 200},  // whole again
        {-1, 200},  // outside the rows: nothing moves
        {20, 200},
    };
    for (const TStep& step : steps) {
        host.list->EnsureVisible(step.index);
        host.window->Pump();
        EXPECT_EQ(step.offset, host.list->GetBody()->GetScrollOffset().cy) << "row " << step.index;
    }
    // The rows sit where the offset puts them, and only they answer the mouse.
    EXPECT_EQ(CUIRect(0, 0, 184, 20), host.list->ItemAt(10)->GetItemRect());
    EXPECT_TRUE(host.list->ItemAt(0)->GetItemRect().IsEmpty());
    ClickWith(*host.window, 50, 5, 0);
    EXPECT_EQ(10, host.list->GetCurSel());
}

TEST(ListScrolling, EnsureVisibleBeforeTheFirstLayoutWaitsForIt) {
    TListWindow host(200, 110, L"");
    host.AddRows(20);
    host.list->EnsureVisible(15);
    host.window->Attach(host.list);
    EXPECT_EQ(210, host.list->GetBody()->GetScrollOffset().cy);
    EXPECT_EQ(CUIRect(0, 90, 184, 110), host.list->ItemAt(15)->GetItemRect());
}

TEST(ListScrolling, KeysBringTheNewSelectionIntoView) {
    TListWindow host(200, 110, L"");
    host.AddRows(20);
    host.window->Attach(host.list);
    host.window->Manager().SetFocusedControl(host.list, false);
    host.window->KeyDown(VK_END);
    EXPECT_EQ(290, host.list->GetBody()->GetScrollOffset().cy);
    host.window->KeyDown(VK_HOME);
    EXPECT_EQ(0, host.list->GetBody()->GetScrollOffset().cy);
}

// Columns --------------------------------------------------------------------------------------------

// A header of three columns 60, 50 and 70 wide over rows whose three labels sit in the columns.
struct TColumnsWindow : TListWindow {
    TColumnsWindow() : TListWindow(240, 160, L"") {
        const wchar_t* const columns[] = {
            L"text=\"Name\" width=\"60\" minwidth=\"30\" resizable=\"true\" gripwidth=\"4\"",
            L"text=\"Size\" width=\"50\"",
            L"text=\"Type\" width=\"70\"",
        };
        for (const wchar_t* attributes : columns) {
            auto* item = new CListHeaderItemUI;
            item->ApplyAttributeList(attributes);
            list->Add(item);
        }
        for (int row = 0; row < 4; ++row) {
            auto* element = new CListHBoxElementUI;
            for (int cell = 0; cell < 3; ++cell)
                element->Add(new CLabelUI);
            list->Add(element);
        }
        window->Attach(list);
    }

    // Every cell of every row against the header's columns.
    void ExpectCellsUnderColumns(const std::vector<int>& widths) {
        for (int row = 0; row < list->ItemCount(); ++row) {
            auto* element = static_cast<CListHBoxElementUI*>(list->ItemAt(row));
            int left = 0;
            for (int cell = 0; cell < 3; ++cell) {
                const int top = 24 + row * 20;
                EXPECT_EQ(CUIRect(left, top, left + widths[cell], top + 20),
                          element->ItemAt(cell)->GetItemRect())
                    << "row " << row << " cell " << cell;
                left += widths[cell];
            }
        }
    }
};

// Counts the layouts it is given.
class CPlacementCounter : public SkinKit::CControlUI {
public:
    void SetItemRect(const RECT& rect, bool invalidate) override {
        ++placements;
        CControlUI::SetItemRect(rect, invalidate);
    }
    int placements = 0;
};

TEST(ListLayout, ListsNestedInHeadersAreLaidOutOnceEach) {
    // Each list holds the next in its header, as a skin that includes itself there does; a list
    // that placed its header twice laid the innermost out 2^depth times.
    constexpr int kDepth = 14;
    auto* const outer = new SkinKit::CListUI;
    SkinKit::CListUI* list = outer;
    for (int i = 1; i < kDepth; ++i) {
        auto* const inner = new SkinKit::CListUI;
        list->GetHeader()->Add(inner);
        list = inner;
    }
    auto* const counter = new CPlacementCounter;
    list->GetHeader()->Add(counter);
    outer->SetItemRect(CUIRect(0, 0, 400, 300), false);
    EXPECT_GE(counter->placements, 1);
    EXPECT_LE(counter->placements, 2);
    outer->DeleteSelf();
}

TEST(ListColumns, DraggingAColumnEdgeResizesEveryRowDownToMinWidth) {
    TColumnsWindow host;
    host.ExpectCellsUnderColumns({60, 50, 70});

    host.window->MouseMove(58, 10);
    host.window->LButtonDown(58, 10);
    host.window->MouseMove(78, 10);
    host.window->MouseMove(88, 10);
    host.window->Pump();
    host.ExpectCellsUnderColumns({90, 50, 70});

    host.window->MouseMove(10, 10);
    host.window->LButtonUp(10, 10);
    host.window->Pump();
    host.ExpectCellsUnderColumns({30, 50, 70});
    // A drag is no click.
    EXPECT_EQ(L"", host.notes->Take());
}

TEST(ListColumns, AResizeThatLosesTheCaptureKeepsTheWidthItReached) {
    TColumnsWindow host;
    host.window->MouseMove(58, 10);
    host.window->LButtonDown(58, 10);
    host.window->MouseMove(78, 10);
    TakeMouseCaptureAway();
    // Over the column itself: it would follow, were the drag still on.
    host.window->MouseMove(40, 10);
    host.window->LButtonUp(40, 10);
    host.window->Pump();
    host.ExpectCellsUnderColumns({80, 50, 70});
    EXPECT_EQ(L"", host.notes->Take());
    // The grip, now at 80, takes the next drag normally.
    host.window->MouseMove(78, 10);
    host.window->LButtonDown(78, 10);
    host.window->MouseMove(68, 10);
    host.window->LButtonUp(68, 10);
    host.window->Pump();
    host.ExpectCellsUnderColumns({70, 50, 70});
}

TEST(ListColumns, OnlyResizableColumnsHaveAGrip) {
    TColumnsWindow host;
    // Column 1 is not resizable: its right edge is an ordinary part of the face.
    host.window->MouseMove(108, 10);
    host.window->LButtonDown(108, 10);
    host.window->MouseMove(140, 10);
    host.window->LButtonUp(140, 10);
    host.window->Pump();
    host.ExpectCellsUnderColumns({60, 50, 70});
}

TEST(ListColumns, TheGripShowsTheSizingCursor) {
    TColumnsWindow host;
    const HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZEWE);
    struct TProbe {
        int x;
        bool sizing;
    } const probes[] = {{58, true}, {56, true}, {30, false}, {108, false}};
    for (const TProbe& probe : probes) {
        host.window->MouseMove(probe.x, 10);
        SendMessageW(host.window->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.window->Hwnd()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(probe.sizing, GetCursor() == sizing) << "x " << probe.x;
    }
}

TEST(ListColumns, ClickingAColumnSendsItsIndex) {
    TColumnsWindow host;
    host.window->Click(85, 10);
    host.window->Click(150, 10);
    EXPECT_EQ(L"columnclicked(1) columnclicked(2)", host.notes->Take());
}

TEST(ListColumns, AListWithoutAHeaderHasOneColumnAsWideAsTheBody) {
    TListWindow host(200, 60, L"");
    auto* element = new CListHBoxElementUI;
    element->Add(new CLabelUI);
    element->Add(new CLabelUI);
    host.list->Add(element);
    host.window->Attach(host.list);
    EXPECT_EQ(0, host.list->GetHeader()->GetItemRect().Height());
    EXPECT_EQ(CUIRect(0, 0, 200, 20), element->GetItemRect());
    EXPECT_EQ(CUIRect(0, 0, 100, 20), element->ItemAt(0)->GetItemRect());
}

}  // namespace

namespace {

// A container that moves its children (a rich edit scrolling, say) can move a list before the
// list was ever laid out: nothing is placed until the layout measures the rows.
TEST(ListScrolling, ABodyMovedBeforeItsFirstLayoutPlacesNothing) {
    TListWindow host(200, 110, L"");
    host.AddRows(3);
    host.list->GetBody()->MoveBy(0, 40, false);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(SkinKit::CUIRect(host.list->ItemAt(row)->GetItemRect()).IsEmpty());
    host.window->Attach(host.list);
    host.window->Pump();
    EXPECT_EQ(SkinKit::CUIRect(0, 20, 200, 40), host.list->ItemAt(1)->GetItemRect());
}

}  // namespace

namespace {

// Columns 60 and 80 wide and one without a width, over a row of three labels.
struct TThreeColumns : TListWindow {
    explicit TThreeColumns(const std::wstring& attributes) : TListWindow(300, 120, attributes) {
        for (const wchar_t* width : {L"width=\"60\"", L"width=\"80\"", L""}) {
            auto* item = new CListHeaderItemUI;
            item->ApplyAttributeList(width);
            list->Add(item);
        }
        row = new CListHBoxElementUI;
        for (int cell = 0; cell < 3; ++cell)
            row->Add(new CLabelUI);
        list->Add(row);
        window->Attach(list);
        window->Pump();
    }
    RECT Cell(int cell) const { return row->ItemAt(cell)->GetItemRect(); }

    CListHBoxElementUI* row = nullptr;
};

TEST(ListColumns, AHiddenHeaderStillPlacesTheCells) {
    for (const wchar_t* header : {L"", L"header=\"hidden\""}) {
        SCOPED_TRACE(testing::Message() << "attributes: " << (*header ? "hidden" : "shown"));
        TThreeColumns host(header);
        EXPECT_EQ(3, host.list->GetColumnCount());
        EXPECT_EQ(0, host.Cell(0).left);
        EXPECT_EQ(60, host.Cell(0).right);
        EXPECT_EQ(60, host.Cell(1).left);
        EXPECT_EQ(140, host.Cell(1).right);
        EXPECT_EQ(140, host.Cell(2).left);
    }
}

TEST(ListColumns, RowsFollowAWidthSetByTheProgram) {
    TThreeColumns host(L"");
    host.list->GetHeader()->ItemAt(1)->SetPresetWidth(50);
    host.window->Pump();
    EXPECT_EQ(110, host.list->GetHeader()->ItemAt(1)->GetItemRect().right);
    EXPECT_EQ(110, host.Cell(1).right);
    EXPECT_EQ(110, host.Cell(2).left);
}

}  // namespace
