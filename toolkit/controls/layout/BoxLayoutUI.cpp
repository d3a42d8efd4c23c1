#include "toolkit/controls/layout/BoxLayoutUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// The parts of rectangles, sizes, points and controls that lie along one axis, so that one
// measuring pass, one placing pass and one drag serve both axes.
struct TAxisParts {
    LONG SIZE::*length;
    LONG RECT::*start;
    LONG RECT::*end;
    LONG POINT::*coordinate;
    int (CControlUI::*preset)() const;
    int (CControlUI::*minimum)() const;
    int (CControlUI::*maximum)() const;
};

const TAxisParts kHorizontalParts = {&SIZE::cx,
                                     &RECT::left,
                                     &RECT::right,
                                     &POINT::x,
                                     &CControlUI::GetPresetWidth,
                                     &CControlUI::GetMinimumWidth,
                                     &CControlUI::GetMaximumWidth};
const TAxisParts kVerticalParts = {&SIZE::cy,
                                   &RECT::top,
                                   &RECT::bottom,
                                   &POINT::y,
                                   &CControlUI::GetPresetHeight,
                                   &CControlUI::GetMinimumHeight,
                                   &CControlUI::GetMaximumHeight};

const TAxisParts& PartsOf(CBoxLayoutUI::Axis axis) {
    return axis == CBoxLayoutUI::Axis::Vertical ? kVerticalParts : kHorizontalParts;
}

const TAxisParts& CrossPartsOf(CBoxLayoutUI::Axis axis) {
    return axis == CBoxLayoutUI::Axis::Vertical ? kHorizontalParts : kVerticalParts;
}

// A child's accessors on one axis.
int PresetLength(const CControlUI& child, const TAxisParts& axis) {
    return (child.*axis.preset)();
}

int MinimumLength(const CControlUI& child, const TAxisParts& axis) {
    return (child.*axis.minimum)();
}

int MaximumLength(const CControlUI& child, const TAxisParts& axis) {
    return (child.*axis.maximum)();
}

// What a child is offered to measure in: its preset length, or its maximum without one.
int OfferedLength(const CControlUI& child, const TAxisParts& axis) {
    const int preset = PresetLength(child, axis);
    return preset < 1 ? MaximumLength(child, axis) : preset;
}

int PaddingSum(const CUIRect& padding, const TAxisParts& axis) {
    return padding.*axis.start + padding.*axis.end;
}

SIZE SizeOf(const TAxisParts& main, int mainLength, int crossLength) {
    SIZE size = {crossLength, crossLength};
    size.*main.length = mainLength;
    return size;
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

// Layout -----------------------------------------------------------------------------------------

bool CBoxLayoutUI::MeasuresChildrenWithoutLength() const {
    return true;
}

bool CBoxLayoutUI::KeepsMeasuredLength() const {
    return true;
}

const CScrollBarUI* CBoxLayoutUI::ShownBarAlong(Axis axis) const {
    const CScrollBarUI* const bar = axis == Axis::Vertical ? verticalBar_ : horizontalBar_;
    return IsBarShown(bar) ? bar : nullptr;
}

CBoxLayoutUI::Axis CBoxLayoutUI::CrossAxis() const {
    return axis_ == Axis::Vertical ? Axis::Horizontal : Axis::Vertical;
}

CBoxLayoutUI::CrossAlignment CBoxLayoutUI::GetCrossAlignment() const {
    if (axis_ == Axis::Vertical) {
        if (childHorzAlign_ == DT_CENTER)
            return CrossAlignment::Centre;
        return childHorzAlign_ == DT_RIGHT ? CrossAlignment::End : CrossAlignment::Start;
    }
    if (childVertAlign_ == DT_VCENTER)
        return CrossAlignment::Centre;
    return childVertAlign_ == DT_BOTTOM ? CrossAlignment::End : CrossAlignment::Start;
}

void CBoxLayoutUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    const CUIRect content = CContainerUI::GetContentRect();
    if (items_.IsEmpty()) {
        UpdateScrollBars(content, 0, 0);
        return;
    }
    const CUISize available = ScrollableSize(content);
    const TBoxTotals totals = MeasureChildren(available);
    const int mainNeeded = PlaceChildren(content, available, totals);
    const SIZE needed = SizeOf(PartsOf(axis_), mainNeeded, totals.crossNeeded);
    UpdateScrollBars(content, needed.cx, needed.cy);
}

// Measuring pass: the length the children with a length of their own need on the main axis, how
// many share the rest, and the room the widest child needs across.
CBoxLayoutUI::TBoxTotals CBoxLayoutUI::MeasureChildren(const CUISize& available) const {
    const TAxisParts& main = PartsOf(axis_);
    const TAxisParts& cross = CrossPartsOf(axis_);
    TBoxTotals totals;
    int stacked = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown() || child->IsFloating())
            continue;
        ++stacked;
        const CUIRect pad = child->GetLayoutPadding();
        SIZE size = SizeOf(main, 0, PresetLength(*child, cross));
        if (PresetLength(*child, main) > 0 || MeasuresChildrenWithoutLength()) {
            size = child->MeasureSize(
                SizeOf(main, std::min<int>(OfferedLength(*child, main), available.*main.length),
                       std::min<int>(OfferedLength(*child, cross),
                                     available.*cross.length - PaddingSum(pad, cross))));
        }
        int length = size.*main.length;
        if (length == 0)
            ++totals.sharingCount;
        else
            length = Clamp(length, MinimumLength(*child, main), MaximumLength(*child, main));
        totals.fixedLength += PaddingSum(pad, main) + length;
        const int crossLength = Clamp(std::max<int>(size.*cross.length, 0), MinimumLength(*child, cross),
                                      MaximumLength(*child, cross));
        totals.crossNeeded = std::max(totals.crossNeeded, crossLength + PaddingSum(pad, cross));
    }
    totals.spacing = stacked > 0 ? childSpacing_ * (stacked - 1) : 0;
    totals.fixedLength += totals.spacing;
    return totals;
}

