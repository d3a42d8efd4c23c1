/*
 * Checks label controls from attribute text down to drawn pixels. The attribute tests set strings
 * on a bare label and read the parsed values back through its getters. LabelMeasure attaches a
 * label straight to a window's manager and compares its size with what GDI reports for the same
 * font, so expected sizes do not depend on the machine. LabelPaint builds a new window in each
 * Show, and Paint then captures the pixels that NonWhite and CountOffHue read, so Paint must run
 * before them. The event tests put a label under a recording parent to see what is handed up.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/basic/OptionUI.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/controls/basic/TextUI.h"

using SkinKit::CButtonUI;
using SkinKit::CCheckBoxUI;
using SkinKit::CControlUI;
using SkinKit::CLabelUI;
using SkinKit::COptionUI;
using SkinKit::CProgressUI;
using SkinKit::CTextUI;
using SkinKit::CWindowManagerUI;
using namespace SkinKitTest;

namespace {

// Captured pixels are compared as 0x00RRGGBB without alpha, so the background that attributes
// write as #FFFFFFFF reads back as 0xFFFFFF.
constexpr DWORD kWhite = 0xFFFFFF;

// Identity and attributes ------------------------------------------------------------------------

TEST(LabelFamily, ClassStringsInterfacesAndTextStyles) {
    CLabelUI label;
    CTextUI text;
    CButtonUI button;
    COptionUI option;
    CCheckBoxUI checkBox;
    CProgressUI progress;
    // Each control is held as a CLabelUI pointer, so the answers must come from the derived
    // class's overrides. The styles are Win32 DrawText flags: 0x24 is a single line centred
    // vertically, 0x25 adds horizontal centring, 0x21 centres horizontally at the top, and 0x10 is
    // word wrapping.
    struct {
        CLabelUI* control;
        const wchar_t* tag;
        UINT style;
    } const cases[] = {
        {&label, L"Label", 0x24},   {&text, L"Text", 0x10},         {&button, L"Button", 0x25},
        {&option, L"Option", 0x25}, {&checkBox, L"CheckBox", 0x25}, {&progress, L"Progress", 0x21},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.control->GetControlClass(), c.tag);
        // A control answers its own tag and the tags of its bases with its own address, while an
        // unrelated tag gives null. That makes the lookup usable as a type test.
        EXPECT_EQ(c.control->GetInterfaceOf(c.tag), c.control) << c.tag;
        EXPECT_EQ(c.control->GetInterfaceOf(L"Label"), c.control) << c.tag;
        EXPECT_EQ(c.control->GetInterfaceOf(L"Control"), c.control) << c.tag;
        EXPECT_EQ(c.control->GetInterfaceOf(L"Edit"), nullptr) << c.tag;
        EXPECT_EQ(c.control->GetTextStyle(), c.style) << c.tag;
    }
    // The lookup does not reach downwards: a plain label is not a button.
    EXPECT_EQ(label.GetInterfaceOf(L"Button"), nullptr);
    EXPECT_EQ(text.GetTextMargins(), SkinKit::CUIRect(2, 0, 2, 0));
}

// A new label has style 0x24, and each case changes just the bits its attribute owns. The order of
// words inside a value does not matter: "right center" and "centerright" both give 0x26, because
// right takes precedence over center, as bottom does over vcenter. An unknown word such as
// "middle" leaves the left default, and "TRUE" is not accepted for "true".
TEST(LabelAttributes, StyleWordsLastMatchWins) {
    struct {
        const wchar_t* name;
        const wchar_t* value;
        UINT style;
    } const cases[] = {
        {L"align", L"center", 0x25},
        {L"align", L"right", 0x26},
        {L"align", L"left", 0x24},
        {L"align", L"centerright", 0x26},
        {L"align", L"right center", 0x26},
        {L"align", L"middle", 0x24},
        {L"valign", L"top", 0x20},
        {L"valign", L"bottom", 0x28},
        {L"valign", L"vcenter", 0x24},
        {L"valign", L"center", 0x24},
        {L"valign", L"vcenter bottom", 0x28},
        {L"endellipsis", L"true", 0x8024},
        {L"endellipsis", L"TRUE", 0x24},
        {L"multiline", L"true", 0x14},
        {L"multiline", L"false", 0x24},
    };
    for (const auto& c : cases) {
        // A fresh label for each case keeps bits set by an earlier case out of the comparison.
        CLabelUI label;
        label.ApplyAttribute(c.name, c.value);
        EXPECT_EQ(label.GetTextStyle(), c.style) << c.name << "=" << c.value;
    }
}

TEST(LabelAttributes, ColoursPaddingAndEffectValues) {
    CLabelUI label;
    // Several attribute names differ from the getters that return them: textcolor1 feeds the
    // gradient end colour, textshadowcolora the shadow start colour, and gradientangle the
    // gradient start x. Colours are read as AARRGGBB, with or without the leading #.
    label.ApplyAttributeList(
        L"textcolor=\"#FF102030\" disabledtextcolor=\"80808080\" textpadding=\"1,2,3,4\" font=\"3\" "
        L"showhtml=\"true\" "
        L"textcolor1=\"#FF0000FF\" textshadowcolora=\"#11223344\" strokecolor=\"#FF00FF00\" "
        L"gradientlength=\"7\" "
        L"gradientangle=\"9\" luminousfuzzy=\"2.5\"");
    EXPECT_EQ(label.GetLabelTextColor(), 0xFF102030u);
    EXPECT_EQ(label.GetLabelDisabledColor(), 0x80808080u);
    EXPECT_EQ(label.GetTextMargins(), SkinKit::CUIRect(1, 2, 3, 4));
    EXPECT_EQ(label.GetFontIndex(), 3);
    EXPECT_TRUE(label.IsShowMarkup());
    EXPECT_EQ(label.GetGradientEndColor(), 0xFF0000FFu);
    EXPECT_EQ(label.GetShadowColorStart(), 0x11223344u);
    EXPECT_EQ(label.GetTextStrokeColor(), 0xFF00FF00u);
    EXPECT_EQ(label.GetGradientLength(), 7);
    EXPECT_EQ(label.GetGradientStartX(), 9);
    EXPECT_FLOAT_EQ(label.GetGlowBlur(), 2.5f);
    // A blur this close to zero is ignored, so the earlier 2.5 stays.
    label.ApplyAttribute(L"luminousfuzzy", L"0.00001");
    EXPECT_FLOAT_EQ(label.GetGlowBlur(), 2.5f);
    // Unknown names still reach the base control.
    label.ApplyAttribute(L"width", L"40");
    EXPECT_EQ(label.GetPresetWidth(), 40);
}

// The glow text is a second copy of the label's text. It stays empty while effects are off, is
// filled from the current text when they are switched on, and from then on follows SetDisplayText.
TEST(LabelAttributes, GlowTextFollowsTheTextOnlyWithEffects) {
    CLabelUI label;
    label.SetDisplayText(L"before");
    EXPECT_TRUE(label.GetGlowText().IsEmpty());
    label.ApplyAttribute(L"enabledeffect", L"true");
    EXPECT_EQ(label.GetGlowText(), L"before");
    label.SetDisplayText(L"after");
    EXPECT_EQ(label.GetGlowText(), L"after");
}

// Angles from 0 to 90 give the same shift, up and left by the full offset; above 90 the y part
// turns positive. Negative angles push to the right, except that -90 drops the y part and -180
// drops the x part.
TEST(LabelShadowShift, OffsetByAngleFromTheItemRectangle) {
    struct {
        int offset, angle;
        float x, y;
    } const cases[] = {
        {2, 45, -2, -2}, {2, 0, -2, -2}, {2, 90, -2, -2}, {2, 135, -2, 2}, {2, 180, -2, 2},
        {2, -45, 2, -2}, {2, -90, 2, 0}, {2, -135, 2, 2}, {2, -180, 0, 2},
    };
    for (const auto& c : cases) {
        CLabelUI label;
        // The attribute takes "offset,angle", so offset 2 and angle -90 is written "2,-90" and
        // must give (2, 0).
        label.ApplyAttribute(L"shadowoffset",
                             (std::to_wstring(c.offset) + L"," + std::to_wstring(c.angle)).c_str());
        EXPECT_FLOAT_EQ(label.GetShadowShift().x, c.x) << c.angle;
        EXPECT_FLOAT_EQ(label.GetShadowShift().y, c.y) << c.angle;
    }
    CLabelUI label;
    label.SetShadowShift(3, 45);
    // Angles outside -180 to 180 are refused as a whole. Had either call been accepted, the offset
    // 9 would show in the result instead of the 3 set before.
    label.SetShadowShift(9, 181);
    label.SetShadowShift(9, -181);
    EXPECT_FLOAT_EQ(label.GetShadowShift().x, -3);
    // A placed label starts from its own top and left.
    label.SetItemRect({10, 20, 50, 40});
    // With top 20, left 10 and offset 3 at 45 degrees, x is 20 - 3 = 17 and y is 10 - 3 = 7. The
    // rectangle is read when the shift is set, so it has to be placed first.
    label.SetShadowShift(3, 45);
    EXPECT_FLOAT_EQ(label.GetShadowShift().x, 17);
    EXPECT_FLOAT_EQ(label.GetShadowShift().y, 7);
}

// Measuring --------------------------------------------------------------------------------------

SIZE PlainExtent(CWindowManagerUI& manager, const wchar_t* text, int fontIndex = -1) {
    // Measures on the screen's device context with the manager's own font, giving a width to
    // compare with that does not pass through the label's code or its cache.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, manager.GetFont(fontIndex));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    // The old font goes back in before the release, since a shared device context must not be
    // returned with a foreign object selected.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

// Holds one label at a time, attached to the window's manager but not part of its tree. That gives
// the label fonts to measure with, while no layout or painting measures it behind the test's back.
class LabelMeasure : public ::testing::Test {
protected:
    CLabelUI* Label(const wchar_t* attributes) {
        // The previous label is destroyed here, so a pointer from an earlier call is dead after
        // the next one. The new label also starts without a cached size of its own.
        label_ = std::make_unique<CLabelUI>();
        // Attaching comes before the attributes, so they are applied while the label already has a
        // manager.
        label_->AttachToManager(&window_.Manager(), nullptr, false);
        label_->ApplyAttributeList(attributes);
        return label_.get();
    }
    void TearDown() override {
        // A test may end without having created a label, hence the check.
        if (label_)
            label_->AttachToManager(nullptr, nullptr, false);
    }
    CWindowManagerUI& Manager() { return window_.Manager(); }

    // Declared before the label so that it is destroyed after it: members go in reverse order.
    CTestWindow window_{100, 100};
    std::unique_ptr<CLabelUI> label_;
};

TEST_F(LabelMeasure, SingleLineMeasuresTextPlusPaddingAndFontPlusEight) {
    CLabelUI* label = Label(L"text=\"Hello world\" textpadding=\"3,4,5,6\"");
    const SIZE extent = PlainExtent(Manager(), L"Hello world");
    const int fontHeight = Manager().GetFontData(-1)->metrics.tmHeight;
    const SIZE measured = label->MeasureSize({500, 500});
    // The padding reads left, top, right, bottom: 3 + 5 = 8 is added to the width, and 4 + 6 + 8 =
    // 18 to the font height.
    EXPECT_EQ(measured.cx, 3 + 5 + extent.cx);
    EXPECT_EQ(measured.cy, 4 + 6 + fontHeight + 8);
}

TEST_F(LabelMeasure, PresetSizesWinAndOnePresetSideIsKept) {
    CLabelUI* label = Label(L"text=\"Hello\" width=\"77\" height=\"11\"");
    EXPECT_EQ(label->MeasureSize({500, 500}).cx, 77);
    EXPECT_EQ(label->MeasureSize({500, 500}).cy, 11);
    // A preset of 0 means none, so the height is measured again as font height plus 8 while the
    // width stays at its preset 77.
    label->SetPresetHeight(0);
    const SIZE measured = label->MeasureSize({500, 500});
    EXPECT_EQ(measured.cx, 77);
    EXPECT_EQ(measured.cy, Manager().GetFontData(-1)->metrics.tmHeight + 8);
}

TEST_F(LabelMeasure, SingleLineKeepsItsCacheUntilTextChanges) {
    CLabelUI* label = Label(L"text=\"Hello\"");
    const SIZE first = label->MeasureSize({500, 500});
    // The label cannot see this change; only its own setters invalidate the cache.
    Manager().SetDefaultFont(L"Tahoma", 30, true, false, false);
    // The available size differs from the first call as well, yet the old result comes back: a
    // single line does not depend on the space offered.
    const SIZE cached = label->MeasureSize({200, 40});
    EXPECT_EQ(cached.cx, first.cx);
    EXPECT_EQ(cached.cy, first.cy);
    // The new text drops the cached size, and only now does the larger default font show in both
    // width and height.
    label->SetDisplayText(L"Hello!");
    const SIZE remeasured = label->MeasureSize({200, 40});
    EXPECT_EQ(remeasured.cx, PlainExtent(Manager(), L"Hello!").cx);
    EXPECT_GT(remeasured.cy, first.cy);
}

TEST_F(LabelMeasure, SettersInvalidateTheCache) {
    Manager().AddFont(2, L"Tahoma", 30, false, false, false);
    // Each change has to alter the width, because the width is what the loop compares; a setter
    // that left the old size cached would return the same number.
    struct {
        const char* name;
        void (*change)(CLabelUI&);
    } const cases[] = {
        {"font", [](CLabelUI& l) { l.SetFontIndex(2); }},
        {"padding",
         [](CLabelUI& l) {
             // Adds 10 left and 10 right, so the new width is 20 more than before.
             l.SetTextMargins({10, 0, 10, 0});
         }},
        {"preset width", [](CLabelUI& l) { l.SetPresetWidth(10); }},
        {"markup", [](CLabelUI& l) { l.SetShowMarkup(true); }},
    };
    for (const auto& c : cases) {
        // The text carries tags so that switching markup on makes a difference: as plain text the
        // tags are measured as characters, as markup they are not.
        CLabelUI* label = Label(L"text=\"<b>Hello</b>\"");
        const SIZE before = label->MeasureSize({500, 500});
        c.change(*label);
        const SIZE after = label->MeasureSize({500, 500});
        EXPECT_NE(after.cx, before.cx) << c.name;
    }
}

TEST_F(LabelMeasure, SeveralLinesFollowTheAvailableWidth) {
    CLabelUI* label = Label(L"multiline=\"true\" text=\"one two three four five six seven eight\"");
    const int lineHeight = Manager().GetFontData(-1)->metrics.tmHeight;
    // A wrapping label claims the whole width it is offered, here 2000 and below 60, and its
    // height counts text lines without the extra 8 of a single line.
    const SIZE wide = label->MeasureSize({2000, 500});
    EXPECT_EQ(wide.cx, 2000);
    EXPECT_EQ(wide.cy, lineHeight);
    // The second call offers another width on the same label, so a size cached for 2000 must not
    // be reused for 60.
    const SIZE narrow = label->MeasureSize({60, 500});
    EXPECT_EQ(narrow.cx, 60);
    EXPECT_GE(narrow.cy, 3 * lineHeight);
}

// Labels measure through the window's cache of measured texts: what tells one measure from another
// must reach it, or a label takes another's size.
TEST_F(LabelMeasure, LabelsShareMeasuresOnlyWhileAllTheyMeasureIsTheSame) {
    CWindowManagerUI::AddLanguageText(7, L"Hi");
    // The label's own text is "%{7}" both times; only the language text behind it changes. A cache
    // keyed on the raw text would give the second label the size of "Hi".
    const SIZE shortText = Label(L"text=\"%{7}\"")->MeasureSize({500, 500});
    CWindowManagerUI::AddLanguageText(7, L"Hello, and a much longer text");
    const SIZE longText = Label(L"text=\"%{7}\"")->MeasureSize({500, 500});
    EXPECT_EQ(longText.cx, PlainExtent(Manager(), L"Hello, and a much longer text").cx);
    EXPECT_GT(longText.cx, shortText.cx);

    Manager().AddFont(2, L"Tahoma", 30, false, false, false);
    const SIZE plain = Label(L"text=\"Hello\"")->MeasureSize({500, 500});
    // Same text, other font: the font has to be part of what identifies a measure.
    const SIZE big = Label(L"text=\"Hello\" font=\"2\"")->MeasureSize({500, 500});
    EXPECT_GT(big.cx, plain.cx);

    // Markup names fonts of its own; a font given again under its number measures anew.
    const wchar_t* const marked = L"showhtml=\"true\" text=\"{f 3}Hello{/f}\"";
    Manager().AddFont(3, L"Tahoma", 12, false, false, false);
    // The label's own font index stays the same here. Font 3 is named inside the text, and its
    // size changes from 12 to 36 under the same number.
    const SIZE small = Label(marked)->MeasureSize({500, 500});
    Manager().AddFont(3, L"Tahoma", 36, false, false, false);
    EXPECT_GT(Label(marked)->MeasureSize({500, 500}).cx, small.cx);

    const wchar_t* const lines = L"multiline=\"true\" text=\"one two three four five six seven eight\"";
    // The available width counts too: at 2000 the text fits in fewer lines than at 60.
    const SIZE wide = Label(lines)->MeasureSize({2000, 500});
    const SIZE narrow = Label(lines)->MeasureSize({60, 500});
    EXPECT_GT(narrow.cy, wide.cy);
}

// Painting ---------------------------------------------------------------------------------------

// A label alone in a 200 × 40 window.
class LabelPaint : public ::testing::Test {
protected:
    CLabelUI* Show(const std::wstring& attributes) {
        window_ = std::make_unique<CTestWindow>(200, 40);
        window_->Manager().AddFont(1, L"Tahoma", 28, true, false, false);
        auto* label = new CLabelUI;
        // The caller's attributes come after the defaults, and a later value replaces an earlier
        // one, so a test can override "MMM" with its own text.
        label->ApplyAttributeList((L"bkcolor=\"#FFFFFFFF\" font=\"1\" text=\"MMM\" " + attributes).c_str());
        window_->Attach(label);
        return label;
    }
    // Captures the window anew on each call and replaces the last capture, so a returned reference
    // lives only until the next Paint. Show does not refresh the capture; without a new Paint the
    // counters would still see the former window.
    const CPixels& Paint() {
        pixels_ = std::make_unique<CPixels>(200, 40);
        window_->PrintInto(*pixels_);
        return *pixels_;
    }
    // Pixels that are neither white nor of the given hue (a channel mask of 0x00RRGGBB).
    int CountOffHue(DWORD mask) const {
        // Exact colours cannot be expected at smoothed edges, where glyphs blend with white, so
        // the hue is judged by which channel dominates. For mask 0x0000FF a pixel 0x8080FF passes,
        // as 255 is above 128, while a grey 0x606060 counts as off hue because 96 is not above 96.
        int count = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                const DWORD p = pixels_->At(x, y);
                if (p == kWhite)
                    continue;
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Only pure red and pure green are recognised; any other mask is treated as blue.
                const int strongest = (mask == 0xFF0000) ? r : (mask == 0x00FF00) ? g : b;
                const int other = (mask == 0xFF0000)   ? std::max(g, b)
                                  : (mask == 0x00FF00) ? std::max(r, b)
                                                       : std::max(r, g);
                count += strongest > other ? 0 : 1;
            }
        }
        return count;
    }
    int NonWhite() const { return pixels_->CountOther({0, 0, 200, 40}, kWhite); }

    std::unique_ptr<CTestWindow> window_;
    std::unique_ptr<CPixels> pixels_;
};

TEST_F(LabelPaint, PlainTextInTextColourOrDisabledColour) {
    CLabelUI* label = Show(L"textcolor=\"#FF0000C0\" disabledtextcolor=\"#FF606060\"");
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x0000C0), 50);
    EXPECT_EQ(Paint().Count({0, 0, 200, 40}, 0x606060), 0);
    // Disabling must swap one colour for the other on the next paint, so both are counted before
    // and after.
    label->SetInteractive(false);
    EXPECT_EQ(Paint().Count({0, 0, 200, 40}, 0x0000C0), 0);
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x606060), 50);
}

TEST_F(LabelPaint, TextStaysInsideItsPadding) {
    // A left padding of 120 with left alignment leaves columns 0 to 119 empty; the text has to
    // start at 120 or later.
    Show(L"textcolor=\"#FF0000C0\" textpadding=\"120,0,0,0\" align=\"left\"");
    EXPECT_EQ(Paint().Count({0, 0, 120, 40}, 0x0000C0), 0);
    EXPECT_GT(Paint().Count({120, 0, 200, 40}, 0x0000C0), 20);
}

TEST_F(LabelPaint, AmpersandIsDrawnNotTakenAsPrefix) {
    // As a prefix a lone "&" would draw nothing at all.
    Show(L"textcolor=\"#FF0000C0\" text=\"&\"");
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x0000C0), 20);
}

TEST_F(LabelPaint, ShowHtmlDrawsMarkupInsteadOfItsTags) {
    const wchar_t* const text = L"text=\"{c #FF00A000}MM{/c}\" textcolor=\"#FF0000C0\" ";
    Show(std::wstring(text) + L"showhtml=\"true\"");
    // The colour named in the markup replaces the label's own colour entirely, so no pixel of the
    // text colour may remain.
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x00A000), 20);
    EXPECT_EQ(Paint().Count({0, 0, 200, 40}, 0x0000C0), 0);
    // Without showhtml the braces and their content are ordinary characters, drawn in the text
    // colour.
    Show(text);
    EXPECT_EQ(Paint().Count({0, 0, 200, 40}, 0x00A000), 0);
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x0000C0), 20);
}

TEST_F(LabelPaint, ColourWithoutAlphaIsInvisibleOnlyWithEffects) {
    // Six digits leave the alpha at 0. Plain drawing ignores alpha and shows the text, while
    // drawing with effects honours it and shows nothing.
    Show(L"textcolor=\"#0000C0\"");
    EXPECT_GT(Paint().Count({0, 0, 200, 40}, 0x0000C0), 50);
    Show(L"textcolor=\"#0000C0\" enabledeffect=\"true\"");
    Paint();
    EXPECT_EQ(NonWhite(), 0);
    Show(L"textcolor=\"#FF0000C0\" enabledeffect=\"true\"");
    Paint();
    EXPECT_GT(NonWhite(), 50);
    // Smoothed edges produce lighter blues, so the hue is checked rather than one exact value.
    EXPECT_EQ(CountOffHue(0x0000FF), 0);
}

TEST_F(LabelPaint, ShadowAndStrokeDrawInTheirOwnColours) {
    // The text itself is invisible here, so every coloured pixel belongs to the effect.
    Show(
        L"textcolor=\"#000000C0\" enabledeffect=\"true\" enabledshadow=\"true\" "
        L"textshadowcolora=\"#FFE00000\" "
        L"shadowoffset=\"3,45\"");
    Paint();
    EXPECT_GT(NonWhite(), 50);
    EXPECT_EQ(CountOffHue(0xFF0000), 0);
    Show(L"textcolor=\"#000000C0\" enabledeffect=\"true\" enabledstroke=\"true\" strokecolor=\"#FF00C000\"");
    Paint();
    EXPECT_GT(NonWhite(), 50);
    EXPECT_EQ(CountOffHue(0x00FF00), 0);
    // A stroke with alpha 0 leaves no trace either, which shows that the pixels counted above came
    // from the stroke and not from the text.
    Show(L"textcolor=\"#000000C0\" enabledeffect=\"true\" enabledstroke=\"true\" strokecolor=\"#00000000\"");
    // The comma operator evaluates from left to right, so the window is captured before its pixels
    // are counted.
    EXPECT_EQ((Paint(), NonWhite()), 0);
}

TEST_F(LabelPaint, GlowSpreadsTheTextBeyondItsGlyphs) {
    Show(L"textcolor=\"#FF0000C0\" enabledeffect=\"true\"");
    Paint();
    const int plain = NonWhite();
    Show(L"textcolor=\"#FF0000C0\" enabledeffect=\"true\" enabledluminous=\"true\" luminousfuzzy=\"4\"");
    Paint();
    // Same text and font in both runs, so any growth in coloured pixels comes from the glow around
    // the glyphs.
    EXPECT_GT(NonWhite(), plain);
    EXPECT_EQ(CountOffHue(0x0000FF), 0);
}

TEST_F(LabelPaint, UnsetColoursTakeTheManagersDefaultsAtFirstPaint) {
    // Zero stands for a colour that was not set; the first paint replaces it with the manager's
    // default.
    EXPECT_EQ(CLabelUI().GetLabelTextColor(), 0u);
    // Showing the window painted it once.
    CLabelUI* label = Show(L"");
    EXPECT_EQ(label->GetLabelTextColor(), window_->Manager().GetDefaultTextColor());
    EXPECT_EQ(label->GetLabelDisabledColor(), window_->Manager().GetDisabledTextColor());
}

TEST_F(LabelPaint, EmptyTextDrawsNothing) {
    Show(L"text=\"\" textcolor=\"#FF0000C0\"");
    EXPECT_EQ((Paint(), NonWhite()), 0);
}

// Events -----------------------------------------------------------------------------------------

// Keeps the types of the events its children hand up.
class CRecordingParent : public SkinKit::CContainerUI {
public:
    // Does not call the base handler, so the event stops here and is only noted.
    void HandleEvent(SkinKit::TUIEvent& event) override { received.push_back(event.type); }

    std::vector<int> received;
};

// The events of the given type that reach the parent of a label that ignores the mouse.
template <typename Label>
std::vector<int> HandedUp(int type) {
    // The event goes directly to the label, without a window or hit testing, so whatever the
    // parent receives was passed on by the label itself.
    CRecordingParent parent;
    auto* label = new Label;
    parent.Add(label);
    label->SetAcceptsMouse(false);
    SkinKit::TUIEvent event;
    event.type = type;
    event.sender = label;
    label->HandleEvent(event);
    return parent.received;
}

TEST(LabelFamily, IgnoringTheMouseHandsOnlyMouseEventsToTheParent) {
    // Mouse events move on to the parent once the label ignores the mouse. Focus events must not,
    // or the parent would react to a focus change that was not its own.
    EXPECT_EQ(std::vector<int>{SkinKit::UIEVT_LBUTTONDOWN}, HandedUp<CButtonUI>(SkinKit::UIEVT_LBUTTONDOWN));
    EXPECT_EQ(std::vector<int>{SkinKit::UIEVT_MOUSEMOVE}, HandedUp<CTextUI>(SkinKit::UIEVT_MOUSEMOVE));
    EXPECT_TRUE(HandedUp<CButtonUI>(SkinKit::UIEVT_SETFOCUS).empty());
    EXPECT_TRUE(HandedUp<CTextUI>(SkinKit::UIEVT_SETFOCUS).empty());
}

}  // namespace
