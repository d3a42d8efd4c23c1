/*
 * Creates a list view or tree view in a popup host window and drives it through filling, painting,
 * scrolling and expanding. The constructor makes only the host; Build has to come next, once,
 * because it creates the control that the other operations send messages to. Build also leaves the
 * state they read: tree_ selects the way to scroll, rowHeight_ the distance, and parents_ the
 * folders to expand. A virtual list stores no texts: while painting it asks the host, and HostProc
 * answers through FormatCell, which also fills the ordinary rows.
 */
#include "NativeListAnchor.h"

#include <commctrl.h>
#include <stdio.h>

namespace ControlsBench {

namespace {

const wchar_t kHostClass[] = L"SkinKitBenchListAnchor";

// The texts a virtual row shows, the same the toolkit's benchmark callback gives.
void FormatCell(int row, int column, wchar_t* text, int capacity) {
    // Has to give the same texts as CCellTexts, or the two sides would draw different content. Row
    // 10000 gives "Row 10000", "230 KB" (10000 % 977) and "Type 3" (10000 % 13). capacity counts
    // characters, not bytes.
    if (column == 0)
        swprintf(text, capacity, L"Row %d", row);
    else if (column == 1)
        swprintf(text, capacity, L"%d KB", row % 977);
    else
        swprintf(text, capacity, L"Type %d", row % 13);
}

// Runs for each anchor made. After the first in a process, RegisterClassW fails because the name
// is taken, and the class already registered goes on serving. The + 1 is how Win32 expects a
// system colour in place of a brush.
void RegisterHost(WNDPROC proc) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHostClass;
    RegisterClassW(&windowClass);
}

}  // namespace

