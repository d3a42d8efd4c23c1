#include <windows.h>

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/controls/lists/ListHeaderItemUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"
#include "toolkit/controls/lists/ListUI.h"

using SkinKit::CControlUI;
using SkinKit::CListHeaderItemUI;
using SkinKit::CListTextElementUI;
using SkinKit::CUIRect;
using SkinKit::CUIString;
using namespace SkinKitTest;

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kText = 0x0000C0;

// The item look ---------------------------------------------------------------------------------------

TEST(ListItemLook, RowsTakeTheListsColoursByState) {
    TListWindow host(200, 140,
                     L"itemcolor=\"#FFFFFFFF\" stripecolor=\"#FFE0E0E0\" itemhotcolor=\"#FF00C000\" "
                     L"itemselectedcolor=\"#FF0000C0\" gridcolor=\"#FFC00000\" itemtextcolor=\"#FF000000\"");
    for (int i = 0; i < 6; ++i)
        host.list->Add(new SkinKit::CListLabelElementUI);
    host.window->Attach(host.list);
    ClickWith(*host.window, 100, 30, 0);  // row 1 selected
    host.window->MouseMove(100, 70);      // row 3 hot
    CPixels pixels(200, 140);
    host.window->PrintInto(pixels);
    struct TProbe {
        int row;
        DWORD color;
        const char* why;
    } const probes[] = {
        {0, 0xFFFFFF, "plain"},    {1, 0x0000C0, "selected"}, {2, 0xFFFFFF, "plain"},
        {3, 0x00C000, "hot, odd"}, {4, 0xFFFFFF, "plain"},    {5, 0xE0E0E0, "striped, odd"},
    };
    for (const TProbe& probe : probes) {
        EXPECT_EQ(probe.color, pixels.At(100, probe.row * 20 + 10))
            << "row " << probe.row << ", " << probe.why;
        EXPECT_EQ(0xC00000u, pixels.At(100, probe.row * 20 + 19)) << "grid under row " << probe.row;
    }
}

TEST(ListItemLook, SelectedAndDisabledRowsUseTheirTextColours) {
    TListWindow host(
        200, 60,
        L"itemtextcolor=\"#FF0000C0\" itemselectedtextcolor=\"#FF00C000\" itemselectedcolor=\"#FFFFFFFF\" "
        L"itemdisabledtextcolor=\"#FFC00000\" itemcolor=\"#FFFFFFFF\"");
    host.AddRows(3);
    for (int row = 0; row < 3; ++row)
        host.list->ItemAt(row)->SetDisplayText(L"WWWWWW");
    host.list->ItemAt(2)->SetInteractive(false);
    host.window->Attach(host.list);
    host.list->SelectItem(1);
    CPixels pixels(200, 60);
    host.window->PrintInto(pixels);
    const DWORD expected[] = {0x0000C0, 0x00C000, 0xC00000};
    for (int row = 0; row < 3; ++row) {
        const RECT band = {0, row * 20, 200, row * 20 + 20};
        for (DWORD color : expected)
            EXPECT_EQ(color == expected[row], pixels.Count(band, color) > 10)
                << "row " << row << " colour " << color;
    }
}

// Callback text --------------------------------------------------------------------------------------

// Text in column 0 of even rows only; remembers every cell it was asked for.
class CCellSource : public SkinKit::IListCallbackUI {
public:
    CUIString GetCellText(CControlUI*, int index, int column) override {
        asked.push_back({index, column});
        return index % 2 == 0 && column == 0 ? CUIString(L"WWWWWW") : CUIString();
    }
    std::set<int> Rows() const {
        std::set<int> rows;
        for (const auto& cell : asked)
            rows.insert(cell.first);
        return rows;
    }

    std::vector<std::pair<int, int>> asked;
};

struct TCallbackCase {
    const char* name;
    bool virtualRows;
    int rows;
};

class ListCallbackText : public ::testing::TestWithParam<TCallbackCase> {};

// Two columns of 100 over a body of five rows.
TEST_P(ListCallbackText, IsPaintedAndAskedForTheVisibleRowsOnly) {
    const TCallbackCase& test = GetParam();
    TListWindow host(220, 124, L"itemtextcolor=\"#FF0000C0\" itemcolor=\"#FFFFFFFF\" itemalign=\"left\"");
    for (int column = 0; column < 2; ++column) {
        auto* item = new CListHeaderItemUI;
        item->ApplyAttributeList(L"width=\"100\"");
        host.list->Add(item);
    }
    CCellSource source;
    host.list->SetListCallback(&source);
    if (test.virtualRows) {
        host.list->SetVirtualRowCount(test.rows);
    } else {
        for (int i = 0; i < test.rows; ++i)
            host.list->Add(new CListTextElementUI);
    }
    host.window->Attach(host.list);
    ASSERT_EQ(test.rows, host.list->ItemCount());

    const auto expectCells = [&](int firstRow) {
        CPixels pixels(220, 124);
        host.window->PrintInto(pixels);
        for (int k = 0; k < 5; ++k) {
            const int row = firstRow + k;
            const CUIRect rect = host.list->ItemAt(row)->GetItemRect();
            const RECT first = {rect.left, rect.top, rect.left + 100, rect.bottom};
            const RECT second = {rect.left + 100, rect.top, rect.left + 200, rect.bottom};
            EXPECT_EQ(row % 2 == 0, pixels.Count(first, kText) > 10) << "row " << row;
            EXPECT_EQ(0, pixels.CountOther(second, kWhite)) << "row " << row;
        }
    };
    expectCells(0);
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4}), source.Rows());

    source.asked.clear();
    const int middle = test.rows / 2;
    host.list->EnsureVisible(middle + 4);
    host.window->Pump();
    expectCells(middle);
    EXPECT_EQ((std::set<int>{middle, middle + 1, middle + 2, middle + 3, middle + 4}), source.Rows());
}

