#include "toolkit/controls/fields/DateTimeUI.h"

#include <commctrl.h>
#include <olectl.h>
#include <wchar.h>

#include <string>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/fields/NativeFieldWnd.h"
#include "toolkit/draw/SystemLook.h"
#include "toolkit/ground/MessageParam.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/CommonControls.h"
#include "toolkit/window/SkinError.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Checked by hand: Wine's SystemTimeToFileTime takes days past the end of a month.
bool IsValidDate(const SYSTEMTIME& time) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1)
        return false;
    const int days = kDays[time.wMonth - 1] + (time.wMonth == 2 && IsLeapYear(time.wYear) ? 1 : 0);
    FILETIME file;
    return time.wDay <= days && SystemTimeToFileTime(&time, &file) != FALSE;
}

// The fields of a format: runs of the same letter outside quoted text.
int CountFormatFields(const wchar_t* format) {
    int fields = 0;
    bool quoted = false;
    wchar_t last = 0;
    for (const wchar_t* at = format; *at; ++at) {
        const wchar_t c = *at;
        if (c == L'\'')
            quoted = !quoted;
        const bool letter = !quoted && ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'));
        if (letter && c != last)
            ++fields;
        last = letter ? c : 0;
    }
    return fields;
}

bool IsOpenKey(const TUIEvent& event) {
    return event.keyCode == VK_SPACE || event.keyCode == VK_RETURN || event.keyCode == VK_F4;
}

}  // namespace

// The system date picker of an open CDateTimeUI. What the user does in it is kept aside until a
// date is chosen: in the dropped-down calendar, or with Return in the picker's fields.
class CDatePickerWnd : public CNativeFieldWnd {
public:
    explicit CDatePickerWnd(CDateTimeUI& owner) : CNativeFieldWnd(owner), dateTime_(owner) {}

    bool OpenOver(const RECT& rect, HFONT font, const SYSTEMTIME& time, const wchar_t* format);

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitDatePicker"; }
    const wchar_t* SuperclassName() const override { return DATETIMEPICK_CLASSW; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Posted to itself so that the picker is not destroyed inside its own notification.
    static constexpr UINT kChosenMessage = WM_APP + 0x41;
    static constexpr UINT kCancelMessage = WM_APP + 0x42;

    void OnNotify(const NMHDR& header);
    bool OwnsFocus() const;

    CDateTimeUI& dateTime_;
    SYSTEMTIME pending_ = {};
    bool changed_ = false;
    bool dropped_ = false;
    bool changedWhileDropped_ = false;
};

bool CDatePickerWnd::OpenOver(const RECT& rect, HFONT font, const SYSTEMTIME& time, const wchar_t* format) {
    if (!RegisterCommonControls(ICC_DATE_CLASSES) || !Open(WS_TABSTOP | DTS_SHORTDATEFORMAT, rect, font))
        return false;
    pending_ = time;
    changed_ = changedWhileDropped_ = dropped_ = false;
    SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID, PointerLParam(&time));
    if (format && *format)
        SendMessageW(hwnd_, DTM_SETFORMATW, 0, PointerLParam(format));
    // The calendar is a window of its own and would otherwise drop down in the system font.
    SendMessageW(hwnd_, DTM_SETMCFONT, PointerWParam(font), FALSE);
    // The picker has no message that drops its calendar down; a press on its button does.
    RECT client;
    GetClientRect(hwnd_, &client);
    const LPARAM button = MAKELPARAM(client.right - GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom / 2);
    SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, button);
    SendMessageW(hwnd_, WM_LBUTTONUP, 0, button);
    return true;
}

bool CDatePickerWnd::OwnsFocus() const {
    const HWND focus = GetFocus();
    if (!focus)
        return false;
    const HWND calendar = reinterpret_cast<HWND>(SendMessageW(hwnd_, DTM_GETMONTHCAL, 0, 0));
    return focus == hwnd_ || IsChild(hwnd_, focus) ||
           (calendar && (focus == calendar || IsChild(calendar, focus)));
}

