/*
 * Edits one line of text in two forms: a label that paints itself, and a system EDIT laid over it
 * while it has the focus. UIEVT_SETFOCUS opens the EDIT with the control's text, the EDIT's
 * reflected EN_CHANGE copies changes back into text_, and UIEVT_KILLFOCUS closes it. Since text_
 * is kept current during typing, closing has nothing to fetch. Field settings are stored in the
 * control first and sent on if an EDIT is open; otherwise FieldStyle and OpenField apply them at
 * the next opening.
 */
#include "toolkit/controls/fields/EditUI.h"

#include <olectl.h>
#include <wchar.h>

#include <string>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/fields/NativeFieldWnd.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

// The system EDIT of a focused CEditUI.
class CEditFieldWnd : public CNativeFieldWnd {
public:
    explicit CEditFieldWnd(CEditUI& owner) : CNativeFieldWnd(owner), edit_(owner) {}

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitEditField"; }
    const wchar_t* SuperclassName() const override { return L"EDIT"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A new font resets the EDIT's margins to the font's; the text is to start where the label's
    // does.
    void TakeFont(HFONT font, bool redraw) override {
        CNativeFieldWnd::TakeFont(font, redraw);
        SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    }

private:
    // The control owns this window through field_, so the reference stays good for as long as the
    // window object exists.
    CEditUI& edit_;
};

namespace {

// The character Ctrl+A types.
constexpr WPARAM kCtrlACharacter = 0x01;

// The key is a virtual key code, so Shift and Caps Lock make no difference. Alt must be up because
// AltGr reports itself as Ctrl+Alt, and AltGr+A types a letter on some keyboard layouts.
bool IsSelectAllKey(WPARAM key) {
    return key == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace

// A case that returns keeps the message from the EDIT; one that breaks out of the switch passes it
// on to the EDIT's own procedure. The OCM_ messages are the EDIT's notifications to its parent,
// reflected back to it.
LRESULT CEditFieldWnd::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case OCM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE)
                edit_.OnFieldChanged();
            return 0;
        case OCM_CTLCOLOREDIT:
        // An EDIT that is read-only or disabled asks for its colours with the static message
        // instead, so both lead to the same colours.
        case OCM_CTLCOLORSTATIC:
            return PaintColors(
                reinterpret_cast<HDC>(wParam),
                edit_.IsInteractive() ? edit_.GetLabelTextColor() : edit_.GetLabelDisabledColor(),
                edit_.GetFieldColor());
        case WM_KEYDOWN:
            // Not every system's EDIT selects all at Ctrl+A (Wine's does not).
            if (IsSelectAllKey(wParam)) {
                SendMessageW(hwnd_, EM_SETSEL, 0, -1);
                return 0;
            }
            if (wParam != VK_RETURN)
                break;
            edit_.OnFieldEnter();
            return 0;
        case WM_CHAR:
            // A single-line EDIT beeps at Return; the key was the "enter" notification already.
            // Ctrl+A's character was the selection already.
            if (wParam == L'\r' || wParam == kCtrlACharacter)
                return 0;
            break;
        case WM_KILLFOCUS:
            return HandleFocusLoss(message, wParam, lParam);
        case kFocusLostMessage:
            // The focus is looked up again here: if it has come back to the EDIT by the time this
            // message is handled, the field stays open.
            if (GetFocus() != hwnd_)
                edit_.LoseFieldFocus();
            return 0;
        default:
            break;
    }
    return CallPreviousProc(message, wParam, lParam);
}

CEditUI::CEditUI() = default;

// The EDIT goes while the control is whole: it calls the control back as it goes.
CEditUI::~CEditUI() {
    CloseField();
}

// Identity and state ---------------------------------------------------------------------------

const wchar_t* CEditUI::GetControlClass() const {
    return L"Edit";
}

// The result is a CEditUI pointer turned into void*, so a caller must cast it back to CEditUI* and
// to no other class.
void* CEditUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Edit") == 0)
        return this;
    return CFieldLabelUI::GetInterfaceOf(name);
}

void CEditUI::SetInteractive(bool interactive) {
    CFieldLabelUI::SetInteractive(interactive);
    // HandleEvent ignores UIEVT_MOUSELEAVE while the control is not interactive. A hot_ left set
    // here would show the hot image once the control is enabled again, even with the mouse long
    // gone.
    if (!IsInteractive())
        hot_ = false;
}

// Text and geometry ----------------------------------------------------------------------------

