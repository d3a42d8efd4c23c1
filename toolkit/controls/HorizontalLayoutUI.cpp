#include "toolkit/controls/HorizontalLayoutUI.h"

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

CHorizontalLayoutUI::CHorizontalLayoutUI() = default;

CHorizontalLayoutUI::~CHorizontalLayoutUI() = default;

const wchar_t* CHorizontalLayoutUI::GetControlClass() const {
    return L"HorizontalLayout";
}

void* CHorizontalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"HorizontalLayout") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

UINT CHorizontalLayoutUI::GetBehaviourFlags() const {
    return IsInteractive() && separatorSize_ != 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

// Layout -----------------------------------------------------------------------------------------

void CHorizontalLayoutUI::SetItemRect(const RECT& rect, bool invalidate) {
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

    // Measuring pass: the width the fixed children need, and how many share the rest. A child
    // without a "width" shares the rest without being measured.
    int fixedSum = 0;
    int adjustableCount = 0;
    int stackedCount = 0;
    int neededHeight = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown() || child->IsFloating())
            continue;
        ++stackedCount;
        const CUIRect pad = child->GetLayoutPadding();
        SIZE size = {0, child->GetPresetHeight()};
        if (child->GetPresetWidth() == 0) {
            ++adjustableCount;
        } else {
            const int w = child->GetPresetWidth() < 1 ? child->GetMaximumWidth() : child->GetPresetWidth();
            const int h = child->GetPresetHeight() < 1 ? child->GetMaximumHeight() : child->GetPresetHeight();
            size = child->MeasureSize(
                {std::min<LONG>(w, available.cx), std::min<LONG>(h, available.cy - pad.top - pad.bottom)});
            if (size.cx == 0)
                ++adjustableCount;
            else
                size.cx = Clamp(size.cx, child->GetMinimumWidth(), child->GetMaximumWidth());
        }
        fixedSum += pad.left + pad.right + size.cx;
        size.cy = Clamp(std::max<LONG>(size.cy, 0), child->GetMinimumHeight(), child->GetMaximumHeight());
        neededHeight = std::max<int>(neededHeight, size.cy + pad.top + pad.bottom);
    }
    const int spacingSum = stackedCount > 0 ? childSpacing_ * (stackedCount - 1) : 0;
    fixedSum += spacingSum;
    const int expand =
        adjustableCount > 0 ? std::max(0, static_cast<int>(available.cx - fixedSum) / adjustableCount) : 0;

    // Placing pass: left to right; the last adjustable child takes the remainder.
    int x = content.left - (horizontal ? horizontalBar_->GetScrollPos() : 0);
    int remaining = static_cast<int>(available.cx);
    int fixedLeft = fixedSum;
    int neededWidth = 0;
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
        remaining -= pad.left;
        const int w = child->GetPresetWidth() < 1 ? child->GetMaximumWidth() : child->GetPresetWidth();
        const int h = child->GetPresetHeight() < 1 ? child->GetMaximumHeight() : child->GetPresetHeight();
        const int availableHeight = static_cast<int>(available.cy) - pad.top - pad.bottom;
        const int fitHeight = std::min(h, availableHeight);
        fixedLeft -= pad.left + pad.right;
        if (placed > 1)
            fixedLeft -= childSpacing_;
        SIZE size = child->MeasureSize({std::min(w, remaining), fitHeight});
        if (child->GetPresetWidth() > 0 && size.cx != 0) {
            size.cx = Clamp(size.cx, child->GetMinimumWidth(), child->GetMaximumWidth());
            fixedLeft -= size.cx;
        } else {
            ++adjusted;
            size.cx =
                adjusted == adjustableCount ? std::max<int>(0, remaining - pad.right - fixedLeft) : expand;
            size.cx = Clamp(size.cx, child->GetMinimumWidth(), child->GetMaximumWidth());
        }
        const int maximum = child->GetMaximumHeight() == 0 ? availableHeight : child->GetMaximumHeight();
        size.cy = std::max(std::min(fitHeight, std::max(maximum, 0)), child->GetMinimumHeight());

        CUIRect place(x + pad.left, 0, x + pad.left + size.cx, 0);
        if (childVertAlign_ == 4) {
            int centre = (content.top + content.bottom) / 2;
            if (vertical)
                centre += verticalBar_->GetScrollRange() / 2 - verticalBar_->GetScrollPos();
            place.top = centre - size.cy / 2;
        } else if (childVertAlign_ == 8) {
            int end = content.bottom;
            if (vertical)
                end += verticalBar_->GetScrollRange() - verticalBar_->GetScrollPos();
            place.top = end - size.cy - pad.bottom;
        } else {
            place.top = content.top - (vertical ? verticalBar_->GetScrollPos() : 0) + pad.top;
        }
        place.bottom = place.top + size.cy;
        child->SetItemRect(place, false);

        x += size.cx + pad.left + pad.right + childSpacing_;
        neededWidth += size.cx + pad.left + pad.right;
        remaining -= size.cx + pad.right + childSpacing_;
    }
    neededWidth += spacingSum;
    UpdateScrollBars(content, neededWidth, neededHeight);
}

