/*
 * Implements a tree row that is both a list element and the parent of other nodes. Links live in
 * childNodes_ and parentNode_, while the tree view, once joined, holds a flat depth-first run of
 * rows; adding or removing a child changes the links here and asks the view to change its rows to
 * match. Expansion flows down as reachability, which decides whether each row is shown. Check
 * state flows down to descendants and is then recomputed up through the ancestors. Painting, hit
 * testing and layout share the same part rectangles, all computed from itemRect_ and the depth.
 */
#include "toolkit/controls/lists/TreeNodeUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// Null for a null control and for a control that doesn't answer to "TreeNode"; callers use that to
// tell child nodes from other controls.
CTreeNodeUI* NodeOf(CControlUI* control) {
    return control ? static_cast<CTreeNodeUI*>(control->GetInterfaceOf(L"TreeNode")) : nullptr;
}

}  // namespace

CTreeNodeUI::CTreeNodeUI() = default;

CTreeNodeUI::~CTreeNodeUI() {
    // In a tree view every node is a row the view's body owns; before that the node owns its
    // child nodes.
    const std::vector<CTreeNodeUI*> children = std::move(childNodes_);
    childNodes_.clear();
    for (CTreeNodeUI* child : children) {
        // Cleared before the delete, so that the child's own destructor doesn't call
        // DetachChildNode on this half-destroyed node.
        child->parentNode_ = nullptr;
        if (!treeView_)
            child->DeleteSelf();
    }
    if (parentNode_)
        parentNode_->DetachChildNode(this);
}

// Identity ---------------------------------------------------------------------------------------

const wchar_t* CTreeNodeUI::GetControlClass() const {
    return L"TreeNode";
}

// The result travels as void*, so NodeOf must cast it back to exactly CTreeNodeUI*, the type of
// this here.
void* CTreeNodeUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"TreeNode") == 0)
        return this;
    return CListContainerElementUI::GetInterfaceOf(name);
}

// Child nodes ------------------------------------------------------------------------------------

CControlUI* CTreeNodeUI::ItemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(childNodes_.size()))
        return nullptr;
    return childNodes_[index];
}

int CTreeNodeUI::IndexOfItem(CControlUI* control) const {
    // A control that is not a node becomes null in NodeOf, matches no entry and gives -1.
    const auto at = std::find(childNodes_.begin(), childNodes_.end(), NodeOf(control));
    return at == childNodes_.end() || !control ? -1 : static_cast<int>(at - childNodes_.begin());
}

// Reordering is refused: the child order and the view's row order stay as they are.
bool CTreeNodeUI::MoveItemTo(CControlUI*, int) {
    return false;
}

bool CTreeNodeUI::MoveItemsTo(CControlUI*, int, int) {
    return false;
}

int CTreeNodeUI::ItemCount() const {
    return static_cast<int>(childNodes_.size());
}

bool CTreeNodeUI::Add(CControlUI* control) {
    return InsertAt(control, ItemCount());
}

// The index counts only for nodes. Any other control is appended to the item container, whatever
// index was given.
bool CTreeNodeUI::InsertAt(CControlUI* control, int index) {
    if (!control)
        return false;
    CTreeNodeUI* const node = NodeOf(control);
    return node ? AddChildNode(node, index) : GetItemContainer()->Add(control);
}

