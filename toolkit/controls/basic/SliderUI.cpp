#include "toolkit/controls/basic/SliderUI.h"

#include <wchar.h>

#include <algorithm>
#include <climits>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// value + delta without leaving the int range; the range clamp follows in SetProgressValue.
int Moved(int value, long long delta) {
    const long long moved = static_cast<long long>(value) + delta;
    return static_cast<int>(std::min<long long>(std::max<long long>(moved, INT_MIN), INT_MAX));
}

}  // namespace

CSliderUI::CSliderUI() = default;

CSliderUI::~CSliderUI() = default;

// Identity and state ---------------------------------------------------------------------------

const wchar_t* CSliderUI::GetControlClass() const {
    return L"Slider";
}

void* CSliderUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Slider") == 0)
        return this;
    return CProgressUI::GetInterfaceOf(name);
}

UINT CSliderUI::GetBehaviourFlags() const {
    return PressableFlags();
}

void CSliderUI::SetInteractive(bool interactive) {
    if (!interactive && dragging_)
        EndDrag();
    if (!interactive)
        thumbHot_ = false;
    CProgressUI::SetInteractive(interactive);
}

// Geometry -------------------------------------------------------------------------------------

int CSliderUI::RangeMax() const {
    const int minimum = GetRangeMin();
    return GetRangeMax() > minimum ? GetRangeMax() : Moved(minimum, 1);
}

int CSliderUI::Span() const {
    return std::max(RangeMax() - GetRangeMin(), 1);
}

int CSliderUI::TravelLength() const {
    const int length = IsHorizontalFill() ? GetItemWidth() - thumbSize_.cx : GetItemHeight() - thumbSize_.cy;
    return std::max(length, 0);
}

CUIRect CSliderUI::GetThumbRect() const {
    const int value = std::min(std::max(GetProgressValue(), GetRangeMin()), RangeMax());
    const long long part = static_cast<long long>(value) - GetRangeMin();
    const int offset = static_cast<int>(TravelLength() * part / Span());
    if (IsHorizontalFill()) {
        const int left = itemRect_.left + offset;
        const int top = itemRect_.top + (GetItemHeight() - thumbSize_.cy) / 2;
        return CUIRect(left, top, left + thumbSize_.cx, top + thumbSize_.cy);
    }
    const int top = itemRect_.bottom - thumbSize_.cy - offset;
    const int left = itemRect_.left + (GetItemWidth() - thumbSize_.cx) / 2;
    return CUIRect(left, top, left + thumbSize_.cx, top + thumbSize_.cy);
}

int CSliderUI::ValueAt(POINT point) const {
    const int travel = TravelLength();
    if (travel <= 0)
        return GetRangeMin();
    // Distance of the thumb's centre from where it stands at the minimum.
    const int along = IsHorizontalFill() ? point.x - (itemRect_.left + thumbSize_.cx / 2)
                                         : (itemRect_.bottom - thumbSize_.cy / 2) - point.y;
    const long long clamped = std::min(std::max(along, 0), travel);
    // Rounded to the nearest value, so a thumb dropped between two values takes the closer one.
    return Moved(GetRangeMin(), (clamped * Span() + travel / 2) / travel);
}

// Value changes --------------------------------------------------------------------------------

bool CSliderUI::ChangeValue(int value, const wchar_t* type) {
    const int old = GetProgressValue();
    SetProgressValue(value);
    if (GetProgressValue() == old)
        return false;
    if (manager_)
        manager_->RaiseNotification(this, type, static_cast<WPARAM>(GetProgressValue()), 0, false, true);
    return true;
}

bool CSliderUI::HandleKey(WORD key) {
    const long long page = std::max(Span() / 10, 1);
    const int value = GetProgressValue();
    switch (key) {
        case VK_LEFT:
        case VK_DOWN:
            ChangeValue(Moved(value, -step_), L"valuechanged");
            return true;
        case VK_RIGHT:
        case VK_UP:
            ChangeValue(Moved(value, step_), L"valuechanged");
            return true;
        case VK_NEXT:
            ChangeValue(Moved(value, -page), L"valuechanged");
            return true;
        case VK_PRIOR:
            ChangeValue(Moved(value, page), L"valuechanged");
            return true;
        case VK_HOME:
            ChangeValue(GetRangeMin(), L"valuechanged");
            return true;
        case VK_END:
            ChangeValue(RangeMax(), L"valuechanged");
            return true;
        default:
            return false;
    }
}