INSTANTIATE_TEST_SUITE_P(Rows,
                         ListCallbackText,
                         ::testing::Values(TCallbackCase{"ordinary", false, 1000},
                                           TCallbackCase{"virtual", true, 100000}),
                         [](const ::testing::TestParamInfo<TCallbackCase>& info) { return info.param.name; });

// Virtual rows -----------------------------------------------------------------------------------------

TEST(ListVirtualRows, KeepASmallPoolAndBehaveAsOrdinaryRows) {
    TListWindow host(200, 110, L"");
    CCellSource source;
    host.list->SetListCallback(&source);
    host.list->SetVirtualRowCount(100000);
    host.window->Attach(host.list);
    host.window->Manager().SetFocusedControl(host.list, false);

    host.window->KeyDown(VK_END);
    EXPECT_EQ(99999, host.list->GetCurSel());
    EXPECT_EQ(CUIRect(0, 90, 184, 110), host.list->ItemAt(99999)->GetItemRect());
    EXPECT_EQ(nullptr, host.list->ItemAt(0));
    // The top row shown is 99994, cut by half its height.
    ClickWith(*host.window, 50, 5, 0);
    host.window->KeyDown(VK_UP);
    EXPECT_EQ(
        L"selectionchanged(99999,-1) selectionchanged(99994,99999) itemclicked(99994) "
        L"selectionchanged(99993,99994)",
        host.notes->Take());
    EXPECT_EQ(0, host.list->GetBody()->GetRowTop(99993) - host.list->GetBody()->GetScrollOffset().cy);
    EXPECT_LE(host.list->GetBody()->GetPoolSize(), 7);
    // Elements added to a virtual list are refused.
    auto* element = new CListTextElementUI;
    EXPECT_FALSE(host.list->Add(element));
    element->DeleteSelf();
}

// A body laid out far taller than its window, over more rows than an int of pixels holds: slots
// are made only for the rows the window shows, and row edges stay in reach.
TEST(ListVirtualRows, ABodyTallerThanItsWindowPoolsOnlyTheRowsShown) {
    for (const wchar_t* attributes : {L"", L"inset=\"0,-2147483648,0,0\""}) {
        TListWindow host(200, 110, attributes);
        host.list->SetVirtualRowCount(INT_MAX);
        host.window->Attach(host.list);
        host.list->SetItemRect(CUIRect(0, 0, 200, 100000), true);
        host.window->Pump();
        const SkinKit::CListBodyUI* const body = host.list->GetBody();
        EXPECT_LE(body->GetPoolSize(), 110 / 20 + 2) << attributes;
        EXPECT_GT(body->GetPoolSize(), 0) << attributes;
        EXPECT_EQ(INT_MAX, body->GetRowBottom(INT_MAX - 1)) << attributes;
        EXPECT_EQ(20 * 1000, body->GetRowTop(1000)) << attributes;
    }
}

TEST(ListVirtualRows, AClickOnAHalfShownRowIsReportedThenScrollsItIntoView) {
    TListWindow host(200, 110, L"");
    host.list->SetVirtualRowCount(100);
    host.window->Attach(host.list);
    ClickWith(*host.window, 50, 105, 0);
    EXPECT_EQ(L"selectionchanged(5,-1) itemclicked(5)", host.notes->Take());
    EXPECT_EQ(10, host.list->GetBody()->GetScrollOffset().cy);
}

TEST(ListVirtualRows, GoingBackToOrdinaryRowsDropsThePool) {
    TListWindow host(200, 110, L"");
    host.list->SetVirtualRowCount(50);
    host.window->Attach(host.list);
    host.list->SelectItem(3);
    host.list->SetVirtualRowCount(-1);
    EXPECT_EQ(0, host.list->ItemCount());
    EXPECT_EQ(-1, host.list->GetCurSel());
    host.AddRows(2);
    host.window->Pump();
    EXPECT_EQ(CUIRect(0, 20, 200, 40), host.list->ItemAt(1)->GetItemRect());
}

}  // namespace
