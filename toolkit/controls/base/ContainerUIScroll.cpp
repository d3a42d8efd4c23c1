#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr int kDefaultLineStep = 8;

}  // namespace

// Scrolling --------------------------------------------------------------------------------------

bool CContainerUI::IsBarShown(const CScrollBarUI* bar) const {
    return bar && bar->IsShown();
}

bool CContainerUI::IsBarUsable(const CScrollBarUI* bar) const {
    return IsBarShown(bar) && bar->IsInteractive();
}

CUISize CContainerUI::GetScrollOffset() const {
    return CUISize(IsBarShown(horizontalBar_) ? horizontalBar_->GetScrollPos() : 0,
                   IsBarShown(verticalBar_) ? verticalBar_->GetScrollPos() : 0);
}

CUISize CContainerUI::GetScrollExtent() const {
    return CUISize(IsBarShown(horizontalBar_) ? horizontalBar_->GetScrollRange() : 0,
                   IsBarShown(verticalBar_) ? verticalBar_->GetScrollRange() : 0);
}

CUISize CContainerUI::MoveScrollBarsTo(int cx, int cy) {
    const CUISize before = GetScrollOffset();
    if (IsBarShown(verticalBar_))
        verticalBar_->SetScrollPos(cy, true);
    if (IsBarShown(horizontalBar_))
        horizontalBar_->SetScrollPos(cx, true);
    const CUISize after = GetScrollOffset();
    return CUISize(after.cx - before.cx, after.cy - before.cy);
}

void CContainerUI::SetScrollOffset(int cx, int cy) {
    const CUISize moved = MoveScrollBarsTo(cx, cy);
    const int dx = moved.cx;
    const int dy = moved.cy;
    if (dx == 0 && dy == 0)
        return;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child->IsShown() && !child->IsFloating())
            child->MoveBy(-dx, -dy, false);
    }
    RequestRepaint();
}

int CContainerUI::VerticalLineStep() const {
    if (verticalBar_ && verticalBar_->GetLineSize() > 1)
        return verticalBar_->GetLineSize();
    if (!manager_)
        return kDefaultLineStep;
    return manager_->GetFontData(-1)->metrics.tmHeight + kDefaultLineStep;
}

int CContainerUI::HorizontalLineStep() const {
    if (horizontalBar_ && horizontalBar_->GetLineSize() > 1)
        return horizontalBar_->GetLineSize();
    return kDefaultLineStep;
}

void CContainerUI::ScrollLineUp() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy - VerticalLineStep());
}

void CContainerUI::ScrollLineDown() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy + VerticalLineStep());
}

int CContainerUI::VerticalPageStep() const {
    int page = GetItemHeight() - contentInset_.top - contentInset_.bottom;
    if (IsBarShown(horizontalBar_))
        page -= horizontalBar_->GetPresetHeight();
    return page;
}

int CContainerUI::HorizontalPageStep() const {
    int page = GetItemWidth() - contentInset_.left - contentInset_.right;
    if (IsBarShown(verticalBar_))
        page -= verticalBar_->GetPresetWidth();
    return page;
}

void CContainerUI::ScrollPageUp() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy - VerticalPageStep());
}

void CContainerUI::ScrollPageDown() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy + VerticalPageStep());
}

void CContainerUI::ScrollToTop() {
    SetScrollOffset(GetScrollOffset().cx, 0);
}

void CContainerUI::ScrollToBottom() {
    SetScrollOffset(GetScrollOffset().cx, GetScrollExtent().cy);
}

void CContainerUI::ScrollLineLeft() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx - HorizontalLineStep(), offset.cy);
}

void CContainerUI::ScrollLineRight() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx + HorizontalLineStep(), offset.cy);
}

void CContainerUI::ScrollPageLeft() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx - HorizontalPageStep(), offset.cy);
}

void CContainerUI::ScrollPageRight() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx + HorizontalPageStep(), offset.cy);
}

void CContainerUI::ScrollToLeftEnd() {
    SetScrollOffset(0, GetScrollOffset().cy);
}

void CContainerUI::ScrollToRightEnd() {
    SetScrollOffset(GetScrollExtent().cx, GetScrollOffset().cy);
}

void CContainerUI::SetScrollBarsEnabled(bool vertical, bool horizontal) {
    const auto update = [this](CScrollBarUI*& bar, bool enabled, bool isHorizontal) {
        if (!enabled) {
            if (bar) {
                CScrollBarUI* const old = bar;
                bar = nullptr;
                old->DeleteSelf();
            }
            return;
        }
        if (bar)
            return;
        bar = new CScrollBarUI();
        bar->SetShown(false);
        bar->SetScrollPos(0, false);
        bar->SetOwner(this);
        bar->SetHorizontal(isHorizontal);
        bar->AttachToManager(manager_, this, false);
        if (!manager_)
            return;
        const wchar_t* const defaults =
            manager_->GetDefaultAttributeList(isHorizontal ? L"HScrollBar" : L"VScrollBar");
        if (defaults)
            bar->ApplyAttributeList(defaults);
    };
    update(verticalBar_, vertical, false);
    update(horizontalBar_, horizontal, true);
    RequestRelayout();
}

