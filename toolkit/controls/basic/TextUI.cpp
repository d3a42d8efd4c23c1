#include "toolkit/controls/basic/TextUI.h"

#include <wchar.h>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CTextUI::CTextUI() {
    textPadding_.left = 2;
    textPadding_.right = 2;
    textStyle_ = DT_WORDBREAK;
}

CTextUI::~CTextUI() = default;

const wchar_t* CTextUI::GetControlClass() const {
    return L"Text";
}

void* CTextUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Text") == 0)
        return this;
    return CLabelUI::GetInterfaceOf(name);
}

UINT CTextUI::GetBehaviourFlags() const {
    return IsInteractive() && linkCount_ > 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

// Events ---------------------------------------------------------------------------------------

int CTextUI::LinkAt(POINT point) const {
    for (int i = 0; i < linkCount_; ++i) {
        if (PtInRect(&linkRects_[i], point))
            return i;
    }
    return -1;
}

void CTextUI::HandleEvent(TUIEvent& event) {
    if (HandOnIgnoredMouseEvent(event))
        return;
    if (HandleLinkEvent(event))
        return;
    CLabelUI::HandleEvent(event);
}

bool CTextUI::HandleLinkEvent(TUIEvent& event) {
    const int link = LinkAt(event.cursor);
    switch (event.type) {
        case UIEVT_SETCURSOR:
            if (link < 0)
                return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return true;
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            if (link < 0 || (event.type == UIEVT_LBUTTONDBLCLK && !IsInteractive()))
                return false;
            RequestRepaint();
            return true;
        case UIEVT_LBUTTONUP:
            if (link < 0 || !IsInteractive())
                return false;
            if (manager_)
                manager_->RaiseNotification(this, L"link", link, 0, false, true);
            return true;
        case UIEVT_CONTEXTMENU:
            return true;
        case UIEVT_MOUSEMOVE:
            if (linkCount_ == 0 || !IsInteractive() || link == hoverLink_)
                return false;
            hoverLink_ = link;
            RequestRepaint();
            return true;
        case UIEVT_MOUSELEAVE:
            if (linkCount_ == 0 || !IsInteractive() || hoverLink_ < 0)
                return false;
            if (PtInRect(&linkRects_[hoverLink_], event.cursor)) {
                if (manager_)
                    manager_->AddMouseLeaveListener(this);
                return true;
            }
            hoverLink_ = -1;
            RequestRepaint();
            if (manager_)
                manager_->RemoveMouseLeaveListener(this);
            return false;
        default:
            return false;
    }
}

// Painting -------------------------------------------------------------------------------------

void CTextUI::PaintTextLayer(HDC dc) {
    if (text_.IsEmpty()) {
        linkCount_ = 0;
        return;
    }
    FillDefaultColors();
    const DWORD color = IsInteractive() ? textColor_ : disabledTextColor_;
    RECT rect = TextRect();
    if (!showMarkup_) {
        // Plain text has no links, so rectangles of an earlier marked-up drawing must not answer.
        linkCount_ = 0;
        CDrawEngine::DrawPlainText(dc, manager_, rect, text_.Data(), color, fontIndex_, textStyle_);
        return;
    }
    linkCount_ = kMaxLinks;
    CDrawEngine::DrawMarkupText(dc, manager_, rect, text_.Data(), color, linkRects_, linkTargets_, linkCount_,
                                fontIndex_, textStyle_);
}

// Accessibility --------------------------------------------------------------------------------

// A text with links reads as a link whose default action follows the first one.
void CTextUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CLabelUI::DescribeForAccessibility(info);
    if (linkCount_ == 0)
        return;
    info.role = ROLE_SYSTEM_LINK;
    info.state |= STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSABLE;
    info.value = linkTargets_[0];
    info.hasValue = true;
    info.defaultAction = L"Jump";
}

bool CTextUI::DoAccessibleDefaultAction() {
    if (linkCount_ == 0 || !manager_ || !IsInteractive())
        return false;
    manager_->RaiseNotification(this, L"link", 0, 0, false, true);
    return true;
}

void CTextUI::ApplyDefaultLengths() {
    CLabelUI::ApplyDefaultLengths();
    ApplyDefaultLength(L"textpadding", L"2,0,2,0");
}

}  // namespace SkinKit
