/*
 * Draws skins at several scales into a bitmap and checks single pixels to tell which image was
 * used and how it was stretched. Test images are written to a temporary folder that a location
 * scope makes the skin folder; the DPI is set on the manager before the skin is built, so that
 * layout and images both follow it. Covered are the choice of a variant, resampling when there is
 * none, nine-grid corners and a progress fill.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CControlUI;
using SkinKitTest::CPixels;
using SkinKitTest::CSkinLocationScope;
using SkinKitTest::CTempFolder;
using SkinKitTest::CTestWindow;
using SkinKitTest::EncodePng;

namespace {

constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr DWORD kBlue = 0xFF0000FF;

SkinKitTest::Bytes Flat(int width, int height, DWORD color) {
    return EncodePng(width, height, std::vector<DWORD>(static_cast<size_t>(width) * height, color));
}

// A window at dpi whose only control, "c", is width x height (96-DPI units) and draws bkimage.
class CImageWindow {
public:
    // Sets the DPI, builds, attaches and prints once, in that order. Pixels() is a picture of that
    // moment: a later SetDpi on the manager does not change it.
    CImageWindow(int dpi, int width, int height, const std::wstring& bkimage) : window_(50, 50) {
        window_.Manager().SetDpi(dpi);
        const std::wstring skin = L"<Window size=\"" + std::to_wstring(width) + L"," +
                                  std::to_wstring(height) + L"\"><Control name=\"c\" bkimage=\"" + bkimage +
                                  L"\" /></Window>";
        SkinKit::CSkinBuilder builder;
        window_.Attach(builder.Build(skin.c_str(), nullptr, nullptr, &window_.Manager()));
        // Read after Attach, when the skin's scaled size has replaced the 50 x 50 the window began
        // with: 8 x 2 at 144 DPI gives 12 x 3.
        RECT client;
        GetClientRect(window_.Hwnd(), &client);
        pixels_.reset(new CPixels(client.right, client.bottom));
        window_.PrintInto(*pixels_);
    }
    const CPixels& Pixels() const { return *pixels_; }
    SkinKit::CWindowManagerUI& Manager() { return window_.Manager(); }

private:
    CTestWindow window_;
    std::unique_ptr<CPixels> pixels_;
};

}  // namespace

// pic.png is red; its variants are green (@2x) and blue (@1.5x).
TEST(ScaledImage, TheClosestVariantAtOrAboveTheScaleIsDrawn) {
    // 120 DPI is a scale of 1.25, so @1.5x is the closest one not below it. At 144 without that
    // file the choice moves up to @2x instead of falling back to the 1x image.
    const struct {
        int dpi;
        bool hasOneAndAHalf;
        DWORD expected;
    } cases[] = {
        {192, true, kGreen}, {144, true, kBlue}, {120, true, kBlue}, {144, false, kGreen}, {96, true, kRed},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that a @1.5x file from an earlier one cannot be found.
        CTempFolder folder;
        folder.Write(L"pic.png", Flat(4, 4, kRed));
        folder.Write(L"pic@2x.png", Flat(8, 8, kGreen));
        if (c.hasOneAndAHalf)
            folder.Write(L"pic@1.5x.png", Flat(6, 6, kBlue));
        const CSkinLocationScope location(folder.Path(), nullptr);
        CImageWindow window(c.dpi, 4, 4, L"pic.png");
        const CPixels& pixels = window.Pixels();
        // The mask drops the alpha, which At does not return. Opposite corners show that the
        // picture fills the whole window.
        EXPECT_EQ(pixels.At(0, 0), c.expected & 0xFFFFFF) << c.dpi << " dpi";
        EXPECT_EQ(pixels.At(pixels.Width() - 1, pixels.Height() - 1), c.expected & 0xFFFFFF)
            << c.dpi << " dpi";
    }
}

TEST(ScaledImage, WithoutAVariantThe1xImageIsResampledSmoothlyOncePerScale) {
    CTempFolder folder;
    // Left half red, right half blue, 8 x 2.
    std::vector<DWORD> bands;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x)
            bands.push_back(x < 4 ? kRed : kBlue);
    }
    folder.Write(L"bands.png", EncodePng(8, 2, bands));
    const CSkinLocationScope location(folder.Path(), nullptr);
    CImageWindow window(144, 8, 2, L"bands.png");
    const CPixels& pixels = window.Pixels();
    ASSERT_EQ(pixels.Width(), 12);
    ASSERT_EQ(pixels.Height(), 3);
    // One pixel is two thirds of a source pixel here. The centre of column 6 lies at 6.5 / 1.5 =
    // 4.33, between the centres of source columns 3 (red) and 4 (blue), so it mixes them. Columns
    // 4 and 7 have their centres at 3.0 and 5.0, between two source columns of one colour, and
    // stay pure.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(pixels.At(0, y), 0xFF0000u);
        EXPECT_EQ(pixels.At(4, y), 0xFF0000u);
        EXPECT_EQ(pixels.At(7, y), 0x0000FFu);
        EXPECT_EQ(pixels.At(11, y), 0x0000FFu);
        // The boundary is blended, not a copied column of either side.
        const DWORD edge = pixels.At(6, y);
        EXPECT_NE(edge, 0xFF0000u);
        EXPECT_NE(edge, 0x0000FFu);
        EXPECT_NE(edge & 0xFF0000, 0u);
        EXPECT_NE(edge & 0x0000FF, 0u);
    }
    SkinKit::TImageData* const image = window.Manager().FindImage(L"bands.png");
    ASSERT_NE(image, nullptr);
    const RECT whole = {0, 0, 8, 2};
    // All zero means no nine-grid corners, so the image is scaled as a whole.
    const RECT noCorner = {};
    SkinKit::TImageData* const scaled = window.Manager().GetScaledImage(L"bands.png", image, whole, noCorner);
    EXPECT_EQ(scaled->width, 12);
    EXPECT_EQ(scaled->height, 3);
    // The same image, part and corners at the same scale give the same pointer, so the resampling
    // is not repeated. At 96 DPI nothing needs scaling and the original itself comes back.
    EXPECT_EQ(window.Manager().GetScaledImage(L"bands.png", image, whole, noCorner), scaled);
    window.Manager().SetDpi(96);
    EXPECT_EQ(window.Manager().GetScaledImage(L"bands.png", image, whole, noCorner), image);
}

// A 6 x 6 frame: a 2-pixel red border round a green centre, drawn as a nine-grid.
TEST(ScaledImage, NineGridCornersKeepTheirProportion) {
    CTempFolder folder;
    std::vector<DWORD> frame;
    // Columns and rows 0, 1, 4 and 5 are border; only the 2 x 2 pixels in the middle are green.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x)
            frame.push_back(x < 2 || x > 3 || y < 2 || y > 3 ? kRed : kGreen);
    }
    folder.Write(L"frame.png", EncodePng(6, 6, frame));
    const CSkinLocationScope location(folder.Path(), nullptr);
    const struct {
        int dpi;
        int border;
    } cases[] = {{96, 2}, {192, 4}};
    for (const auto& c : cases) {
        // The corner is given in 96-DPI units, so its 2 pixels must become 4 at 192 DPI.
        CImageWindow window(c.dpi, 20, 20, L"file='frame.png' corner='2,2,2,2'");
        const CPixels& pixels = window.Pixels();
        const int size = pixels.Width();
        ASSERT_EQ(size, c.dpi == 96 ? 20 : 40);
        const int middle = size / 2;
        SCOPED_TRACE(c.dpi);
        // At 192 DPI this is column 2, which is red only if the corner has grown from 2 pixels to
        // 4. The samples at border + 1 and size - border - 2, columns 5 and 34, make sure that it
        // has not grown further.
        EXPECT_EQ(pixels.At(c.border - 2, middle), 0xFF0000u);
        EXPECT_EQ(pixels.At(size - c.border + 1, middle), 0xFF0000u);
        EXPECT_EQ(pixels.At(middle, c.border - 2), 0xFF0000u);
        EXPECT_EQ(pixels.At(middle, middle), 0x00FF00u);
        EXPECT_EQ(pixels.At(c.border + 1, middle), 0x00FF00u);
        EXPECT_EQ(pixels.At(size - c.border - 2, middle), 0x00FF00u);
    }
}

// The fill is worked out on the laid-out control, so it must not be scaled a second time.
TEST(ScaledImage, AProgressFillCoversItsShareOfTheScaledBar) {
    for (const int dpi : {96, 144, 192}) {
        CTestWindow window(50, 50);
        window.Manager().SetDpi(dpi);
        SkinKit::CSkinBuilder builder;
        window.Attach(
            builder.Build(L"<Window size=\"100,10\"><Progress min=\"0\" max=\"100\" value=\"25\" "
                          L"bkcolor=\"#FFFFFFFF\" foreimage=\"color='#FF0000FF'\" /></Window>",
                          nullptr, nullptr, &window.Manager()));
        RECT client;
        GetClientRect(window.Hwnd(), &client);
        CPixels pixels(client.right, client.bottom);
        window.PrintInto(pixels);
        // Widths are 100, 150 and 200, fills 25, 37 and 50. At 144 DPI the true fill is 37.5, so
        // the samples at 36 and 38 step round the pixel that rounding decides. A fill scaled twice
        // would reach about 56 and turn column 38 blue.
        const int width = 100 * dpi / 96;
        const int fill = width / 4;
        EXPECT_EQ(pixels.At(fill - 1, 2), 0x0000FFu) << dpi << " dpi";
        EXPECT_EQ(pixels.At(fill + 1, 2), 0xFFFFFFu) << dpi << " dpi";
    }
}
