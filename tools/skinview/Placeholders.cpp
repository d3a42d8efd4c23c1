/*
 * Puts sample content into the empty lists, combo boxes and trees of a built skin so that they
 * have something to draw. AddPlaceholderRows collects the controls under the root, picks those
 * whose container holds no items and passes each to the filler for its kind. Combo and tree items
 * get their text at once from PlaceholderCell, while list rows are added without text and leave
 * their cells to the callback.
 */
#include "Placeholders.h"

#include <windows.h>

#include <vector>

#include "ControlWalk.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;

namespace {

constexpr int kRows = 5;
constexpr int kTreeBranches = 2;
constexpr const wchar_t* kWords[] = {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"};

// Null both for a control that is no container and for one that already has items, so rows written
// in the skin itself stay as they are.
SkinKit::IContainerUI* EmptyContainer(CControlUI& control) {
    auto* const container = static_cast<SkinKit::IContainerUI*>(control.GetInterfaceOf(L"IContainer"));
    return container && container->ItemCount() == 0 ? container : nullptr;
}

void FillList(SkinKit::CListUI& list, SkinKit::IListCallbackUI* callback) {
    list.SetListCallback(callback);
    for (int row = 0; row < kRows; ++row)
        list.Add(new SkinKit::CListTextElementUI);
}

void FillCombo(SkinKit::IContainerUI& combo) {
    for (int row = 0; row < kRows; ++row) {
        auto* const item = new SkinKit::CListLabelElementUI;
        item->SetDisplayText(PlaceholderCell(row, 1).c_str());
        combo.Add(item);
    }
}

SkinKit::CTreeNodeUI* MakeNode(const std::wstring& text) {
    auto* const node = new SkinKit::CTreeNodeUI;
    node->SetDisplayText(text.c_str());
    return node;
}

void FillTree(SkinKit::CTreeViewUI& tree) {
    for (int branch = 0; branch < kTreeBranches; ++branch) {
        SkinKit::CTreeNodeUI* const node = MakeNode(PlaceholderCell(branch, 1));
        tree.Add(node);
        // Leaves continue the numbering after the branches: branch 1 gets indexes 1 * 2 + 0 + 2 =
        // 4, Echo, and 5, which wraps round to Alpha.
        for (int leaf = 0; leaf < kTreeBranches; ++leaf)
            node->Add(MakeNode(PlaceholderCell(branch * kTreeBranches + leaf + kTreeBranches, 1)));
        node->SetExpanded(true);
    }
}

}  // namespace

std::wstring PlaceholderCell(int row, int column) {
    if (column == 0)
        return L"Row " + std::to_wstring(row + 1);
    // Each column shifts the words by one: row 3, column 2 gives index 4, Echo, and row 4, column
    // 2 gives 5 % 5 = 0, Alpha.
    return kWords[(row + column - 1) % (sizeof(kWords) / sizeof(kWords[0]))];
}

void AddPlaceholderRows(CControlUI* root, SkinKit::IListCallbackUI* callback) {
    if (!root)
        return;
    // Filled after the walk, which must not see the rows it adds.
    for (CControlUI* const control : ControlsUnder(root)) {
        SkinKit::IContainerUI* const empty = EmptyContainer(*control);
        if (!empty)
            continue;
        // A combo answers "List" too, with its list owner view: the combo and the tree are asked first.
        if (control->GetInterfaceOf(L"Combo"))
            FillCombo(*empty);
        else if (auto* const tree = static_cast<SkinKit::CTreeViewUI*>(control->GetInterfaceOf(L"TreeView")))
            FillTree(*tree);
        else if (SkinKit::CUIString(control->GetControlClass()) == L"List")
            FillList(*static_cast<SkinKit::CListUI*>(control), callback);
    }
}
