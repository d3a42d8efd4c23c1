#pragma once

#include <windows.h>

#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/draw/ImageDescriptor.h"

namespace SkinKit {

// Bits of a button's state.
enum : UINT {
    BUTTONSTATE_FOCUSED = 0x01,
    BUTTONSTATE_SELECTED = 0x02,
    BUTTONSTATE_DISABLED = 0x04,
    BUTTONSTATE_HOT = 0x08,
    BUTTONSTATE_PUSHED = 0x10,
    BUTTONSTATE_CAPTURED = 0x40,
};

// The control timer that drives the cross-fade between the normal and the hot image.
constexpr UINT FADE_TIMER_ID = 11;

// A label that reacts to the mouse and keyboard: it tracks hot, pushed, focused and disabled
// states, draws a state image for each, can cross-fade between its normal and hot images, and
// sends "click" when it is activated.
class CButtonUI : public CLabelUI {
public:
    CButtonUI();
    ~CButtonUI() override;

    // Identity and state ---------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    bool DoAccessibleDefaultAction() override;
    void* GetInterfaceOf(const wchar_t* name) override;
    UINT GetBehaviourFlags() const override;
    // The only source of "click".
    bool TryActivate() override;
    void SetInteractive(bool interactive = true) override;
    UINT GetButtonState() const { return buttonState_; }

    // Events and attributes --------------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

    // Measuring and painting -------------------------------------------------------------------
    SIZE MeasureSize(SIZE available) override;
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;

    // State images -------------------------------------------------------------------------------
    // Each setter keeps a loaded image whose text is unchanged; the image loads at the first draw.
    const CUIString& GetNormalImage() const { return normalImage_.text; }
    void SetNormalImage(const wchar_t* descriptor);
    const CUIString& GetHotImage() const { return hotImage_.text; }
    void SetHotImage(const wchar_t* descriptor);
    const CUIString& GetHotForeImage() const { return hotForeImage_.text; }
    void SetHotForeImage(const wchar_t* descriptor);
    const CUIString& GetPushedImage() const { return pushedImage_.text; }
    void SetPushedImage(const wchar_t* descriptor);
    const CUIString& GetFocusedImage() const { return focusedImage_.text; }
    void SetFocusedImage(const wchar_t* descriptor);
    const CUIString& GetDisabledImage() const { return disabledImage_.text; }
    void SetDisabledImage(const wchar_t* descriptor);
    const CUIString& GetForeImage() const { return foreImage_.text; }
    void SetForeImage(const wchar_t* descriptor);
    // One image of five equal columns: normal, pushed, hot, focused, disabled.
    void SetFiveStatusImage(const wchar_t* descriptor);

    // Colours and fading -------------------------------------------------------------------------
    DWORD GetHotBackColor() const { return hotBackColor_; }
    void SetHotBackColor(DWORD color);
    DWORD GetHotTextColor() const { return hotTextColor_; }
    void SetHotTextColor(DWORD color);
    DWORD GetPushedTextColor() const { return pushedTextColor_; }
    void SetPushedTextColor(DWORD color);
    DWORD GetFocusedTextColor() const { return focusedTextColor_; }
    void SetFocusedTextColor(DWORD color);
    // 0 switches the fade off.
    BYTE GetFadeStep() const { return fadeStep_; }
    void SetFadeStep(BYTE step);
    // 255 shows the normal image only, 0 the hot image only.
    BYTE GetFadeAlpha() const { return fadeAlpha_; }

protected:
    // Focused and disabled follow the control's focus and interactivity.
    void RefreshStateBits();
    // The text pass with colour as the text colour.
    void DrawButtonText(HDC dc, DWORD color);
    // Where and how DrawButtonText draws: inside the text padding, in the text style.
    virtual CUIRect ButtonTextRect() const { return TextRect(); }
    virtual UINT ButtonTextStyle() const { return GetTextStyle(); }

    UINT buttonState_ = 0;
    DWORD hotBackColor_ = 0;
    DWORD hotTextColor_ = 0;
    DWORD pushedTextColor_ = 0;
    DWORD focusedTextColor_ = 0;
    BYTE fadeAlpha_ = 255;
    BYTE fadeStep_ = 0;
    TImageDescriptor normalImage_;
    TImageDescriptor hotImage_;
    TImageDescriptor hotForeImage_;
    TImageDescriptor pushedImage_;
    TImageDescriptor focusedImage_;
    TImageDescriptor disabledImage_;
    TImageDescriptor foreImage_;

private:
    // Event handling, one step each; true when the event went no further.
    bool HandleMouseButton(TUIEvent& event);
    bool HandleHover(TUIEvent& event);
    void HandleFadeTimer();
    void StartFadeTimer();
    bool IsInside(POINT point) const;
    // False when a hot foreground or hot background colour took the place of the foreground.
    bool PaintHotState(HDC dc);
    // The normal image, cross-faded with the hot one while a fade runs.
    void PaintNormalState(HDC dc);
    void LoadFiveStatusColumn(TImageDescriptor& record, const wchar_t* descriptor, int column);
};

}  // namespace SkinKit
