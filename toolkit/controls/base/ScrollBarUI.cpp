#include "toolkit/controls/base/ScrollBarUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/SystemLook.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CScrollBarUI::CScrollBarUI() {
    presetSize_ = CUISize(kDefaultThickness, kDefaultThickness);
}

CScrollBarUI::~CScrollBarUI() {
    ResetImageDescriptor(thumbImage_);
}

void CScrollBarUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    CControlUI::AttachToManager(manager, parent, initialize);
    if (!manager || thicknessScaled_)
        return;
    thicknessScaled_ = true;
    CUIString thickness;
    FormatText(thickness, L"%d", kDefaultThickness);
    ApplySkinAttribute(horizontal_ ? L"height" : L"width", thickness.Data());
}

const wchar_t* CScrollBarUI::GetControlClass() const {
    return L"ScrollBar";
}

void* CScrollBarUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ScrollBar") == 0)
        return this;
    return CControlUI::GetInterfaceOf(name);
}

// Scroll state -----------------------------------------------------------------------------------

void CScrollBarUI::SetHorizontal(bool horizontal) {
    if (horizontal_ == horizontal)
        return;
    horizontal_ = horizontal;
    RequestRepaint();
}

void CScrollBarUI::SetScrollRange(int range) {
    range = std::max(range, 0);
    if (range_ == range)
        return;
    range_ = range;
    position_ = std::min(position_, range_);
    RequestRepaint();
}

void CScrollBarUI::SetScrollPos(int position, bool notify) {
    position = std::min(std::max(position, 0), range_);
    if (position_ == position)
        return;
    const int percent = WholePercent();
    position_ = position;
    RequestRepaint();
    if (WholePercent() != percent)
        NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
    if (notify && manager_)
        manager_->RaiseNotification(this, L"scroll", static_cast<WPARAM>(position_), 0, true, false);
}

int CScrollBarUI::TrackStart() const {
    return horizontal_ ? itemRect_.left : itemRect_.top;
}

int CScrollBarUI::TrackLength() const {
    return horizontal_ ? itemRect_.Width() : itemRect_.Height();
}

int CScrollBarUI::ThumbLength() const {
    const long long track = TrackLength();
    if (track <= 0)
        return 0;
    // The thumb shows the visible share of the whole extent: track / (track + range).
    const long long length = track * track / (track + range_);
    // The system's thumb is never shorter than the system draws one, so that it can be grabbed.
    const int minimum =
        HasSystemLook() && manager_ ? manager_->GetScale().Length(kMinimumSystemThumb) : kMinimumThumb;
    return static_cast<int>(std::min<long long>(std::max<long long>(length, minimum), track));
}

CUIRect CScrollBarUI::GetThumbRect() const {
    const int track = TrackLength();
    const int thumb = ThumbLength();
    if (thumb <= 0)
        return CUIRect();
    const long long free = track - thumb;
    const int offset = range_ > 0 ? static_cast<int>(free * position_ / range_) : 0;
    const int start = TrackStart() + offset;
    if (horizontal_)
        return CUIRect(start, itemRect_.top, start + thumb, itemRect_.bottom);
    return CUIRect(itemRect_.left, start, itemRect_.right, start + thumb);
}

int CScrollBarUI::Along(const POINT& point) const {
    return horizontal_ ? point.x : point.y;
}

// Input ------------------------------------------------------------------------------------------

void CScrollBarUI::ScrollTo(int position) {
    position = std::min(std::max(position, 0), range_);
    if (!owner_) {
        SetScrollPos(position, true);
        return;
    }
    const CUISize offset = owner_->GetScrollOffset();
    if (horizontal_)
        owner_->SetScrollOffset(position, offset.cy);
    else
        owner_->SetScrollOffset(offset.cx, position);
}

void CScrollBarUI::PageTowards(const POINT& point) {
    const CUIRect thumb = GetThumbRect();
    const bool before = Along(point) < (horizontal_ ? thumb.left : thumb.top);
    if (owner_) {
        if (horizontal_)
            before ? owner_->ScrollPageLeft() : owner_->ScrollPageRight();
        else
            before ? owner_->ScrollPageUp() : owner_->ScrollPageDown();
        return;
    }
    const int page = std::max(TrackLength(), 1);
    ScrollTo(position_ + (before ? -page : page));
}

void CScrollBarUI::DragThumb(const POINT& point) {
    const long long free = TrackLength() - ThumbLength();
    if (free <= 0)
        return;
    const long long moved = Along(point) - dragStartAlong_;
    ScrollTo(dragStartPosition_ + static_cast<int>(moved * range_ / free));
}