CNativeListAnchor::CNativeListAnchor(int width, int height) : width_(width), height_(height) {
    // Registers the two control classes, which have to exist before Build creates windows of them.
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    RegisterHost(HostProc);
    // WS_CLIPCHILDREN keeps the host's background from being erased over the control.
    host_ = CreateWindowExW(0, kHostClass, L"anchor", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(host_, SW_SHOWNOACTIVATE);
}

void CNativeListAnchor::Build(Kind kind, int rows, int childrenPerNode) {
    const int width = width_;
    const int height = height_;
    if (kind == Kind::TreeView || kind == Kind::TreeViewOnDemand) {
        // Check boxes only on the plain tree, since only the toolkit's plain tree has them.
        const DWORD checks = kind == Kind::TreeView ? TVS_CHECKBOXES : 0;
        control_ =
            CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                            WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | checks,
                            0, 0, width, height, host_, nullptr, GetModuleHandleW(nullptr), nullptr);
        tree_ = true;
        // Used later by ExpandFirst; FillTree is given the count directly.
        childrenPerNode_ = childrenPerNode;
        if (kind == Kind::TreeView)
            FillTree(rows, childrenPerNode);
        else
            FillTreeTops(rows);
        return;
    }
    // LVS_OWNERDATA has to be chosen at creation, since a list view can't be switched to or from
    // it later.
    const DWORD style =
        WS_CHILD | WS_VISIBLE | LVS_REPORT | (kind == Kind::ListViewVirtual ? LVS_OWNERDATA : 0);
    control_ = CreateWindowExW(0, WC_LISTVIEWW, nullptr, style, 0, 0, width, height, host_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    const wchar_t* const titles[] = {L"Name", L"Size", L"Type"};
    // The columns come before the rows because FillList sets the texts of subitems 1 and 2, which
    // need their columns.
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT | LVCF_WIDTH;
        header.cx = 120;
        header.pszText = const_cast<wchar_t*>(titles[column]);
        SendMessageW(control_, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
    // A virtual list is told only its count, so this takes no loop over the rows.
    if (kind == Kind::ListViewVirtual)
        SendMessageW(control_, LVM_SETITEMCOUNT, rows, LVSICF_NOINVALIDATEALL);
    else
        FillList(rows);
    // left carries the request for the whole row's bounds in, and the message overwrites it with
    // the answer. A row from 24 to 41 gives a height of 17. An empty list has no row to measure
    // and keeps the default of 1.
    RECT row = {};
    row.left = LVIR_BOUNDS;
    if (rows > 0 && SendMessageW(control_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)))
        rowHeight_ = row.bottom - row.top;
}

CNativeListAnchor::~CNativeListAnchor() {
    // Destroying the host destroys the control too, as its child window.
    DestroyWindow(host_);
}

// Filled with redrawing off, as a program that inserts many items at once does.
void CNativeListAnchor::FillList(int rows) const {
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    wchar_t text[32];
    for (int i = 0; i < rows; ++i) {
        FormatCell(i, 0, text, 32);
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        // i equals the number of items so far, so each row is appended. The control copies the
        // text during the message, which lets one buffer serve all cells.
        item.iItem = i;
        item.pszText = text;
        SendMessageW(control_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 3; ++column) {
            FormatCell(i, column, text, 32);
            item.iSubItem = column;
            SendMessageW(control_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
}

// The folders go in first because their handles in parents_ are what the children are attached to.
void CNativeListAnchor::FillTree(int nodes, int childrenPerNode) {
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    FillTreeTops(nodes);
    for (int i = 0; i < nodes; ++i)
        InsertChildren(parents_[i], i, childrenPerNode);
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
}

// Top-level nodes that show an expand button before they have children.
void CNativeListAnchor::FillTreeTops(int nodes) {
    // Entry i holds the handle of "Folder i", the order ExpandAll and ExpandFirst rely on.
    parents_.resize(nodes);
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    wchar_t text[32];
    for (int i = 0; i < nodes; ++i) {
        TVINSERTSTRUCTW insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        insert.item.cChildren = 1;
        swprintf(text, 32, L"Folder %d", i);
        insert.item.pszText = text;
        parents_[i] = reinterpret_cast<HTREEITEM>(
            SendMessageW(control_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
}

// index only goes into the text: index 2 and child 4 give "Item 2.4", as in the toolkit's trees.
// insert points at text, so rewriting the buffer is enough to prepare the next item. A count of 0
// inserts nothing.
void CNativeListAnchor::InsertChildren(HTREEITEM parent, int index, int count) const {
    wchar_t text[32];
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    for (int child = 0; child < count; ++child) {
        swprintf(text, 32, L"Item %d.%d", index, child);
        SendMessageW(control_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
}

void CNativeListAnchor::PaintNow() const {
    // Paints only what is already invalid, as after Build; it invalidates nothing itself.
    // RDW_ALLCHILDREN carries the update to the control.
    RedrawWindow(host_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A tree scrolls by line, but LVM_SCROLL takes pixels in report view, hence the height measured in
// Build. UpdateWindow then paints the uncovered part before returning, so the caller's timing
// includes it.
void CNativeListAnchor::ScrollOneRow() const {
    if (tree_)
        SendMessageW(control_, WM_VSCROLL, SB_LINEDOWN, 0);
    else
        SendMessageW(control_, LVM_SCROLL, 0, rowHeight_);
    UpdateWindow(control_);
}

void CNativeListAnchor::ExpandAll(bool expand) const {
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    // TVE_COLLAPSE keeps the child items, so the folders can be expanded again without refilling.
    for (HTREEITEM parent : parents_)
        SendMessageW(control_, TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE,
                     reinterpret_cast<LPARAM>(parent));
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
    // What changed while redrawing was off has not been drawn, so the whole control is invalidated
    // before the update.
    InvalidateRect(control_, nullptr, TRUE);
    UpdateWindow(control_);
}

void CNativeListAnchor::ExpandFirst() const {
    if (parents_.empty())
        return;
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    // The children have to be there before TVM_EXPAND, which has nothing to open otherwise. Each
    // call inserts a full set, so call it once per Build.
    InsertChildren(parents_[0], 0, childrenPerNode_);
    SendMessageW(control_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parents_[0]));
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(control_, nullptr, TRUE);
    UpdateWindow(control_);
}

// Answers the virtual list view's requests for the texts of the rows it paints.
LRESULT CALLBACK CNativeListAnchor::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the leading hdr is common to all notifications, so the code is checked before any item
    // field is read. The text goes straight into the control's own buffer, within cchTextMax.
    if (message == WM_NOTIFY) {
        auto* const info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->hdr.code == LVN_GETDISPINFOW && (info->item.mask & LVIF_TEXT))
            FormatCell(info->item.iItem, info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ControlsBench