bool CTreeNodeUI::AddChildNode(CTreeNodeUI* node, int index) {
    // A node already linked or already in a view is refused rather than moved; it must be removed
    // from its old place first.
    if (node->parentNode_ || node->treeView_ || index < 0 || index > ItemCount())
        return false;
    // Starts at this node, so adding a node to itself fails as well as adding one of its
    // ancestors, which would make a loop that the recursive walks never leave.
    for (const CTreeNodeUI* ancestor = this; ancestor; ancestor = ancestor->parentNode_) {
        if (ancestor == node)
            return false;
    }
    // The first child goes right below this row. A later one goes below the last descendant of the
    // sibling before it: if child 0 is at row 5 with descendants at rows 6 and 7, inserting at
    // index 1 gives row 8. Without a tree view the value is not used.
    int row = GetItemIndex() + 1;
    if (index > 0) {
        std::vector<CTreeNodeUI*> before;
        childNodes_[index - 1]->CollectSubtree(before);
        row = before.back()->GetItemIndex() + 1;
    }
    childNodes_.insert(childNodes_.begin() + index, node);
    node->parentNode_ = this;
    if (treeView_ && !treeView_->InsertNodeRows(node, row)) {
        DetachChildNode(node);
        return false;
    }
    // The new subtree may sit below a collapsed node, so its rows must take their shown state from
    // the ancestors.
    node->RefreshReachability();
    // A checked node stands for all its descendants checked, the new ones too; while a
    // document is built, only when the document checked it, not its earlier children.
    const int given = documentCheck_ == kNoDocumentCheck ? checkState_ : documentCheck_;
    if (given == TREECHECK_CHECKED)
        node->SetSubtreeCheck(TREECHECK_CHECKED);
    // Example while building from a document: the node was given unchecked (0) and its first child
    // is checked, so this makes the node checked (1). The second child is still judged by
    // documentCheck_, 0, and stays unchecked; the node then becomes mixed (2).
    RecomputeCheck();
    return true;
}

// Only breaks the two links. Rows, ownership and check state are left to the caller.
void CTreeNodeUI::DetachChildNode(CTreeNodeUI* node) {
    childNodes_.erase(std::remove(childNodes_.begin(), childNodes_.end(), node), childNodes_.end());
    node->parentNode_ = nullptr;
}

bool CTreeNodeUI::RemoveItem(CControlUI* control, bool keep) {
    CTreeNodeUI* const node = NodeOf(control);
    // A control that isn't a node can only be in the item container, which is not created just to
    // search it.
    if (!node)
        return itemContainer_ && itemContainer_->RemoveItem(control, keep);
    if (node->parentNode_ != this)
        return false;
    DetachChildNode(node);
    // In a view the rows are the view's to remove, with keep passed on. Outside one, a kept node
    // now belongs to the caller.
    if (treeView_)
        treeView_->RemoveNodeRows(node, keep);
    else if (!keep)
        node->DeleteSelf();
    RecomputeCheck();
    return true;
}

bool CTreeNodeUI::RemoveItemAt(int index, bool keep) {
    CControlUI* const node = ItemAt(index);
    return node && RemoveItem(node, keep);
}

// Each RemoveItem shortens childNodes_, which ends the loop. Controls in the item container stay.
void CTreeNodeUI::RemoveAllItems() {
    while (!childNodes_.empty())
        RemoveItem(childNodes_.back(), false);
}

// Tree -------------------------------------------------------------------------------------------

CHorizontalLayoutUI* CTreeNodeUI::GetItemContainer() {
    if (!itemContainer_) {
        itemContainer_ = new CHorizontalLayoutUI;
        // The base version is named on purpose: this class's InsertAt would send a layout, which
        // is no node, to the item container, that is, into itself.
        CContainerUI::InsertAt(itemContainer_, 0);
    }
    return itemContainer_;
}

int CTreeNodeUI::GetDepth() const {
    int depth = 0;
    for (const CTreeNodeUI* ancestor = parentNode_; ancestor; ancestor = ancestor->parentNode_)
        ++depth;
    return depth;
}

// The parent goes before its children, the order of the view's rows, so the last entry is the
// lowest row of the subtree; AddChildNode relies on that.
void CTreeNodeUI::CollectSubtree(std::vector<CTreeNodeUI*>& nodes) {
    nodes.push_back(this);
    for (CTreeNodeUI* child : childNodes_)
        child->CollectSubtree(nodes);
}

// The node's own expanded_ doesn't matter here; it only affects its descendants.
bool CTreeNodeUI::IsReachable() const {
    for (const CTreeNodeUI* ancestor = parentNode_; ancestor; ancestor = ancestor->parentNode_) {
        if (!ancestor->expanded_)
            return false;
    }
    return true;
}