// Placing pass: children in order along the main axis, from the scrolled start of the content;
// the children that share the rest get equal parts and the last of them what division left over.
// Returns the length the children take on the main axis.
int CBoxLayoutUI::PlaceChildren(const CUIRect& content, const CUISize& available, const TBoxTotals& totals) {
    const TAxisParts& main = PartsOf(axis_);
    const TAxisParts& cross = CrossPartsOf(axis_);
    const CScrollBarUI* const mainBar = ShownBarAlong(axis_);
    const int share =
        totals.sharingCount > 0
            ? std::max(0, static_cast<int>(available.*main.length - totals.fixedLength) / totals.sharingCount)
            : 0;
    int position = content.*main.start - (mainBar ? mainBar->GetScrollPos() : 0);
    int remaining = available.*main.length;
    int fixedLeft = totals.fixedLength;
    int needed = 0;
    int placed = 0;
    int shared = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        if (PlacedOutsideFlow(i))
            continue;
        CControlUI* const child = Child(i);
        ++placed;
        const CUIRect pad = child->GetLayoutPadding();
        remaining -= pad.*main.start;
        const int crossRoom = available.*cross.length - PaddingSum(pad, cross);
        const int crossFit = std::min(OfferedLength(*child, cross), crossRoom);
        fixedLeft -= PaddingSum(pad, main);
        if (placed > 1)
            fixedLeft -= childSpacing_;
        const SIZE size =
            child->MeasureSize(SizeOf(main, std::min(OfferedLength(*child, main), remaining), crossFit));
        int length = size.*main.length;
        if (length != 0 && (PresetLength(*child, main) > 0 || KeepsMeasuredLength())) {
            length = Clamp(length, MinimumLength(*child, main), MaximumLength(*child, main));
            fixedLeft -= length;
        } else {
            ++shared;
            length = shared == totals.sharingCount ? std::max<int>(0, remaining - pad.*main.end - fixedLeft)
                                                   : share;
            length = Clamp(length, MinimumLength(*child, main), MaximumLength(*child, main));
        }
        const int crossMaximum = MaximumLength(*child, cross) == 0 ? crossRoom : MaximumLength(*child, cross);
        const int crossLength =
            std::max(std::min(crossFit, std::max(crossMaximum, 0)), MinimumLength(*child, cross));

        CUIRect place;
        place.*main.start = position + pad.*main.start;
        place.*main.end = place.*main.start + length;
        place.*cross.start = CrossStart(content, pad, crossLength);
        place.*cross.end = place.*cross.start + crossLength;
        child->SetItemRect(place, false);

        position += length + PaddingSum(pad, main) + childSpacing_;
        needed += length + PaddingSum(pad, main);
        remaining -= length + pad.*main.end + childSpacing_;
    }
    return needed + totals.spacing;
}

// Where a child of length across starts on the cross axis, by the layout's alignment; a shown
// cross bar shifts the content by its position, and centre and end by its range.
int CBoxLayoutUI::CrossStart(const CUIRect& content, const CUIRect& padding, int length) const {
    const TAxisParts& cross = CrossPartsOf(axis_);
    const CScrollBarUI* const bar = ShownBarAlong(CrossAxis());
    const int position = bar ? bar->GetScrollPos() : 0;
    const int range = bar ? bar->GetScrollRange() : 0;
    switch (GetCrossAlignment()) {
        case CrossAlignment::Centre:
            return (content.*cross.start + content.*cross.end) / 2 + range / 2 - position - length / 2;
        case CrossAlignment::End:
            return content.*cross.end + range - position - length - padding.*cross.end;
        case CrossAlignment::Start:
            break;
    }
    return content.*cross.start - position + padding.*cross.start;
}

// Separator --------------------------------------------------------------------------------------

UINT CBoxLayoutUI::GetBehaviourFlags() const {
    return IsInteractive() && separatorSize_ != 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

void CBoxLayoutUI::SetSeparatorSize(int size) {
    separatorSize_ = size;
}

CUIRect CBoxLayoutUI::GetSeparatorRect() const {
    const TAxisParts& along = PartsOf(axis_);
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
    const TAxisParts& along = PartsOf(axis_);
    return Clamp(length, MinimumLength(*this, along), MaximumLength(*this, along));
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
    const TAxisParts& along = PartsOf(axis_);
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
        case UIEVT_CAPTURELOST:
            // A drag cut short keeps the length its last move reached.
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
