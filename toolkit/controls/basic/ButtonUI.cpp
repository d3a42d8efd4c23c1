#include "toolkit/controls/basic/ButtonUI.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// Resolves the record first so that the fade set here is not overwritten by the one parsed from
// the descriptor text on the first draw.
bool DrawFaded(CControlUI& control, HDC dc, TImageDescriptor& record, BYTE fade) {
    control.DrawImageDescriptor(nullptr, record);
    record.fade = fade;
    return control.DrawImageDescriptor(dc, record);
}

}  // namespace

CButtonUI::CButtonUI() {
    textStyle_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

CButtonUI::~CButtonUI() = default;

// Identity and state ---------------------------------------------------------------------------

const wchar_t* CButtonUI::GetControlClass() const {
    return L"Button";
}

void* CButtonUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Button") == 0)
        return this;
    return CLabelUI::GetInterfaceOf(name);
}

UINT CButtonUI::GetBehaviourFlags() const {
    return PressableFlags();
}

bool CButtonUI::TryActivate() {
    if (!CLabelUI::TryActivate())
        return false;
    if (manager_)
        manager_->RaiseNotification(this, L"click", 0, 0, false, true);
    return true;
}

void CButtonUI::SetInteractive(bool interactive) {
    CLabelUI::SetInteractive(interactive);
    if (!IsInteractive())
        buttonState_ = 0;
}

void CButtonUI::RefreshStateBits() {
    buttonState_ = HasFocus() ? buttonState_ | BUTTONSTATE_FOCUSED : buttonState_ & ~BUTTONSTATE_FOCUSED;
    buttonState_ =
        IsInteractive() ? buttonState_ & ~BUTTONSTATE_DISABLED : buttonState_ | BUTTONSTATE_DISABLED;
}

// Events ---------------------------------------------------------------------------------------

bool CButtonUI::IsInside(POINT point) const {
    return PtInRect(&itemRect_, point) != FALSE;
}

void CButtonUI::HandleEvent(TUIEvent& event) {
    // A button that ignores the mouse hands mouse events up the tree.
    if (HandOnIgnoredMouseEvent(event))
        return;
    // Focus changes repaint, then the label keeps the focused flag.
    if (event.type == UIEVT_SETFOCUS || event.type == UIEVT_KILLFOCUS) {
        RequestRepaint();
        CLabelUI::HandleEvent(event);
        return;
    }
    // Space and Return click a focused button.
    if (event.type == UIEVT_KEYDOWN && (event.keyCode == VK_SPACE || event.keyCode == VK_RETURN) &&
        AcceptsKeyboard() && IsInteractive()) {
        TryActivate();
        return;
    }
    // Pressing, dragging in and out, releasing (which clicks) and the context menu.
    if (HandleMouseButton(event))
        return;
    // The cursor entering and leaving: the hot state and the fade towards it or away.
    if (HandleHover(event))
        return;
    // The hand cursor over the button.
    if (event.type == UIEVT_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return;
    }
    // A step of the cross-fade between the normal and the hot image.
    if (event.type == UIEVT_TIMER && event.wParam == FADE_TIMER_ID) {
        HandleFadeTimer();
        return;
    }
    // Everything else is the label's.
    CLabelUI::HandleEvent(event);
}

bool CButtonUI::HandleMouseButton(TUIEvent& event) {
    switch (event.type) {
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            if (IsInside(event.cursor) && IsInteractive()) {
                buttonState_ |= BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED;
                RequestRepaint();
            }
            return true;
        case UIEVT_MOUSEMOVE:
            if (buttonState_ & BUTTONSTATE_CAPTURED) {
                if (IsInside(event.cursor))
                    buttonState_ |= BUTTONSTATE_PUSHED;
                else
                    buttonState_ &= ~BUTTONSTATE_PUSHED;
                RequestRepaint();
            }
            return true;
        case UIEVT_LBUTTONUP:
            if (buttonState_ & BUTTONSTATE_CAPTURED) {
                // A press that left the button and came back before the release still clicks.
                if (IsInside(event.cursor) && IsInteractive())
                    TryActivate();
                buttonState_ &= ~(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED);
                RequestRepaint();
            }
            return true;
        case UIEVT_CAPTURELOST:
            // The release will never come: the press ends here, without a click.
            if (buttonState_ & BUTTONSTATE_CAPTURED) {
                buttonState_ &= ~(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED);
                RequestRepaint();
            }
            return true;
        case UIEVT_CONTEXTMENU:
            if (UsesContextMenu() && IsInteractive() && manager_)
                manager_->RaiseNotification(this, L"menu", event.wParam, event.lParam, false, true);
            return true;
        default:
            return false;
    }
}

