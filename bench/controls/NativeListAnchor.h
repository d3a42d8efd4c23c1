#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace ControlsBench {

// What a competent Win32 developer writes instead of the toolkit's list and tree: the common
// controls in a plain top-level window at the screen's top-left, shown without activation.
class CNativeListAnchor {
public:
    enum class Kind { ListViewItems, ListViewVirtual, TreeView };

    // rows is the list's row count, or for the tree the number of top-level nodes, each with
    // childrenPerNode children.
    CNativeListAnchor(Kind kind, int width, int height, int rows, int childrenPerNode = 0);
    ~CNativeListAnchor();
    CNativeListAnchor(const CNativeListAnchor&) = delete;
    CNativeListAnchor& operator=(const CNativeListAnchor&) = delete;

    HWND Control() const { return control_; }
    // The host and the control painted now.
    void PaintNow() const;
    // One row down, painted.
    void ScrollOneRow() const;
    // Every top-level node of the tree expanded or collapsed, painted.
    void ExpandAll(bool expand) const;

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FillList(int rows) const;
    void FillTree(int nodes, int childrenPerNode);

    HWND host_ = nullptr;
    HWND control_ = nullptr;
    int rowHeight_ = 1;
    std::vector<HTREEITEM> parents_;
};

}  // namespace ControlsBench
