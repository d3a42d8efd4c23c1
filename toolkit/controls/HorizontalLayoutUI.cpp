#include "toolkit/controls/HorizontalLayoutUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/ScrollBarUI.h"

namespace SkinKit {

CHorizontalLayoutUI::CHorizontalLayoutUI() : CBoxLayoutUI(Axis::Horizontal) {}

CHorizontalLayoutUI::~CHorizontalLayoutUI() = default;

const wchar_t* CHorizontalLayoutUI::GetControlClass() const {
    return L"HorizontalLayout";
}

void* CHorizontalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"HorizontalLayout") == 0)
        return this;
    return CBoxLayoutUI::GetInterfaceOf(name);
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
    const CUISize available = ScrollableSize(content);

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

}  // namespace SkinKit