bool CButtonUI::HandleHover(TUIEvent& event) {
    if (event.type == UIEVT_MOUSEENTER) {
        if (IsInside(event.cursor) && IsInteractive() && !(buttonState_ & BUTTONSTATE_HOT)) {
            buttonState_ |= BUTTONSTATE_HOT;
            RequestRepaint();
            StartFadeTimer();
        }
        return false;
    }
    if (event.type != UIEVT_MOUSELEAVE)
        return false;
    // The manager reports leaving when a control in front of the button takes the hover; the
    // button stays hot until the cursor really leaves it.
    if (IsInside(event.cursor)) {
        if (manager_)
            manager_->AddMouseLeaveListener(this);
        return true;
    }
    if (IsInteractive() && (buttonState_ & BUTTONSTATE_HOT)) {
        buttonState_ &= ~BUTTONSTATE_HOT;
        RequestRepaint();
    }
    if (manager_)
        manager_->RemoveMouseLeaveListener(this);
    StartFadeTimer();
    return false;
}

void CButtonUI::StartFadeTimer() {
    if (fadeStep_ != 0 && manager_)
        manager_->SetControlTimer(this, FADE_TIMER_ID, 30);
}

void CButtonUI::HandleFadeTimer() {
    bool done = false;
    if (buttonState_ & BUTTONSTATE_HOT) {
        done = fadeAlpha_ <= fadeStep_;
        fadeAlpha_ = done ? 0 : fadeAlpha_ - fadeStep_;
    } else {
        done = fadeAlpha_ >= 255 - fadeStep_;
        fadeAlpha_ = done ? 255 : fadeAlpha_ + fadeStep_;
    }
    if (done && manager_)
        manager_->KillControlTimer(this, FADE_TIMER_ID);
    RequestRepaint();
}

// Attributes -----------------------------------------------------------------------------------

const TAttributeRule<CButtonUI> kButtonAttributes[] = {
    {L"normalimage", [](CButtonUI& control, const wchar_t* value) { control.SetNormalImage(value); }},
    {L"hotimage", [](CButtonUI& control, const wchar_t* value) { control.SetHotImage(value); }},
    {L"pushedimage", [](CButtonUI& control, const wchar_t* value) { control.SetPushedImage(value); }},
    {L"focusedimage", [](CButtonUI& control, const wchar_t* value) { control.SetFocusedImage(value); }},
    {L"disabledimage", [](CButtonUI& control, const wchar_t* value) { control.SetDisabledImage(value); }},
    {L"foreimage", [](CButtonUI& control, const wchar_t* value) { control.SetForeImage(value); }},
    {L"hotforeimage", [](CButtonUI& control, const wchar_t* value) { control.SetHotForeImage(value); }},
    {L"fivestatusimage", [](CButtonUI& control, const wchar_t* value) { control.SetFiveStatusImage(value); }},
    {L"fadedelta",
     [](CButtonUI& control, const wchar_t* value) {
         control.SetFadeStep(static_cast<BYTE>(ParseIntValue(value) & 0xFF));
     }},
    {L"hotbkcolor", [](CButtonUI& control,
                       const wchar_t* value) { control.SetHotBackColor(ParseColorValue(value, false)); }},
    {L"hottextcolor", [](CButtonUI& control,
                         const wchar_t* value) { control.SetHotTextColor(ParseColorValue(value, false)); }},
    {L"pushedtextcolor",
     [](CButtonUI& control, const wchar_t* value) {
         control.SetPushedTextColor(ParseColorValue(value, false));
     }},
    {L"focusedtextcolor",
     [](CButtonUI& control, const wchar_t* value) {
         control.SetFocusedTextColor(ParseColorValue(value, false));
     }},
};

void CButtonUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kButtonAttributes, *this, name, value))
        CLabelUI::ApplyAttribute(name, value);
}

// Measuring ------------------------------------------------------------------------------------

SIZE CButtonUI::MeasureSize(SIZE available) {
    if (presetSize_.cy > 0 || !manager_)
        return CControlUI::MeasureSize(available);
    return SIZE{presetSize_.cx, manager_->GetFontData(fontIndex_)->metrics.tmHeight + ScaledLength(8)};
}

// Painting -------------------------------------------------------------------------------------

void CButtonUI::PaintStateImage(HDC dc) {
    RefreshStateBits();
    if (buttonState_ & BUTTONSTATE_DISABLED) {
        if (!DrawImageDescriptor(dc, disabledImage_))
            PaintNormalState(dc);
    } else if (buttonState_ & BUTTONSTATE_PUSHED) {
        if (!DrawImageDescriptor(dc, pushedImage_))
            DrawImageDescriptor(dc, normalImage_);
    } else if (buttonState_ & BUTTONSTATE_HOT) {
        if (!PaintHotState(dc))
            return;
    } else if (!(buttonState_ & BUTTONSTATE_FOCUSED) || !DrawImageDescriptor(dc, focusedImage_)) {
        PaintNormalState(dc);
    }
    DrawImageDescriptor(dc, foreImage_);
}