void CEditUI::SetDisplayText(const wchar_t* text) {
    CUIString cut = text;
    // The cut comes before the comparison: with a maximum of 5, "abcdefg" becomes "abcde", and if
    // that is the text already, nothing is repainted or announced.
    if (cut.Length() > maxLength_)
        cut = cut.LeftPart(maxLength_);
    if (cut == text_)
        return;
    CFieldLabelUI::SetDisplayText(cut.Data());
    // The text is the field's value to a screen reader, not its name.
    NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
    // text_ must hold the new text before this call. The EDIT answers with EN_CHANGE, and
    // OnFieldChanged sends no "textchanged" only because it finds the two texts equal.
    if (IsFieldOpen())
        SetWindowTextW(FieldWindow(), text_.Data());
}

CUIRect CEditUI::FieldRect() const {
    CUIRect rect = TextRect();
    if (!manager_)
        return rect;
    const int lineHeight = manager_->GetFontData(fontIndex_)->metrics.tmHeight;
    if (lineHeight >= rect.Height())
        return rect;
    // A text rectangle from 10 to 40 with a line height of 16 gives a top of 10 + (30 - 16) / 2 =
    // 17 and a bottom of 33. A line that fills the rectangle or is higher takes it whole, above.
    rect.top += (rect.Height() - lineHeight) / 2;
    rect.bottom = rect.top + lineHeight;
    return rect;
}

// The field ------------------------------------------------------------------------------------

DWORD CEditUI::FieldStyle() const {
    // Without ES_AUTOHSCROLL the EDIT would take no more characters than fit its width. Left
    // alignment needs no flag, as ES_LEFT is zero.
    DWORD style = ES_AUTOHSCROLL;
    if (readOnly_)
        style |= ES_READONLY;
    if (password_)
        style |= ES_PASSWORD;
    if (digitsOnly_)
        style |= ES_NUMBER;
    if (textStyle_ & DT_CENTER)
        style |= ES_CENTER;
    else if (textStyle_ & DT_RIGHT)
        style |= ES_RIGHT;
    return style;
}

// Does nothing for a control that is hidden, disabled or without a window. The CEditFieldWnd
// object is made at the first opening and used again for later ones; only its window comes and
// goes.
void CEditUI::OpenField() {
    if (!manager_ || !IsShown() || !IsInteractive())
        return;
    if (!field_)
        field_ = std::make_unique<CEditFieldWnd>(*this);
    FillDefaultColors();
    if (!field_->Open(FieldStyle(), FieldRect(), FieldFont(), text_.Data()))
        return;
    // Open was given the whole field rectangle; this cuts the window to the part the ancestors
    // show.
    PlaceField();
    const HWND edit = FieldWindow();
    SendMessageW(edit, EM_LIMITTEXT, maxLength_, 0);
    if (password_)
        ShowPasswordInField();
    keepSelectAll_ = selectAllOnFocus_;
    if (selectAllOnFocus_)
        SendMessageW(edit, EM_SETSEL, 0, -1);
    else
        SendMessageW(edit, EM_SETSEL, text_.Length(), text_.Length());
    RequestRepaint();
}

// Takes a point in the paint window's coordinates. A press can arrive with no field open, since
// OpenField may have declined, so that is checked first.
void CEditUI::PlaceCaret(POINT cursor) {
    if (!IsFieldOpen())
        return;
    const HWND edit = FieldWindow();
    MapWindowPoints(manager_->GetPaintWindow(), edit, &cursor, 1);
    const LRESULT at = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(cursor.x, cursor.y));
    if (at == -1)
        return;
    // Equal start and end make a caret with no selection.
    SendMessageW(edit, EM_SETSEL, LOWORD(at), LOWORD(at));
}

// Writes text_ directly rather than through SetDisplayText, which would put the text back into the
// EDIT and so lose the caret position and the undo state.
void CEditUI::OnFieldChanged() {
    const HWND edit = FieldWindow();
    const int length = GetWindowTextLengthW(edit);
    CUIString text;
    if (length > 0) {
        // The length leaves out the terminating null, hence the extra character. An emptied EDIT
        // skips the buffer and leaves text empty.
        std::unique_ptr<wchar_t[]> buffer(new wchar_t[length + 1]);
        GetWindowTextW(edit, buffer.get(), length + 1);
        text = buffer.get();
    }
    // Equal texts mean that the change came from SetDisplayText, not from the user.
    if (text == text_)
        return;
    // Hidden behind the EDIT, the control needs no repaint for its own text: the text is only
    // kept, and measured again when asked.
    text_ = text;
    needsMeasure_ = true;
    if (manager_)
        manager_->RaiseNotification(this, L"textchanged", 0, 0, false, true);
}