void CTreeNodeUI::RefreshReachability() {
    ApplyReachability(IsReachable());
}

// Hands the result down instead of climbing to the root for each node. A collapsed node may be
// shown itself, yet everything below it gets false.
void CTreeNodeUI::ApplyReachability(bool reachable) {
    SetShownInTree(reachable);
    for (CTreeNodeUI* child : childNodes_)
        child->ApplyReachability(reachable && expanded_);
}

void CTreeNodeUI::ExpandSubtree(bool expanded) {
    // All flags are set before the single reachability pass, which reads them.
    SetSubtreeExpanded(expanded);
    RefreshReachability();
}

void CTreeNodeUI::SetSubtreeExpanded(bool expanded) {
    expanded_ = expanded;
    for (CTreeNodeUI* child : childNodes_)
        child->SetSubtreeExpanded(expanded);
}

void CTreeNodeUI::SetShownInTree(bool shown) {
    if (shown_ == shown)
        return;
    shown_ = shown;
    // A row that disappears must not keep the keyboard focus.
    if (!shown && manager_ && manager_->GetFocusedControl() == this)
        manager_->SetFocusedControl(nullptr, false);
    if (itemContainer_)
        itemContainer_->SetShownByParent(IsShown());
}

// Expansion and check state ----------------------------------------------------------------------

void CTreeNodeUI::SetExpanded(bool expanded) {
    if (expanded_ == expanded)
        return;
    expanded_ = expanded;
    // Only the descendants change; this row's own visibility depends on its ancestors. Under a
    // collapsed ancestor IsReachable() is false, so expanding here shows nothing yet.
    for (CTreeNodeUI* child : childNodes_)
        child->ApplyReachability(IsReachable() && expanded_);
    RequestRepaint();
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    // Before the node joins a view, for example when an attribute sets the state, there is no list
    // to update and no notification is sent.
    if (!treeView_)
        return;
    treeView_->NodesChanged(this);
    Notify(expanded ? L"expanded" : L"collapsed");
}

void CTreeNodeUI::SetChecked(bool checked) {
    // Descendants first, then the ancestors, because RecomputeCheck reads the children's finished
    // states.
    SetSubtreeCheck(checked ? TREECHECK_CHECKED : TREECHECK_UNCHECKED);
    if (parentNode_)
        parentNode_->RecomputeCheck();
    if (!treeView_)
        return;
    // Ancestor and descendant rows may have changed too, so the whole body is repainted, not just
    // this row.
    treeView_->GetBody()->RequestRepaint();
    Notify(L"checked");
}

void CTreeNodeUI::SetSubtreeCheck(int state) {
    if (checkState_ != state)
        NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    checkState_ = state;
    for (CTreeNodeUI* child : childNodes_)
        child->SetSubtreeCheck(state);
}

// Looks at direct children only, since each child's state already sums up its own subtree. States
// 1, 1, 2 fail both tests and give mixed, so one mixed child makes every ancestor mixed.
void CTreeNodeUI::RecomputeCheck() {
    const int before = checkState_;
    // std::all_of is true for an empty range, so without this test a childless node would always
    // turn checked. It keeps its own state instead.
    if (!childNodes_.empty()) {
        const auto all = [this](int state) {
            return std::all_of(childNodes_.begin(), childNodes_.end(),
                               [state](const CTreeNodeUI* child) { return child->checkState_ == state; });
        };
        checkState_ = all(TREECHECK_CHECKED)     ? TREECHECK_CHECKED
                      : all(TREECHECK_UNCHECKED) ? TREECHECK_UNCHECKED
                                                 : TREECHECK_MIXED;
    }
    if (checkState_ != before)
        NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    if (parentNode_)
        parentNode_->RecomputeCheck();
}

