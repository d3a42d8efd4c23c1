#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// A node of an application's tree, named by the model's own value: an index, a key or a pointer
// held as a number. kTreeRoot names the invisible root whose children are the top-level nodes.
using TTreeNodeId = UINT_PTR;
constexpr TTreeNodeId kTreeRoot = 0;

// An application's tree as a tree view reads it (CTreeViewUI::SetTreeModel). The view asks for
// a node's children only when the node is first expanded, and for texts only of the rows on
// screen, so a tree of a million nodes costs what its expanded nodes and its screen cost. The
// view keeps no state per node beyond the expanded ones.
//
//     class CFolders : public ITreeModelUI {
//         int GetChildCount(TTreeNodeId parent) const override { return LoadFolder(parent).size(); }
//         TTreeNodeId GetChild(TTreeNodeId parent, int index) const override { ... }
//         bool HasChildren(TTreeNodeId node) const override { return IsFolder(node); }
//         CUIString GetNodeText(TTreeNodeId node) const override { return NameOf(node); }
//     };
//     tree->SetTreeModel(&folders);
class ITreeModelUI {
public:
    // Asked when parent is expanded (kTreeRoot: when the model is set).
    virtual int GetChildCount(TTreeNodeId parent) const = 0;
    virtual TTreeNodeId GetChild(TTreeNodeId parent, int index) const = 0;
    // Whether the node shows an expand button, answered without loading its children.
    virtual bool HasChildren(TTreeNodeId node) const = 0;
    virtual CUIString GetNodeText(TTreeNodeId node) const = 0;

protected:
    ~ITreeModelUI() = default;
};

}  // namespace SkinKit