void CEditUI::OnFieldEnter() {
    if (manager_)
        manager_->RaiseNotification(this, L"enter", 0, 0, false, true);
}

// Events ---------------------------------------------------------------------------------------

void CEditUI::HandleEvent(TUIEvent& event) {
    if (HandOnIgnoredMouseEvent(event))
        return;
    switch (event.type) {
        case UIEVT_SETFOCUS:
            CFieldLabelUI::HandleEvent(event);
            OpenField();
            return;
        case UIEVT_KILLFOCUS:
            CFieldLabelUI::HandleEvent(event);
            CloseField();
            return;
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            // With everything selected on opening, the first press leaves the selection alone and
            // clears the flag; the next one to reach the control sets the caret.
            if (!keepSelectAll_)
                PlaceCaret(event.cursor);
            keepSelectAll_ = false;
            return;
        case UIEVT_MOUSEENTER:
        case UIEVT_MOUSELEAVE:
            // Repaints only on a real change: a leave event with hot_ already false does nothing.
            if (IsInteractive() && hot_ != (event.type == UIEVT_MOUSEENTER)) {
                hot_ = event.type == UIEVT_MOUSEENTER;
                RequestRepaint();
            }
            return;
        case UIEVT_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IsInteractive() ? IDC_IBEAM : IDC_ARROW));
            return;
        default:
            CFieldLabelUI::HandleEvent(event);
    }
}

// Attributes -----------------------------------------------------------------------------------

const TAttributeRule<CEditUI> kEditAttributes[] = {
    {L"normalimage", [](CEditUI& control, const wchar_t* value) { control.SetNormalImage(value); }},
    {L"hotimage", [](CEditUI& control, const wchar_t* value) { control.SetHotImage(value); }},
    {L"focusedimage", [](CEditUI& control, const wchar_t* value) { control.SetFocusedImage(value); }},
    {L"disabledimage", [](CEditUI& control, const wchar_t* value) { control.SetDisabledImage(value); }},
    {L"maxlength",
     [](CEditUI& control, const wchar_t* value) { control.SetMaxLength(ParseIntValue(value)); }},
    {L"readonly", [](CEditUI& control, const wchar_t* value) { control.SetReadOnly(ParseBoolValue(value)); }},
    {L"password", [](CEditUI& control, const wchar_t* value) { control.SetPassword(ParseBoolValue(value)); }},
    {L"passwordchar", [](CEditUI& control, const wchar_t* value) { control.SetPasswordChar(value[0]); }},
    {L"digitsonly",
     [](CEditUI& control, const wchar_t* value) { control.SetDigitsOnly(ParseBoolValue(value)); }},
    {L"selectallonfocus",
     [](CEditUI& control, const wchar_t* value) { control.SetSelectAllOnFocus(ParseBoolValue(value)); }},
    {L"placeholder", [](CEditUI& control, const wchar_t* value) { control.SetPlaceholder(value); }},
    {L"placeholdercolor",
     [](CEditUI& control, const wchar_t* value) {
         control.SetPlaceholderColor(ParseColorValue(value, false));
     }},
    {L"fieldcolor",
     [](CEditUI& control, const wchar_t* value) { control.SetFieldColor(ParseColorValue(value, false)); }},
};

// The table is tried first, so its entry wins over one of the same name in the base class.
void CEditUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kEditAttributes, *this, name, value))
        CFieldLabelUI::ApplyAttribute(name, value);
}

// Painting -------------------------------------------------------------------------------------

void CEditUI::PaintStateImage(HDC dc) {
    // The states rank disabled, focused, hot. If the image of the state that applies is not drawn,
    // the normal image is used, not the next state's: a focused control under the mouse never
    // falls back to the hot image.
    if (!IsInteractive()) {
        if (DrawImageDescriptor(dc, disabledImage_))
            return;
    } else if (HasFocus()) {
        if (DrawImageDescriptor(dc, focusedImage_))
            return;
    } else if (hot_) {
        if (DrawImageDescriptor(dc, hotImage_))
            return;
    }
    DrawImageDescriptor(dc, normalImage_);
}

void CEditUI::PaintTextLayer(HDC dc) {
    // The open EDIT shows the text itself.
    if (IsFieldOpen())
        return;
    // Has to come before the text colours are read below.
    FillDefaultColors();
    if (text_.IsEmpty()) {
        DrawFieldText(dc, placeholder_.Data(), placeholderColor_);
        return;
    }
    const DWORD color = IsInteractive() ? textColor_ : disabledTextColor_;
    if (!password_) {
        DrawFieldText(dc, text_.Data(), color);
        return;
    }
    // One password character for each character of the text, so "abc" is painted as three bullets.
    const std::wstring bullets(static_cast<size_t>(text_.Length()), passwordChar_);
    DrawFieldText(dc, bullets.c_str(), color);
}

