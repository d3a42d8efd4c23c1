#include "toolkit/controls/VerticalLayoutUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/ScrollBarUI.h"

namespace SkinKit {

CVerticalLayoutUI::CVerticalLayoutUI() : CBoxLayoutUI(Axis::Vertical) {}

CVerticalLayoutUI::~CVerticalLayoutUI() = default;

const wchar_t* CVerticalLayoutUI::GetControlClass() const {
    return L"VerticalLayout";
}

void* CVerticalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"VerticalLayout") == 0)
        return this;
    return CBoxLayoutUI::GetInterfaceOf(name);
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
    const CUISize available = ScrollableSize(content);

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

}  // namespace SkinKit