CScrollBarUI* CContainerUI::GetVerticalBar() const {
    return verticalBar_;
}

CScrollBarUI* CContainerUI::GetHorizontalBar() const {
    return horizontalBar_;
}

void CContainerUI::PlaceBar(CScrollBarUI* bar, const RECT& content) {
    if (bar->IsHorizontal()) {
        bar->SetItemRect(
            CUIRect(content.left, content.bottom, content.right, content.bottom + bar->GetPresetHeight()),
            true);
    } else {
        bar->SetItemRect(
            CUIRect(content.right, content.top, content.right + bar->GetPresetWidth(), content.bottom), true);
    }
}

bool CContainerUI::UpdateBar(CScrollBarUI* bar, const RECT& content, int excess) {
    if (!bar)
        return false;
    if (!bar->IsShown()) {
        if (excess <= 0)
            return false;
        bar->SetShown(true);
        bar->SetScrollRange(excess);
        bar->SetScrollPos(0, true);
        const bool wasUpdating = updatingBars_;
        updatingBars_ = true;
        LayOutAgain(true);
        updatingBars_ = wasUpdating;
        return true;
    }
    if (excess > 0 || updatingBars_) {
        PlaceBar(bar, content);
        if (bar->GetScrollRange() == excess)
            return false;
        const int oldPosition = bar->GetScrollPos();
        bar->SetScrollRange(excess < 0 ? -excess : excess);
        if (bar->GetScrollRange() == 0) {
            bar->SetShown(false);
            bar->SetScrollPos(0, false);
        }
        if (bar->GetScrollPos() < oldPosition)
            LayOutAgain(false);
        return false;
    }
    bar->SetShown(false);
    bar->SetScrollPos(0, false);
    bar->SetScrollRange(0);
    LayOutAgain(true);
    return true;
}

void CContainerUI::UpdateScrollBars(const RECT& content, int requiredWidth, int requiredHeight) {
    const CUIRect rect(content);
    // A bar that changes its visibility lays the container out again, and that pass updates
    // both bars with the room the change left.
    if (UpdateBar(verticalBar_, rect, requiredHeight - rect.Height()))
        return;
    UpdateBar(horizontalBar_, rect, requiredWidth - rect.Width());
}

// Input -----------------------------------------------------------------------------------------

bool CContainerUI::HandleScrollKey(WORD key) {
    if (IsBarUsable(verticalBar_)) {
        switch (key) {
            case VK_PRIOR:
                ScrollPageUp();
                return true;
            case VK_NEXT:
                ScrollPageDown();
                return true;
            case VK_END:
                ScrollToBottom();
                return true;
            case VK_HOME:
                ScrollToTop();
                return true;
            case VK_UP:
                ScrollLineUp();
                return true;
            case VK_DOWN:
                ScrollLineDown();
                return true;
            default:
                return false;
        }
    }
    if (IsBarUsable(horizontalBar_)) {
        switch (key) {
            case VK_PRIOR:
                ScrollPageLeft();
                return true;
            case VK_NEXT:
                ScrollPageRight();
                return true;
            case VK_END:
                ScrollToRightEnd();
                return true;
            case VK_HOME:
                ScrollToLeftEnd();
                return true;
            case VK_UP:
                ScrollLineLeft();
                return true;
            case VK_DOWN:
                ScrollLineRight();
                return true;
            default:
                return false;
        }
    }
    return false;
}

// A notch scrolls a line; a precision wheel's smaller steps scroll their share of one. A turn
// away from the user scrolls up, or left.
bool CContainerUI::HandleWheel(const TUIEvent& event) {
    const bool overHorizontal =
        IsBarUsable(horizontalBar_) && PtInRect(&horizontalBar_->GetItemRect(), event.cursor);
    const bool horizontal = overHorizontal || (!IsBarUsable(verticalBar_) && IsBarUsable(horizontalBar_));
    if (!horizontal && !IsBarUsable(verticalBar_))
        return false;
    const int pixels =
        wheelSteps_.Take(WheelDeltaOf(event), horizontal ? HorizontalLineStep() : VerticalLineStep());
    if (pixels == 0)
        return true;
    const CUISize offset = GetScrollOffset();
    if (horizontal)
        SetScrollOffset(offset.cx - pixels, offset.cy);
    else
        SetScrollOffset(offset.cx, offset.cy - pixels);
    return true;
}

void CContainerUI::HandleEvent(TUIEvent& event) {
    const bool mouseEvent = event.type > UIEVT_MOUSERANGE_BEGIN && event.type < UIEVT_MOUSERANGE_END;
    if (mouseEvent && !AcceptsMouse()) {
        if (parent_)
            parent_->HandleEvent(event);
        else
            CControlUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
        case UIEVT_SETFOCUS:
        case UIEVT_KILLFOCUS:
            focused_ = event.type == UIEVT_SETFOCUS;
            return;
        case UIEVT_KEYDOWN:
            if (AcceptsKeyboard() && IsInteractive() && HandleScrollKey(event.keyCode))
                return;
            break;
        case UIEVT_MOUSEWHEEL:
            if (HandleWheel(event))
                return;
            break;
        default:
            break;
    }
    CControlUI::HandleEvent(event);
}

}  // namespace SkinKit
