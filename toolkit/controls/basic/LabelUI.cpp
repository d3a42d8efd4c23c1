/*
 * Draws a control's text, plain, marked up or with effects, and works out the size that text
 * needs. Attributes from the skin go through a table to the setters; those that alter the text's
 * extent set needsMeasure_, and the next MeasureSize then computes measuredSize_ again. Text
 * extents are also looked up in a cache held by the manager, which supplies fonts, default colours
 * and the measuring device as well. Painting takes the effects path or the plain one, depending on
 * effectsOn_.
 */
#include "toolkit/controls/basic/LabelUI.h"

#include <wchar.h>

#include <cstdlib>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// The text of inline markup without its {...} tags, as it reads aloud.
CUIString PlainTextOfMarkup(const CUIString& markup) {
    // Counts brace depth and keeps only what stands at depth 0, so "{b}Save {i}all{/i}{/b}" gives
    // "Save all". A "}" with no open brace is kept as text, while an unclosed "{" drops everything
    // after it.
    CUIString plain;
    int depth = 0;
    for (const wchar_t* p = markup.Data(); *p; ++p) {
        if (*p == L'{')
            ++depth;
        else if (*p == L'}' && depth > 0)
            --depth;
        else if (depth == 0)
            plain += *p;
    }
    return plain;
}

bool IsMouseEvent(int type) {
    // Both range ends are markers and not mouse events themselves, so the comparison leaves them
    // out.
    return type > UIEVT_MOUSERANGE_BEGIN && type < UIEVT_MOUSERANGE_END;
}

// Finds the word anywhere in the value and is case-sensitive, so one value can match several
// words.
bool Contains(const wchar_t* value, const wchar_t* word) {
    return wcsstr(value, word) != nullptr;
}

// The last matching word wins because the tests run in order.
UINT ApplyAlignWords(UINT style, const wchar_t* value) {
    ExpectWordsValue(value, {L"left", L"center", L"right"}, L"left, center or right");
    // Left has no bit of its own and is the state with both horizontal bits clear. "left right"
    // and "right left" both end as right, and a value with none of the words leaves the style
    // unchanged.
    if (Contains(value, L"left"))
        style &= ~TEXTSTYLE_HALIGN_MASK;
    if (Contains(value, L"center"))
        style = (style & ~TEXTSTYLE_HALIGN_MASK) | DT_CENTER;
    if (Contains(value, L"right"))
        style = (style & ~TEXTSTYLE_HALIGN_MASK) | DT_RIGHT;
    return style;
}

UINT ApplyVAlignWords(UINT style, const wchar_t* value) {
    ExpectWordsValue(value, {L"top", L"vcenter", L"bottom"}, L"top, vcenter or bottom");
    // Top is likewise the absence of both vertical bits. Clearing the mask before setting a bit
    // keeps DT_VCENTER and DT_BOTTOM from being set together.
    if (Contains(value, L"top"))
        style &= ~TEXTSTYLE_VALIGN_MASK;
    if (Contains(value, L"vcenter"))
        style = (style & ~TEXTSTYLE_VALIGN_MASK) | DT_VCENTER;
    if (Contains(value, L"bottom"))
        style = (style & ~TEXTSTYLE_VALIGN_MASK) | DT_BOTTOM;
    return style;
}

DWORD ColorValue(const wchar_t* value) {
    return ParseColorValue(value, false);
}

}  // namespace

CLabelUI::CLabelUI() = default;

CLabelUI::~CLabelUI() = default;

// Identity -------------------------------------------------------------------------------------

const wchar_t* CLabelUI::GetControlClass() const {
    return L"Label";
}

void* CLabelUI::GetInterfaceOf(const wchar_t* name) {
    // The pointer leaves as void*, so the caller must cast it back to CLabelUI* and to no other
    // class.
    if (name && wcscmp(name, L"Label") == 0)
        return this;
    return CControlUI::GetInterfaceOf(name);
}

// Text and geometry ----------------------------------------------------------------------------

void CLabelUI::SetDisplayText(const wchar_t* text) {
    CControlUI::SetDisplayText(text);
    needsMeasure_ = true;
    // The copy is taken after the base class has stored the new text. While effects are off
    // glowText_ isn't updated, and SetEffectsOn catches up.
    if (effectsOn_)
        glowText_ = text_;
}

