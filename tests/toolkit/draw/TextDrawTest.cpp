/*
 * Checks text drawing by comparing it with what GDI itself measures or paints for the same font,
 * so no pixel sizes are written down that would depend on the installed fonts. The fixture owns a
 * window manager, which supplies fonts by index, and a white canvas; its helpers measure plain
 * text, measure markup through DT_CALCRECT and count pixels of a colour. Most tests go through
 * CDrawEngine's entry points, while the ellipsis test uses CMarkupText directly, where Layout
 * comes first, Place then fits the result to a rectangle, and the lines and runs are read last.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "TestCanvas.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/MarkupText.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CDrawEngine;
using SkinKit::CMarkupText;
using SkinKit::CUIString;
using SkinKit::CWindowManagerUI;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 120;

// A white 32-bit canvas with the manager's default font measured on it.
class TextDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index -1 asks for the default font. A failed assertion in SetUp keeps the test body from
        // running, so the helpers can rely on font_.
        font_ = manager_.GetFont(-1);
        ASSERT_NE(font_, nullptr);
    }
    // The expected width of a text in one font, as GDI reports it. The font is selected only until
    // the function returns, so calls with different fonts do not disturb each other.
    int Extent(HFONT font, const wchar_t* text) {
        const SkinKit::CSelectScope select(canvas_.Dc(), font);
        SIZE size = {};
        GetTextExtentPoint32W(canvas_.Dc(), text, lstrlenW(text), &size);
        return size.cx;
    }
    int LineHeight(HFONT font) {
        const SkinKit::CSelectScope select(canvas_.Dc(), font);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(canvas_.Dc(), &metrics);
        return metrics.tmHeight;
    }
    // Copies the default font's description and changes only the weight, so widths differ from
    // font_ by boldness alone. bold_ owns the handle: callers must not delete it, and another call
    // replaces it.
    HFONT Bold() {
        LOGFONTW logFont = {};
        GetObjectW(font_, sizeof(logFont), &logFont);
        logFont.lfWeight = FW_BOLD;
        bold_.Reset(CreateFontIndirectW(&logFont));
        return bold_.Get();
    }
    // Returns the rectangle that DT_CALCRECT shrinks to the text. The given width is the limit for
    // wrapping, and a link capacity of 0 goes with the null arrays.
    RECT MeasureMarkup(const wchar_t* text, UINT format, int width = kWidth) {
        RECT rect = {0, 0, width, kHeight};
        int links = 0;
        CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, text, 0xFF000000, nullptr, nullptr, links,
                                    -1, format | DT_CALCRECT);
        return rect;
    }
    DWORD Pixel(int x, int y) const { return canvas_.Rgb(x, y); }
    // Counts pixels in [left, right) whose colour is close to rgb (0xRRGGBB).
    int CountNear(int left, int right, DWORD rgb) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = left; x < right; ++x) {
                const DWORD p = Pixel(x, y);
                const int dr = static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((rgb >> 16) & 0xFF);
                const int dg = static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((rgb >> 8) & 0xFF);
                const int db = static_cast<int>(p & 0xFF) - static_cast<int>(rgb & 0xFF);
                // Compares the squared distance in RGB with 40 squared, which needs no root. A
                // smoothed edge pixel halfway between red and white, about (255, 128, 128), is
                // some 180 away from red and is not counted.
                if (dr * dr + dg * dg + db * db < 40 * 40)
                    ++count;
            }
        }
        return count;
    }

    CWindowManagerUI manager_;
    SkinKitTest::CCanvas canvas_{kWidth, kHeight, 0x00FFFFFF};
    SkinKit::CFontHandle bold_;
    HFONT font_ = nullptr;
};

}  // namespace

TEST(LanguageRefs, ExpandOnlyCompleteReferencesToKnownTexts) {
    // The texts are added through the class, not an object, so the fresh managers below find them
    // as well.
    CWindowManagerUI::AddLanguageText(12, L"Hello");
    CWindowManagerUI::AddLanguageText(13, L"x%{13}");
    struct Case {
        const wchar_t* text;
        const wchar_t* expanded;
    } const cases[] = {
        {L"a%{12}b", L"aHellob"},
        {L"%{12}/%{12}", L"Hello/Hello"},
        {L"%{12", L"%{12"},
        {L"%{}", L"%{}"},
        {L"%12}", L"%12}"},
        {L"%{99}", L"%{99}"},
        {L"100% %{12}", L"100% Hello"},
    };
    for (const Case& c : cases) {
        CUIString text(c.text);
        // The text is expanded in place. References that are unclosed, empty, lack the opening
        // brace or name an unknown number stay as written.
        CDrawEngine::ExpandLanguageRefs(text, CWindowManagerUI());
        EXPECT_EQ(text, c.expanded) << c.text;
    }
    // A text that names itself stops growing instead of looping for ever.
    CUIString loop(L"%{13}");
    CDrawEngine::ExpandLanguageRefs(loop, CWindowManagerUI());
    // Position 0 means that at least one expansion took place, since the original began with a
    // percent sign.
    EXPECT_EQ(loop.FindText(L"x"), 0);
}

TEST_F(TextDrawTest, PlainTextKeepsAmpersandsAndMeasuresOneLine) {
    RECT rect = {10, 10, 300, 100};
    // Plain DrawText would take the ampersand for an underline mark and measure only "AB"; the
    // expected extent includes all three characters.
    CDrawEngine::DrawPlainText(canvas_.Dc(), &manager_, rect, L"A&B", 0xFF000000, -1,
                               DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right - rect.left, Extent(font_, L"A&B"));
    EXPECT_EQ(rect.bottom - rect.top, LineHeight(font_));

    RECT untouched = {0, 0, 5, 5};
    CDrawEngine::DrawPlainText(canvas_.Dc(), nullptr, untouched, L"x", 0, -1, DT_CALCRECT);
    // Without a manager the call leaves the rectangle as it was, even though it was asked to
    // measure.
    EXPECT_EQ(untouched.right, 5);
}

// Single lines are drawn without DrawText; they must land on exactly DrawText's pixels, for fonts of
// odd and even height in boxes of odd and even height, wider and narrower than the text.
TEST_F(TextDrawTest, OneLineTextLandsOnDrawTextsPixels) {
    manager_.AddFont(1, L"Tahoma", 11, false, false, false);
    manager_.AddFont(2, L"Tahoma", 16, true, true, false);
    // The formats cover each vertical and horizontal alignment, drawing without clipping,
    // shortening with an ellipsis, and a word break flag that a single line has to ignore.
    const UINT formats[] = {DT_SINGLELINE,
                            DT_SINGLELINE | DT_VCENTER,
                            DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                            DT_SINGLELINE | DT_BOTTOM | DT_RIGHT,
                            DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                            DT_SINGLELINE | DT_VCENTER | DT_WORDBREAK};
    // The heights are 23, 24, 7 and 110. The 40 x 7 box is too small for the text, so clipping and
    // negative centring offsets are covered too.
    const RECT boxes[] = {{10, 10, 300, 33}, {10, 10, 300, 34}, {20, 40, 60, 47}, {5, 5, 395, 115}};
    // The second text has an ampersand and a tab and the third a line break, characters that
    // DrawText may treat specially.
    const wchar_t* const texts[] = {L"Downloading: 120 of 1000", L"A&B\tC", L"two\r\nlines"};
    SkinKitTest::CCanvas expected(kWidth, kHeight, 0x00FFFFFF);
    for (const int fontIndex : {-1, 1, 2}) {
        for (const UINT format : formats) {
            for (const RECT& box : boxes) {
                for (const wchar_t* text : texts) {
                    // Both canvases are wiped for every combination; leftovers of an earlier text
                    // could hide or fake a difference.
                    canvas_.Fill(0x00FFFFFF);
                    expected.Fill(0x00FFFFFF);
                    RECT drawn = box;
                    CDrawEngine::DrawPlainText(canvas_.Dc(), &manager_, drawn, text, 0xFF102030, fontIndex,
                                               format);
                    {
                        const SkinKit::CSelectScope select(expected.Dc(), manager_.GetFont(fontIndex));
                        // With an opaque background GDI would also paint the character cells, and
                        // the pixels would differ for that reason alone.
                        SetBkMode(expected.Dc(), TRANSPARENT);
                        SetTextColor(expected.Dc(), RGB(0x10, 0x20, 0x30));
                        RECT reference = box;
                        // DT_NOPREFIX makes the reference keep ampersands, as DrawPlainText does
                        // without being told.
                        DrawTextW(expected.Dc(), text, -1, &reference, format | DT_NOPREFIX);
                    }
                    int differing = 0;
                    // The whole canvas is compared, so paint outside the box counts as a
                    // difference too.
                    for (int y = 0; y < kHeight; ++y)
                        for (int x = 0; x < kWidth; ++x)
                            differing += canvas_.Rgb(x, y) != expected.Rgb(x, y);
                    EXPECT_EQ(differing, 0) << "font " << fontIndex << ", format 0x" << std::hex << format
                                            << std::dec << ", box top " << box.top << ", text " << text;
                }
            }
        }
    }
}

TEST_F(TextDrawTest, MarkupMeasurementFollowsTheTags) {
    // Created before the table because the expected widths are measured with it.
    const HFONT bold = Bold();
    struct Case {
        const wchar_t* markup;
        int width;
    } const cases[] = {
        {L"plain", Extent(font_, L"plain")},
        {L"<b>Bold</b> plain", Extent(bold, L"Bold") + Extent(font_, L" plain")},
        {L"{b}Bold{/b} plain", Extent(bold, L"Bold") + Extent(font_, L" plain")},
        {L"<r><b>x</b></r>", Extent(font_, L"<b>x</b>")},
        {L"<ab> {1} < {", Extent(font_, L"<ab> {1} < {")},
        {L"a<x 17>b", Extent(font_, L"a") + 17 + Extent(font_, L"b")},
        {L"<c #FF0000>red</c>", Extent(font_, L"red")},
    };
    // Braces work like angle brackets. Inside the raw tag, other tags are ordinary text; unknown
    // tags and lone brackets are measured as written; x advances by its number of pixels; and a
    // colour tag takes no room.
    for (const Case& c : cases) {
        const RECT rect = MeasureMarkup(c.markup, DT_SINGLELINE);
        EXPECT_EQ(rect.right - rect.left, c.width) << c.markup;
        EXPECT_EQ(rect.bottom - rect.top, LineHeight(font_)) << c.markup;
    }
}

TEST_F(TextDrawTest, MarkupLineBreaks) {
    const int line = LineHeight(font_);
    const int twoWords = Extent(font_, L"aaaa bbbb");
    struct Case {
        const wchar_t* markup;
        UINT format;
        int width;
        int lines;
    } const cases[] = {
        {L"aaaa bbbb cccc", DT_WORDBREAK, twoWords + 2, 2},
        {L"aaaa bbbb cccc", DT_WORDBREAK, kWidth, 1},
        {L"aaaa<n>bbbb", 0, kWidth, 2},
        {L"aaaa<n>bbbb", DT_SINGLELINE, kWidth, 1},
        {L"aaaa\nbbbb", DT_WORDBREAK, kWidth, 2},
        {L"<p 0>aaaa<p 0>bbbb", DT_WORDBREAK, kWidth, 2},
        {L"aaaa bbbb cccc", DT_SINGLELINE | DT_WORDBREAK, twoWords, 1},
    };
    // Two words plus 2 pixels leave no room for the third, which gives two lines. DT_SINGLELINE
    // wins over both DT_WORDBREAK and the n tag. Two paragraph tags give two lines, not three,
    // because the one at the very start adds no empty line.
    for (const Case& c : cases) {
        const RECT rect = MeasureMarkup(c.markup, c.format, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.lines * line) << testing::PrintToString(std::wstring(c.markup));
        // Only wrapped text promises to stay within the width; a single line may measure wider
        // than its limit.
        if (c.format & DT_WORDBREAK && !(c.format & DT_SINGLELINE)) {
            EXPECT_LE(rect.right - rect.left, c.width);
        }
    }
    // A word wider than the line is cut between characters.
    const RECT narrow = MeasureMarkup(L"wwwwwwwwwwwwwwww", DT_WORDBREAK, Extent(font_, L"wwww"));
    // Sixteen letters at four to a line make four lines.
    EXPECT_EQ(narrow.bottom - narrow.top, 4 * line);
}

TEST_F(TextDrawTest, LinksAreReportedInDrawingOrderUpToTheCapacity) {
    RECT rect = {5, 5, kWidth, 40};
    RECT links[8];
    CUIString texts[8];
    // Capacity of both arrays on the way in, number of links found on the way out, so it has to be
    // set again before each call.
    int count = 8;
    CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, L"<a first>one</a> and <a>two</a>", 0xFF000000,
                                links, texts, count, -1, DT_SINGLELINE);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(texts[0], L"first");
    // A link tag without a target still counts as a link and reports an empty text.
    EXPECT_EQ(texts[1], L"");
    EXPECT_EQ(links[0].left, 5);
    EXPECT_EQ(links[0].right - links[0].left, Extent(font_, L"one"));
    // Link rectangles are in canvas coordinates: the left edge 5 plus the width of everything
    // drawn before the link.
    EXPECT_EQ(links[1].left, 5 + Extent(font_, L"one and "));
    EXPECT_LE(links[0].right, links[1].left);

    count = 1;
    CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, L"<a 1>one</a> <a 2>two</a>", 0xFF000000,
                                links, texts, count, -1, DT_SINGLELINE);
    // The second link finds no room and is dropped; the count stays within the capacity.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(texts[0], L"1");

    count = 8;
    CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, L"no links here", 0xFF000000, nullptr, nullptr,
                                count, -1, DT_SINGLELINE);
    // The 8 passed in must not survive when the markup has no links, or a caller would read
    // entries that were never filled.
    EXPECT_EQ(count, 0);
}

TEST_F(TextDrawTest, TextThatDoesNotFitEndsWithAnEllipsis) {
    CMarkupText layout(canvas_.Dc(), &manager_, 0xFF000000, -1, DT_SINGLELINE);
    layout.Layout(L"a rather long line of text that cannot fit", kWidth);
    // Narrower than the width given to Layout, so the shortening happens in Place. The rectangle
    // starts at 0, which makes its right edge the available width.
    const RECT rect = {0, 0, Extent(font_, L"a rather long"), kHeight};
    layout.Place(rect);
    // Fatal on purpose, since calling back() on an empty list is undefined.
    ASSERT_FALSE(layout.Runs().empty());
    EXPECT_EQ(layout.Runs().back().kind, CMarkupText::TRun::Kind::Ellipsis);
    EXPECT_LE(layout.Lines()[0].width, rect.right);

    CMarkupText lines(canvas_.Dc(), &manager_, 0xFF000000, -1, DT_WORDBREAK);
    lines.Layout(L"one<n>two<n>three", kWidth);
    // Room for two of the three lines. The third is dropped, and the last visible line ends with
    // the ellipsis although "two" would fit by itself.
    lines.Place(RECT{0, 0, kWidth, LineHeight(font_) * 2});
    EXPECT_EQ(lines.Lines().size(), 2u);
    EXPECT_EQ(lines.Runs().back().kind, CMarkupText::TRun::Kind::Ellipsis);
}

TEST_F(TextDrawTest, ColourTagsPaintAndEndTagsRestore) {
    // Large bold letters have strokes several pixels thick, so enough pixels carry the pure colour
    // despite smoothed edges.
    manager_.AddFont(5, L"Tahoma", 40, true, false, false);
    RECT rect = {0, 0, kWidth, kHeight};
    int count = 0;
    CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, L"<c #FFFF0000>MMM</c>MMM", 0xFF0000FF,
                                nullptr, nullptr, count, 5, DT_SINGLELINE);
    // Both halves are the same three letters, so the second runs from split to twice split.
    const int split = Extent(manager_.GetFont(5), L"MMM");
    EXPECT_GT(CountNear(0, split, 0xFF0000), 20);
    // A zero count for the other colour on each side shows that the change falls exactly at the
    // tags and that the end tag restores the text colour.
    EXPECT_EQ(CountNear(0, split, 0x0000FF), 0);
    EXPECT_GT(CountNear(split, 2 * split, 0x0000FF), 20);
    EXPECT_EQ(CountNear(split, 2 * split, 0xFF0000), 0);
}

TEST_F(TextDrawTest, SelectedTextIsDrawnOnTheSelectedColour) {
    manager_.SetSelectedColor(0xFF00C000);
    RECT rect = {0, 0, kWidth, kHeight};
    int count = 0;
    CDrawEngine::DrawMarkupText(canvas_.Dc(), &manager_, rect, L"<s>....</s>", 0xFF000000, nullptr, nullptr,
                                count, -1, DT_SINGLELINE | DT_TOP);
    // Dots have their ink near the baseline, so the pixel at (1, 1) shows the background behind
    // the text and not a glyph.
    const int width = Extent(font_, L"....");
    EXPECT_EQ(Pixel(1, 1), 0x00C000u);
    // Three pixels past the text the canvas is still white: the highlight ends with the selected
    // run and does not fill the rectangle.
    EXPECT_EQ(Pixel(width + 3, 1), 0xFFFFFFu);
}
