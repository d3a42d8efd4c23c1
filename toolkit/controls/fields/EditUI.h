#pragma once

#include <windows.h>

#include "toolkit/controls/fields/FieldLabelUI.h"
#include "toolkit/draw/ImageDescriptor.h"

namespace SkinKit {

class CEditFieldWnd;

// A single-line text field. Unfocused it draws itself: a state image, its text (bullets for a
// password) or, while empty, a placeholder. Focused, it puts a system EDIT window over its text
// rectangle, so that typing, selection, the clipboard, undo and the IME are the system's own;
// every change is mirrored into the control at once and sent as "textchanged", Return sends
// "enter", and losing the focus removes the window and keeps the text.
class CEditUI : public CFieldLabelUI {
public:
    static constexpr int kDefaultMaxLength = 255;
    // The bullet every text font draws at its own size; U+25CF, which some fonts draw as a large
    // geometric disc, looks bolder than the text.
    static constexpr wchar_t kDefaultPasswordChar = 0x2022;

    CEditUI();
    ~CEditUI() override;

    // Identity and state ---------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    void SetInteractive(bool interactive = true) override;

    // Text and geometry --------------------------------------------------------------------------
    // Cut to the maximum length; an open field shows the new text. Sends no "textchanged".
    void SetDisplayText(const wchar_t* text) override;

    // Events and attributes --------------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

    // Painting ---------------------------------------------------------------------------------
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;

    // Field settings ---------------------------------------------------------------------------
    int GetMaxLength() const { return maxLength_; }
    // Values below 1 mean the default; a longer text is cut.
    void SetMaxLength(int length);
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool IsPassword() const { return password_; }
    void SetPassword(bool password);
    wchar_t GetPasswordChar() const { return passwordChar_; }
    void SetPasswordChar(wchar_t passwordChar);
    bool IsDigitsOnly() const { return digitsOnly_; }
    void SetDigitsOnly(bool digitsOnly);
    bool IsSelectAllOnFocus() const { return selectAllOnFocus_; }
    void SetSelectAllOnFocus(bool selectAll) { selectAllOnFocus_ = selectAll; }
    const CUIString& GetPlaceholder() const { return placeholder_; }
    void SetPlaceholder(const wchar_t* text);
    DWORD GetPlaceholderColor() const { return placeholderColor_; }
    void SetPlaceholderColor(DWORD color);
    // The background of the system EDIT while editing.
    DWORD GetFieldColor() const { return fieldColor_; }
    void SetFieldColor(DWORD color);

    // State images -------------------------------------------------------------------------------
    void SetNormalImage(const wchar_t* descriptor);
    void SetHotImage(const wchar_t* descriptor);
    void SetFocusedImage(const wchar_t* descriptor);
    void SetDisabledImage(const wchar_t* descriptor);

protected:
    // The text rectangle, as high as one line and centred in it.
    CUIRect FieldRect() const override;

private:
    friend class CEditFieldWnd;

    // Called by the field window, on the user-interface thread, from its reflected messages.
    void OnFieldChanged();
    void OnFieldEnter();

    void OpenField();
    HWND FieldWindow() const { return field_->GetNativeHandle(); }
    DWORD FieldStyle() const;
    void PlaceCaret(POINT cursor);
    void DrawFieldText(HDC dc, const wchar_t* text, DWORD color);
    void ShowPasswordInField();

    int maxLength_ = kDefaultMaxLength;
    bool readOnly_ = false;
    bool password_ = false;
    wchar_t passwordChar_ = kDefaultPasswordChar;
    bool digitsOnly_ = false;
    bool selectAllOnFocus_ = false;
    bool hot_ = false;
    // Set when a field opened with everything selected, until the press that opened it (if a
    // press did) has been seen: that press must not replace the selection with a caret.
    bool keepSelectAll_ = false;
    CUIString placeholder_;
    DWORD placeholderColor_ = 0xFFA0A0A0;
    DWORD fieldColor_ = 0xFFFFFFFF;
    TImageDescriptor normalImage_;
    TImageDescriptor hotImage_;
    TImageDescriptor focusedImage_;
    TImageDescriptor disabledImage_;
};

}  // namespace SkinKit