void CLabelUI::SetPresetWidth(int width) {
    CControlUI::SetPresetWidth(width);
    // A measurement starts from the preset size, so a cached result no longer fits after a change.
    needsMeasure_ = true;
}

void CLabelUI::SetPresetHeight(int height) {
    CControlUI::SetPresetHeight(height);
    needsMeasure_ = true;
}

// Events and attributes ------------------------------------------------------------------------

void CLabelUI::HandleEvent(TUIEvent& event) {
    // A label shows no focus, so focus changes need no repaint.
    if (event.type == UIEVT_SETFOCUS || event.type == UIEVT_KILLFOCUS) {
        focused_ = event.type == UIEVT_SETFOCUS;
        return;
    }
    CControlUI::HandleEvent(event);
}

bool CLabelUI::HandOnIgnoredMouseEvent(TUIEvent& event) {
    // False tells the caller to handle the event itself; true means it has been dealt with here.
    if (AcceptsMouse() || !IsMouseEvent(event.type))
        return false;
    // Without a parent the call names CLabelUI explicitly, so it can't land in a subclass's
    // override, which may be the very code that called this method.
    if (parent_)
        parent_->HandleEvent(event);
    else
        CLabelUI::HandleEvent(event);
    return true;
}

const TAttributeRule<CLabelUI> CLabelUI::kAttributes[] = {
    // The style bits change directly and show at the next paint, without a repaint request.
    {L"align", [](CLabelUI& control,
                  const wchar_t* value) { control.textStyle_ = ApplyAlignWords(control.textStyle_, value); }},
    {L"valign",
     [](CLabelUI& control, const wchar_t* value) {
         control.textStyle_ = ApplyVAlignWords(control.textStyle_, value);
     }},
    {L"endellipsis",
     [](CLabelUI& control, const wchar_t* value) {
         // Only the ellipsis bit changes; alignment and line mode stay as they were.
         const UINT style = control.textStyle_;
         control.textStyle_ = ParseBoolValue(value) ? style | DT_END_ELLIPSIS : style & ~DT_END_ELLIPSIS;
     }},
    {L"font", [](CLabelUI& control, const wchar_t* value) { control.SetFontIndex(ParseFontValue(value)); }},
    {L"textcolor",
     [](CLabelUI& control, const wchar_t* value) { control.SetLabelTextColor(ColorValue(value)); }},
    {L"disabledtextcolor",
     [](CLabelUI& control, const wchar_t* value) { control.SetLabelDisabledColor(ColorValue(value)); }},
    {L"textpadding",
     [](CLabelUI& control, const wchar_t* value) { control.SetTextMargins(ParseRectValue(value)); }},
    {L"multiline",
     [](CLabelUI& control, const wchar_t* value) { control.SetWrapping(ParseBoolValue(value)); }},
    {L"showhtml",
     [](CLabelUI& control, const wchar_t* value) { control.SetShowMarkup(ParseBoolValue(value)); }},
    {L"enabledeffect",
     [](CLabelUI& control, const wchar_t* value) { control.SetEffectsOn(ParseBoolValue(value)); }},
    {L"enabledluminous",
     [](CLabelUI& control, const wchar_t* value) { control.SetGlowOn(ParseBoolValue(value)); }},
    {L"luminousfuzzy",
     [](CLabelUI& control, const wchar_t* value) {
         // Text that isn't a number gives 0, which SetGlowBlur ignores, so the previous blur
         // stays.
         control.SetGlowBlur(static_cast<float>(wcstod(value, nullptr)));
     }},
    {L"gradientangle",
     [](CLabelUI& control, const wchar_t* value) { control.SetGradientStartX(ParseIntValue(value)); }},
    {L"enabledstroke",
     [](CLabelUI& control, const wchar_t* value) { control.SetStrokeOn(ParseBoolValue(value)); }},
    {L"enabledshadow",
     [](CLabelUI& control, const wchar_t* value) { control.SetShadowOn(ParseBoolValue(value)); }},
    {L"gradientlength",
     [](CLabelUI& control, const wchar_t* value) { control.SetGradientLength(ParseIntValue(value)); }},
    {L"shadowoffset",
     [](CLabelUI& control, const wchar_t* value) {
         // The pair isn't a width and a height: 5 and 45 mean an offset of 5 at an angle of 45
         // degrees.
         const CUISize shift = ParseSizeValue(value);
         control.SetShadowShift(shift.cx, shift.cy);
     }},
    {L"textcolor1",
     [](CLabelUI& control, const wchar_t* value) { control.SetGradientEndColor(ColorValue(value)); }},
    {L"textshadowcolora",
     [](CLabelUI& control, const wchar_t* value) { control.SetShadowColorStart(ColorValue(value)); }},
    {L"textshadowcolorb",
     [](CLabelUI& control, const wchar_t* value) { control.SetShadowColorEnd(ColorValue(value)); }},
    {L"strokecolor",
     [](CLabelUI& control, const wchar_t* value) { control.SetTextStrokeColor(ColorValue(value)); }},
};

void CLabelUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    // Names the table doesn't know go on to the base class.
    if (!ApplyAttributeRule(kAttributes, *this, name, value))
        CControlUI::ApplyAttribute(name, value);
}

// Measuring ------------------------------------------------------------------------------------

SIZE CLabelUI::MeasureSize(SIZE available) {
    // With both sides preset the text doesn't matter, and neither the cache nor the manager is
    // used.
    if (presetSize_.cx > 0 && presetSize_.cy > 0)
        return presetSize_;
    // Fonts and the measuring device belong to the manager; a detached label knows only its preset.
    if (!manager_)
        return presetSize_;
    // Wrapped text breaks differently in another space, so a new available size makes the cached
    // result stale. The size of a single line doesn't depend on it.
    if (IsWrapping() && (available.cx != lastAvailable_.cx || available.cy != lastAvailable_.cy))
        needsMeasure_ = true;
    if (!needsMeasure_)
        return measuredSize_;
    lastAvailable_ = available;
    // Starting from the preset size lets the helpers see by a 0 which side they still have to fill
    // in.
    measuredSize_ = presetSize_;
    needsMeasure_ = false;
    if (IsWrapping())
        MeasureLines(available);
    else
        MeasureSingleLine();
    return measuredSize_;
}

void CLabelUI::MeasureSingleLine() {
    // The height comes first because the width is measured in a box of that height. With padding
    // of 2 above and below, a font height of 16 and a ScaledLength(8) of 8, it is 28.
    if (measuredSize_.cy == 0)
        measuredSize_.cy = textPadding_.top + textPadding_.bottom +
                           manager_->GetFontData(fontIndex_)->metrics.tmHeight + ScaledLength(8);
    if (measuredSize_.cx == 0) {
        // The box is wide enough that ordinary text isn't limited by it. The alignment bits are
        // removed because the extent doesn't depend on them, which lets differently aligned labels
        // share a cache entry.
        const SIZE extent =
            MeasureText(CUIRect(0, 0, 9999, measuredSize_.cy), textStyle_ & ~TEXTSTYLE_HALIGN_MASK);
        measuredSize_.cx = textPadding_.left + textPadding_.right + extent.cx;
    }
}

void CLabelUI::MeasureLines(SIZE available) {
    // Without a preset width the label takes all the width on offer, and the lines wrap within it.
    if (measuredSize_.cx == 0)
        measuredSize_.cx = available.cx;
    // At a width of 200 with 10 of padding on each side the box runs from 10 to 190, so lines wrap
    // at 180. The height is then always computed from the text, whatever the preset says.
    const CUIRect box(textPadding_.left, 0, measuredSize_.cx - textPadding_.right, 9999);
    measuredSize_.cy =
        textPadding_.top + textPadding_.bottom + MeasureText(box, textStyle_ & ~TEXTSTYLE_HALIGN_MASK).cy;
}