void CSliderUI::HandleWheel(const TUIEvent& event) {
    // A notch away from the user moves a step up and to the right like Up; a precision wheel's
    // smaller steps move their share of one.
    const int delta = wheelSteps_.Take(WheelDeltaOf(event), step_);
    if (delta != 0)
        ChangeValue(Moved(GetProgressValue(), delta), L"valuechanged");
}

void CSliderUI::BeginDrag(POINT cursor) {
    dragging_ = true;
    valueAtPress_ = GetProgressValue();
    const CUIRect thumb = GetThumbRect();
    if (PtInRect(&thumb, cursor)) {
        // Held by the thumb, the drag keeps the pointer where it took hold of it.
        grabOffset_ = IsHorizontalFill() ? cursor.x - (thumb.left + thumbSize_.cx / 2)
                                         : cursor.y - (thumb.top + thumbSize_.cy / 2);
    } else {
        grabOffset_ = 0;
        ChangeValue(ValueAt(cursor), L"valuechanging");
    }
    RequestRepaint();
}

void CSliderUI::DragTo(POINT cursor) {
    if (IsHorizontalFill())
        cursor.x -= grabOffset_;
    else
        cursor.y -= grabOffset_;
    ChangeValue(ValueAt(cursor), L"valuechanging");
}

void CSliderUI::EndDrag() {
    dragging_ = false;
    RequestRepaint();
    if (GetProgressValue() != valueAtPress_ && manager_)
        manager_->RaiseNotification(this, L"valuechanged", static_cast<WPARAM>(GetProgressValue()), 0, false,
                                    true);
}

bool CSliderUI::IsOverThumb(POINT point) const {
    const CUIRect thumb = GetThumbRect();
    return PtInRect(&thumb, point) != FALSE;
}

void CSliderUI::SetThumbHot(bool hot) {
    if (thumbHot_ == hot)
        return;
    thumbHot_ = hot;
    RequestRepaint();
}

// Events ---------------------------------------------------------------------------------------

bool CSliderUI::HandlePointer(const TUIEvent& event) {
    switch (event.type) {
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            if (PtInRect(&itemRect_, event.cursor))
                BeginDrag(event.cursor);
            return true;
        case UIEVT_MOUSEMOVE:
            if (dragging_)
                DragTo(event.cursor);
            else
                SetThumbHot(IsOverThumb(event.cursor));
            return true;
        case UIEVT_LBUTTONUP:
            if (dragging_) {
                DragTo(event.cursor);
                EndDrag();
            }
            SetThumbHot(IsOverThumb(event.cursor));
            return true;
        case UIEVT_MOUSEENTER:
        case UIEVT_MOUSEHOVER:
            return true;
        case UIEVT_MOUSELEAVE:
            SetThumbHot(false);
            return true;
        case UIEVT_MOUSEWHEEL:
            HandleWheel(event);
            return true;
        default:
            return false;
    }
}

void CSliderUI::HandleEvent(TUIEvent& event) {
    if (HandOnIgnoredMouseEvent(event))
        return;
    if (event.type == UIEVT_CAPTURELOST) {
        // The release will not come: the drag ends where the last move put the thumb.
        if (dragging_)
            EndDrag();
        return;
    }
    if (event.type == UIEVT_SETFOCUS || event.type == UIEVT_KILLFOCUS) {
        // Losing the focus mid-drag (the window deactivated) ends the drag where it stands.
        if (event.type == UIEVT_KILLFOCUS && dragging_)
            EndDrag();
        RequestRepaint();
        CProgressUI::HandleEvent(event);
        return;
    }
    const bool isInput = (event.type > UIEVT_KEYRANGE_BEGIN && event.type < UIEVT_KEYRANGE_END) ||
                         (event.type > UIEVT_MOUSERANGE_BEGIN && event.type < UIEVT_MOUSERANGE_END);
    // A disabled slider is inert.
    if (isInput && !IsInteractive())
        return;
    if (HandlePointer(event))
        return;
    if (event.type == UIEVT_KEYDOWN && AcceptsKeyboard() && HandleKey(event.keyCode))
        return;
    CProgressUI::HandleEvent(event);
}

// Attributes -----------------------------------------------------------------------------------

