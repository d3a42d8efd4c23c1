/*
 * Pins down how 96-DPI lengths become pixels, first through CDpiScale alone for single lengths,
 * rectangles and attribute strings, then through a window manager choosing its default font. The
 * first three tests are pure arithmetic; the last depends on the system's DPI and on no shared
 * default font being registered.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "toolkit/ground/DpiScale.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CDpiScale;

// The one rounding rule: nearest pixel, halves away from zero.
TEST(DpiScale, LengthsRoundToTheNearestPixelHalvesAwayFromZero) {
    // At 120 DPI a length of 6 is 7.5 pixels and becomes 8; at 144, -3 is -4.5 and becomes -5. A
    // DPI of zero or below leaves the length as it is.
    struct Case {
        int dpi;
        int length;
        int pixels;
    } const cases[] = {
        {96, 7, 7},  {96, -3, -3},  {120, 5, 6},   {120, 6, 8},   {120, 7, 9}, {120, 1, 1},
        {144, 1, 2}, {144, 3, 5},   {144, -1, -2}, {144, -3, -5}, {144, 0, 0}, {144, 13, 20},
        {168, 1, 2}, {168, 10, 18}, {192, 13, 26}, {192, -4, -8}, {0, 9, 9},   {-96, 9, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDpiScale(c.dpi).Length(c.length), c.pixels) << c.dpi << " dpi, " << c.length;
}

TEST(DpiScale, RectanglesScaleEdgeByEdgeSoNeighboursStillTouch) {
    // The shared edge 5 becomes 7.5 and rounds to 8 in both rectangles, so no gap or overlap
    // appears between them.
    const CDpiScale scale(144);
    const SkinKit::CUIRect left = scale.Rect({0, 0, 5, 3});
    const SkinKit::CUIRect right = scale.Rect({5, 0, 9, 3});
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(left, SkinKit::CUIRect(0, 0, 8, 5));
    EXPECT_EQ(right, SkinKit::CUIRect(8, 0, 14, 5));
}

TEST(DpiScale, AttributeValuesScaleEveryIntegerAndKeepTheRest) {
    // Spaces and commas survive, and each number is rounded on its own: -3,4 at 144 DPI gives
    // -5,6.
    struct Case {
        int dpi;
        const wchar_t* value;
        const wchar_t* scaled;
    } const cases[] = {
        {144, L"18,0,8,0", L"27,0,12,0"},
        {144, L"-3,4", L"-5,6"},
        {192, L"6", L"12"},
        {192, L" 1, 2 ,3,4", L" 2, 4 ,6,8"},
        {192, L"a-b", L"a-b"},
        {192, L"", L""},
        {96, L"-7,x", L"-7,x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(CDpiScale(c.dpi).LengthList(c.value).Data()), c.scaled) << c.dpi << " dpi";
    }
}

// Without any skin font a window draws with the stock GUI font, which is made for the system's
// DPI: a window at another scale draws with a copy at its own.
TEST(DpiScale, TheStockFontFollowsTheWindowsScale) {
    const HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SkinKit::CWindowManagerUI atSystem;
    if (atSystem.GetFont(-1) != stock)
        GTEST_SKIP() << "a shared default font was registered before this test";
    const auto height = [](HFONT font) {
        LOGFONTW logFont = {};
        GetObjectW(font, sizeof(logFont), &logFont);
        // A negative lfHeight is a character height and a positive one a cell height, so only the
        // size is compared.
        return logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
    };
    const HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    atSystem.SetDpi(systemDpi);
    EXPECT_EQ(atSystem.GetFont(-1), stock);

    SkinKit::CWindowManagerUI atTwice;
    atTwice.SetDpi(systemDpi * 2);
    const HFONT copy = atTwice.GetFont(-1);
    EXPECT_NE(copy, stock);
    // One pixel is allowed for rounding. The copy is then kept, since asking again gives the same
    // handle, but it has no font id of its own.
    EXPECT_NEAR(height(copy), 2 * height(stock), 1);
    EXPECT_EQ(atTwice.GetFont(-1), copy);
    EXPECT_EQ(atTwice.FindFontId(copy), -1);
}
