#include "toolkit/controls/lists/TreeViewUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

namespace {

CTreeNodeUI* NodeOf(CControlUI* control) {
    return control ? static_cast<CTreeNodeUI*>(control->GetInterfaceOf(L"TreeNode")) : nullptr;
}

void SetImage(TImageDescriptor& record, const wchar_t* descriptor) {
    AssignImageDescriptor(record, descriptor);
}

}  // namespace

CTreeViewUI::CTreeViewUI() = default;

CTreeViewUI::~CTreeViewUI() = default;

const wchar_t* CTreeViewUI::GetControlClass() const {
    return L"TreeView";
}

void* CTreeViewUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"TreeView") == 0)
        return this;
    return CListUI::GetInterfaceOf(name);
}

CTreeNodeUI* CTreeViewUI::NodeAt(int row) const {
    return NodeOf(body_->ItemAt(row));
}

// Nodes ------------------------------------------------------------------------------------------

bool CTreeViewUI::Add(CControlUI* control) {
    return InsertAt(control, ItemCount());
}

bool CTreeViewUI::InsertAt(CControlUI* control, int index) {
    CTreeNodeUI* const node = NodeOf(control);
    if (!node) {
        const bool headerPart =
            control && (control->GetInterfaceOf(L"ListHeader") || control->GetInterfaceOf(L"ListHeaderItem"));
        return headerPart && CListUI::InsertAt(control, index);
    }
    if (node->GetParentNode() || node->GetTreeView() || index < 0 || index > ItemCount())
        return false;
    // A top-level node never splits another node's rows.
    while (index < ItemCount() && NodeAt(index) && NodeAt(index)->GetParentNode())
        ++index;
    return InsertNodeRows(node, index);
}

bool CTreeViewUI::InsertNodeRows(CTreeNodeUI* node, int row) {
    std::vector<CTreeNodeUI*> nodes;
    node->CollectSubtree(nodes);
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (!CListUI::InsertAt(nodes[k], row + static_cast<int>(k))) {
            for (size_t undo = 0; undo < k; ++undo) {
                CListUI::RemoveItem(nodes[undo], true);
                nodes[undo]->SetTreeView(nullptr);
            }
            return false;
        }
        nodes[k]->SetTreeView(this);
    }
    // The rows' insertion asked for the relayout that shows them.
    node->RefreshReachability();
    return true;
}

bool CTreeViewUI::RemoveItem(CControlUI* control, bool keep) {
    CTreeNodeUI* const node = NodeOf(control);
    if (!node || node->GetTreeView() != this)
        return CListUI::RemoveItem(control, keep);
    if (node->GetParentNode())
        return node->GetParentNode()->RemoveItem(node, keep);
    RemoveNodeRows(node, keep);
    return true;
}

void CTreeViewUI::RemoveNodeRows(CTreeNodeUI* node, bool keep) {
    std::vector<CTreeNodeUI*> nodes;
    node->CollectSubtree(nodes);
    // Rows given back stop being the view's, so their node owns its child nodes again; rows
    // destroyed stay the view's, so that no node destroys a child the body destroys too.
    for (CTreeNodeUI* each : nodes) {
        CListUI::RemoveItem(each, keep);
        if (keep)
            each->SetTreeView(nullptr);
    }
    if (keep)
        node->SetShownInTree(true);
    NodesChanged(node);
}

void CTreeViewUI::RemoveAllItems() {
    CListUI::RemoveAllItems();
}

void CTreeViewUI::NodesChanged(CTreeNodeUI* node) {
    body_->RequestRelayout();
    // A selection in a collapsed part moves to the node that hid it, as in a Windows tree view.
    std::vector<int> kept;
    for (int row : selection_) {
        if (IsRowSelectable(row))
            kept.push_back(row);
    }
    int focused = curSel_;
    if (focused >= 0 && !IsRowSelectable(focused)) {
        focused = node->GetTreeView() == this ? node->GetItemIndex() : -1;
        if (focused >= 0 && !std::binary_search(kept.begin(), kept.end(), focused))
            kept.insert(std::lower_bound(kept.begin(), kept.end(), focused), focused);
    }
    ChangeSelection(std::move(kept), focused);
}