SIZE CLabelUI::MeasureText(RECT box, UINT format) {
    // With this bit the draw calls paint nothing and resize box to fit the text.
    format |= DT_CALCRECT;
    // Taken before the draw calls overwrite box, since the cache key needs the size that was asked
    // for.
    const LONG width = box.right - box.left;
    const LONG height = box.bottom - box.top;
    // The key has to hold everything that affects the extent; otherwise labels that differ in it
    // would get each other's sizes. The box's position is left out, as only its size counts.
    const CTextMeasureCache::TKey key = {text_.Data(), manager_->GetFont(fontIndex_), format, width, height,
                                         showMarkup_};
    SIZE size = {};
    if (manager_->TextMeasures().Find(key, size))
        return size;
    const CMeasureDC dc(manager_->GetPaintDC());
    if (showMarkup_) {
        // Null link arrays and a count of 0 mean that no link areas are collected; the colour is 0
        // because nothing is drawn.
        int noLinks = 0;
        CDrawEngine::DrawMarkupText(dc.Get(), manager_, box, text_.Data(), 0, nullptr, nullptr, noLinks,
                                    fontIndex_, format);
    } else {
        CDrawEngine::DrawPlainText(dc.Get(), manager_, box, text_.Data(), 0, fontIndex_, format);
    }
    size = {box.right - box.left, box.bottom - box.top};
    manager_->TextMeasures().Put(key, size);
    return size;
}

// Painting -------------------------------------------------------------------------------------

CUIRect CLabelUI::TextRect() const {
    // An item from (10, 10) to (110, 40) with padding of 5 at the sides and 2 above and below
    // gives (15, 12) to (105, 38). Nothing is clamped, so padding larger than the item turns the
    // rectangle inside out.
    return CUIRect(itemRect_.left + textPadding_.left, itemRect_.top + textPadding_.top,
                   itemRect_.right - textPadding_.right, itemRect_.bottom - textPadding_.bottom);
}

void CLabelUI::FillDefaultColors() {
    if (!manager_)
        return;
    // 0 stands for unset, so it can't serve as a colour of its own. The default is stored in the
    // member, and a later change of the manager's default doesn't reach this label unless the
    // colour is set to 0 again.
    if (textColor_ == 0)
        textColor_ = manager_->GetDefaultTextColor();
    if (disabledTextColor_ == 0)
        disabledTextColor_ = manager_->GetDisabledTextColor();
}

void CLabelUI::PaintTextLayer(HDC dc) {
    if (effectsOn_) {
        PaintEffectsText(dc);
        return;
    }
    // Runs before the test for empty text, so the colour getters return real colours after a plain
    // paint even when nothing was drawn.
    FillDefaultColors();
    if (text_.IsEmpty())
        return;
    DrawLabelText(dc, TextRect(), IsInteractive() ? textColor_ : disabledTextColor_);
}

void CLabelUI::DrawLabelText(HDC dc, RECT rect, DWORD color) {
    DrawLabelText(dc, rect, color, textStyle_);
}

void CLabelUI::DrawLabelText(HDC dc, RECT rect, DWORD color, UINT style) {
    // rect is a copy, so whatever the draw call does to it stays in here.
    if (showMarkup_) {
        int noLinks = 0;
        CDrawEngine::DrawMarkupText(dc, manager_, rect, text_.Data(), color, nullptr, nullptr, noLinks,
                                    fontIndex_, style);
        return;
    }
    CDrawEngine::DrawPlainText(dc, manager_, rect, text_.Data(), color, fontIndex_, style);
}

// Text style -----------------------------------------------------------------------------------

void CLabelUI::SetTextStyle(UINT style) {
    // Replaces all the bits, DT_SINGLELINE included, so this can also switch wrapping on or off.
    textStyle_ = style;
    needsMeasure_ = true;
    RequestRepaint();
}

void CLabelUI::SetFontIndex(int index) {
    fontIndex_ = index;
    needsMeasure_ = true;
    RequestRepaint();
}

void CLabelUI::SetLabelTextColor(DWORD color) {
    // Colour has no influence on the text's extent, so a repaint is enough and the measured size
    // stays valid.
    textColor_ = color;
    RequestRepaint();
}

void CLabelUI::SetLabelDisabledColor(DWORD color) {
    disabledTextColor_ = color;
    RequestRepaint();
}

void CLabelUI::SetTextMargins(const RECT& margins) {
    textPadding_ = margins;
    needsMeasure_ = true;
    RequestRepaint();
}

