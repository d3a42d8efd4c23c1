#include "toolkit/controls/VerticalLayoutUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/AttributeValue.h"
#include "toolkit/controls/ScrollBarUI.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/draw/DrawEngine.h"

namespace SkinKit {

namespace {

int Clamp(int value, int minimum, int maximum) {
    return std::min(std::max(value, minimum), maximum);
}

}  // namespace

CVerticalLayoutUI::CVerticalLayoutUI() = default;

CVerticalLayoutUI::~CVerticalLayoutUI() = default;

const wchar_t* CVerticalLayoutUI::GetControlClass() const {
    return L"VerticalLayout";
}

void* CVerticalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"VerticalLayout") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

UINT CVerticalLayoutUI::GetBehaviourFlags() const {
    return IsInteractive() && separatorSize_ != 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

// Layout -----------------------------------------------------------------------------------------

void CVerticalLayoutUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    const CUIRect content = CContainerUI::GetContentRect();
    if (items_.IsEmpty()) {
        UpdateScrollBars(content, 0, 0);
        return;
    }
    const bool vertical = IsBarShown(verticalBar_);
    const bool horizontal = IsBarShown(horizontalBar_);
    CUISize available(content.Width(), content.Height());
    if (horizontal)
        available.cx += horizontalBar_->GetScrollRange();
    if (vertical)
        available.cy += verticalBar_->GetScrollRange();

    // Measuring pass: the height the fixed children need, and how many share the rest.
    int fixedSum = 0;
    int adjustableCount = 0;
    int stackedCount = 0;
    int neededWidth = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown() || child->IsFloating())
            continue;
        ++stackedCount;
        const CUIRect pad = child->GetLayoutPadding();
        const int w = child->GetPresetWidth() < 1 ? child->GetMaximumWidth() : child->GetPresetWidth();
        const int h = child->GetPresetHeight() < 1 ? child->GetMaximumHeight() : child->GetPresetHeight();
        SIZE size = child->MeasureSize(
            {std::min<LONG>(w, available.cx - pad.left - pad.right), std::min<LONG>(h, available.cy)});
        if (size.cy == 0)
            ++adjustableCount;
        else
            size.cy = Clamp(size.cy, child->GetMinimumHeight(), child->GetMaximumHeight());
        fixedSum += pad.top + pad.bottom + size.cy;
        size.cx = Clamp(std::max<LONG>(size.cx, 0), child->GetMinimumWidth(), child->GetMaximumWidth());
        neededWidth = std::max<int>(neededWidth, size.cx + pad.left + pad.right);
    }
    const int spacingSum = stackedCount > 0 ? childSpacing_ * (stackedCount - 1) : 0;
    fixedSum += spacingSum;
    const int expand =
        adjustableCount > 0 ? std::max(0, static_cast<int>(available.cy - fixedSum) / adjustableCount) : 0;

    // Placing pass: top to bottom; the last adjustable child takes the remainder.
    int y = content.top - (vertical ? verticalBar_->GetScrollPos() : 0);
    int remaining = static_cast<int>(available.cy);
    int fixedLeft = fixedSum;
    int neededHeight = 0;
    int placed = 0;
    int adjusted = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown())
            continue;
        if (child->IsFloating()) {
            PlaceFloatingChild(i);
            continue;
        }
        ++placed;
        const CUIRect pad = child->GetLayoutPadding();
        remaining -= pad.top;
        const int w = child->GetPresetWidth() < 1 ? child->GetMaximumWidth() : child->GetPresetWidth();
        const int h = child->GetPresetHeight() < 1 ? child->GetMaximumHeight() : child->GetPresetHeight();
        const int availableWidth = static_cast<int>(available.cx) - pad.left - pad.right;
        const int fitWidth = std::min(w, availableWidth);
        fixedLeft -= pad.top + pad.bottom;
        if (placed > 1)
            fixedLeft -= childSpacing_;
        SIZE size = child->MeasureSize({fitWidth, std::min(h, remaining)});
        if (size.cy != 0) {
            size.cy = Clamp(size.cy, child->GetMinimumHeight(), child->GetMaximumHeight());
            fixedLeft -= size.cy;
        } else {
            ++adjusted;
            size.cy =
                adjusted == adjustableCount ? std::max<int>(0, remaining - pad.bottom - fixedLeft) : expand;
            size.cy = Clamp(size.cy, child->GetMinimumHeight(), child->GetMaximumHeight());
        }
        const int maximum = child->GetMaximumWidth() == 0 ? availableWidth : child->GetMaximumWidth();
        size.cx = std::max(std::min(fitWidth, std::max(maximum, 0)), child->GetMinimumWidth());

        CUIRect place(0, y + pad.top, 0, y + pad.top + size.cy);
        if (childHorzAlign_ == 1) {
            int centre = (content.left + content.right) / 2;
            if (horizontal)
                centre += horizontalBar_->GetScrollRange() / 2 - horizontalBar_->GetScrollPos();
            place.left = centre - size.cx / 2;
        } else if (childHorzAlign_ == 2) {
            int end = content.right;
            if (horizontal)
                end += horizontalBar_->GetScrollRange() - horizontalBar_->GetScrollPos();
            place.left = end - size.cx - pad.right;
        } else {
            place.left = content.left - (horizontal ? horizontalBar_->GetScrollPos() : 0) + pad.left;
        }
        place.right = place.left + size.cx;
        child->SetItemRect(place, false);

        y += size.cy + pad.top + pad.bottom + childSpacing_;
        neededHeight += size.cy + pad.top + pad.bottom;
        remaining -= size.cy + pad.bottom + childSpacing_;
    }
    neededHeight += spacingSum;
    UpdateScrollBars(content, neededWidth, neededHeight);
}