void CDatePickerWnd::OnNotify(const NMHDR& header) {
    switch (header.code) {
        case DTN_DROPDOWN:
            dropped_ = true;
            break;
        case DTN_DATETIMECHANGE: {
            const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
            if (change.dwFlags != GDT_VALID)
                break;
            pending_ = change.st;
            changed_ = true;
            changedWhileDropped_ = changedWhileDropped_ || dropped_;
            break;
        }
        case DTN_CLOSEUP:
            dropped_ = false;
            if (changedWhileDropped_)
                PostMessageW(hwnd_, kChosenMessage, 0, 0);
            break;
        default:
            break;
    }
}

LRESULT CDatePickerWnd::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case OCM_NOTIFY:
            OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                PostMessageW(hwnd_, kCancelMessage, 0, 0);
                return 0;
            }
            if (wParam == VK_RETURN) {
                PostMessageW(hwnd_, changed_ ? kChosenMessage : kCancelMessage, 0, 0);
                return 0;
            }
            break;
        case kChosenMessage:
            dateTime_.OnPickerChosen(pending_);
            return 0;
        case kCancelMessage:
            dateTime_.ClosePicker();
            return 0;
        case WM_KILLFOCUS:
            return HandleFocusLoss(message, wParam, lParam);
        case kFocusLostMessage:
            if (!OwnsFocus())
                dateTime_.LoseFieldFocus();
            return 0;
        default:
            break;
    }
    return CallPreviousProc(message, wParam, lParam);
}

// CDateTimeUI ------------------------------------------------------------------------------------

CDateTimeUI::CDateTimeUI() {
    GetLocalTime(&time_);
    UpdateText();
}

// The picker goes while the control is whole: it calls the control back as it goes.
CDateTimeUI::~CDateTimeUI() {
    CloseField();
}

const wchar_t* CDateTimeUI::GetControlClass() const {
    return L"DateTime";
}

void* CDateTimeUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"DateTime") == 0)
        return this;
    return CFieldLabelUI::GetInterfaceOf(name);
}

// The date -------------------------------------------------------------------------------------

bool CDateTimeUI::SetTime(const SYSTEMTIME& time) {
    if (!IsValidDate(time))
        return false;
    time_ = time;
    UpdateText();
    return true;
}

bool CDateTimeUI::SetFormat(const wchar_t* format) {
    const wchar_t* const text = format ? format : L"";
    if (wcsnlen(text, kMaxFormatLength + 1) > kMaxFormatLength ||
        CountFormatFields(text) > kMaxFormatFields) {
        ReportRefusedFormat();
        return false;
    }
    format_ = text;
    UpdateText();
    return true;
}

void CDateTimeUI::ReportRefusedFormat() {
    if (!manager_)
        return;
    TSkinError error;
    const std::wstring text = L"DateTime format refused: longer than " + std::to_wstring(kMaxFormatLength) +
                              L" characters or more than " + std::to_wstring(kMaxFormatFields) + L" fields";
    error.text = text.c_str();
    manager_->SkinErrors().Report(error);
}

void CDateTimeUI::UpdateText() {
    const wchar_t* const format = format_.IsEmpty() ? nullptr : format_.Data();
    // Room for the longest text a format within the limits makes.
    wchar_t text[512] = {};
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, format ? 0 : DATE_SHORTDATE, &time_, format, text, 512))
        text[0] = 0;
    CFieldLabelUI::SetDisplayText(text);
    RequestRepaint();
    NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
}

// The picker -----------------------------------------------------------------------------------

