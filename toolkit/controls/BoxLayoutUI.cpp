#include "toolkit/controls/BoxLayoutUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/AttributeTable.h"
#include "toolkit/controls/AttributeValue.h"
#include "toolkit/controls/ScrollBarUI.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/draw/DrawEngine.h"

namespace SkinKit {

namespace {

// Pointers to the edges and the cursor coordinate on an axis let one drag serve both axes.
struct TAxisMembers {
    LONG RECT::*start;
    LONG RECT::*end;
    LONG POINT::*coordinate;
};

TAxisMembers MembersOf(CBoxLayoutUI::Axis axis) {
    if (axis == CBoxLayoutUI::Axis::Vertical)
        return {&RECT::top, &RECT::bottom, &POINT::y};
    return {&RECT::left, &RECT::right, &POINT::x};
}

}  // namespace

CBoxLayoutUI::CBoxLayoutUI(Axis axis) : axis_(axis) {}

CBoxLayoutUI::~CBoxLayoutUI() = default;

CUISize CBoxLayoutUI::ScrollableSize(const CUIRect& content) const {
    CUISize size(content.Width(), content.Height());
    if (IsBarShown(horizontalBar_))
        size.cx += horizontalBar_->GetScrollRange();
    if (IsBarShown(verticalBar_))
        size.cy += verticalBar_->GetScrollRange();
    return size;
}

UINT CBoxLayoutUI::GetBehaviourFlags() const {
    return IsInteractive() && separatorSize_ != 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

void CBoxLayoutUI::SetSeparatorSize(int size) {
    separatorSize_ = size;
}

CUIRect CBoxLayoutUI::GetSeparatorRect() const {
    const TAxisMembers along = MembersOf(axis_);
    CUIRect band = IsDraggingSeparator() ? pendingRect_ : itemRect_;
    if (separatorSize_ > 0)
        band.*along.start = std::max<LONG>(band.*along.start, band.*along.end - separatorSize_);
    else if (separatorSize_ < 0)
        band.*along.end = std::min<LONG>(band.*along.start - separatorSize_, band.*along.end);
    else
        band.*along.end = band.*along.start;
    return band;
}

int CBoxLayoutUI::ClampLength(int length) const {
    if (axis_ == Axis::Vertical)
        return Clamp(length, GetMinimumHeight(), GetMaximumHeight());
    return Clamp(length, GetMinimumWidth(), GetMaximumWidth());
}

void CBoxLayoutUI::KeepPendingLength() {
    if (axis_ == Axis::Vertical)
        SetPresetHeight(pendingRect_.Height());
    else
        SetPresetWidth(pendingRect_.Width());
}

void CBoxLayoutUI::TakePendingRect() {
    CUIRect place = pendingRect_;
    if (IsFloating() && parent_)
        place.Offset(-parent_->GetItemLeft(), -parent_->GetItemTop());
    SetItemRect(place, true);
}

void CBoxLayoutUI::DragTo(const POINT& cursor) {
    const TAxisMembers along = MembersOf(axis_);
    const CUIRect oldBand = GetSeparatorRect();
    const int moved = cursor.*along.coordinate - lastCursor_.*along.coordinate;
    lastCursor_ = cursor;
    const int length = pendingRect_.*along.end - pendingRect_.*along.start;
    if (separatorSize_ > 0)
        pendingRect_.*along.end = pendingRect_.*along.start + ClampLength(length + moved);
    else
        pendingRect_.*along.start = pendingRect_.*along.end - ClampLength(length - moved);
    if (separatorImmediate_) {
        KeepPendingLength();
        TakePendingRect();
        RequestParentRelayout();
        return;
    }
    if (!manager_)
        return;
    CUIRect dirty = oldBand;
    dirty.UnionWith(GetSeparatorRect());
    manager_->Invalidate(dirty);
}

void CBoxLayoutUI::EndDrag() {
    dragging_ &= ~kDraggingBit;
    if (!separatorImmediate_) {
        if (manager_) {
            manager_->RemoveAfterPaintControl(this);
            manager_->Invalidate(GetSeparatorRect());
        }
        KeepPendingLength();
    }
    TakePendingRect();
    RequestParentRelayout();
}

bool CBoxLayoutUI::HandleSeparatorEvent(const TUIEvent& event) {
    switch (event.type) {
        case UIEVT_LBUTTONDOWN: {
            const CUIRect band = GetSeparatorRect();
            if (!IsInteractive() || !PtInRect(&band, event.cursor))
                return false;
            dragging_ |= kDraggingBit;
            lastCursor_ = event.cursor;
            pendingRect_ = itemRect_;
            if (!separatorImmediate_ && manager_)
                manager_->AddAfterPaintControl(this);
            return true;
        }
        case UIEVT_MOUSEMOVE:
            if (!IsDraggingSeparator())
                return false;
            DragTo(event.cursor);
            return true;
        case UIEVT_LBUTTONUP:
            if (!IsDraggingSeparator())
                return false;
            EndDrag();
            return true;
        case UIEVT_SETCURSOR: {
            const CUIRect band = GetSeparatorRect();
            if (!IsInteractive() || !PtInRect(&band, event.cursor))
                return false;
            SetCursor(LoadCursorW(nullptr, axis_ == Axis::Vertical ? IDC_SIZENS : IDC_SIZEWE));
            return true;
        }
        default:
            return false;
    }
}

void CBoxLayoutUI::HandleEvent(TUIEvent& event) {
    if (separatorSize_ != 0 && HandleSeparatorEvent(event))
        return;
    CContainerUI::HandleEvent(event);
}

const TAttributeRule<CBoxLayoutUI> kVerticalBoxAttributes[] = {
    {L"sepheight",
     [](CBoxLayoutUI& control, const wchar_t* value) { control.SetSeparatorSize(ParseIntValue(value)); }},
    {L"sepimm", [](CBoxLayoutUI& control,
                   const wchar_t* value) { control.SetSeparatorImmediate(ParseBoolValue(value)); }},
};

const TAttributeRule<CBoxLayoutUI> kHorizontalBoxAttributes[] = {
    {L"sepwidth",
     [](CBoxLayoutUI& control, const wchar_t* value) { control.SetSeparatorSize(ParseIntValue(value)); }},
    {L"sepimm", [](CBoxLayoutUI& control,
                   const wchar_t* value) { control.SetSeparatorImmediate(ParseBoolValue(value)); }},
};

void CBoxLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    const auto& rules = axis_ == Axis::Vertical ? kVerticalBoxAttributes : kHorizontalBoxAttributes;
    if (!ApplyAttributeRule(rules, *this, name, value))
        CContainerUI::ApplyAttribute(name, value);
}

void CBoxLayoutUI::PaintAfter(HDC dc, const RECT& dirty) {
    CContainerUI::PaintAfter(dc, dirty);
    if (!IsDraggingSeparator() || separatorImmediate_)
        return;
    CDrawEngine::DrawColor(dc, GetSeparatorRect(), kDragBandColor);
}

}  // namespace SkinKit
