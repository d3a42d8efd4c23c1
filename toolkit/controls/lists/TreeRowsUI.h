#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/controls/lists/ListModelUI.h"
#include "toolkit/controls/lists/TreeModelUI.h"

namespace SkinKit {

// Where a row of a tree stands.
struct TTreeRow {
    TTreeNodeId node = kTreeRoot;
    // 0 for a top-level node.
    int depth = 0;
    // -1 for a top-level node.
    int parentRow = -1;
    bool expanded = false;
};

// The rows of a tree model as a list shows them: the expanded nodes' children, depth first. Only
// expanded nodes are kept, each with its child count and the rows under it, so finding a row
// costs the expanded nodes on its way down, whatever the tree's size.
class CTreeRowsUI final : public CListModelUI {
public:
    CTreeRowsUI();
    ~CTreeRowsUI();

    // Shows model's top-level nodes, all collapsed; null shows nothing. A reset.
    void SetTreeModel(const ITreeModelUI* model);

    int GetRowCount() const override;
    // Column 0 is the node's text.
    CUIString GetCellText(int row, int column) const override;

    // A row outside the rows gives the root.
    TTreeRow RowAt(int row) const;
    bool HasChildren(int row) const;
    // Expanding loads the node's children and inserts them after row; collapsing removes every
    // row under it. False when nothing changed.
    bool SetExpanded(int row, bool expanded);

private:
    struct TOpenNode;
    struct TFound;

    TFound Find(int row) const;
    void AddToAncestors(const std::vector<TOpenNode*>& path, int delta);

    const ITreeModelUI* model_ = nullptr;
    std::unique_ptr<TOpenNode> root_;
};

}  // namespace SkinKit