// Never markup: what the user typed is shown as typed.
void CEditUI::DrawFieldText(HDC dc, const wchar_t* text, DWORD color) {
    if (!*text)
        return;
    RECT rect = TextRect();
    CDrawEngine::DrawPlainText(dc, manager_, rect, text, color, fontIndex_, textStyle_);
}

// Field settings -------------------------------------------------------------------------------

void CEditUI::SetMaxLength(int length) {
    // Raising the limit does not bring back text already cut: 300 characters set under the default
    // of 255 stay at 255 after a change to 1000. Set the limit before a longer text.
    maxLength_ = length > 0 ? length : kDefaultMaxLength;
    if (IsFieldOpen())
        SendMessageW(FieldWindow(), EM_LIMITTEXT, maxLength_, 0);
    // EM_LIMITTEXT restrains only what the user enters, so text already there is cut here.
    // SetDisplayText reads maxLength_, which must be stored by now.
    if (text_.Length() > maxLength_)
        SetDisplayText(text_.LeftPart(maxLength_).Data());
}

void CEditUI::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (IsFieldOpen())
        SendMessageW(FieldWindow(), EM_SETREADONLY, readOnly, 0);
}

void CEditUI::SetPassword(bool password) {
    if (password_ == password)
        return;
    password_ = password;
    ShowPasswordInField();
    RequestRepaint();
}

void CEditUI::SetPasswordChar(wchar_t passwordChar) {
    // Zero cannot be kept as the character, because EM_SETPASSWORDCHAR takes it as the order to
    // show the text plainly. An empty "passwordchar" attribute thus gives the default bullet.
    passwordChar_ = passwordChar ? passwordChar : kDefaultPasswordChar;
    ShowPasswordInField();
    RequestRepaint();
}

// Does nothing while the field is closed; OpenField calls it again once there is a window.
void CEditUI::ShowPasswordInField() {
    if (!IsFieldOpen())
        return;
    const HWND edit = FieldWindow();
    SendMessageW(edit, EM_SETPASSWORDCHAR, password_ ? passwordChar_ : 0, 0);
    InvalidateRect(edit, nullptr, TRUE);
}

void CEditUI::SetDigitsOnly(bool digitsOnly) {
    digitsOnly_ = digitsOnly;
    if (!IsFieldOpen())
        return;
    const HWND edit = FieldWindow();
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    // Changes the one bit and keeps the EDIT's other styles. Text already in the field is not
    // checked: "12a" stays as it is.
    SetWindowLongW(edit, GWL_STYLE, digitsOnly ? style | ES_NUMBER : style & ~ES_NUMBER);
}

void CEditUI::SetPlaceholder(const wchar_t* text) {
    placeholder_ = text;
    RequestRepaint();
}

void CEditUI::SetPlaceholderColor(DWORD color) {
    placeholderColor_ = color;
    RequestRepaint();
}

void CEditUI::SetFieldColor(DWORD color) {
    fieldColor_ = color;
    // The label itself never paints this colour, so only an open EDIT is redrawn; it then asks for
    // its colours again through OCM_CTLCOLOREDIT.
    if (IsFieldOpen())
        InvalidateRect(FieldWindow(), nullptr, TRUE);
}

// State images ---------------------------------------------------------------------------------

void CEditUI::SetNormalImage(const wchar_t* descriptor) {
    ReplaceImage(normalImage_, descriptor);
}

void CEditUI::SetHotImage(const wchar_t* descriptor) {
    ReplaceImage(hotImage_, descriptor);
}

void CEditUI::SetFocusedImage(const wchar_t* descriptor) {
    ReplaceImage(focusedImage_, descriptor);
}

void CEditUI::SetDisabledImage(const wchar_t* descriptor) {
    ReplaceImage(disabledImage_, descriptor);
}

// Accessibility --------------------------------------------------------------------------------

// A password field never gives its text away, not even its length.
void CEditUI::DescribeForAccessibility(TAccessibleInfo& info) {
    // The base goes first: it clears the read-only state and fills in the value from the displayed
    // text, both of which are corrected below.
    CFieldLabelUI::DescribeForAccessibility(info);
    if (info.name.IsEmpty())
        info.name = placeholder_;
    if (readOnly_)
        info.state |= STATE_SYSTEM_READONLY;
    if (!password_)
        return;
    info.state |= STATE_SYSTEM_PROTECTED;
    info.value = L"";
}

}  // namespace SkinKit
