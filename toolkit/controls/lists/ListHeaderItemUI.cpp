#include "toolkit/controls/lists/ListHeaderItemUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ListHeaderUI.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CListHeaderItemUI::CListHeaderItemUI() {
    // Column faces are clicked with the mouse only, as in a Windows header control.
    acceptsKeyboard_ = false;
}

CListHeaderItemUI::~CListHeaderItemUI() = default;

const wchar_t* CListHeaderItemUI::GetControlClass() const {
    return L"ListHeaderItem";
}

void* CListHeaderItemUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListHeaderItem") == 0)
        return this;
    return CButtonUI::GetInterfaceOf(name);
}

CControlUI* CListHeaderItemUI::OwnerList() const {
    return parent_ ? parent_->GetParentControl() : nullptr;
}

bool CListHeaderItemUI::TryActivate() {
    if (!IsShown() || !IsInteractive())
        return false;
    CListHeaderUI* const header =
        parent_ ? static_cast<CListHeaderUI*>(parent_->GetInterfaceOf(L"ListHeader")) : nullptr;
    CControlUI* const list = OwnerList();
    if (manager_ && header && list)
        manager_->RaiseNotification(list, L"columnclicked", header->ColumnIndexOf(this), 0, false, true);
    return true;
}

CUIRect CListHeaderItemUI::GetGripRect() const {
    if (!resizable_)
        return CUIRect();
    return CUIRect(itemRect_.right - gripWidth_, itemRect_.top, itemRect_.right, itemRect_.bottom);
}

void CListHeaderItemUI::SetGripWidth(int width) {
    gripWidth_ = std::max(width, 0);
}

void CListHeaderItemUI::HandleEvent(TUIEvent& event) {
    if (HandleResizeEvent(event))
        return;
    CButtonUI::HandleEvent(event);
}

bool CListHeaderItemUI::HandleResizeEvent(const TUIEvent& event) {
    const CUIRect grip = GetGripRect();
    switch (event.type) {
        case UIEVT_SETCURSOR:
            if (!resizing_ && !PtInRect(&grip, event.cursor))
                return false;
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return true;
        case UIEVT_LBUTTONDOWN:
            if (!IsInteractive() || !PtInRect(&grip, event.cursor))
                return false;
            resizing_ = true;
            dragStartX_ = event.cursor.x;
            dragStartWidth_ = GetItemWidth();
            return true;
        case UIEVT_MOUSEMOVE:
            if (!resizing_)
                return false;
            ResizeTo(dragStartWidth_ + event.cursor.x - dragStartX_);
            return true;
        case UIEVT_LBUTTONUP:
            if (!resizing_)
                return false;
            resizing_ = false;
            ResizeTo(dragStartWidth_ + event.cursor.x - dragStartX_);
            return true;
        case UIEVT_CAPTURELOST:
            // The column keeps the width the last move gave it; the button part ends its press.
            resizing_ = false;
            return false;
        default:
            return false;
    }
}

void CListHeaderItemUI::ResizeTo(int width) {
    width = std::max(width, std::max(GetMinimumWidth(), gripWidth_));
    if (width != GetPresetWidth())
        SetPresetWidth(width);
}

void CListHeaderItemUI::SetPresetWidth(int width) {
    CButtonUI::SetPresetWidth(width);
    CListHeaderUI* const header =
        parent_ ? static_cast<CListHeaderUI*>(parent_->GetInterfaceOf(L"ListHeader")) : nullptr;
    if (header)
        header->ColumnsChanged();
}

const TAttributeRule<CListHeaderItemUI> kHeaderItemAttributes[] = {
    {L"resizable",
     [](CListHeaderItemUI& control, const wchar_t* value) { control.SetResizable(ParseBoolValue(value)); }},
    {L"gripwidth",
     [](CListHeaderItemUI& control, const wchar_t* value) { control.SetGripWidth(ParseIntValue(value)); }},
};

void CListHeaderItemUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kHeaderItemAttributes, *this, name, value))
        CButtonUI::ApplyAttribute(name, value);
}

void CListHeaderItemUI::ApplyDefaultLengths() {
    CButtonUI::ApplyDefaultLengths();
    CUIString grip;
    FormatText(grip, L"%d", kDefaultGripWidth);
    ApplyDefaultLength(L"gripwidth", grip.Data());
}

// Accessibility --------------------------------------------------------------------------------

void CListHeaderItemUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CButtonUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_COLUMNHEADER;
}

}  // namespace SkinKit
