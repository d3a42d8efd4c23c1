/*
 * Shows one row of a tree view's model and turns presses into expanding or collapsing. The element
 * stores no tree data: painting, input and accessibility each find the view through the owner and
 * ask it about row index_, so an element given another index shows that row's state.
 */
#include "toolkit/controls/lists/TreeRowElementUI.h"

#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"
#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

const wchar_t* CTreeRowElementUI::GetControlClass() const {
    return L"TreeRow";
}

// Null when there is no owner or its control is not a tree view; callers check before use.
CTreeViewUI* CTreeRowElementUI::Tree() const {
    CControlUI* const list = owner_ ? owner_->GetOwnerControl() : nullptr;
    return list ? static_cast<CTreeViewUI*>(list->GetInterfaceOf(L"TreeView")) : nullptr;
}

// With left 0, depth 3, indent 20 and a scaled part size of 16, the button spans 60 to 76.
CUIRect CTreeRowElementUI::ExpanderRect(const CTreeViewUI& tree) const {
    const int left = itemRect_.left + tree.GetModelRow(index_).depth * tree.GetIndent();
    return CUIRect(left, itemRect_.top, left + ScaledLength(CTreeNodeUI::kPartSize), itemRect_.bottom);
}

void CTreeRowElementUI::PaintTextLayer(HDC dc) {
    CTreeViewUI* const tree = Tree();
    if (!tree || index_ < 0)
        return;
    // Computed for childless rows too, because the text starts at its right edge and so lines up
    // with its siblings.
    const CUIRect expander = ExpanderRect(*tree);
    if (tree->ModelRowHasChildren(index_))
        PaintTreeExpander(dc, manager_, expander, paintRect_, tree, tree->GetModelRow(index_).expanded,
                          false);
    const CUIRect text(expander.right, itemRect_.top, std::max(expander.right, itemRect_.right),
                       itemRect_.bottom);
    PaintListItemText(dc, manager_, Look(), text, GetColumnText(0).Data(), ItemState());
}

bool CTreeRowElementUI::HandleOwnerEvent(TUIEvent& event) {
    CTreeViewUI* const tree = Tree();
    const bool press = event.type == UIEVT_LBUTTONDOWN || event.type == UIEVT_LBUTTONDBLCLK;
    // index_ is tested before the model is asked, since a negative index names no row.
    if (tree && press && IsInteractive() && index_ >= 0 && tree->ModelRowHasChildren(index_)) {
        const CUIRect expander = ExpanderRect(*tree);
        const bool expanded = tree->GetModelRow(index_).expanded;
        if (PtInRect(&expander, event.cursor)) {
            tree->SetModelRowExpanded(index_, !expanded);
            return true;
        }
        // Outside the button a double click toggles the node and then continues to the base class.
        if (event.type == UIEVT_LBUTTONDBLCLK)
            tree->SetModelRowExpanded(index_, !expanded);
    }
    return CListTextElementUI::HandleOwnerEvent(event);
}

// Read as a native tree view's items, as the markup nodes are: the value is the depth.
void CTreeRowElementUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CListTextElementUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_OUTLINEITEM;
    CTreeViewUI* const tree = Tree();
    if (!tree || index_ < 0)
        return;
    const TTreeRow row = tree->GetModelRow(index_);
    FormatText(info.value, L"%d", row.depth);
    info.hasValue = true;
    // Expansion is reported as a state only, with no default action.
    info.defaultAction = L"";
    if (tree->ModelRowHasChildren(index_))
        info.state |= row.expanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
}

}  // namespace SkinKit
