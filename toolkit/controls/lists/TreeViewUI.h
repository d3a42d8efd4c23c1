#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListUI.h"

namespace SkinKit {

class CTreeNodeUI;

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
    void SetAllExpanded(bool expanded);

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

private:
    CTreeNodeUI* NodeAt(int row) const;

    int indent_ = kDefaultIndent;
    bool checkBoxes_ = false;
    TImageDescriptor expanderImages_[2][2];
    TImageDescriptor checkImages_[3];
};

}  // namespace SkinKit
