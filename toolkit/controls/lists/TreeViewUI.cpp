#include "toolkit/controls/lists/TreeViewUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/controls/lists/TreeRowElementUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/ground/DpiScale.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

CTreeNodeUI* NodeOf(CControlUI* control) {
    return control ? static_cast<CTreeNodeUI*>(control->GetInterfaceOf(L"TreeNode")) : nullptr;
}

constexpr DWORD kGlyphBoxColor = 0xFF808080;
constexpr DWORD kGlyphColor = 0xFF202020;

// A square of side pixels centred in box.
CUIRect Centred(const CUIRect& box, int side) {
    const int left = box.left + (box.Width() - side) / 2;
    const int top = box.top + (box.Height() - side) / 2;
    return CUIRect(left, top, left + side, top + side);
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
        node->RefreshReachability();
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
        if (node && !node->GetParentNode())
            node->ExpandSubtree(expanded);
    }
    if (ItemCount() > 0)
        NodesChanged(NodeAt(0));
}

// Tree models ------------------------------------------------------------------------------------

void CTreeViewUI::SetTreeModel(const ITreeModelUI* model) {
    if (!model) {
        SetModel(nullptr);
        modelRows_.SetTreeModel(nullptr);
        return;
    }
    SetModel(&modelRows_);
    modelRows_.SetTreeModel(model);
}

bool CTreeViewUI::SetModelRowExpanded(int row, bool expanded) {
    const int focused = curSel_;
    const int before = ItemCount();
    if (!modelRows_.SetExpanded(row, expanded))
        return false;
    const int removed = before - ItemCount();
    if (!expanded && focused > row && focused <= row + removed)
        SelectItem(row);
    if (CControlUI* const shown = body_->GetRowControl(row))
        shown->NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    if (manager_)
        manager_->RaiseNotification(this, expanded ? L"expanded" : L"collapsed", row, 0, false, true);
    return true;
}

CControlUI* CTreeViewUI::MakePoolElement() {
    return ShowsTreeModel() ? new CTreeRowElementUI : CListUI::MakePoolElement();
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

bool CTreeViewUI::HandleModelKey(WORD key, WORD keyState) {
    if (curSel_ < 0)
        return CListUI::HandleListKey(key, keyState);
    const TTreeRow row = modelRows_.RowAt(curSel_);
    const bool hasChildren = modelRows_.HasChildren(curSel_);
    switch (key) {
        case VK_LEFT:
            if (row.expanded)
                SetModelRowExpanded(curSel_, false);
            else if (row.parentRow >= 0)
                MoveSelectionTo(row.parentRow, 0);
            return true;
        case VK_RIGHT:
            if (hasChildren && !row.expanded)
                SetModelRowExpanded(curSel_, true);
            else if (row.expanded && curSel_ + 1 < ItemCount() &&
                     modelRows_.RowAt(curSel_ + 1).parentRow == curSel_)
                MoveSelectionTo(curSel_ + 1, 0);
            return true;
        case VK_ADD:
        case VK_SUBTRACT:
            SetModelRowExpanded(curSel_, key == VK_ADD);
            return true;
        default:
            return CListUI::HandleListKey(key, keyState);
    }
}

bool CTreeViewUI::HandleListKey(WORD key, WORD keyState) {
    if (ShowsTreeModel())
        return HandleModelKey(key, keyState);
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

void PaintTreeExpander(HDC dc,
                       CWindowManagerUI* manager,
                       const CUIRect& box,
                       const RECT& paintRect,
                       CTreeViewUI* tree,
                       bool expanded,
                       bool hot) {
    if (tree) {
        const bool useHot = hot && !tree->ExpanderImage(expanded, true).text.IsEmpty();
        if (CDrawEngine::DrawImageDescriptor(dc, manager, box, paintRect,
                                             tree->ExpanderImage(expanded, useHot)))
            return;
    }
    // Drawn at the window's scale, as the text beside it is.
    const CDpiScale scale = manager ? manager->GetScale() : CDpiScale();
    const CUIRect glyph = Centred(box, scale.Length(9));
    const int line = std::max(scale.Length(1), 1);
    const int inset = scale.Length(2);
    CDrawEngine::DrawRect(dc, glyph, line, kGlyphBoxColor);
    const int middleY = glyph.top + (glyph.Height() - line) / 2;
    const int middleX = glyph.left + (glyph.Width() - line) / 2;
    CDrawEngine::DrawColor(dc, CUIRect(glyph.left + inset, middleY, glyph.right - inset, middleY + line),
                           kGlyphColor);
    if (!expanded)
        CDrawEngine::DrawColor(dc, CUIRect(middleX, glyph.top + inset, middleX + line, glyph.bottom - inset),
                               kGlyphColor);
}

void PaintTreeCheckBox(HDC dc,
                       CWindowManagerUI* manager,
                       const CUIRect& box,
                       const RECT& paintRect,
                       CTreeViewUI& tree,
                       int state) {
    if (CDrawEngine::DrawImageDescriptor(dc, manager, box, paintRect, tree.CheckImage(state)))
        return;
    const CDpiScale scale = manager ? manager->GetScale() : CDpiScale();
    const CUIRect glyph = Centred(box, scale.Length(13));
    CDrawEngine::DrawColor(dc, glyph, 0xFFFFFFFF);
    CDrawEngine::DrawRect(dc, glyph, std::max(scale.Length(1), 1), kGlyphBoxColor);
    if (state == TREECHECK_MIXED) {
        CDrawEngine::DrawColor(dc, Centred(glyph, scale.Length(7)), kGlyphColor);
        return;
    }
    if (state != TREECHECK_CHECKED)
        return;
    const auto at = [&](int x, int y) {
        return POINT{glyph.left + scale.Length(x), glyph.top + scale.Length(y)};
    };
    const POINT start = at(3, 6);
    const POINT bend = at(5, 9);
    const POINT end = at(10, 3);
    const int width = scale.Length(2);
    CDrawEngine::DrawLine(dc, CUIRect(start.x, start.y, bend.x, bend.y), width, kGlyphColor);
    CDrawEngine::DrawLine(dc, CUIRect(bend.x, bend.y, end.x, end.y), width, kGlyphColor);
}

void CTreeViewUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CListUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_OUTLINE;
}

}  // namespace SkinKit
