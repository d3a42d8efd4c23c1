#pragma once

#include <windows.h>

#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/UIGeometry.h"

namespace SkinKit {

// A progress control with a thumb the user moves. Pressing on the track jumps the thumb to the
// pointer and dragging moves it, the value following live ("valuechanging") and "valuechanged"
// going out once on release; the arrow keys and the wheel move by "step", Page Up and Page Down
// by a tenth of the range, Home and End to the ends. Horizontal sliders grow to the right,
// vertical ones upwards, as the progress fill does. wParam of both notifications is the value.
class CSliderUI : public CProgressUI {
public:
    static constexpr int kDefaultThumbSize = 10;

    CSliderUI();
    ~CSliderUI() override;

    // Identity and state ---------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void ApplyDefaultLengths() override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // A tab stop while it accepts the keyboard, and cursor events while interactive.
    UINT GetBehaviourFlags() const override;
    // Ends a drag under way: a disabled slider is inert.
    void SetInteractive(bool interactive = true) override;

    // Events and attributes --------------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

    // Painting ---------------------------------------------------------------------------------
    // The progress fill, then the thumb over it.
    void PaintStateImage(HDC dc) override;

    // Thumb ------------------------------------------------------------------------------------
    const CUISize& GetThumbSize() const { return thumbSize_; }
    // Sizes below 1 keep the default on that axis.
    void SetThumbSize(int width, int height);
    int GetStep() const { return step_; }
    // Values below 1 are taken as 1.
    void SetStep(int step);
    const CUIString& GetThumbImage() const { return thumbImage_.text; }
    void SetThumbImage(const wchar_t* descriptor);
    const CUIString& GetThumbHotImage() const { return thumbHotImage_.text; }
    void SetThumbHotImage(const wchar_t* descriptor);
    const CUIString& GetThumbPushedImage() const { return thumbPushedImage_.text; }
    void SetThumbPushedImage(const wchar_t* descriptor);
    const CUIString& GetThumbDisabledImage() const { return thumbDisabledImage_.text; }
    void SetThumbDisabledImage(const wchar_t* descriptor);
    // Fills the thumb when none of its images is drawn; 0 draws no thumb then.
    DWORD GetThumbColor() const { return thumbColor_; }
    void SetThumbColor(DWORD color);
    // In client coordinates, for the current value.
    CUIRect GetThumbRect() const;
    bool IsDragging() const { return dragging_; }

    // The value a point (client coordinates) of the track stands for, clamped into the range.
    int ValueAt(POINT point) const;

protected:
    CUIRect FillBand(const RECT& skinDest) const override;
    int AccessibleValueStep() const override;

private:
    // The range as painting corrects it: at least one wide.
    int RangeMax() const;
    int Span() const;
    // Travel of the thumb's centre along the axis, in pixels.
    int TravelLength() const;
    // Sets the value the user chose; the change is announced as type. False when unchanged.
    bool ChangeValue(int value, const wchar_t* type);
    // Press, drag, release, hover and wheel; false for any other event.
    bool HandlePointer(const TUIEvent& event);
    bool HandleKey(WORD key);
    void HandleWheel(const TUIEvent& event);
    void BeginDrag(POINT cursor);
    void DragTo(POINT cursor);
    void EndDrag();
    bool IsOverThumb(POINT point) const;
    void SetThumbHot(bool hot);
    // True when one of the thumb's images was drawn.
    bool DrawThumbImage(HDC dc, const CUIRect& thumb);

    CUISize thumbSize_{kDefaultThumbSize, kDefaultThumbSize};
    int step_ = 1;
    CWheelStepsUI wheelSteps_;
    DWORD thumbColor_ = 0xFF808080;
    TImageDescriptor thumbImage_;
    TImageDescriptor thumbHotImage_;
    TImageDescriptor thumbPushedImage_;
    TImageDescriptor thumbDisabledImage_;
    bool thumbHot_ = false;
    bool dragging_ = false;
    // Where in the thumb the drag took hold, along the axis, from the thumb's centre.
    int grabOffset_ = 0;
    int valueAtPress_ = 0;
};

}  // namespace SkinKit