// Separator --------------------------------------------------------------------------------------

void CVerticalLayoutUI::SetSeparatorSize(int size) {
    separatorSize_ = size;
}

CUIRect CVerticalLayoutUI::GetSeparatorRect() const {
    CUIRect band = IsDraggingSeparator() ? pendingRect_ : itemRect_;
    if (separatorSize_ > 0)
        band.top = std::max<LONG>(band.top, band.bottom - separatorSize_);
    else if (separatorSize_ < 0)
        band.bottom = std::min<LONG>(band.top - separatorSize_, band.bottom);
    else
        band.bottom = band.top;
    return band;
}

void CVerticalLayoutUI::TakePendingRect() {
    CUIRect place = pendingRect_;
    if (IsFloating() && parent_)
        place.Offset(-parent_->GetItemLeft(), -parent_->GetItemTop());
    SetItemRect(place, true);
}

void CVerticalLayoutUI::DragTo(const POINT& cursor) {
    const CUIRect oldBand = GetSeparatorRect();
    const int moved = cursor.y - lastCursor_.y;
    lastCursor_ = cursor;
    if (separatorSize_ > 0) {
        pendingRect_.bottom =
            pendingRect_.top + Clamp(pendingRect_.Height() + moved, GetMinimumHeight(), GetMaximumHeight());
    } else {
        pendingRect_.top = pendingRect_.bottom -
                           Clamp(pendingRect_.Height() - moved, GetMinimumHeight(), GetMaximumHeight());
    }
    if (separatorImmediate_) {
        SetPresetHeight(pendingRect_.Height());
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

void CVerticalLayoutUI::EndDrag() {
    dragging_ &= ~kDraggingBit;
    if (!separatorImmediate_) {
        if (manager_) {
            manager_->RemoveAfterPaintControl(this);
            manager_->Invalidate(GetSeparatorRect());
        }
        SetPresetHeight(pendingRect_.Height());
    }
    TakePendingRect();
    RequestParentRelayout();
}

bool CVerticalLayoutUI::HandleSeparatorEvent(const TUIEvent& event) {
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
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
            return true;
        }
        default:
            return false;
    }
}

void CVerticalLayoutUI::HandleEvent(TUIEvent& event) {
    if (separatorSize_ != 0 && HandleSeparatorEvent(event))
        return;
    CContainerUI::HandleEvent(event);
}

void CVerticalLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return;
    if (!value)
        value = L"";
    if (wcscmp(name, L"sepheight") == 0)
        SetSeparatorSize(ParseIntValue(value));
    else if (wcscmp(name, L"sepimm") == 0)
        SetSeparatorImmediate(ParseBoolValue(value));
    else
        CContainerUI::ApplyAttribute(name, value);
}

void CVerticalLayoutUI::PaintAfter(HDC dc, const RECT& dirty) {
    CContainerUI::PaintAfter(dc, dirty);
    if (!IsDraggingSeparator() || separatorImmediate_)
        return;
    CDrawEngine::DrawColor(dc, GetSeparatorRect(), kDragBandColor);
}

}  // namespace SkinKit
