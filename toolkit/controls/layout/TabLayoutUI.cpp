#include "toolkit/controls/layout/TabLayoutUI.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CTabLayoutUI::CTabLayoutUI() = default;

CTabLayoutUI::~CTabLayoutUI() = default;

const wchar_t* CTabLayoutUI::GetControlClass() const {
    return L"TabLayout";
}

void* CTabLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"TabLayout") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

// Children ---------------------------------------------------------------------------------------

bool CTabLayoutUI::InsertAt(CControlUI* control, int index) {
    if (!CContainerUI::InsertAt(control, index))
        return false;
    if (selected_ < 0) {
        ChangeSelection(index, nullptr, -1);
        return true;
    }
    if (index <= selected_)
        ++selected_;
    control->SetShown(false);
    return true;
}

bool CTabLayoutUI::MoveItemTo(CControlUI* control, int index) {
    CControlUI* const page = GetSelectedPage();
    const bool moved = CContainerUI::MoveItemTo(control, index);
    selected_ = IndexOfItem(page);
    return moved;
}

bool CTabLayoutUI::MoveItemsTo(CControlUI* first, int count, int index) {
    CControlUI* const page = GetSelectedPage();
    const bool moved = CContainerUI::MoveItemsTo(first, count, index);
    selected_ = IndexOfItem(page);
    return moved;
}

bool CTabLayoutUI::RemoveItem(CControlUI* control, bool keep) {
    const int index = IndexOfItem(control);
    if (index < 0)
        return false;
    const bool survives = keep || !OwnsChildren();
    CControlUI* const oldPage = GetSelectedPage();
    const int oldIndex = selected_;
    if (!CContainerUI::RemoveItem(control, keep))
        return false;
    if (survives)
        control->SetShown(true);
    if (index > oldIndex)
        return true;
    if (index < oldIndex) {
        --selected_;
        return true;
    }
    // The selected page went: its successor takes its place, or the page before it at the end.
    const int count = ItemCount();
    ChangeSelection(index < count ? index : count - 1, oldPage, oldIndex);
    return true;
}

void CTabLayoutUI::RemoveAllItems() {
    CControlUI* const oldPage = GetSelectedPage();
    const int oldIndex = selected_;
    CContainerUI::RemoveAllItems();
    ChangeSelection(-1, oldPage, oldIndex);
}

// Selection --------------------------------------------------------------------------------------

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= ItemCount())
        return false;
    if (index != selected_)
        ChangeSelection(index, GetSelectedPage(), selected_);
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* page) {
    return SelectItem(IndexOfItem(page));
}

void CTabLayoutUI::ChangeSelection(int index, CControlUI* oldPage, int oldIndex) {
    selected_ = index;
    ShowSelectedPage();
    if (manager_ && GetSelectedPage() != oldPage)
        manager_->RaiseNotification(this, L"pagechanged", static_cast<WPARAM>(index), oldIndex, false, true);
}

void CTabLayoutUI::ShowSelectedPage() {
    // The new page first: hiding the old one may take the focus, which then has nowhere hidden
    // to go.
    CControlUI* const page = GetSelectedPage();
    if (page)
        page->SetShown(true);
    for (int i = 0; i < ItemCount(); ++i) {
        if (i != selected_)
            Child(i)->SetShown(false);
    }
}

// Layout -----------------------------------------------------------------------------------------

void CTabLayoutUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    CControlUI* const page = GetSelectedPage();
    if (!page || !page->IsShown())
        return;
    if (page->IsFloating()) {
        PlaceFloatingChild(selected_);
        return;
    }
    const CUIRect content = GetContentRect();
    const CUIRect pad = page->GetLayoutPadding();
    const int left = content.left + pad.left;
    const int top = content.top + pad.top;
    const int width =
        Clamp(content.Width() - pad.left - pad.right, page->GetMinimumWidth(), page->GetMaximumWidth());
    const int height =
        Clamp(content.Height() - pad.top - pad.bottom, page->GetMinimumHeight(), page->GetMaximumHeight());
    page->SetItemRect(CUIRect(left, top, left + width, top + height), false);
}

// Attributes -------------------------------------------------------------------------------------

const TAttributeRule<CTabLayoutUI> kTabLayoutAttributes[] = {
    {L"selected",
     [](CTabLayoutUI& control, const wchar_t* value) { control.SelectItem(ParseIntValue(value)); }},
};

void CTabLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kTabLayoutAttributes, *this, name, value))
        CContainerUI::ApplyAttribute(name, value);
}

// Accessibility --------------------------------------------------------------------------------

void CTabLayoutUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CContainerUI::DescribeForAccessibility(info);
    info.exposed = true;
    info.role = ROLE_SYSTEM_PAGETABLIST;
}

// Only the selected page is shown, so only it reads.
void CTabLayoutUI::DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info) {
    if (IndexOfItem(child) < 0)
        return;
    info.role = ROLE_SYSTEM_PROPERTYPAGE;
    info.exposed = true;
}

}  // namespace SkinKit