// Separator --------------------------------------------------------------------------------------

void CHorizontalLayoutUI::SetSeparatorSize(int size) {
    separatorSize_ = size;
}

CUIRect CHorizontalLayoutUI::GetSeparatorRect() const {
    CUIRect band = IsDraggingSeparator() ? pendingRect_ : itemRect_;
    if (separatorSize_ > 0)
        band.left = std::max<LONG>(band.left, band.right - separatorSize_);
    else if (separatorSize_ < 0)
        band.right = std::min<LONG>(band.left - separatorSize_, band.right);
    else
        band.right = band.left;
    return band;
}

void CHorizontalLayoutUI::TakePendingRect() {
    CUIRect place = pendingRect_;
    if (IsFloating() && parent_)
        place.Offset(-parent_->GetItemLeft(), -parent_->GetItemTop());
    SetItemRect(place, true);
}

void CHorizontalLayoutUI::DragTo(const POINT& cursor) {
    const CUIRect oldBand = GetSeparatorRect();
    const int moved = cursor.x - lastCursor_.x;
    lastCursor_ = cursor;
    if (separatorSize_ > 0) {
        pendingRect_.right =
            pendingRect_.left + Clamp(pendingRect_.Width() + moved, GetMinimumWidth(), GetMaximumWidth());
    } else {
        pendingRect_.left =
            pendingRect_.right - Clamp(pendingRect_.Width() - moved, GetMinimumWidth(), GetMaximumWidth());
    }
    if (separatorImmediate_) {
        SetPresetWidth(pendingRect_.Width());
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

void CHorizontalLayoutUI::EndDrag() {
    dragging_ &= ~kDraggingBit;
    if (!separatorImmediate_) {
        if (manager_) {
            manager_->RemoveAfterPaintControl(this);
            manager_->Invalidate(GetSeparatorRect());
        }
        SetPresetWidth(pendingRect_.Width());
    }
    TakePendingRect();
    RequestParentRelayout();
}

bool CHorizontalLayoutUI::HandleSeparatorEvent(const TUIEvent& event) {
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
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return true;
        }
        default:
            return false;
    }
}

void CHorizontalLayoutUI::HandleEvent(TUIEvent& event) {
    if (separatorSize_ != 0 && HandleSeparatorEvent(event))
        return;
    CContainerUI::HandleEvent(event);
}

void CHorizontalLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return;
    if (!value)
        value = L"";
    if (wcscmp(name, L"sepwidth") == 0)
        SetSeparatorSize(ParseIntValue(value));
    else if (wcscmp(name, L"sepimm") == 0)
        SetSeparatorImmediate(ParseBoolValue(value));
    else
        CContainerUI::ApplyAttribute(name, value);
}

void CHorizontalLayoutUI::PaintAfter(HDC dc, const RECT& dirty) {
    CContainerUI::PaintAfter(dc, dirty);
    if (!IsDraggingSeparator() || separatorImmediate_)
        return;
    CDrawEngine::DrawColor(dc, GetSeparatorRect(), kDragBandColor);
}

}  // namespace SkinKit