void CTreeViewUI::SetAllExpanded(bool expanded) {
    for (int row = 0; row < ItemCount(); ++row) {
        CTreeNodeUI* const node = NodeAt(row);
        if (node)
            node->expanded_ = expanded;
    }
    for (int row = 0; row < ItemCount(); ++row) {
        CTreeNodeUI* const node = NodeAt(row);
        if (node && !node->GetParentNode())
            node->ApplyReachability(true);
    }
    if (ItemCount() > 0)
        NodesChanged(NodeAt(0));
}

// Look of the nodes ------------------------------------------------------------------------------

void CTreeViewUI::SetIndent(int indent) {
    indent_ = std::max(indent, 0);
    body_->RequestRelayout();
}

void CTreeViewUI::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    body_->RequestRelayout();
}

TImageDescriptor& CTreeViewUI::CheckImage(int state) {
    return checkImages_[std::min(std::max(state, 0), 2)];
}

const TAttributeRule<CTreeViewUI> kTreeViewAttributes[] = {
    {L"indent", [](CTreeViewUI& tree, const wchar_t* value) { tree.SetIndent(ParseIntValue(value)); }},
    {L"checkboxes",
     [](CTreeViewUI& tree, const wchar_t* value) { tree.SetCheckBoxes(ParseBoolValue(value)); }},
    {L"expandimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.ExpanderImage(false, false), value); }},
    {L"expandhotimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.ExpanderImage(false, true), value); }},
    {L"collapseimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.ExpanderImage(true, false), value); }},
    {L"collapsehotimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.ExpanderImage(true, true), value); }},
    {L"uncheckedimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.CheckImage(TREECHECK_UNCHECKED), value); }},
    {L"checkedimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.CheckImage(TREECHECK_CHECKED), value); }},
    {L"mixedimage",
     [](CTreeViewUI& tree, const wchar_t* value) { SetImage(tree.CheckImage(TREECHECK_MIXED), value); }},
};

void CTreeViewUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kTreeViewAttributes, *this, name, value))
        CListUI::ApplyAttribute(name, value);
}

// Keys -------------------------------------------------------------------------------------------

bool CTreeViewUI::HandleListKey(WORD key, WORD keyState) {
    CTreeNodeUI* const node = NodeAt(curSel_);
    if (!node)
        return CListUI::HandleListKey(key, keyState);
    const bool hasChildren = !node->GetChildNodes().empty();
    switch (key) {
        case VK_LEFT:
            if (hasChildren && node->IsExpanded())
                node->SetExpanded(false);
            else if (node->GetParentNode())
                MoveSelectionTo(node->GetParentNode()->GetItemIndex(), 0);
            return true;
        case VK_RIGHT:
            if (hasChildren && !node->IsExpanded())
                node->SetExpanded(true);
            else if (hasChildren)
                MoveSelectionTo(node->GetChildNodes().front()->GetItemIndex(), 0);
            return true;
        case VK_ADD:
        case VK_SUBTRACT:
            if (hasChildren)
                node->SetExpanded(key == VK_ADD);
            return true;
        case VK_SPACE:
            if (!checkBoxes_)
                return false;
            node->SetChecked(node->GetCheckState() != TREECHECK_CHECKED);
            return true;
        default:
            return CListUI::HandleListKey(key, keyState);
    }
}

void CTreeViewUI::ApplyDefaultLengths() {
    CListUI::ApplyDefaultLengths();
    CUIString indent;
    FormatText(indent, L"%d", kDefaultIndent);
    ApplyDefaultLength(L"indent", indent.Data());
}

// Accessibility --------------------------------------------------------------------------------

void CTreeViewUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CListUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_OUTLINE;
}

}  // namespace SkinKit
