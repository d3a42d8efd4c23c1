#include "toolkit/controls/lists/ListHeaderUI.h"

#include <wchar.h>

#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

CListHeaderUI::CListHeaderUI() = default;

CListHeaderUI::~CListHeaderUI() = default;

const wchar_t* CListHeaderUI::GetControlClass() const {
    return L"ListHeader";
}

void* CListHeaderUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListHeader") == 0)
        return this;
    return CHorizontalLayoutUI::GetInterfaceOf(name);
}

SIZE CListHeaderUI::MeasureSize(SIZE) {
    if (GetColumnCount() == 0)
        return SIZE{0, 0};
    return SIZE{presetSize_.cx, presetSize_.cy > 0 ? presetSize_.cy : ScaledLength(kDefaultHeight)};
}

int CListHeaderUI::GetColumnCount() const {
    int count = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        if (Child(i)->IsShown() && !Child(i)->IsFloating())
            ++count;
    }
    return count;
}

CControlUI* CListHeaderUI::GetColumn(int column) const {
    if (column < 0)
        return nullptr;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child->IsShown() && !child->IsFloating() && column-- == 0)
            return child;
    }
    return nullptr;
}

int CListHeaderUI::ColumnIndexOf(const CControlUI* item) const {
    int column = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown() || child->IsFloating())
            continue;
        if (child == item)
            return column;
        ++column;
    }
    return -1;
}

int CListHeaderUI::GetColumnsWidth() const {
    int width = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child->IsShown() && !child->IsFloating()) {
            const CUIRect pad = child->GetLayoutPadding();
            width += child->GetPresetWidth() + pad.left + pad.right;
        }
    }
    return width + childSpacing_ * (GetColumnCount() > 0 ? GetColumnCount() - 1 : 0);
}

void CListHeaderUI::ColumnsChanged() {
    if (parent_)
        parent_->RequestRelayout();
    else
        RequestRelayout();
}

// Accessibility --------------------------------------------------------------------------------

// A header without columns has nothing to read.
void CListHeaderUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CHorizontalLayoutUI::DescribeForAccessibility(info);
    info.exposed = ItemCount() > 0;
}

}  // namespace SkinKit
