#pragma once

#include <windows.h>

#include "toolkit/controls/fields/FieldLabelUI.h"

namespace SkinKit {

class CDatePickerWnd;

// A label that shows a date: the user's short date format, or "format" in the date picker's
// format language ("yyyy'-'MM'-'dd"). A click, Space, Return or F4 puts a system date picker over
// it with its calendar dropped down; a date chosen there becomes the control's date and is sent
// as "datechanged", while Escape or losing the focus closes the picker without a change.
class CDateTimeUI : public CFieldLabelUI {
public:
    CDateTimeUI();
    ~CDateTimeUI() override;

    // Identity and state ---------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // The date -----------------------------------------------------------------------------------
    const SYSTEMTIME& GetTime() const { return time_; }
    // False, and nothing changes, for a date that does not exist. Sends no "datechanged".
    bool SetTime(const SYSTEMTIME& time);
    // The longest format taken, and the most fields (runs of letters outside quotes) in it. Some
    // systems' date formatting overruns a buffer of their own when the text it makes passes about
    // 900 characters; a format within these limits stays far below that.
    static constexpr int kMaxFormatLength = 64;
    static constexpr int kMaxFormatFields = 16;

    const CUIString& GetFormat() const { return format_; }
    // Empty means the user's short date format. A format beyond the limits above is refused as
    // a skin error, and the format stays as it was.
    bool SetFormat(const wchar_t* format);

    // Events, attributes and painting -----------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;

    // Opens the picker over the control; false when the control cannot take the focus or the
    // picker could not be made.
    bool OpenPicker();
    void ClosePicker();

private:
    friend class CDatePickerWnd;

    // Called by the picker window from its messages, once each message is done with.
    void OnPickerChosen(const SYSTEMTIME& time);

    void UpdateText();
    void ReportRefusedFormat();
    CDatePickerWnd& Picker();

    SYSTEMTIME time_ = {};
    CUIString format_;
    bool pressed_ = false;
};

}  // namespace SkinKit