bool CButtonUI::PaintHotState(HDC dc) {
    if (fadeStep_ != 0) {
        BYTE hotFade = 255;
        if (fadeAlpha_ != 0) {
            DrawFaded(*this, dc, normalImage_, fadeAlpha_);
            hotFade = static_cast<BYTE>(255 - fadeAlpha_);
        }
        DrawFaded(*this, dc, hotImage_, hotFade);
    } else if (!DrawImageDescriptor(dc, hotImage_)) {
        DrawImageDescriptor(dc, normalImage_);
    }
    // A hot foreground or a hot background colour replaces the ordinary foreground.
    if (DrawImageDescriptor(dc, hotForeImage_))
        return false;
    if (hotBackColor_ != 0) {
        CDrawEngine::DrawColor(dc, paintRect_, AdjustedColor(hotBackColor_));
        return false;
    }
    return true;
}

void CButtonUI::PaintNormalState(HDC dc) {
    if (fadeStep_ == 0) {
        DrawImageDescriptor(dc, normalImage_);
        return;
    }
    if (fadeAlpha_ != 255)
        DrawFaded(*this, dc, hotImage_, static_cast<BYTE>(255 - fadeAlpha_));
    DrawFaded(*this, dc, normalImage_, fadeAlpha_);
}

void CButtonUI::PaintTextLayer(HDC dc) {
    RefreshStateBits();
    FillDefaultColors();
    if (text_.IsEmpty())
        return;
    DWORD color = IsInteractive() ? textColor_ : disabledTextColor_;
    if ((buttonState_ & BUTTONSTATE_PUSHED) && pushedTextColor_ != 0)
        color = pushedTextColor_;
    else if ((buttonState_ & BUTTONSTATE_HOT) && hotTextColor_ != 0)
        color = hotTextColor_;
    else if ((buttonState_ & BUTTONSTATE_FOCUSED) && focusedTextColor_ != 0)
        color = focusedTextColor_;
    DrawButtonText(dc, color);
}

void CButtonUI::DrawButtonText(HDC dc, DWORD color) {
    DrawLabelText(dc, ButtonTextRect(), color, ButtonTextStyle());
}

// State images ---------------------------------------------------------------------------------

void CButtonUI::SetNormalImage(const wchar_t* descriptor) {
    ReplaceImage(normalImage_, descriptor);
}

void CButtonUI::SetHotImage(const wchar_t* descriptor) {
    ReplaceImage(hotImage_, descriptor);
}

void CButtonUI::SetHotForeImage(const wchar_t* descriptor) {
    ReplaceImage(hotForeImage_, descriptor);
}

void CButtonUI::SetPushedImage(const wchar_t* descriptor) {
    ReplaceImage(pushedImage_, descriptor);
}

void CButtonUI::SetFocusedImage(const wchar_t* descriptor) {
    ReplaceImage(focusedImage_, descriptor);
}

void CButtonUI::SetDisabledImage(const wchar_t* descriptor) {
    ReplaceImage(disabledImage_, descriptor);
}

void CButtonUI::SetForeImage(const wchar_t* descriptor) {
    ReplaceImage(foreImage_, descriptor);
}

void CButtonUI::SetFiveStatusImage(const wchar_t* descriptor) {
    LoadFiveStatusColumn(normalImage_, descriptor, 0);
    LoadFiveStatusColumn(pushedImage_, descriptor, 1);
    LoadFiveStatusColumn(hotImage_, descriptor, 2);
    LoadFiveStatusColumn(focusedImage_, descriptor, 3);
    LoadFiveStatusColumn(disabledImage_, descriptor, 4);
    const TImageData* const image = normalImage_.image;
    if (image && floating_ && presetSize_.cx == 0 && presetSize_.cy == 0)
        presetSize_ = CUISize(image->width / 5, image->height);
    RequestRepaint();
}

void CButtonUI::LoadFiveStatusColumn(TImageDescriptor& record, const wchar_t* descriptor, int column) {
    AssignImageDescriptor(record, descriptor);
    DrawImageDescriptor(nullptr, record);
    if (!record.image)
        return;
    const int columnWidth = record.image->width / 5;
    record.source = RECT{column * columnWidth, 0, (column + 1) * columnWidth, record.image->height};
}

// Colours and fading ---------------------------------------------------------------------------

void CButtonUI::SetHotBackColor(DWORD color) {
    hotBackColor_ = color;
    RequestRepaint();
}

void CButtonUI::SetHotTextColor(DWORD color) {
    hotTextColor_ = color;
    RequestRepaint();
}

void CButtonUI::SetPushedTextColor(DWORD color) {
    pushedTextColor_ = color;
    RequestRepaint();
}

void CButtonUI::SetFocusedTextColor(DWORD color) {
    focusedTextColor_ = color;
    RequestRepaint();
}

void CButtonUI::SetFadeStep(BYTE step) {
    fadeStep_ = step;
}

// Accessibility --------------------------------------------------------------------------------

void CButtonUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CLabelUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_PUSHBUTTON;
    info.state &= ~STATE_SYSTEM_READONLY;
    if (buttonState_ & BUTTONSTATE_PUSHED)
        info.state |= STATE_SYSTEM_PRESSED;
    if (IsInteractive())
        info.defaultAction = L"Press";
}

// What a click does: the same activation and "click" notification.
bool CButtonUI::DoAccessibleDefaultAction() {
    return IsInteractive() && TryActivate();
}

}  // namespace SkinKit
