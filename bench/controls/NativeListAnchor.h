#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace ControlsBench {

// What a competent Win32 developer writes instead of the toolkit's list and tree: the common
// controls in a plain top-level window at the screen's top-left, shown without activation.
class CNativeListAnchor {
public:
    // TreeViewOnDemand: top-level nodes with a button and no children until ExpandFirst, as a
    // program fills a large tree when a node opens.
    enum class Kind { ListViewItems, ListViewVirtual, TreeView, TreeViewOnDemand };

    // Only the host window: Build makes the control, as the toolkit's list is made in a window
    // that already exists.
    CNativeListAnchor(int width, int height);
    ~CNativeListAnchor();
    CNativeListAnchor(const CNativeListAnchor&) = delete;
    CNativeListAnchor& operator=(const CNativeListAnchor&) = delete;

    // rows is the list's row count, or for the tree the number of top-level nodes, each with
    // childrenPerNode children.
    void Build(Kind kind, int rows, int childrenPerNode = 0);
    HWND Control() const { return control_; }
    // The host and the control painted now.
    void PaintNow() const;
    // One row down, painted.
    void ScrollOneRow() const;
    // Every top-level node of the tree expanded or collapsed, with redrawing off until all are,
    // then painted.
    void ExpandAll(bool expand) const;
    // The first top-level node of an on-demand tree filled and expanded, with redrawing off
    // meanwhile, then painted.
    void ExpandFirst() const;

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FillList(int rows) const;
    void FillTree(int nodes, int childrenPerNode);
    void FillTreeTops(int nodes);
    void InsertChildren(HTREEITEM parent, int index, int count) const;

    int width_;
    int height_;
    HWND host_ = nullptr;
    HWND control_ = nullptr;
    int rowHeight_ = 1;
    int childrenPerNode_ = 0;
    bool tree_ = false;
    std::vector<HTREEITEM> parents_;
};

}  // namespace ControlsBench