void CScrollBarUI::HandleEvent(TUIEvent& event) {
    if (!IsInteractive() && event.type > UIEVT_MOUSERANGE_BEGIN && event.type < UIEVT_MOUSERANGE_END &&
        event.type != UIEVT_MOUSEWHEEL) {
        return;
    }
    switch (event.type) {
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK: {
            const CUIRect thumb = GetThumbRect();
            if (PtInRect(&thumb, event.cursor)) {
                draggingThumb_ = true;
                dragStartAlong_ = Along(event.cursor);
                dragStartPosition_ = position_;
            } else {
                PageTowards(event.cursor);
            }
            return;
        }
        case UIEVT_MOUSEMOVE:
            if (draggingThumb_)
                DragThumb(event.cursor);
            return;
        case UIEVT_LBUTTONUP:
        case UIEVT_CAPTURELOST:
            // As a native bar does, a drag cut short stays at the last position it reached.
            draggingThumb_ = false;
            return;
        case UIEVT_MOUSEENTER:
        case UIEVT_MOUSELEAVE:
        case UIEVT_MOUSEHOVER:
            return;
        default:
            CControlUI::HandleEvent(event);
    }
}

const TAttributeRule<CScrollBarUI> kScrollBarAttributes[] = {
    {L"linesize",
     [](CScrollBarUI& control, const wchar_t* value) { control.SetLineSize(ParseIntValue(value)); }},
    {L"range",
     [](CScrollBarUI& control, const wchar_t* value) { control.SetScrollRange(ParseIntValue(value)); }},
    {L"value",
     [](CScrollBarUI& control, const wchar_t* value) { control.SetScrollPos(ParseIntValue(value), false); }},
    {L"thumbcolor", [](CScrollBarUI& control,
                       const wchar_t* value) { control.SetThumbColor(ParseColorValue(value, true)); }},
    {L"thumbimage", [](CScrollBarUI& control, const wchar_t* value) { control.SetThumbImage(value); }},
};

void CScrollBarUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kScrollBarAttributes, *this, name, value))
        CControlUI::ApplyAttribute(name, value);
}

void CScrollBarUI::SetThumbColor(DWORD color) {
    thumbColorGiven_ = true;
    thumbColor_ = color;
    RequestRepaint();
}

// Drops the loaded image even for the same text; it loads again at the next paint.
void CScrollBarUI::SetThumbImage(const wchar_t* descriptor) {
    AssignImageDescriptor(thumbImage_, descriptor);
    RequestRepaint();
}

// Painting ---------------------------------------------------------------------------------------

bool CScrollBarUI::HasSystemLook() const {
    return thumbImage_.text.IsEmpty() && !thumbColorGiven_ && GetBackColor() == 0 && GetBackImage().IsEmpty();
}

void CScrollBarUI::PaintStateImage(HDC dc) {
    const CUIRect thumb = GetThumbRect();
    if (HasSystemLook()) {
        const HWND window = manager_ ? manager_->GetPaintWindow() : nullptr;
        const int dpi = manager_ ? manager_->GetScale().Dpi() : 96;
        CSystemLook::DrawScrollTrack(dc, window, dpi, itemRect_, horizontal_);
        CSystemLook::TPartState state;
        state.pushed = draggingThumb_;
        state.disabled = !IsInteractive();
        if (!thumb.IsEmpty())
            CSystemLook::DrawScrollThumb(dc, window, dpi, thumb, horizontal_, state);
        return;
    }
    if (thumb.IsEmpty())
        return;
    if (!thumbImage_.text.IsEmpty() &&
        CDrawEngine::DrawImageDescriptor(dc, manager_, thumb, paintRect_, thumbImage_)) {
        return;
    }
    if (!thumbColor_)
        return;
    CUIRect visible;
    if (IntersectRect(&visible, &thumb, &paintRect_))
        CDrawEngine::DrawColor(dc, visible, AdjustedColor(thumbColor_));
}

// Accessibility --------------------------------------------------------------------------------

int CScrollBarUI::WholePercent() const {
    return range_ > 0 ? static_cast<int>(static_cast<long long>(position_) * 100 / range_) : 0;
}

// Read as a native scroll bar: its value is the position in whole percent of the range.
void CScrollBarUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CControlUI::DescribeForAccessibility(info);
    info.exposed = true;
    info.role = ROLE_SYSTEM_SCROLLBAR;
    if (GetAccessibleName().IsEmpty())
        info.name = horizontal_ ? L"Horizontal" : L"Vertical";
    FormatText(info.value, L"%d", WholePercent());
    info.hasValue = true;
}

}  // namespace SkinKit
