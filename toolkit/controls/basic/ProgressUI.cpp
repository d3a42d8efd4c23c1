#include "toolkit/controls/basic/ProgressUI.h"

#include <wchar.h>

#include <algorithm>
#include <climits>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

namespace {

// length × part / whole, the product formed first. It is formed in 64 bits: a wide range would
// overflow a 32-bit product, and the quotient always fits since part never exceeds whole.
LONG Scale(int length, long long part, long long whole) {
    return static_cast<LONG>(static_cast<long long>(length) * part / whole);
}

}  // namespace

CProgressUI::CProgressUI() {
    textStyle_ = DT_SINGLELINE | DT_CENTER;
    SetPresetHeight(12);
}

CProgressUI::~CProgressUI() = default;

const wchar_t* CProgressUI::GetControlClass() const {
    return L"Progress";
}

void* CProgressUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Progress") == 0)
        return this;
    return CLabelUI::GetInterfaceOf(name);
}

const TAttributeRule<CProgressUI> kProgressAttributes[] = {
    {L"foreimage", [](CProgressUI& control, const wchar_t* value) { control.SetProgressImage(value); }},
    {L"hor",
     [](CProgressUI& control, const wchar_t* value) { control.SetHorizontalFill(ParseBoolValue(value)); }},
    {L"min", [](CProgressUI& control, const wchar_t* value) { control.SetRangeMin(ParseIntValue(value)); }},
    {L"max", [](CProgressUI& control, const wchar_t* value) { control.SetRangeMax(ParseIntValue(value)); }},
    {L"value",
     [](CProgressUI& control, const wchar_t* value) { control.SetProgressValue(ParseIntValue(value)); }},
};

void CProgressUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kProgressAttributes, *this, name, value))
        CLabelUI::ApplyAttribute(name, value);
}

// Value and range ------------------------------------------------------------------------------

// Repaints even when the clamped value is unchanged, on purpose: each progress report shows.
void CProgressUI::SetProgressValue(int value) {
    const int step = AccessibleValueStep();
    value_ = std::max(std::min(value, maxValue_), minValue_);
    RequestRepaint();
    if (AccessibleValueStep() != step)
        NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
}

void CProgressUI::SetRangeMin(int value) {
    minValue_ = value;
    RequestRepaint();
}

void CProgressUI::SetRangeMax(int value) {
    maxValue_ = value;
    RequestRepaint();
}

void CProgressUI::SetHorizontalFill(bool horizontal) {
    if (horizontal_ == horizontal)
        return;
    horizontal_ = horizontal;
    RequestRepaint();
}

void CProgressUI::SetProgressImage(const wchar_t* descriptor) {
    ReplaceImage(progressImage_, descriptor);
}

// Painting -------------------------------------------------------------------------------------

CUIRect CProgressUI::FillRect(int width, int height, int minValue, int maxValue, int value, bool horizontal) {
    const long long span = static_cast<long long>(maxValue) - minValue;
    if (horizontal)
        return CUIRect(0, 0, Scale(width, static_cast<long long>(value) - minValue, span), height);
    return CUIRect(0, Scale(height, static_cast<long long>(maxValue) - value, span), width, height);
}

void CProgressUI::PaintStateImage(HDC dc) {
    // An empty range is widened by one; the largest minimum leaves no room above it.
    if (maxValue_ <= minValue_) {
        if (minValue_ == INT_MAX)
            minValue_ = INT_MAX - 1;
        maxValue_ = minValue_ + 1;
    }
    value_ = std::max(std::min(value_, maxValue_), minValue_);
    // Resolving first keeps the text's own "dest" from replacing the fill rectangle.
    if (!DrawImageDescriptor(nullptr, progressImage_))
        return;
    if (!progressImage_.destInPixels)
        skinDest_ = progressImage_.dest;
    // The fill is measured on the control as laid out, already in pixels.
    const CUIRect band = FillBand(skinDest_);
    CUIRect fill = FillRect(band.Width(), band.Height(), minValue_, maxValue_, value_, horizontal_);
    OffsetRect(&fill, band.left, band.top);
    progressImage_.dest = fill;
    progressImage_.destInPixels = true;
    DrawImageDescriptor(dc, progressImage_);
}

CUIRect CProgressUI::FillBand(const RECT&) const {
    return CUIRect(0, 0, GetItemWidth(), GetItemHeight());
}

// Accessibility --------------------------------------------------------------------------------

int CProgressUI::WholePercent() const {
    const int range = maxValue_ - minValue_;
    return range > 0 ? static_cast<int>((static_cast<long long>(value_) - minValue_) * 100 / range) : 0;
}

void CProgressUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CLabelUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_PROGRESSBAR;
    FormatText(info.value, L"%d%%", WholePercent());
    info.hasValue = true;
}

}  // namespace SkinKit
