/*
 * Lays out small pieces of markup at 96, 144 and 192 DPI and checks that the lengths written in
 * tags grow with the scale. CScaledMarkup ties a manager, a canvas and a markup object together:
 * its constructor does the layout, after which runs and line heights can be read, and Draw is
 * needed only before looking at pixels.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "TestCanvas.h"
#include "toolkit/draw/MarkupText.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CMarkupText;
using SkinKitTest::CCanvas;
using SkinKitTest::CSkinLocationScope;
using SkinKitTest::CTempFolder;
using SkinKitTest::EncodePng;

namespace {

// These carry alpha for the PNG encoder, while At returns colours without it; the expected values
// below are therefore written out in six digits.
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr DWORD kBlue = 0xFF0000FF;
constexpr int kDpis[] = {96, 144, 192};

// MulDiv rounds to the nearest, so 11 at 144 DPI is 16.5 and gives 17. Using it keeps the expected
// values independent of CDpiScale.
int Scaled(int length, int dpi) {
    return MulDiv(length, dpi, 96);
}

// Markup laid out on a white canvas by a manager at dpi, placed at the canvas's top-left.
class CScaledMarkup {
public:
    CScaledMarkup(int dpi, const wchar_t* text) : canvas_(200, 60) {
        // The DPI has to be set before Layout, where the lengths in the tags are turned into
        // pixels.
        manager_.SetDpi(dpi);
        markup_ = std::make_unique<CMarkupText>(canvas_.Dc(), &manager_, 0xFF000000, -1, DT_LEFT);
        markup_->Layout(text, 200);
    }
    const CMarkupText& Markup() const { return *markup_; }
    // Finds the first run of the kind. The fallback is static so that the returned reference
    // outlives the call; any other result belongs to markup_ and lasts only as long as this
    // object.
    const CMarkupText::TRun& Run(CMarkupText::TRun::Kind kind) const {
        for (const CMarkupText::TRun& run : markup_->Runs()) {
            if (run.kind == kind)
                return run;
        }
        static const CMarkupText::TRun none;
        return none;
    }
    int LineHeight() const { return markup_->Lines().front().height; }
    void Draw() {
        const RECT all = {0, 0, canvas_.Width(), canvas_.Height()};
        markup_->Place(all);
        markup_->Draw(all);
    }
    // 0xRRGGBB.
    DWORD At(int x, int y) const { return canvas_.Rgb(x, y); }

private:
    // The markup holds the canvas's DC and the manager's address, so both are declared ahead of it
    // and destroyed after it.
    SkinKit::CWindowManagerUI manager_;
    CCanvas canvas_;
    std::unique_ptr<CMarkupText> markup_;
};

}  // namespace

// The space, line height and paragraph tags and a named font's size are 96-DPI lengths.
TEST(MarkupScale, SpacingLineHeightParagraphAndFontSizeScale) {
    for (const int dpi : kDpis) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        EXPECT_EQ(CScaledMarkup(dpi, L"a<x 11>b").Run(CMarkupText::TRun::Kind::Space).width, Scaled(11, dpi));
        EXPECT_EQ(CScaledMarkup(dpi, L"<y 33>a").LineHeight(), Scaled(33, dpi));
        // Subtracting the line with no paragraph space removes the font's own height and leaves
        // the tag's share: 7 at 144 DPI is 10.5, so 11.
        EXPECT_EQ(CScaledMarkup(dpi, L"<p 7>a").LineHeight() - CScaledMarkup(dpi, L"<p 0>a").LineHeight(),
                  Scaled(7, dpi));
        LOGFONTW font = {};
        // The temporary lives to the end of this statement, so its font still exists when
        // GetObjectW reads it.
        GetObjectW(CScaledMarkup(dpi, L"<f Arial 15>a</f>").Run(CMarkupText::TRun::Kind::Text).font,
                   sizeof(font), &font);
        EXPECT_EQ(font.lfHeight, -Scaled(15, dpi));
    }
}

// pic.png is red with a green @2x beside it; strip.png holds two frames, red and blue.
TEST(MarkupScale, AnImageTakesItsPlaceAndItsLookAtTheScale) {
    CTempFolder folder;
    folder.Write(L"pic.png", EncodePng(4, 4, std::vector<DWORD>(16, kRed)));
    folder.Write(L"pic@2x.png", EncodePng(8, 8, std::vector<DWORD>(64, kGreen)));
    std::vector<DWORD> strip;
    // i % 8 is the column: 0 to 3 are red and 4 to 7 blue, in each of four rows.
    for (int i = 0; i < 32; ++i)
        strip.push_back(i % 8 < 4 ? kRed : kBlue);
    folder.Write(L"strip.png", EncodePng(8, 4, strip));
    const CSkinLocationScope location(folder.Path(), nullptr);
    const struct {
        int dpi;
        DWORD picture;
    } cases[] = {{96, 0xFF0000}, {144, 0x00FF00}, {192, 0x00FF00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
        // The place comes from the 1x image, not from the variant drawn in it: at 144 DPI the
        // 8-pixel @2x picture fills 6 pixels.
        const int side = Scaled(4, c.dpi);
        CScaledMarkup picture(c.dpi, L"<v top><i pic.png></v>");
        const CMarkupText::TRun& image = picture.Run(CMarkupText::TRun::Kind::Image);
        EXPECT_EQ(image.width, side);
        EXPECT_EQ(image.height, side);
        picture.Draw();
        EXPECT_EQ(picture.At(0, 0), c.picture);
        EXPECT_EQ(picture.At(side - 1, side - 1), c.picture);
        EXPECT_EQ(picture.At(side, 0), 0xFFFFFFu);

        // The second frame only, its edge not blended with the first's.
        CScaledMarkup frame(c.dpi, L"<v top><i strip.png 2 1></v>");
        EXPECT_EQ(frame.Run(CMarkupText::TRun::Kind::Image).width, side);
        frame.Draw();
        EXPECT_EQ(frame.At(0, 0), 0x0000FFu);
        EXPECT_EQ(frame.At(side - 1, side - 1), 0x0000FFu);
        EXPECT_EQ(frame.At(side, 0), 0xFFFFFFu);
    }
}
