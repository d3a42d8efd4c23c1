#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "PagesTestSupport.h"
#include "toolkit/controls/base/ScrollBarUI.h"

using namespace SkinKitTest;

namespace {

// A white 100 x 100 layout whose 400-pixel child needs its vertical bar, at x 84 to 100.
std::wstring Scrolled(const std::wstring& barStyle) {
    return L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\" vscrollbar=\"true\" vscrollbarstyle=\"" +
           barStyle + L"\"><Control height=\"400\"/></VerticalLayout></Window>";
}

TEST(ScrollBarLook, ABarWithoutColoursOrImagesHasTheSystemsTrackAndThumb) {
    CSkinWindow bare(100, 100, Scrolled(L""));
    // The track runs the whole bar, under and below the thumb (a quarter of the bar at the top).
    EXPECT_NE(bare.PixelAt(92, 80), 0xFFFFFFu);
    // The thumb is a raised button: its face differs from the track.
    EXPECT_NE(bare.PixelAt(92, 12), bare.PixelAt(92, 80));

    // A colour of the skin keeps the skin's look: the track is the background it gives.
    CSkinWindow coloured(100, 100, Scrolled(L"thumbcolor=&quot;#FF0000FF&quot;"));
    EXPECT_EQ(coloured.PixelAt(92, 80), 0xFFFFFFu);
    EXPECT_EQ(coloured.PixelAt(92, 12), 0x0000FFu);
}

}  // namespace