bool CDateTimeUI::OpenPicker() {
    if (!manager_ || !IsShown() || !IsInteractive())
        return false;
    if (IsFieldOpen())
        return true;
    if (manager_->GetFocusedControl() != this)
        manager_->SetFocusedControl(this);
    if (!field_)
        field_ = std::make_unique<CDatePickerWnd>(*this);
    if (!Picker().OpenOver(itemRect_, FieldFont(), time_, format_.Data()))
        return false;
    PlaceField();
    RequestRepaint();
    return true;
}

void CDateTimeUI::ClosePicker() {
    CloseField();
}

// The only field this control makes.
CDatePickerWnd& CDateTimeUI::Picker() {
    return static_cast<CDatePickerWnd&>(*field_);
}

void CDateTimeUI::OnPickerChosen(const SYSTEMTIME& time) {
    ClosePicker();
    const bool changed = memcmp(&time, &time_, sizeof(time)) != 0;
    if (!SetTime(time) || !changed)
        return;
    if (manager_)
        manager_->RaiseNotification(this, L"datechanged", 0, 0, false, true);
}

// Events, attributes and painting -------------------------------------------------------------

void CDateTimeUI::HandleEvent(TUIEvent& event) {
    if (HandOnIgnoredMouseEvent(event))
        return;
    switch (event.type) {
        case UIEVT_KILLFOCUS:
            CFieldLabelUI::HandleEvent(event);
            ClosePicker();
            RequestRepaint();
            return;
        case UIEVT_SETFOCUS:
            CFieldLabelUI::HandleEvent(event);
            RequestRepaint();
            return;
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            pressed_ = IsInteractive() && PtInRect(&itemRect_, event.cursor);
            return;
        case UIEVT_LBUTTONUP:
            // Like a button: the press and the release both on the control.
            if (pressed_ && PtInRect(&itemRect_, event.cursor))
                OpenPicker();
            pressed_ = false;
            return;
        case UIEVT_CAPTURELOST:
            pressed_ = false;
            return;
        case UIEVT_KEYDOWN:
            if (IsOpenKey(event) && IsInteractive())
                OpenPicker();
            return;
        case UIEVT_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return;
        default:
            CFieldLabelUI::HandleEvent(event);
    }
}

const TAttributeRule<CDateTimeUI> kDateTimeAttributes[] = {
    {L"format", [](CDateTimeUI& control, const wchar_t* value) { control.SetFormat(value); }},
};

void CDateTimeUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kDateTimeAttributes, *this, name, value))
        CFieldLabelUI::ApplyAttribute(name, value);
}

// A closed field without a back image of its own shows the system's drop-down arrow at its right
// edge, inside its border, so that it reads as a field that opens.
void CDateTimeUI::PaintStateImage(HDC dc) {
    if (IsFieldOpen() || !GetBackImage().IsEmpty() || !manager_)
        return;
    const CDpiScale& scale = manager_->GetScale();
    const CUIRect& outline = GetOutlineWidths();
    const int gap = scale.Length(2);
    const CUIRect button(itemRect_.right - outline.right - gap - scale.Length(16),
                         itemRect_.top + outline.top + gap, itemRect_.right - outline.right - gap,
                         itemRect_.bottom - outline.bottom - gap);
    if (button.left <= itemRect_.left || button.IsEmpty())
        return;
    CSystemLook::TPartState state;
    state.disabled = !IsInteractive();
    CSystemLook::DrawDropArrow(dc, manager_->GetPaintWindow(), scale.Dpi(), button, state);
}

// The open picker shows the date itself.
void CDateTimeUI::PaintTextLayer(HDC dc) {
    if (IsFieldOpen())
        return;
    CFieldLabelUI::PaintTextLayer(dc);
}

// Accessibility --------------------------------------------------------------------------------

// Read as the system's date picker: named by "accname" or the tooltip, the date shown as value.
void CDateTimeUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CFieldLabelUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_DROPLIST;
    info.name = !GetAccessibleName().IsEmpty() ? GetAccessibleName() : GetHintText();
    info.value = GetDisplayText();
    info.hasValue = true;
}

}  // namespace SkinKit
