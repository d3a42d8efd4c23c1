/*
 * Draws image descriptors onto a canvas of 120 x 60 pixels and checks the resulting pixels. The
 * fixture writes four small PNG files to a temporary folder and makes it the skin folder, with no
 * archive. DrawImageDescriptor parses the text, gets the image through the window manager and
 * records the outcome in the descriptor, so whether a test reuses a descriptor or starts a fresh
 * one decides whether the lookup is done again.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKit;
using namespace SkinKitTest;

namespace {

// Pixels are written as alpha, red, green, blue from the high byte down.
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr DWORD kBlue = 0xFF0000FF;
constexpr DWORD kWhite = 0xFFFFFFFF;

// A square image with a border of one colour around a middle of another.
std::vector<DWORD> FramedPixels(int size, int border, DWORD edge, DWORD middle) {
    // Rows follow one another from the top, so pixel x, y is at y * size + x.
    std::vector<DWORD> pixels(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[y * size + x] =
                (x < border || y < border || x >= size - border || y >= size - border) ? edge : middle;
    return pixels;
}

class ImageDrawTest : public ::testing::Test {
protected:
    ImageDrawTest() {
        folder_.Write(L"btn.png", EncodePng(20, 20, FramedPixels(20, 4, kRed, kGreen)));
        folder_.Write(L"bar.png", EncodePng(200, 10, std::vector<DWORD>(2000, kRed)));
        std::vector<DWORD> line(8, kRed);
        // The picture is 4 wide and 2 high, so the first four pixels are the red top row and the
        // last four the blue bottom row.
        std::fill(line.begin() + 4, line.end(), kBlue);
        folder_.Write(L"line.png", EncodePng(4, 2, line));
        std::vector<DWORD> translucent(16, 0x80FF0000);
        // Index 5 is pixel 1, 1. One pixel unlike the rest makes a shifted or flipped blend
        // visible.
        translucent[5] = 0xC0204080;
        folder_.Write(L"soft.png", EncodePng(4, 4, translucent));
    }

    // Without keep the descriptor lives for one draw and resolves its image afresh. With keep the
    // caller can inspect what the draw recorded and pass it in again.
    bool Draw(const wchar_t* text, const RECT& item, TImageDescriptor* keep = nullptr) {
        TImageDescriptor local;
        TImageDescriptor& descriptor = keep ? *keep : local;
        // A descriptor that already has a text keeps it, which is why tests passing their own can
        // give nullptr as text.
        if (descriptor.text.IsEmpty())
            descriptor.text = text;
        const RECT paint = {0, 0, canvas_.Width(), canvas_.Height()};
        return CDrawEngine::DrawImageDescriptor(canvas_.Dc(), &manager_, item, paint, descriptor);
    }

    // The order of these members matters: skin_ is built from the path of folder_, and on
    // destruction the canvas, the manager and the location go before the folder does.
    CTempFolder folder_;
    CSkinLocationScope skin_{folder_.Path(), L""};
    CWindowManagerUI manager_;
    CCanvas canvas_{120, 60};
};

TEST_F(ImageDrawTest, NineGridKeepsCornersAndStretchesTheRest) {
    // The plain name comes second, so its pixels are the ones left for the two checks after the
    // loop.
    for (const wchar_t* text : {L"file='btn.png' corner='4,4,4,4'", L"btn.png"}) {
        canvas_.Fill(kWhite);
        ASSERT_TRUE(Draw(text, {0, 0, 100, 30}));
    }
    // The plain name stretches the whole image: its 4-pixel border becomes 20 x 6 pixels.
    EXPECT_EQ(kRed, canvas_.At(19, 5));
    EXPECT_EQ(kGreen, canvas_.At(21, 7));

    canvas_.Fill(kWhite);
    ASSERT_TRUE(Draw(L"file='btn.png' corner='4,4,4,4'", {0, 0, 100, 30}));
    // Corners of 4 pixels in a 100 x 30 target leave a middle of x 4 to 95 and y 4 to 25. So 95,
    // 25 is its last green pixel, 96, 26 starts the corner, and x 100 or y 30 is already outside.
    const struct {
        int x, y;
        DWORD pixel;
    } cases[] = {
        {0, 0, kRed},   {3, 3, kRed},     {4, 4, kGreen},   {95, 25, kGreen}, {96, 26, kRed},
        {50, 3, kRed},  {50, 4, kGreen},  {3, 15, kRed},    {4, 15, kGreen},  {99, 29, kRed},
        {50, 26, kRed}, {100, 5, kWhite}, {50, 30, kWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pixel, canvas_.At(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(ImageDrawTest, PlainNameAndFileKeyDrawTheSame) {
    CCanvas other(120, 60);
    ASSERT_TRUE(Draw(L"btn.png", {5, 5, 45, 35}));
    TImageDescriptor descriptor;
    descriptor.text = L"file='btn.png'";
    ASSERT_TRUE(
        CDrawEngine::DrawImageDescriptor(other.Dc(), &manager_, {5, 5, 45, 35}, {0, 0, 120, 60}, descriptor));
    for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 120; x += 3)
            ASSERT_EQ(other.At(x, y), canvas_.At(x, y)) << x << "," << y;
}

TEST_F(ImageDrawTest, FadeBlendsAndFullOpacityCopies) {
    ASSERT_TRUE(Draw(L"file='bar.png' fade='128'", {0, 0, 50, 10}));
    // Red at 128 over white: green and blue become 255 * (255 - 128) / 255 = 127, or 0x7F.
    // PixelNear leaves room for rounding.
    EXPECT_TRUE(PixelNear(canvas_.At(10, 5), 0xFFFF7F7F));
    // Clearing to 0 makes sure the exact red below comes from this draw.
    canvas_.Fill(0x00000000);
    ASSERT_TRUE(Draw(L"file='bar.png' fade='255'", {0, 0, 50, 10}));
    EXPECT_EQ(kRed, canvas_.At(10, 5));
}

TEST_F(ImageDrawTest, SourceIsClampedToTheImageAndDestToTheControl) {
    TImageDescriptor descriptor;
    descriptor.text = L"file='bar.png' source='0,0,300,10'";
    ASSERT_TRUE(Draw(nullptr, {0, 0, 50, 10}, &descriptor));
    // The clamped rectangle is written back to the descriptor: 300 becomes 200, the width of the
    // image.
    EXPECT_EQ(200, descriptor.source.right);
    EXPECT_EQ(10, descriptor.source.bottom);

    canvas_.Fill(kWhite);
    // The dest numbers count from the control's corner: left 10 + 10 = 20, top 10 + 5 = 15, bottom
    // 10 + 20 = 30. The right edge would be 510 and is cut to the control's 110. Right and bottom
    // are exclusive.
    ASSERT_TRUE(Draw(L"file='bar.png' dest='10,5,500,20'", {10, 10, 110, 40}));
    EXPECT_EQ(kRed, canvas_.At(20, 15));
    EXPECT_EQ(kRed, canvas_.At(109, 29));
    EXPECT_EQ(kWhite, canvas_.At(110, 20));
    EXPECT_EQ(kWhite, canvas_.At(19, 20));
    EXPECT_EQ(kWhite, canvas_.At(50, 30));
}

TEST_F(ImageDrawTest, XTiledTilesSpanTheWholeMiddleHeight) {
    // The image's top row is red and its bottom row blue; each tile stretches both over the height.
    ASSERT_TRUE(Draw(L"file='line.png' xtiled='true'", {0, 10, 10, 30}));
    // Tiles 4 wide start at 0, 4 and 8, the last cut to 2 pixels. Columns 3 and 4 lie on both
    // sides of a seam. Of the 20 rows, 10 to 19 show the red row and 20 to 29 the blue one.
    for (int x : {0, 3, 4, 9}) {
        EXPECT_EQ(kRed, canvas_.At(x, 10)) << x;
        EXPECT_EQ(kRed, canvas_.At(x, 19)) << x;
        EXPECT_EQ(kBlue, canvas_.At(x, 20)) << x;
        EXPECT_EQ(kBlue, canvas_.At(x, 29)) << x;
    }
    EXPECT_EQ(kWhite, canvas_.At(10, 15));
}

TEST_F(ImageDrawTest, HoleDrawsTheFrameOnly) {
    // With corners of 2 the untouched middle is x 2 to 37 and y 2 to 17, so 38, 18 is the first
    // pixel of the lower right corner.
    ASSERT_TRUE(Draw(L"file='bar.png' hole='true' corner='2,2,2,2'", {0, 0, 40, 20}));
    EXPECT_EQ(kRed, canvas_.At(1, 1));
    EXPECT_EQ(kRed, canvas_.At(20, 1));
    EXPECT_EQ(kRed, canvas_.At(38, 18));
    EXPECT_EQ(kWhite, canvas_.At(2, 2));
    EXPECT_EQ(kWhite, canvas_.At(20, 10));
}

TEST_F(ImageDrawTest, ColorDescriptorsFill) {
    ASSERT_TRUE(Draw(L"color='#FF0000FF'", {0, 0, 10, 10}));
    EXPECT_EQ(kBlue, canvas_.At(5, 5));
    ASSERT_TRUE(Draw(L"color='#800000FF'", {20, 0, 30, 10}));
    EXPECT_TRUE(PixelNear(canvas_.At(25, 5), 0xFF7F7FFF));
}

TEST_F(ImageDrawTest, AMissingImageIsLookedUpOnceUntilTheTextChanges) {
    TImageDescriptor descriptor;
    descriptor.text = L"file='late.png'";
    EXPECT_FALSE(Draw(nullptr, {0, 0, 10, 10}, &descriptor));
    EXPECT_TRUE(descriptor.tried);
    // Once the file exists, the failed record still does not look again.
    folder_.Write(L"late.png", EncodePng(1, 1, {kRed}));
    EXPECT_FALSE(Draw(nullptr, {0, 0, 10, 10}, &descriptor));
    EXPECT_EQ(kWhite, canvas_.At(5, 5));

    // The reset clears the text together with the failed mark, so the text has to be set again
    // before drawing.
    ResetImageDescriptor(descriptor);
    descriptor.text = L"file='late.png'";
    EXPECT_TRUE(Draw(nullptr, {0, 0, 10, 10}, &descriptor));
    EXPECT_EQ(kRed, canvas_.At(5, 5));
}

TEST_F(ImageDrawTest, EdgeCasesOfTheDescriptorCall) {
    TImageDescriptor empty;
    EXPECT_FALSE(
        CDrawEngine::DrawImageDescriptor(canvas_.Dc(), &manager_, {0, 0, 9, 9}, {0, 0, 9, 9}, empty));
    TImageDescriptor named;
    named.text = L"btn.png";
    EXPECT_TRUE(CDrawEngine::DrawImageDescriptor(canvas_.Dc(), nullptr, {0, 0, 9, 9}, {0, 0, 9, 9}, named));
    // A draw without a manager does not mark the descriptor, so the same one can still be resolved
    // by the next call.
    EXPECT_FALSE(named.tried);
    // Resolving without a device context draws nothing.
    EXPECT_TRUE(CDrawEngine::DrawImageDescriptor(nullptr, &manager_, {0, 0, 9, 9}, {0, 0, 9, 9}, named));
    ASSERT_NE(nullptr, named.image);
    EXPECT_EQ(CUIString(L"btn.png"), named.imageName);
    // A control 0 pixels wide draws nothing, and that is no failure.
    EXPECT_TRUE(Draw(L"btn.png", {30, 0, 30, 20}));
    EXPECT_EQ(kWhite, canvas_.At(30, 5));
    // Nothing in the paint area: nothing drawn.
    TImageDescriptor outside;
    outside.text = L"btn.png";
    EXPECT_TRUE(
        CDrawEngine::DrawImageDescriptor(canvas_.Dc(), &manager_, {0, 0, 20, 20}, {40, 40, 60, 60}, outside));
    // The canvas is still white although the image was found: the paint area starts at 40, beyond
    // the control's edge at 20.
    EXPECT_EQ(kWhite, canvas_.At(5, 5));
}

TEST_F(ImageDrawTest, ADescriptorGetsTheImageAsFirstLoaded) {
    TImageDescriptor first, second;
    first.text = L"file='btn.png'";
    second.text = L"file='btn.png' mask='#FFFF0000'";
    ASSERT_TRUE(Draw(nullptr, {0, 0, 20, 20}, &first));
    ASSERT_TRUE(Draw(nullptr, {0, 0, 20, 20}, &second));
    // Both texts name btn.png, so they share the image loaded for the first. The mask of the
    // second would match the red border and give the image alpha, but it has no effect once the
    // image is loaded.
    EXPECT_EQ(first.image, second.image);
    EXPECT_FALSE(second.image->hasAlpha);
}

TEST_F(ImageDrawTest, SoftwareBlendMatchesTheSystemBlend) {
    const struct {
        const wchar_t* text;
        RECT item;
    } cases[] = {
        {L"file='soft.png'", {0, 0, 4, 4}},
        {L"file='soft.png' fade='200'", {0, 0, 4, 4}},
        {L"file='soft.png' fade='90'", {3, 7, 47, 31}},
        {L"file='bar.png' fade='100' corner='3,3,3,3'", {10, 10, 90, 50}},
    };
    for (const auto& c : cases) {
        // Both canvases start from the same colour, since a blend depends on what lies below it.
        canvas_.Fill(0xFF204060);
        ASSERT_TRUE(Draw(c.text, c.item));
        CCanvas software(120, 60, 0xFF204060);
        CMsimg32::ForceMissing(true);
        TImageDescriptor descriptor;
        descriptor.text = c.text;
        CDrawEngine::DrawImageDescriptor(software.Dc(), &manager_, c.item, {0, 0, 120, 60}, descriptor);
        // Cleared before the comparison, because a failing ASSERT leaves the test at once and
        // would keep the software path switched on for later draws.
        CMsimg32::ForceMissing(false);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_TRUE(PixelNear(software.At(x, y), canvas_.At(x, y)))
                    << c.text << " at " << x << "," << y;
    }
}

}  // namespace
