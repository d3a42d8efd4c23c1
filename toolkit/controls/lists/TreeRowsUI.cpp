#include "toolkit/controls/lists/TreeRowsUI.h"

#include <algorithm>

namespace SkinKit {

// An expanded node: its child count, the rows under it, and its expanded children in the order
// of their index.
struct CTreeRowsUI::TOpenNode {
    TTreeNodeId node = kTreeRoot;
    int childCount = 0;
    int rowsUnder = 0;
    std::vector<std::pair<int, std::unique_ptr<TOpenNode>>> open;
};

// A row found: its node, its parent's place among the expanded nodes, and the path to it.
struct CTreeRowsUI::TFound {
    TTreeRow row;
    // The expanded nodes from the root down to the row's parent.
    std::vector<TOpenNode*> path;
    int childIndex = -1;
    // Set when the row's node is expanded.
    TOpenNode* open = nullptr;
};

CTreeRowsUI::CTreeRowsUI() : root_(new TOpenNode) {}

CTreeRowsUI::~CTreeRowsUI() = default;

void CTreeRowsUI::SetTreeModel(const ITreeModelUI* model) {
    model_ = model;
    root_.reset(new TOpenNode);
    if (model_)
        root_->childCount = root_->rowsUnder = std::max(model_->GetChildCount(kTreeRoot), 0);
    RowsReset();
}

int CTreeRowsUI::GetRowCount() const {
    return root_->rowsUnder;
}

CUIString CTreeRowsUI::GetCellText(int row, int column) const {
    if (!model_ || column != 0 || row < 0 || row >= GetRowCount())
        return CUIString();
    return model_->GetNodeText(RowAt(row).node);
}

// Walks down from the root: at each expanded node the rows are its children, each followed by
// the rows under it when it is expanded.
CTreeRowsUI::TFound CTreeRowsUI::Find(int row) const {
    TFound found;
    if (row < 0 || row >= GetRowCount())
        return found;
    TOpenNode* parent = root_.get();
    int parentRow = -1;
    int depth = 0;
    for (;;) {
        found.path.push_back(parent);
        // rest counts from the parent's first child row.
        const int rest = row - parentRow - 1;
        int skipped = 0;
        TOpenNode* descend = nullptr;
        int descendRow = 0;
        for (const auto& [index, child] : parent->open) {
            const int at = index + skipped;
            if (rest < at)
                break;
            if (rest == at) {
                found.open = child.get();
                found.childIndex = index;
                skipped = -1;
                break;
            }
            if (rest <= at + child->rowsUnder) {
                descend = child.get();
                descendRow = parentRow + 1 + at;
                break;
            }
            skipped += child->rowsUnder;
        }
        if (descend) {
            parent = descend;
            parentRow = descendRow;
            ++depth;
            continue;
        }
        if (skipped >= 0)
            found.childIndex = rest - skipped;
        found.row.node = model_->GetChild(parent->node, found.childIndex);
        found.row.depth = depth;
        found.row.parentRow = parentRow;
        found.row.expanded = found.open != nullptr;
        return found;
    }
}

TTreeRow CTreeRowsUI::RowAt(int row) const {
    return Find(row).row;
}

bool CTreeRowsUI::HasChildren(int row) const {
    const TFound found = Find(row);
    return !found.path.empty() && model_->HasChildren(found.row.node);
}

void CTreeRowsUI::AddToAncestors(const std::vector<TOpenNode*>& path, int delta) {
    for (TOpenNode* node : path)
        node->rowsUnder += delta;
}

bool CTreeRowsUI::SetExpanded(int row, bool expanded) {
    TFound found = Find(row);
    if (found.path.empty() || expanded == (found.open != nullptr))
        return false;
    auto& siblings = found.path.back()->open;
    const auto at = std::lower_bound(siblings.begin(), siblings.end(), found.childIndex,
                                     [](const auto& entry, int index) { return entry.first < index; });
    if (!expanded) {
        const int removed = found.open->rowsUnder;
        siblings.erase(at);
        AddToAncestors(found.path, -removed);
        RowsRemoved(row + 1, removed);
        return true;
    }
    if (!model_->HasChildren(found.row.node))
        return false;
    auto node = std::make_unique<TOpenNode>();
    node->node = found.row.node;
    node->childCount = node->rowsUnder = std::max(model_->GetChildCount(found.row.node), 0);
    const int added = node->rowsUnder;
    siblings.insert(at, {found.childIndex, std::move(node)});
    AddToAncestors(found.path, added);
    RowsInserted(row + 1, added);
    return true;
}

}  // namespace SkinKit