const TAttributeRule<CSliderUI> kSliderAttributes[] = {
    {L"thumbsize",
     [](CSliderUI& control, const wchar_t* value) {
         const CUISize size = ParseSizeValue(value);
         control.SetThumbSize(size.cx, size.cy);
     }},
    {L"thumbimage", [](CSliderUI& control, const wchar_t* value) { control.SetThumbImage(value); }},
    {L"thumbhotimage", [](CSliderUI& control, const wchar_t* value) { control.SetThumbHotImage(value); }},
    {L"thumbpushedimage",
     [](CSliderUI& control, const wchar_t* value) { control.SetThumbPushedImage(value); }},
    {L"thumbdisabledimage",
     [](CSliderUI& control, const wchar_t* value) { control.SetThumbDisabledImage(value); }},
    {L"thumbcolor",
     [](CSliderUI& control, const wchar_t* value) { control.SetThumbColor(ParseColorValue(value, true)); }},
    {L"step", [](CSliderUI& control, const wchar_t* value) { control.SetStep(ParseIntValue(value)); }},
};

void CSliderUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kSliderAttributes, *this, name, value))
        CProgressUI::ApplyAttribute(name, value);
}

// Thumb ----------------------------------------------------------------------------------------

void CSliderUI::SetThumbSize(int width, int height) {
    thumbSize_ = CUISize(width > 0 ? width : kDefaultThumbSize, height > 0 ? height : kDefaultThumbSize);
    RequestRepaint();
}

void CSliderUI::SetStep(int step) {
    step_ = std::max(step, 1);
}

void CSliderUI::SetThumbImage(const wchar_t* descriptor) {
    ReplaceImage(thumbImage_, descriptor);
}

void CSliderUI::SetThumbHotImage(const wchar_t* descriptor) {
    ReplaceImage(thumbHotImage_, descriptor);
}

void CSliderUI::SetThumbPushedImage(const wchar_t* descriptor) {
    ReplaceImage(thumbPushedImage_, descriptor);
}

void CSliderUI::SetThumbDisabledImage(const wchar_t* descriptor) {
    ReplaceImage(thumbDisabledImage_, descriptor);
}

void CSliderUI::SetThumbColor(DWORD color) {
    if (thumbColor_ == color)
        return;
    thumbColor_ = color;
    RequestRepaint();
}

// Painting -------------------------------------------------------------------------------------

bool CSliderUI::DrawThumbImage(HDC dc, const CUIRect& thumb) {
    const auto draw = [&](TImageDescriptor& record) {
        return !record.text.IsEmpty() &&
               CDrawEngine::DrawImageDescriptor(dc, manager_, thumb, paintRect_, record);
    };
    if (!IsInteractive())
        return draw(thumbDisabledImage_) || draw(thumbImage_);
    if (dragging_)
        return draw(thumbPushedImage_) || draw(thumbImage_);
    if (thumbHot_)
        return draw(thumbHotImage_) || draw(thumbImage_);
    return draw(thumbImage_);
}

void CSliderUI::PaintStateImage(HDC dc) {
    CProgressUI::PaintStateImage(dc);
    const CUIRect thumb = GetThumbRect();
    if (thumb.IsEmpty() || DrawThumbImage(dc, thumb) || thumbColor_ == 0)
        return;
    CUIRect visible;
    if (IntersectRect(&visible, &thumb, &paintRect_))
        CDrawEngine::DrawColor(dc, visible, AdjustedColor(thumbColor_));
}

// The fill keeps to the band its image's destination gives, as the track drawn under it does.
CUIRect CSliderUI::FillBand(const RECT& skinDest) const {
    const CUIRect control = CProgressUI::FillBand(skinDest);
    if (IsRectEmpty(&skinDest) || !manager_)
        return control;
    CUIRect band = manager_->GetScale().Rect(skinDest);
    if (!IntersectRect(&band, &band, &control))
        return CUIRect();
    return band;
}

void CSliderUI::ApplyDefaultLengths() {
    CProgressUI::ApplyDefaultLengths();
    CUIString size;
    FormatText(size, L"%d,%d", kDefaultThumbSize, kDefaultThumbSize);
    ApplyDefaultLength(L"thumbsize", size.Data());
}

// Accessibility --------------------------------------------------------------------------------

// Read as a native track bar: its value is the position itself, announced at every change.
void CSliderUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CProgressUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_SLIDER;
    info.state &= ~STATE_SYSTEM_READONLY;
    FormatText(info.value, L"%d", GetProgressValue());
}

int CSliderUI::AccessibleValueStep() const {
    return GetProgressValue();
}

}  // namespace SkinKit