// Raised for the tree view, with the node's row index to tell which row it was. SetExpanded and
// SetChecked return before this when there is no view.
void CTreeNodeUI::Notify(const wchar_t* type) {
    if (manager_)
        manager_->RaiseNotification(treeView_, type, GetItemIndex(), 0, false, true);
}

// Geometry ---------------------------------------------------------------------------------------

int CTreeNodeUI::PartSize() const {
    return ScaledLength(kPartSize);
}

int CTreeNodeUI::IndentWidth() const {
    return treeView_ ? treeView_->GetIndent() : CTreeViewUI::kDefaultIndent;
}

bool CTreeNodeUI::ShowsCheckBox() const {
    return treeView_ && treeView_->HasCheckBoxes();
}

// With the row's left at 10, depth 2, indent 20 and a part size of 16, the button spans 50 to 66.
// It takes the full row height, so a press above or below the drawn button counts too.
CUIRect CTreeNodeUI::GetExpanderRect() const {
    if (childNodes_.empty())
        return CUIRect();
    const int left = itemRect_.left + GetDepth() * IndentWidth();
    return CUIRect(left, itemRect_.top, left + PartSize(), itemRect_.bottom);
}

CUIRect CTreeNodeUI::GetCheckRect() const {
    if (!ShowsCheckBox())
        return CUIRect();
    // Room for the expand button is kept even when the node has none, so boxes line up among
    // siblings. In the example above the box spans 66 to 82.
    const int left = itemRect_.left + GetDepth() * IndentWidth() + PartSize();
    return CUIRect(left, itemRect_.top, left + PartSize(), itemRect_.bottom);
}

// Without item controls the text gets the rest of the row. With them it ends after its measured
// width, cut at the row's right edge, and the controls follow. The std::max keeps the width from
// going negative when the indentation passes that edge.
CUIRect CTreeNodeUI::GetTextRect() const {
    const int left = itemRect_.left + GetDepth() * IndentWidth() + PartSize() * (ShowsCheckBox() ? 2 : 1);
    if (!HasItemControls())
        return CUIRect(left, itemRect_.top, std::max<int>(left, itemRect_.right), itemRect_.bottom);
    const int right = std::min<int>(left + MeasureTextWidth(), itemRect_.right);
    return CUIRect(left, itemRect_.top, std::max(left, right), itemRect_.bottom);
}

// DT_CALCRECT only measures. With no text or no paint DC the width is 0, and the item container
// then starts where the text would.
int CTreeNodeUI::MeasureTextWidth() const {
    HDC const dc = manager_ ? manager_->GetPaintDC() : nullptr;
    if (text_.IsEmpty() || !dc)
        return 0;
    const TListItemLook& look = Look();
    RECT box = {0, 0, 9999, 9999};
    CDrawEngine::DrawPlainText(dc, manager_, box, text_.Data(), 0, look.fontIndex,
                               DT_SINGLELINE | DT_CALCRECT);
    return box.right - box.left + look.textPadding.left + look.textPadding.right;
}

void CTreeNodeUI::SetItemRect(const RECT& rect, bool invalidate) {
    // Must come first, as GetTextRect reads the itemRect_ set here.
    CControlUI::SetItemRect(rect, invalidate);
    const CUIRect text = GetTextRect();
    if (itemContainer_)
        itemContainer_->SetItemRect(CUIRect(text.right, itemRect_.top, itemRect_.right, itemRect_.bottom),
                                    false);
}

// Events -----------------------------------------------------------------------------------------

void CTreeNodeUI::TrackExpanderHover(const TUIEvent& event) {
    const CUIRect expander = GetExpanderRect();
    // Leaving counts as outside whatever the cursor position says. A childless node has an empty
    // rectangle, which contains no point, so it never turns hot.
    const bool hot = event.type != UIEVT_MOUSELEAVE && PtInRect(&expander, event.cursor);
    if (hot == expanderHot_)
        return;
    expanderHot_ = hot;
    RequestRepaint();
}

