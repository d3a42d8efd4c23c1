#include <windows.h>

#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

void CControlUI::DescribeForAccessibility(TAccessibleInfo& info) {
    info.name = !accessibleName_.IsEmpty() ? accessibleName_ : !text_.IsEmpty() ? text_ : hintText_;
    // A plain control without a name is decoration: a background, a separator, a picture; so is
    // a layout that holds nothing to read.
    info.exposed = !info.name.IsEmpty() ||
                   (GetInterfaceOf(L"IContainer") != nullptr && CAccessibleTreeUI::HasExposedChild(this));
    info.role = ROLE_SYSTEM_GROUPING;
    if (!IsInteractive())
        info.state |= STATE_SYSTEM_UNAVAILABLE;
    if ((GetBehaviourFlags() & UIFLAG_TABSTOP) && AcceptsKeyboard() && IsInteractive())
        info.state |= STATE_SYSTEM_FOCUSABLE;
    if (HasFocus())
        info.state |= STATE_SYSTEM_FOCUSED;
}

bool CControlUI::DoAccessibleDefaultAction() {
    return false;
}

bool CControlUI::DoAccessibleSelect(LONG flags) {
    if (!(flags & SELFLAG_TAKEFOCUS))
        return flags == SELFLAG_NONE;
    if (!manager_)
        return false;
    manager_->SetFocusedControl(this, true);
    return flags == SELFLAG_TAKEFOCUS && manager_->GetFocusedControl() == this;
}

void CControlUI::ListAccessibleChildren(std::vector<CControlUI*>& children) {
    auto* const container = static_cast<IContainerUI*>(GetInterfaceOf(L"IContainer"));
    if (!container)
        return;
    for (int i = 0; i < container->ItemCount(); ++i) {
        CControlUI* const child = container->ItemAt(i);
        if (child && child->IsShown())
            children.push_back(child);
    }
}

void CControlUI::DescribeAccessibleChild(CControlUI*, TAccessibleInfo&) {}

void CControlUI::SetAccessibleName(const wchar_t* name) {
    if (accessibleName_ == (name ? name : L""))
        return;
    accessibleName_ = name;
    NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

void CControlUI::SetAccessibleDescription(const wchar_t* description) {
    if (accessibleDescription_ == (description ? description : L""))
        return;
    accessibleDescription_ = description;
    NotifyAccessibility(EVENT_OBJECT_DESCRIPTIONCHANGE);
}

void CControlUI::NotifyAccessibility(DWORD event) {
    if (manager_)
        manager_->NotifyAccessibility(this, event);
}

void CControlUI::PaintFocusMark(HDC dc) {
    if (!HasFocus() || !manager_ || !manager_->IsFocusFromKeyboard())
        return;
    const COLORREF system = GetSysColor(COLOR_HIGHLIGHT);
    const DWORD fallback = 0xFF000000 | GetRValue(system) << 16 | GetGValue(system) << 8 | GetBValue(system);
    const int width = ScaledLength(1);
    CUIRect mark = itemRect_;
    InflateRect(&mark, -width, -width);
    CDrawEngine::DrawRect(dc, mark, width, focusOutlineColor_ ? AdjustedColor(focusOutlineColor_) : fallback);
}

}  // namespace SkinKit
