/*
 * Draws with CDrawEngine on small canvases that start out white and reads single pixels back, so a
 * check can tell what was painted from what stayed untouched. The fill and gradient checks run
 * twice through a parameterised fixture that flips a process-wide switch in CMsimg32, so both
 * drawing paths must give the same picture. The remaining tests look at the gradient bands as
 * plain data, at outlines, colour shifts and bitmap sections, and at clip scopes, whose effect
 * depends on the order in which they begin and end. Colours passed to CDrawEngine are 0xAARRGGBB,
 * while the bands carry GDI's COLORREF with red in the low byte.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "toolkit/draw/ClipScope.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GradientBands.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/window/SkinImageFiles.h"

using namespace SkinKit;
using namespace SkinKitTest;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;

// Runs a check once with msimg32 and once as if it were missing.
class WithAndWithoutMsimg32 : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { CMsimg32::ForceMissing(GetParam()); }
    // The switch is shared by the whole process, so it is put back even after the "present" run;
    // otherwise later tests would draw as if msimg32 were missing.
    void TearDown() override { CMsimg32::ForceMissing(false); }
};

TEST_P(WithAndWithoutMsimg32, DrawColorByAlpha) {
    CCanvas canvas(30, 10);
    CDrawEngine::DrawColor(canvas.Dc(), {0, 0, 10, 10}, 0x00FF0000);
    CDrawEngine::DrawColor(canvas.Dc(), {10, 0, 20, 10}, 0xFFFF0000);
    // Alpha 0x80 is 128 of 255: red stays at 255, and the white below keeps 255 - 128 = 127 (0x7F)
    // in green and blue.
    CDrawEngine::DrawColor(canvas.Dc(), {20, 0, 30, 10}, 0x80FF0000);
    EXPECT_EQ(kWhite, canvas.At(5, 5));
    // The alpha byte is masked off because plain GDI drawing does not maintain it; only the colour
    // counts here.
    EXPECT_EQ(0xFF0000u, canvas.At(15, 5) & 0xFFFFFF);
    EXPECT_TRUE(PixelNear(canvas.At(25, 5), 0xFFFF7F7F));
}

TEST_P(WithAndWithoutMsimg32, GradientBetweenAlpha0And255BlendsAt127) {
    CCanvas canvas(64, 8);
    // The whole gradient uses one alpha, the mean of both ends: (0 + 255) / 2 = 127. Both ends and
    // the middle are read because an alpha that ran from 0 to 255 would leave x = 0 white and make
    // x = 63 solid red.
    CDrawEngine::DrawGradient(canvas.Dc(), {0, 0, 64, 8}, 0x00FF0000, 0xFFFF0000, false, 64);
    // Red over white at 127/255: the other channels keep 128 of 255.
    for (int x : {0, 31, 63})
        EXPECT_TRUE(PixelNear(canvas.At(x, 4), 0xFFFF8080)) << x;
    // Two transparent colours draw nothing.
    CCanvas untouched(8, 8);
    // Alphas 1 and 0 have the mean 0 in whole numbers, so this gradient counts as transparent
    // although one end is not quite.
    CDrawEngine::DrawGradient(untouched.Dc(), {0, 0, 8, 8}, 0x01FF0000, 0x00FF0000, true, 8);
    EXPECT_EQ(kWhite, untouched.At(4, 4));
}

TEST_P(WithAndWithoutMsimg32, OpaqueGradientRunsFromFirstToSecond) {
    CCanvas canvas(10, 128);
    CDrawEngine::DrawGradient(canvas.Dc(), {0, 0, 10, 128}, 0xFF000000, 0xFF0000FF, true, 64);
    const int top = canvas.At(5, 0) & 0xFF;
    const int middle = canvas.At(5, 64) & 0xFF;
    const int bottom = canvas.At(5, 127) & 0xFF;
    // The ends are given some room because a banded gradient is not exact per row: 64 bands over
    // 128 rows are 2 rows each, and neighbouring bands differ by about 4 levels.
    EXPECT_LT(top, 8);
    EXPECT_GT(bottom, 247);
    EXPECT_NEAR(128, middle, 8);
    // Red and green are zero at both ends, so they must be zero in between as well.
    EXPECT_EQ(0u, canvas.At(5, 64) & 0xFFFF00);
}

INSTANTIATE_TEST_SUITE_P(Msimg32,
                         WithAndWithoutMsimg32,
                         ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The parameter goes straight to ForceMissing, so true is the run
                             // without the library.
                             return info.param ? "Missing" : "Present";
                         });

// The count is the steps rounded down to a power of two and kept within 2 to 64: 7 gives 4, 63
// gives 32, 0 gives 2 and 100 gives 64.
TEST(GradientBandsTest, BandCountFollowsTheSteps) {
    const struct {
        int steps, bands;
    } cases[] = {{0, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 16}, {32, 32}, {63, 32}, {64, 64}, {100, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.bands, GradientBandCount(c.steps)) << c.steps;
        // The rectangle is 256 pixels high so that even 64 bands get 4 rows each. With fewer
        // pixels than bands the empty ones are left out and the sizes would not match.
        EXPECT_EQ(static_cast<size_t>(c.bands),
                  ComputeGradientBands({0, 0, 10, 256}, 0xFF000000, 0xFFFFFFFF, true, c.steps).size())
            << c.steps;
    }
}

TEST(GradientBandsTest, BandsRunFromTheFarEdgeInTheSecondColour) {
    // Three steps make two bands, so the 20 rows split into 20..30 in the second colour, red,
    // followed by 10..20 in the first, blue.
    const auto vertical = ComputeGradientBands({0, 10, 5, 30}, 0xFF0000FF, 0xFFFF0000, true, 3);
    ASSERT_EQ(2u, vertical.size());
    EXPECT_EQ(20, vertical[0].rect.top);
    EXPECT_EQ(30, vertical[0].rect.bottom);
    EXPECT_EQ(RGB(255, 0, 0), vertical[0].color);
    EXPECT_EQ(10, vertical[1].rect.top);
    EXPECT_EQ(RGB(0, 0, 255), vertical[1].color);

    const auto horizontal = ComputeGradientBands({4, 0, 8, 5}, 0xFF000000, 0xFFFFFFFF, false, 100);
    // 4 pixels in 64 bands: only four bands are not empty, and they cover the width once.
    ASSERT_EQ(4u, horizontal.size());
    EXPECT_EQ(8, horizontal[0].rect.right);
    EXPECT_EQ(7, horizontal[0].rect.left);
    // Starting from the right edge at 8, the four bands are one pixel wide each: 7..8, 6..7, 5..6
    // and 4..5.
    EXPECT_EQ(4, horizontal[3].rect.left);
    // Linear towards the first colour, reached by the last band.
    EXPECT_GT(GetRValue(horizontal[0].color), GetRValue(horizontal[1].color));
    EXPECT_GT(GetRValue(horizontal[1].color), GetRValue(horizontal[2].color));
    EXPECT_EQ(RGB(0, 0, 0), horizontal[3].color);
}

TEST(OutlineTest, WideRectangleOutlineStaysInside) {
    CCanvas canvas(30, 30);
    const RECT rect = {5, 5, 25, 25};
    CDrawEngine::DrawRect(canvas.Dc(), rect, 3, 0xFF0000FF, PS_SOLID);
    // Right and bottom are exclusive, so 24 is the last pixel inside and 25 the first outside. The
    // loop walks the full row or column next to each side, which also catches a pen centred on the
    // edge.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(kWhite, canvas.At(i, 4)) << i;
        EXPECT_EQ(kWhite, canvas.At(4, i)) << i;
        EXPECT_EQ(kWhite, canvas.At(i, 25)) << i;
        EXPECT_EQ(kWhite, canvas.At(25, i)) << i;
    }
    // All three pixels of each side are drawn, on the inside.
    for (int depth = 0; depth < 3; ++depth) {
        EXPECT_EQ(0x0000FFu, canvas.At(15, 5 + depth) & 0xFFFFFF) << depth;
        EXPECT_EQ(0x0000FFu, canvas.At(5 + depth, 15) & 0xFFFFFF) << depth;
        EXPECT_EQ(0x0000FFu, canvas.At(15, 24 - depth) & 0xFFFFFF) << depth;
        EXPECT_EQ(0x0000FFu, canvas.At(24 - depth, 15) & 0xFFFFFF) << depth;
    }
    // The inside is not filled.
    EXPECT_EQ(kWhite, canvas.At(8, 15));
    EXPECT_EQ(kWhite, canvas.At(15, 15));
}

// A control far larger than GDI can address, as a hostile skin's position makes it: the fill
// reaches the device and nothing fails.
TEST(FillTest, AFillOfAHugeRectangleFillsWhatTheDeviceShows) {
    // One opaque and one half-transparent colour, since blending is a different operation from a
    // solid fill.
    for (const DWORD colour : {0xFF0000FFu, 0x800000FFu}) {
        CCanvas canvas(20, 20);
        CDrawEngine::DrawColor(canvas.Dc(), {5, 5, 65535, 2147483647}, colour);
        EXPECT_EQ(kWhite, canvas.At(4, 10)) << std::hex << colour;
        EXPECT_EQ(kWhite, canvas.At(10, 4)) << std::hex << colour;
        EXPECT_NE(kWhite, canvas.At(19, 19)) << std::hex << colour;
        // Equal colours at the first filled pixel and the far corner show that the fill is even
        // over the visible part.
        EXPECT_EQ(canvas.At(19, 19), canvas.At(5, 5)) << std::hex << colour;
    }
}

// A border of millions of pixels, from a hostile skin, fills the control and no more.
TEST(OutlineTest, AFrameWiderThanItsRectangleFillsIt) {
    // The rectangle is 30 x 20, so at width 10 the top and bottom sides just meet in the middle.
    // The largest int would overflow if it were doubled or added to a coordinate.
    for (const int width : {10, 4096300, 2147483647}) {
        CCanvas canvas(40, 30);
        CDrawEngine::DrawRect(canvas.Dc(), {5, 5, 35, 25}, width, 0xFF0000FF, PS_SOLID);
        CDrawEngine::DrawRoundRect(canvas.Dc(), {5, 5, 35, 25}, width, 4, 4, 0xFF0000FF);
        EXPECT_EQ(0x0000FFu, canvas.At(20, 15) & 0xFFFFFF) << width;
        EXPECT_EQ(0x0000FFu, canvas.At(10, 6) & 0xFFFFFF) << width;
        // Both shapes are on the canvas by now, so paint spilled by either one shows here.
        EXPECT_EQ(kWhite, canvas.At(4, 15)) << width;
        EXPECT_EQ(kWhite, canvas.At(35, 15)) << width;
        EXPECT_EQ(kWhite, canvas.At(20, 25)) << width;
    }
}

TEST(OutlineTest, RoundRectangleAndLine) {
    CCanvas canvas(40, 40);
    CDrawEngine::DrawRoundRect(canvas.Dc(), {0, 0, 20, 20}, 2, 10, 10, 0xFF00FF00);
    EXPECT_EQ(0x00FF00u, canvas.At(10, 0) & 0xFFFFFF);
    // The corner pixel lies outside the rounding, and (10, 10) below lies inside the unfilled
    // shape.
    EXPECT_EQ(kWhite, canvas.At(0, 0));
    EXPECT_EQ(kWhite, canvas.At(10, 10));
    CDrawEngine::DrawLine(canvas.Dc(), {20, 20, 30, 30}, 1, 0xFFFF0000);
    EXPECT_EQ(0xFF0000u, canvas.At(25, 25) & 0xFFFFFF);
    EXPECT_EQ(kWhite, canvas.At(25, 26));
}

TEST(ColorShiftTest, NeutralShiftIsTheIdentity) {
    // The comparison is exact, so a neutral shift may not lose even one level to rounding on a
    // trip through hue and back; 0xFF7F7F80 is almost grey, where that is likeliest.
    for (DWORD color : {0x00000000u, 0xFFFFFFFFu, 0x80FF0000u, 0x12345678u, 0xFF7F7F80u})
        EXPECT_EQ(color, CDrawEngine::ShiftColor(color, 180, 100, 100));
}

TEST(ColorShiftTest, ShiftsHueSaturationAndLightness) {
    // A third of the circle turns red into green; the alpha byte stays.
    EXPECT_TRUE(PixelNear(CDrawEngine::ShiftColor(0x80FF0000, 300, 100, 100), 0x8000FF00));
    // Without saturation, red keeps its lightness of one half and becomes middle grey.
    EXPECT_TRUE(PixelNear(CDrawEngine::ShiftColor(0xFFFF0000, 180, 0, 100), 0xFF808080));
    EXPECT_TRUE(PixelNear(CDrawEngine::ShiftColor(0xFFFF0000, 180, 100, 0), 0xFF000000));
}

TEST(ColorShiftTest, ShiftPixelsStartsFromTheLoadedPixels) {
    TImageData* image = CSkinImageFiles::Load(L"#FFFF0000", L"*COLOR*", 0);
    ASSERT_TRUE(image);
    // The copy of the single 32-bit pixel is the source of every shift, while the results go into
    // bits.
    image->loadedPixels = new BYTE[4];
    memcpy(image->loadedPixels, image->bits, 4);
    DWORD& pixel = *reinterpret_cast<DWORD*>(image->bits);
    CDrawEngine::ShiftPixels(image, 300, 100, 100);
    EXPECT_TRUE(PixelNear(pixel, 0xFF00FF00));
    // Shifting again starts over from the loaded red, not from the green.
    CDrawEngine::ShiftPixels(image, 300, 100, 100);
    EXPECT_TRUE(PixelNear(pixel, 0xFF00FF00));
    CDrawEngine::ShiftPixels(image, 180, 100, 100);
    // The neutral shift brings the loaded colour back exactly, which could not be relied on if
    // shifts added up.
    EXPECT_EQ(0xFFFF0000u, pixel);
    CDrawEngine::ReleaseSkinImage(image, true);
}

TEST(CreateARGBBitmapTest, BottomUp32BitSection) {
    BYTE* bits = nullptr;
    HBITMAP bitmap = CDrawEngine::CreateARGBBitmap(nullptr, 3, 2, &bits);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(bits);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(3, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    EXPECT_EQ(32, info.bmBitsPixel);
    // Bottom-up: the first row in memory is the bottom row of the picture.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // In a picture 2 rows high, y = 1 is the bottom row.
    SetPixel(dc, 0, 1, RGB(255, 0, 0));
    // GDI may batch drawing calls, so they are flushed before the section's memory is read
    // directly.
    GdiFlush();
    EXPECT_EQ(0xFF0000u, *reinterpret_cast<DWORD*>(bits) & 0xFFFFFF);
    // A bitmap cannot be deleted while it is selected into a device context, hence this order.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(ClipScopeTest, ClipsWhileInScopeAndRestoresAfterwards) {
    CCanvas canvas(40, 40);
    {
        CClipScope scope;
        CClipScope::ClipToRect(canvas.Dc(), {10, 10, 20, 20}, scope);
        CDrawEngine::DrawColor(canvas.Dc(), {0, 0, 40, 40}, 0xFF0000FF);
        EXPECT_EQ(0x0000FFu, canvas.At(15, 15) & 0xFFFFFF);
        EXPECT_EQ(kWhite, canvas.At(9, 15));
        EXPECT_EQ(kWhite, canvas.At(20, 15));

        // Lifts the clip for a moment while the scope lives on: (2, 2) is outside the clip
        // rectangle and can be painted now. SelectNewClip then puts the clip back, so (35, 35)
        // stays white.
        CClipScope::SelectOldClip(canvas.Dc(), scope);
        CDrawEngine::DrawColor(canvas.Dc(), {0, 0, 5, 5}, 0xFF00FF00);
        EXPECT_EQ(0x00FF00u, canvas.At(2, 2) & 0xFFFFFF);
        CClipScope::SelectNewClip(canvas.Dc(), scope);
        CDrawEngine::DrawColor(canvas.Dc(), {0, 30, 40, 40}, 0xFF00FF00);
        EXPECT_EQ(kWhite, canvas.At(35, 35));
    }
    // The scope ended at the brace above, and that alone must have removed the clip.
    CDrawEngine::DrawColor(canvas.Dc(), {30, 30, 40, 40}, 0xFFFF0000);
    EXPECT_EQ(0xFF0000u, canvas.At(35, 35) & 0xFFFFFF);
}

TEST(ClipScopeTest, NestedScopesIntersectAndRoundCornersCut) {
    CCanvas canvas(40, 40);
    CClipScope outer;
    CClipScope::ClipToRect(canvas.Dc(), {0, 0, 20, 40}, outer);
    {
        CClipScope inner;
        // Together with the outer scope this leaves x from 10 to 20 and y from 0 to 30, less the
        // rounded corner at (10, 0).
        CClipScope::ClipToRoundRect(canvas.Dc(), {10, 0, 40, 30}, {10, 0, 29, 29}, 12, 12, inner);
        CDrawEngine::DrawColor(canvas.Dc(), {0, 0, 40, 40}, 0xFF0000FF);
        EXPECT_EQ(0x0000FFu, canvas.At(15, 15) & 0xFFFFFF);
        // Outside the outer scope, outside the round corner and below the rectangle.
        EXPECT_EQ(kWhite, canvas.At(25, 15));
        EXPECT_EQ(kWhite, canvas.At(10, 0));
        EXPECT_EQ(kWhite, canvas.At(15, 35));
    }
    // Ending the inner scope must bring back the outer clip, not remove clipping: (5, 35) can be
    // painted again, while (25, 15) is still cut off.
    CDrawEngine::DrawColor(canvas.Dc(), {0, 0, 40, 40}, 0xFF00FF00);
    EXPECT_EQ(0x00FF00u, canvas.At(5, 35) & 0xFFFFFF);
    EXPECT_EQ(kWhite, canvas.At(25, 15));
}

}  // namespace
