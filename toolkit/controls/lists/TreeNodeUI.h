#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/controls/lists/ListContainerElementUI.h"

namespace SkinKit {

class CTreeViewUI;

// Check states of a tree node.
enum : int {
    TREECHECK_UNCHECKED = 0,
    TREECHECK_CHECKED = 1,
    // Some of the node's descendants are checked, not all.
    TREECHECK_MIXED = 2,
};

// One row of a tree view. From the left it shows its indentation ("indent" pixels of the tree
// per level), an expand button while it has child nodes, a check box when the tree has
// "checkboxes", its text, and its item container, which holds any other controls.
//
// A child node added to a checked node is checked with its descendants. While the builder
// builds a node's children from a document, a child takes the state the document gave the
// node instead, so that "checked" on a node checks the children written inside it and a
// checked child never checks the siblings after it.
//
// Its container interface takes child nodes (any other control goes to the item container);
// indexes are among the child nodes. Before the node joins a tree view it owns the child nodes;
// afterwards every node is a row of the tree view's body, in depth-first order.
class CTreeNodeUI : public CListContainerElementUI {
public:
    // The width of the expand button and of the check box at 96 DPI.
    static constexpr int kPartSize = 16;

    CTreeNodeUI();
    ~CTreeNodeUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    // Expands or collapses a node with child nodes.
    bool DoAccessibleDefaultAction() override;
    // The controls of its item container; its child nodes read as rows of the tree view.
    void ListAccessibleChildren(std::vector<CControlUI*>& children) override;
    // "TreeNode" gives the node.
    void* GetInterfaceOf(const wchar_t* name) override;

    // Child nodes (IContainerUI) -----------------------------------------------------------------
    CControlUI* ItemAt(int index) const override;
    int IndexOfItem(CControlUI* control) const override;
    bool MoveItemTo(CControlUI* control, int index) override;
    bool MoveItemsTo(CControlUI* first, int count, int index) override;
    int ItemCount() const override;
    bool Add(CControlUI* control) override;
    bool InsertAt(CControlUI* control, int index) override;
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    bool RemoveItemAt(int index, bool keep = false) override;
    void RemoveAllItems() override;

    // Tree -------------------------------------------------------------------------------------
    CTreeNodeUI* GetParentNode() const { return parentNode_; }
    const std::vector<CTreeNodeUI*>& GetChildNodes() const { return childNodes_; }
    CTreeViewUI* GetTreeView() const { return treeView_; }
    // Called by the tree view when the node joins it (view) or leaves it (null).
    void SetTreeView(CTreeViewUI* view) { treeView_ = view; }
    // 0 for a top-level node.
    int GetDepth() const;
    // This node and every descendant, depth first.
    void CollectSubtree(std::vector<CTreeNodeUI*>& nodes);
    // Where the holder of any other child control is; made on first use, since most nodes
    // hold none.
    CHorizontalLayoutUI* GetItemContainer();
    // True when every ancestor is expanded.
    bool IsReachable() const;
    // Shows the node when it is reachable and its descendants when they are, without asking
    // for a relayout per row; the caller asks for one.
    void RefreshReachability();
    // Called by the tree view on a top-level node: expands or collapses it and every descendant
    // without a notification or a relayout per node; the view asks for one.
    void ExpandSubtree(bool expanded);

    // Expansion and check state --------------------------------------------------------------------
    bool IsExpanded() const { return expanded_; }
    // Shows or hides every descendant; in a tree view, sends "expanded" or "collapsed".
    void SetExpanded(bool expanded);
    int GetCheckState() const { return checkState_; }
    // Checks or unchecks the node with all its descendants; the ancestors become checked,
    // unchecked or mixed from their children. In a tree view, sends "checked".
    void SetChecked(bool checked);
    // Called by the builder before and after it builds the node's child nodes from a document.
    void BeginDocumentChildren() { documentCheck_ = static_cast<signed char>(checkState_); }
    void EndDocumentChildren() { documentCheck_ = kNoDocumentCheck; }

    // Geometry: parts in client coordinates, empty when the node does not show them --------------
    CUIRect GetExpanderRect() const;
    CUIRect GetCheckRect() const;
    CUIRect GetTextRect() const;

    // Layout, events, attributes and painting ----------------------------------------------------
    // Places the item container after the text.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintTextLayer(HDC dc) override;

protected:
    bool HandleOwnerEvent(TUIEvent& event) override;

private:
    bool AddChildNode(CTreeNodeUI* node, int index);
    // Unlinks node from this node; the caller decides what becomes of its rows.
    void DetachChildNode(CTreeNodeUI* node);
    void SetSubtreeExpanded(bool expanded);

    void ApplyReachability(bool reachable);
    void SetShownInTree(bool shown);
    void SetSubtreeCheck(int state);
    void RecomputeCheck();
    void Notify(const wchar_t* type);
    int IndentWidth() const;
    // The width of the expand button and of the check box, at the window's scale.
    int PartSize() const;
    bool ShowsCheckBox() const;
    int MeasureTextWidth() const;
    void TrackExpanderHover(const TUIEvent& event);

    CTreeViewUI* treeView_ = nullptr;
    CTreeNodeUI* parentNode_ = nullptr;
    std::vector<CTreeNodeUI*> childNodes_;
    bool HasItemControls() const { return itemContainer_ && itemContainer_->ItemCount() > 0; }

    CHorizontalLayoutUI* itemContainer_ = nullptr;
    bool expanded_ = true;
    int checkState_ = TREECHECK_UNCHECKED;
    bool expanderHot_ = false;
    // The state the document gave this node while its children are built, else none.
    static constexpr signed char kNoDocumentCheck = -1;
    signed char documentCheck_ = kNoDocumentCheck;
};

}  // namespace SkinKit
