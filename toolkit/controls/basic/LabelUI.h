#pragma once

#include <windows.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/UIGeometry.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

// DrawText format bits a label keeps in its text style.
enum : UINT {
    TEXTSTYLE_HALIGN_MASK = DT_CENTER | DT_RIGHT,
    TEXTSTYLE_VALIGN_MASK = DT_VCENTER | DT_BOTTOM,
    TEXTSTYLE_DEFAULT = DT_SINGLELINE | DT_VCENTER,
};

// Added to the shadow box of the effects path, in pixels.
struct TShadowShift {
    float x = 0;
    float y = 0;
};

// A control that draws its text inside its rectangle, plainly through GDI or, with effects on,
// through GDI+ with a gradient, glow, stroke and shadow. It measures itself from its text when it
// has no preset size.
class CLabelUI : public CControlUI {
public:
    CLabelUI();
    ~CLabelUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // Text and geometry --------------------------------------------------------------------------
    void SetDisplayText(const wchar_t* text) override;
    void SetPresetWidth(int width) override;
    void SetPresetHeight(int height) override;

    // Events and attributes --------------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

    // Measuring and painting -------------------------------------------------------------------
    // Called by the parent's layout; the result is cached until the text, font, padding or preset
    // size changes (or, for several lines, the available width).
    SIZE MeasureSize(SIZE available) override;
    void PaintTextLayer(HDC dc) override;

    // Text style -------------------------------------------------------------------------------
    // DrawText format bits; changing them directly takes effect at the next paint.
    UINT GetTextStyle() const { return textStyle_; }
    void SetTextStyle(UINT style);
    int GetFontIndex() const { return fontIndex_; }
    void SetFontIndex(int index);
    // 0 means the manager's default, which the first paint stores here.
    DWORD GetLabelTextColor() const { return textColor_; }
    void SetLabelTextColor(DWORD color);
    DWORD GetLabelDisabledColor() const { return disabledTextColor_; }
    void SetLabelDisabledColor(DWORD color);
    const CUIRect& GetTextMargins() const { return textPadding_; }
    void SetTextMargins(const RECT& margins);
    bool IsWrapping() const { return (textStyle_ & DT_SINGLELINE) == 0; }
    void SetWrapping(bool wrap);
    bool IsShowMarkup() const { return showMarkup_; }
    void SetShowMarkup(bool show);

    // Effects ----------------------------------------------------------------------------------
    bool IsEffectsOn() const { return effectsOn_; }
    void SetEffectsOn(bool on);
    // The text the effect passes draw.
    const CUIString& GetGlowText() const { return glowText_; }
    bool IsGlowOn() const { return glowOn_; }
    void SetGlowOn(bool on);
    float GetGlowBlur() const { return glowBlur_; }
    // Values below 0.0001 are ignored.
    void SetGlowBlur(float blur);
    int GetGradientStartX() const { return gradientStartX_; }
    void SetGradientStartX(int x);
    int GetGradientLength() const { return gradientLength_; }
    void SetGradientLength(int length);
    bool IsStrokeOn() const { return strokeOn_; }
    void SetStrokeOn(bool on);
    bool IsShadowOn() const { return shadowOn_; }
    void SetShadowOn(bool on);
    DWORD GetGradientEndColor() const { return gradientEndColor_; }
    void SetGradientEndColor(DWORD color);
    DWORD GetShadowColorStart() const { return shadowColorStart_; }
    void SetShadowColorStart(DWORD color);
    DWORD GetShadowColorEnd() const { return shadowColorEnd_; }
    void SetShadowColorEnd(DWORD color);
    DWORD GetTextStrokeColor() const { return textStrokeColor_; }
    void SetTextStrokeColor(DWORD color);
    const TShadowShift& GetShadowShift() const { return shadowShift_; }
    // angle in degrees, -180..180; the shift is computed from the current itemRect.
    void SetShadowShift(int offset, int angle);

protected:
    // A label that ignores the mouse hands mouse events up the tree; false for any other event.
    bool HandOnIgnoredMouseEvent(TUIEvent& event);
    // itemRect shrunk by the text padding.
    CUIRect TextRect() const;
    // The manager's default colours replace unset ones.
    void FillDefaultColors();
    // Plain or marked-up text without link collection, in the text style or in style.
    void DrawLabelText(HDC dc, RECT rect, DWORD color);
    void DrawLabelText(HDC dc, RECT rect, DWORD color, UINT style);
    void PaintEffectsText(HDC dc);

    CUIString glowText_;
    DWORD textColor_ = 0;
    DWORD disabledTextColor_ = 0;
    int fontIndex_ = -1;
    UINT textStyle_ = TEXTSTYLE_DEFAULT;
    CUIRect textPadding_;
    bool showMarkup_ = false;
    CUISize lastAvailable_;
    CUISize measuredSize_;
    bool needsMeasure_ = true;
    float glowBlur_ = 3.0f;
    int gradientLength_ = 0;
    int gradientStartX_ = 0;
    bool effectsOn_ = false;
    bool glowOn_ = false;
    bool strokeOn_ = false;
    bool shadowOn_ = false;
    DWORD gradientEndColor_ = 0xFFFFFFFF;
    DWORD shadowColorStart_ = 0xFF000000;
    DWORD shadowColorEnd_ = 0xFFFFFFFF;
    DWORD textStrokeColor_ = 0;
    TShadowShift shadowShift_;

private:
    // A member, since some of its rules set the text style directly.
    static const TAttributeRule<CLabelUI> kAttributes[];

    void MeasureSingleLine();
    void MeasureLines(SIZE available);
    // The text's extent in box under the calculate-only bit, on the manager's paint device.
    SIZE MeasureText(RECT box, UINT format);
};

}  // namespace SkinKit
