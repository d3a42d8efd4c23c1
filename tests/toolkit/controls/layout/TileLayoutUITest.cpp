#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/layout/TileLayoutUI.h"

using SkinKit::CControlUI;
using SkinKit::CTileLayoutUI;
using SkinKit::CUIRect;
using namespace SkinKitTest;

namespace {

// A tile layout filling a window of the given size, with one Control child per attribute list,
// named c0, c1, ...
std::unique_ptr<CSkinWindow> ShowTiles(int width,
                                       int height,
                                       const std::wstring& tileAttributes,
                                       const std::vector<std::wstring>& children) {
    std::wstring skin = L"<Window><TileLayout name=\"tiles\" " + tileAttributes + L">";
    for (size_t i = 0; i < children.size(); ++i)
        skin += L"<Control name=\"c" + std::to_wstring(i) + L"\" " + children[i] + L"/>";
    skin += L"</TileLayout></Window>";
    return std::make_unique<CSkinWindow>(width, height, skin);
}

CControlUI* Child(CSkinWindow& skin, int index) {
    return skin.Find<CControlUI>((L"c" + std::to_wstring(index)).c_str());
}

struct TPlaced {
    int child;
    CUIRect rect;
};

struct TTileCase {
    const char* what;
    std::wstring tile;
    std::vector<std::wstring> children;
    std::vector<TPlaced> expected;
};

TEST(TileLayoutTest, CellsAreExactlyWhereTheGridPutsThem) {
    const std::vector<std::wstring> six(6, L"");
    const std::vector<std::wstring> fourHigh(4, L"height=\"30\"");
    const TTileCase cases[] = {
        {"cellsize: as many columns of the width as fit",
         L"cellsize=\"50,40\"",
         six,
         {{0, {0, 0, 50, 40}}, {3, {150, 0, 200, 40}}, {4, {0, 40, 50, 80}}, {5, {50, 40, 100, 80}}}},
        {"cellsize with padding between cells both ways",
         L"cellsize=\"50,40\" childpadding=\"10\"",
         six,
         {{0, {0, 0, 50, 40}}, {1, {60, 0, 110, 40}}, {3, {180, 0, 230, 40}}, {4, {0, 50, 50, 90}}}},
        {"a cell wider than the layout still makes one column",
         L"cellsize=\"300,40\"",
         {L"", L""},
         {{0, {0, 0, 300, 40}}, {1, {0, 40, 300, 80}}}},
        {"columns share the width, the last takes the rest",
         L"columns=\"3\"",
         fourHigh,
         {{0, {0, 0, 76, 30}}, {1, {76, 0, 152, 30}}, {2, {152, 0, 230, 30}}, {3, {0, 30, 76, 60}}}},
        {"columns with padding and an inset",
         L"columns=\"3\" childpadding=\"10\" inset=\"1,0,0,0\"",
         fourHigh,
         {{0, {1, 0, 70, 30}}, {1, {80, 0, 149, 30}}, {2, {159, 0, 230, 30}}, {3, {1, 40, 70, 70}}}},
        {"a row is as high as its tallest child; one without a height takes the row's",
         L"columns=\"2\"",
         {L"height=\"20\"", L"height=\"50\"", L"height=\"30\"", L""},
         {{0, {0, 0, 115, 20}}, {1, {115, 0, 230, 50}}, {2, {0, 50, 115, 80}}, {3, {115, 50, 230, 80}}}},
        {"a fixed cell height is every child's, within its own limits",
         L"columns=\"2\" cellsize=\"0,40\"",
         {L"height=\"20\"", L"maxheight=\"25\""},
         {{0, {0, 0, 115, 40}}, {1, {115, 0, 230, 25}}}},
        {"a child's padding is kept inside its cell",
         L"cellsize=\"50,40\"",
         {L"padding=\"5,4,3,2\"", L""},
         {{0, {5, 4, 47, 38}}, {1, {50, 0, 100, 40}}}},
        {"hidden and floating children take no cell",
         L"columns=\"2\" cellsize=\"0,40\"",
         {L"", L"visible=\"false\"", L"float=\"true\" pos=\"7,150,17,160\"", L""},
         {{0, {0, 0, 115, 40}}, {2, {7, 150, 17, 160}}, {3, {115, 0, 230, 40}}}},
    };
    for (const TTileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto skin = ShowTiles(230, 200, c.tile, c.children);
        for (const TPlaced& placed : c.expected) {
            SCOPED_TRACE(testing::Message() << "child " << placed.child);
            EXPECT_EQ(Child(*skin, placed.child)->GetItemRect(), placed.rect);
        }
    }
}

TEST(TileLayoutTest, RowsThatDoNotFitScrollUnderAVerticalBar) {
    // Three rows of 40 in 100: the bar takes 16 of the width, which still holds four columns.
    const auto skin =
        ShowTiles(230, 100, L"cellsize=\"50,40\" vscrollbar=\"true\"", std::vector<std::wstring>(12));
    auto* const tiles = skin->Find<CTileLayoutUI>(L"tiles");
    SkinKit::CScrollBarUI* const bar = tiles->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetScrollRange(), 20);
    EXPECT_EQ(tiles->GetLaidOutColumns(), 4);
    EXPECT_EQ(bar->GetItemRect(), CUIRect(214, 0, 230, 100));

    skin->Wheel(100, 50, -1);
    EXPECT_EQ(bar->GetScrollPos(), 20);
    EXPECT_EQ(Child(*skin, 0)->GetItemRect(), CUIRect(0, -20, 50, 20));
    EXPECT_EQ(Child(*skin, 11)->GetItemRect(), CUIRect(150, 60, 200, 100));
    // A new layout keeps the scrolled place.
    tiles->SetItemRect(tiles->GetItemRect(), false);
    EXPECT_EQ(Child(*skin, 8)->GetItemRect(), CUIRect(0, 60, 50, 100));

    // With room for every row the bar goes away.
    tiles->SetCellSize(50, 20);
    skin->PixelAt(0, 0);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(Child(*skin, 0)->GetItemRect(), CUIRect(0, 0, 50, 20));
}

}  // namespace