void CLabelUI::SetWrapping(bool wrap) {
    // IsWrapping looks at DT_SINGLELINE alone. That is why switching off only sets this bit and
    // can leave DT_WORDBREAK in place.
    if (wrap)
        textStyle_ = (textStyle_ & ~DT_SINGLELINE) | DT_WORDBREAK;
    else
        textStyle_ |= DT_SINGLELINE;
    needsMeasure_ = true;
}

void CLabelUI::SetShowMarkup(bool show) {
    if (showMarkup_ == show)
        return;
    showMarkup_ = show;
    // The tags count as text in one mode and not in the other, so the extent changes with it.
    needsMeasure_ = true;
    RequestRepaint();
}

// Effects --------------------------------------------------------------------------------------

void CLabelUI::SetEffectsOn(bool on) {
    effectsOn_ = on;
    // The text may have changed while effects were off, so the copy is refreshed here.
    if (on)
        glowText_ = text_;
    RequestRepaint();
}

void CLabelUI::SetGlowOn(bool on) {
    // Measuring takes no account of effects, so this setter and the ones below ask for a repaint
    // and keep the measured size.
    glowOn_ = on;
    RequestRepaint();
}

void CLabelUI::SetGlowBlur(float blur) {
    if (blur < 0.0001f)
        return;
    glowBlur_ = blur;
    RequestRepaint();
}

void CLabelUI::SetGradientStartX(int x) {
    // The "gradientangle" attribute ends up here; its number is stored as it is, with no
    // conversion from degrees.
    gradientStartX_ = x;
    RequestRepaint();
}

void CLabelUI::SetGradientLength(int length) {
    gradientLength_ = length;
    RequestRepaint();
}

void CLabelUI::SetStrokeOn(bool on) {
    strokeOn_ = on;
    RequestRepaint();
}

void CLabelUI::SetShadowOn(bool on) {
    shadowOn_ = on;
    RequestRepaint();
}

void CLabelUI::SetGradientEndColor(DWORD color) {
    gradientEndColor_ = color;
    RequestRepaint();
}

void CLabelUI::SetShadowColorStart(DWORD color) {
    shadowColorStart_ = color;
    RequestRepaint();
}

void CLabelUI::SetShadowColorEnd(DWORD color) {
    shadowColorEnd_ = color;
    RequestRepaint();
}

void CLabelUI::SetTextStrokeColor(DWORD color) {
    textStrokeColor_ = color;
    RequestRepaint();
}

void CLabelUI::SetShadowShift(int offset, int angle) {
    // An angle out of range leaves the previous shift in place.
    if (angle < -180 || angle > 180)
        return;
    LONG top = itemRect_.top;
    LONG left = itemRect_.left;
    // The angle only picks a direction for each axis, and the offset is applied in full. For an
    // item at left 10, top 20 and an offset of 3, 45 degrees gives top 17 and left 7, while 135
    // degrees gives top 17 and left 13. At -180 the top stays unchanged.
    if (angle >= 0)
        top -= offset;
    else if (angle > -180)
        top += offset;
    // At exactly -90 the left edge stays unchanged, because the shift is purely vertical.
    if (angle > -90 && angle <= 90)
        left -= offset;
    else if (angle != -90)
        left += offset;
    // The top goes into x and the left into y, as skins written for this label expect.
    shadowShift_.x = static_cast<float>(top);
    shadowShift_.y = static_cast<float>(left);
    RequestRepaint();
}

// Accessibility --------------------------------------------------------------------------------

void CLabelUI::DescribeForAccessibility(TAccessibleInfo& info) {
    // The base class fills in the name and state first; the lines below replace or extend them.
    CControlUI::DescribeForAccessibility(info);
    // Every label reads, even without a text yet: a status line is empty until its first report.
    info.exposed = true;
    info.role = ROLE_SYSTEM_STATICTEXT;
    info.state |= STATE_SYSTEM_READONLY;
    // Only a name that comes from the label's text can hold tags to strip; an accessible name set
    // explicitly is passed on as written.
    if (showMarkup_ && GetAccessibleName().IsEmpty())
        info.name = PlainTextOfMarkup(info.name);
}

}  // namespace SkinKit