bool CTreeNodeUI::HandleOwnerEvent(TUIEvent& event) {
    if (event.type == UIEVT_MOUSEMOVE || event.type == UIEVT_MOUSEENTER || event.type == UIEVT_MOUSELEAVE)
        TrackExpanderHover(event);
    // The second of two quick presses arrives as a double click, so it must count as a press too,
    // or fast clicks on the button or box would be lost.
    const bool press = event.type == UIEVT_LBUTTONDOWN || event.type == UIEVT_LBUTTONDBLCLK;
    if (press && IsInteractive()) {
        const CUIRect expander = GetExpanderRect();
        const CUIRect check = GetCheckRect();
        if (PtInRect(&expander, event.cursor)) {
            SetExpanded(!expanded_);
            return true;
        }
        if (PtInRect(&check, event.cursor)) {
            // A mixed node becomes checked on a press, since only a checked one is unchecked.
            SetChecked(checkState_ != TREECHECK_CHECKED);
            return true;
        }
        // A double click elsewhere on the row toggles the node and still goes on to the base
        // class, unlike a press on the button or box.
        if (event.type == UIEVT_LBUTTONDBLCLK && !childNodes_.empty())
            SetExpanded(!expanded_);
    }
    return CListContainerElementUI::HandleOwnerEvent(event);
}

// Attributes -------------------------------------------------------------------------------------

const TAttributeRule<CTreeNodeUI> kTreeNodeAttributes[] = {
    {L"expanded", [](CTreeNodeUI& node, const wchar_t* value) { node.SetExpanded(ParseBoolValue(value)); }},
    {L"checked", [](CTreeNodeUI& node, const wchar_t* value) { node.SetChecked(ParseBoolValue(value)); }},
};

// A name that isn't in this class's table goes on to the base class.
void CTreeNodeUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kTreeNodeAttributes, *this, name, value))
        CListContainerElementUI::ApplyAttribute(name, value);
}

// Painting ---------------------------------------------------------------------------------------

void CTreeNodeUI::PaintTextLayer(HDC dc) {
    const CUIRect expander = GetExpanderRect();
    if (!expander.IsEmpty())
        PaintTreeExpander(dc, manager_, expander, paintRect_, treeView_, expanded_, expanderHot_);
    // A non-empty rectangle implies that treeView_ is set, because ShowsCheckBox tests it; the
    // dereference below depends on that.
    const CUIRect check = GetCheckRect();
    if (!check.IsEmpty())
        PaintTreeCheckBox(dc, manager_, check, paintRect_, *treeView_, checkState_);
    PaintListItemText(dc, manager_, Look(), GetTextRect(), text_.Data(), ItemState());
}

// Accessibility --------------------------------------------------------------------------------

// Read as a native tree view's items: flat rows of the tree whose value is their depth.
void CTreeNodeUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CListContainerElementUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_OUTLINEITEM;
    FormatText(info.value, L"%d", GetDepth());
    info.hasValue = true;
    // Replaces whatever the base class filled in: a childless node offers no default action,
    // matching DoAccessibleDefaultAction.
    info.defaultAction = L"";
    if (!childNodes_.empty()) {
        info.state |= expanded_ ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
        if (IsInteractive())
            info.defaultAction = expanded_ ? L"Collapse" : L"Expand";
    }
    if (ShowsCheckBox() && checkState_ == TREECHECK_CHECKED)
        info.state |= STATE_SYSTEM_CHECKED;
    if (ShowsCheckBox() && checkState_ == TREECHECK_MIXED)
        info.state |= STATE_SYSTEM_MIXED;
}

bool CTreeNodeUI::DoAccessibleDefaultAction() {
    if (childNodes_.empty() || !IsInteractive())
        return false;
    SetExpanded(!expanded_);
    return true;
}

void CTreeNodeUI::ListAccessibleChildren(std::vector<CControlUI*>& children) {
    // The container itself is left out; its controls are listed as if they were the row's own.
    if (itemContainer_)
        itemContainer_->ListAccessibleChildren(children);
}

}  // namespace SkinKit
