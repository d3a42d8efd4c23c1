#pragma once

#include <windows.h>

#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/UIGeometry.h"

namespace SkinKit {

// A label that draws its fore image over the part of its rectangle that stands for its value:
// from the left edge when horizontal, up from the bottom edge when vertical.
class CProgressUI : public CLabelUI {
public:
    CProgressUI();
    ~CProgressUI() override;

    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintStateImage(HDC dc) override;

    // Value and range ------------------------------------------------------------------------------
    int GetProgressValue() const { return value_; }
    // Clamped into the range; repaints also when unchanged.
    void SetProgressValue(int value);
    int GetRangeMin() const { return minValue_; }
    void SetRangeMin(int value);
    int GetRangeMax() const { return maxValue_; }
    void SetRangeMax(int value);
    bool IsHorizontalFill() const { return horizontal_; }
    void SetHorizontalFill(bool horizontal);
    const CUIString& GetProgressImage() const { return progressImage_.text; }
    void SetProgressImage(const wchar_t* descriptor);

    // The filled part of a width × height bar, relative to its top-left corner. The range must be
    // valid (maxValue > minValue) and value inside it; products are formed before the division.
    static CUIRect FillRect(int width, int height, int minValue, int maxValue, int value, bool horizontal);

protected:
    // The part of the control the fill runs along, relative to its top-left corner, in pixels:
    // the whole control. skinDest is the destination the fore image's own text gave (96-DPI
    // units, empty when none), which the progress bar overrides.
    virtual CUIRect FillBand(const RECT& skinDest) const;
    // What a change of the value is announced by: whole percent steps, so that a screen reader
    // is not flooded by a download's every report. Called before and after each change.
    virtual int AccessibleValueStep() const { return WholePercent(); }

private:
    int WholePercent() const;
    bool horizontal_ = true;
    int maxValue_ = 100;
    int minValue_ = 0;
    int value_ = 0;
    TImageDescriptor progressImage_;
    // The destination of progressImage_'s text, kept since the fill replaces it when drawn.
    RECT skinDest_ = {0, 0, 0, 0};
};

}  // namespace SkinKit
