#include <algorithm>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/ClipScope.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr int kGradientSteps = 16;

}  // namespace

SIZE CControlUI::MeasureSize(SIZE) {
    return presetSize_;
}

bool CControlUI::PaintInto(HDC dc, const RECT& dirty, CControlUI* stop) {
    if (this == stop)
        return false;
    if (!IntersectRect(&paintRect_, &dirty, &itemRect_))
        return true;
    if (paintListeners_.HasAny() && !paintListeners_.Fire(this))
        return true;
    if (!PaintSelf(dc, dirty, stop))
        return false;
    return cover_ ? cover_->PaintInto(dc, dirty, nullptr) : true;
}

bool CControlUI::PaintSelf(HDC dc, const RECT&, CControlUI*) {
    CClipScope roundClip;
    if (cornerRound_.cx > 0 || cornerRound_.cy > 0)
        CClipScope::ClipToRoundRect(dc, paintRect_, itemRect_, cornerRound_.cx, cornerRound_.cy, roundClip);
    PaintBackColor(dc);
    PaintBackImage(dc);
    PaintStateImage(dc);
    PaintTextLayer(dc);
    PaintOutline(dc);
    PaintFocusMark(dc);
    return true;
}

void CControlUI::PaintBackColor(HDC dc) {
    if (!backColor_ || (manager_ && !manager_->PaintBudget().Spend(itemRect_, paintRect_)))
        return;
    const DWORD first = AdjustedColor(backColor_);
    if (!backColor2_) {
        // A translucent fill covers the whole control, whatever part of it is being painted.
        const bool opaque = (backColor_ >> 24) == 0xFF;
        CDrawEngine::DrawColor(dc, opaque ? paintRect_ : itemRect_, first);
        return;
    }
    const DWORD second = AdjustedColor(backColor2_);
    if (!backColor3_) {
        CDrawEngine::DrawGradient(dc, itemRect_, first, second, true, kGradientSteps);
        return;
    }
    const DWORD third = AdjustedColor(backColor3_);
    const LONG middle = (itemRect_.top + itemRect_.bottom) / 2;
    const CUIRect upper(itemRect_.left, itemRect_.top, itemRect_.right, middle);
    const CUIRect lower(itemRect_.left, middle, itemRect_.right, itemRect_.bottom);
    CDrawEngine::DrawGradient(dc, upper, first, second, true, kGradientSteps / 2);
    CDrawEngine::DrawGradient(dc, lower, second, third, true, kGradientSteps / 2);
}

void CControlUI::PaintBackImage(HDC dc) {
    if (backImage_)
        DrawImageDescriptor(dc, *backImage_);
}

void CControlUI::PaintStateImage(HDC) {}

void CControlUI::PaintTextLayer(HDC) {}

void CControlUI::PaintOutline(HDC dc) {
    if (outlineWidths_.left <= 0 || (!outlineColor_ && !focusOutlineColor_))
        return;
    const CUIRect& r = itemRect_;
    // A band wider than the control covers no more of it than one as wide as the control, and a
    // pen millions of pixels wide keeps GDI busy for minutes.
    CUIRect widths = outlineWidths_;
    widths.left = std::min(widths.left, r.Width());
    widths.right = std::min(widths.right, r.Width());
    widths.top = std::min(widths.top, r.Height());
    widths.bottom = std::min(widths.bottom, r.Height());
    if (widths.left <= 0)
        return;
    const DWORD color = AdjustedColor(HasFocus() && focusOutlineColor_ ? focusOutlineColor_ : outlineColor_);
    if (cornerRound_.cx > 0 || cornerRound_.cy > 0) {
        CDrawEngine::DrawRoundRect(dc, r, widths.left, cornerRound_.cx, cornerRound_.cy, color,
                                   outlineStyle_);
        return;
    }
    if (widths.left == widths.top && widths.left == widths.right && widths.left == widths.bottom) {
        CDrawEngine::DrawRect(dc, r, widths.left, color, outlineStyle_);
        return;
    }
    // Each side is a line centred inside its band. The right and bottom bands end at the
    // exclusive edge, so their centre rounds towards the inside.
    const LONG leftX = r.left + widths.left / 2;
    CDrawEngine::DrawLine(dc, CUIRect(leftX, r.top, leftX, r.bottom), widths.left, color, outlineStyle_);
    if (widths.top > 0) {
        const LONG y = r.top + widths.top / 2;
        CDrawEngine::DrawLine(dc, CUIRect(r.left + widths.left, y, r.right - widths.right, y), widths.top,
                              color, outlineStyle_);
    }
    if (widths.right > 0) {
        const LONG x = r.right - (widths.right + 1) / 2;
        CDrawEngine::DrawLine(dc, CUIRect(x, r.top, x, r.bottom), widths.right, color, outlineStyle_);
    }
    if (widths.bottom > 0) {
        const LONG y = r.bottom - (widths.bottom + 1) / 2;
        CDrawEngine::DrawLine(dc, CUIRect(r.left + widths.left, y, r.right - widths.right, y), widths.bottom,
                              color, outlineStyle_);
    }
}

void CControlUI::PaintAfter(HDC, const RECT&) {
    afterPaintListeners_.Fire(this);
}

}  // namespace SkinKit
