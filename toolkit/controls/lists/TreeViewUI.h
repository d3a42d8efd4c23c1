#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListUI.h"
#include "toolkit/controls/lists/TreeModelUI.h"
#include "toolkit/controls/lists/TreeRowsUI.h"

namespace SkinKit {

class CTreeNodeUI;
class CWindowManagerUI;

// A list whose rows are tree nodes. Its container interface takes top-level nodes, each with
// its descendants; removing a node removes its descendants with it. Left collapses the focused
// node or moves to its parent, Right expands it or moves to its first child, the keypad's + and -
// expand and collapse it, Space toggles its check box; Up and Down move through the visible nodes. Besides
// the list's notifications it sends "expanded", "collapsed" and "checked", with the node's row as wParam
// (ItemAt gives the node).
class CTreeViewUI : public CListUI {
public:
    static constexpr int kDefaultIndent = 16;

    CTreeViewUI();
    ~CTreeViewUI() override;

    const wchar_t* GetControlClass() const override;
    void ApplyDefaultLengths() override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    // "TreeView" gives the tree view.
    void* GetInterfaceOf(const wchar_t* name) override;

    // Nodes ------------------------------------------------------------------------------------
    // Tree nodes only (and the list's header parts); a node goes in after the last row.
    bool Add(CControlUI* control) override;
    // index is a row; the node with its descendants is put there.
    bool InsertAt(CControlUI* control, int index) override;
    // With keep set the node keeps its descendants and owns them again.
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    void RemoveAllItems() override;
    // Called by a node that got a child node while in the view: the child and its
    // descendants become rows after row.
    bool InsertNodeRows(CTreeNodeUI* node, int row);
    // Called by a node losing a child node: its rows leave the body; with keep set nothing is
    // destroyed.
    void RemoveNodeRows(CTreeNodeUI* node, bool keep);
    // Called by a node after its descendants changed visibility.
    void NodesChanged(CTreeNodeUI* node);
    // Every markup node; a tree model's nodes are left as they are.
    void SetAllExpanded(bool expanded);

    // Tree models ------------------------------------------------------------------------------
    // Shows model's nodes instead of markup nodes, which are dropped; null goes back to
    // markup nodes (none at first). The view does not own the model.
    void SetTreeModel(const ITreeModelUI* model);
    bool ShowsTreeModel() const { return GetModel() == &modelRows_; }
    // The node, depth and parent row of a model's row.
    TTreeRow GetModelRow(int row) const { return modelRows_.RowAt(row); }
    bool ModelRowHasChildren(int row) const { return modelRows_.HasChildren(row); }
    // Expands (loading the node's children the first time) or collapses a model's row, with
    // the notification a node sends; a focus under a collapsed row moves to it.
    bool SetModelRowExpanded(int row, bool expanded);

    // Look of the nodes ------------------------------------------------------------------------
    int GetIndent() const { return indent_; }
    void SetIndent(int indent);
    bool HasCheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(bool on);
    // The expand button of a node with children: "expandimage" on a collapsed node,
    // "collapseimage" on an expanded one, and their "...hotimage" under the pointer.
    TImageDescriptor& ExpanderImage(bool expanded, bool hot) { return expanderImages_[expanded][hot]; }
    TImageDescriptor& CheckImage(int state);

    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

protected:
    bool HandleListKey(WORD key, WORD keyState) override;
    CControlUI* MakePoolElement() override;

private:
    CTreeNodeUI* NodeAt(int row) const;
    bool HandleModelKey(WORD key, WORD keyState);

    int indent_ = kDefaultIndent;
    bool checkBoxes_ = false;
    TImageDescriptor expanderImages_[2][2];
    TImageDescriptor checkImages_[3];
    CTreeRowsUI modelRows_;
};

// The expand button of a tree row in box: the tree's images when it has them (tree may be null),
// else a boxed plus or minus as the classic tree view draws it.
void PaintTreeExpander(HDC dc,
                       CWindowManagerUI* manager,
                       const CUIRect& box,
                       const RECT& paintRect,
                       CTreeViewUI* tree,
                       bool expanded,
                       bool hot);
// A node's check box in box in one of the TREECHECK_ states: the tree's images when it has them,
// else a drawn box.
void PaintTreeCheckBox(HDC dc,
                       CWindowManagerUI* manager,
                       const CUIRect& box,
                       const RECT& paintRect,
                       CTreeViewUI& tree,
                       int state);

}  // namespace SkinKit
