/*
 * Shows a control tree beside a text pane and keeps the two in step. Open creates the window and
 * its parts once; ShowTree stores the origins and findings and refills the tree; ShowControl
 * describes a control and selects its item through items_. A selection made in the tree goes the
 * other way, from OnTreeNotify to the host. The selecting_ flag separates the two directions, so
 * that the explorer's own selections are not reported as the user's.
 */
#include "ExplorerWindow.h"

#include <commctrl.h>

#include "MarkupOrigins.h"
#include "toolkit/SkinKit.h"
#include "toolkit/ground/MessageParam.h"

using SkinKit::CControlUI;
using SkinKit::PointerLParam;
using SkinKit::PointerWParam;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 520;
// The tree's part of the client width in percent: a width of 720 gives it 324.
constexpr int kTreeShare = 45;

// Left 10, top 20, right 110 and bottom 50 read "10,20,110,50 (100 x 30)".
std::wstring RectText(const RECT& rect) {
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
           std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom) + L" (" +
           std::to_wstring(rect.right - rect.left) + L" x " + std::to_wstring(rect.bottom - rect.top) + L")";
}

// A control named ok of class Button reads Button  "ok"; without a name the class stands alone.
std::wstring ItemLabel(CControlUI& control) {
    std::wstring label = control.GetControlClass();
    const SkinKit::CUIString name = control.GetControlName();
    if (!name.IsEmpty())
        label += std::wstring(L"  \"") + name.Data() + L"\"";
    return label;
}

// The children the explorer lists: a container's items, or a list's header and rows.
std::vector<CControlUI*> ChildrenOf(CControlUI& control) {
    std::vector<CControlUI*> children;
    control.ListAccessibleChildren(children);
    return children;
}

}  // namespace

// The tree and the text pane are child windows and are destroyed along with this one.
CExplorerWindow::~CExplorerWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

// Later calls only show the window again, so it keeps the place and size the user gave it.
void CExplorerWindow::Open(HWND beside) {
    if (!hwnd_) {
        // The tree view's class must be registered before CreateParts makes one.
        SkinKit::RegisterCommonControls(ICC_TREEVIEW_CLASSES);
        // Stays all zero if the rectangle cannot be read, which puts the explorer near the
        // screen's top left corner.
        RECT owner = {0, 0, 0, 0};
        GetWindowRect(beside, &owner);
        CreateNativeWindow(nullptr, L"skinview explorer (F12 hides, Ctrl+C copies file:line)",
                           WS_OVERLAPPEDWINDOW, 0, owner.right + 8, owner.top, kWidth, kHeight);
        CreateParts();
    }
    // Shown without activation, so that the viewed window keeps the keyboard.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void CExplorerWindow::Hide() {
    if (hwnd_)
        ShowWindow(hwnd_, SW_HIDE);
}

void CExplorerWindow::CreateParts() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    tree_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
        WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 0,
        0, hwnd_, nullptr, instance, nullptr);
    details_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                        0, 0, 0, hwnd_, nullptr, instance, nullptr);
    // A stock font belongs to the system and needs no deleting.
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(tree_, WM_SETFONT, PointerWParam(font), FALSE);
    SendMessageW(details_, WM_SETFONT, PointerWParam(font), FALSE);
    // The parts were made with no size, and a WM_SIZE that arrived during the window's creation
    // found no tree, so they are laid out here once.
    RECT client;
    GetClientRect(hwnd_, &client);
    LayOutParts(client.right, client.bottom);
}

// The pane gets what the tree leaves, so rounding opens no gap: of 101 pixels the tree takes 45
// and the pane 56.
void CExplorerWindow::LayOutParts(int width, int height) const {
    const int treeWidth = width * kTreeShare / 100;
    MoveWindow(tree_, 0, 0, treeWidth, height, TRUE);
    MoveWindow(details_, treeWidth, 0, width - treeWidth, height, TRUE);
}

void CExplorerWindow::ShowTree(CControlUI* root,
                               const CMarkupOrigins& origins,
                               const std::vector<std::wstring>& findings) {
    // Only the addresses are kept; Describe reads both objects at each later selection.
    origins_ = &origins;
    findings_ = &findings;
    items_.clear();
    // Before the first Open there is no tree to fill. The tree stays empty after Open until
    // ShowTree is called again.
    if (!tree_)
        return;
    // Emptying and filling the tree moves its selection, which is no click.
    selecting_ = true;
    TreeView_DeleteAllItems(tree_);
    if (root)
        AddSubtree(root, TVI_ROOT);
    selecting_ = false;
    // Runs after the flag is cleared because ShowControl sets and clears it itself. With a null
    // root the pane shows the findings alone.
    ShowControl(root);
}

// Adds the control and then, by recursion, its children in their listed order. The item and the
// control are linked both ways: lParam leads from a clicked item to its control, items_ from a
// control to its item.
void CExplorerWindow::AddSubtree(CControlUI* control, HTREEITEM parent) {
    std::wstring label = ItemLabel(*control);
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The structure takes a writable pointer, which c_str() would not give.
    insert.item.pszText = &label[0];
    insert.item.lParam = PointerLParam(control);
    const HTREEITEM item = TreeView_InsertItem(tree_, &insert);
    items_[control] = item;
    for (CControlUI* const child : ChildrenOf(*control))
        AddSubtree(child, item);
    // An item can only be expanded once it has children, so this comes after the loop.
    TreeView_Expand(tree_, item, TVE_EXPAND);
}

// The findings come first and appear whatever is selected, even with no control. Lines end in CR
// LF because a multiline edit control breaks only there.
std::wstring CExplorerWindow::Describe(CControlUI* control) const {
    std::wstring text;
    for (const std::wstring& finding : *findings_)
        text += finding + L"\r\n";
    if (!findings_->empty())
        text += L"\r\n";
    if (!control)
        return text;
    text += std::wstring(L"Class: ") + control->GetControlClass() + L"\r\n";
    text += std::wstring(L"Name: ") + control->GetControlName().Data() + L"\r\n";
    text += L"Rectangle: " + RectText(control->GetItemRect()) + L"\r\n";
    // Controls a parent makes for itself match no element, so they have no place or attributes to
    // show.
    const TMarkupOrigin* const origin = origins_->Find(control);
    if (!origin)
        return text + L"Made by its parent, not by an element of the markup\r\n";
    text += L"Markup: " + origins_->PlaceText(control) + L"\r\n";
    return text + L"Attributes: " + origin->attributes + L"\r\n";
}

// Does nothing until the parts exist and ShowTree has supplied the findings, which Describe
// dereferences.
void CExplorerWindow::ShowControl(CControlUI* control) {
    if (!details_ || !findings_)
        return;
    SetWindowTextW(details_, Describe(control).c_str());
    // A control that is not in the tree is still described, but the tree keeps its old selection.
    const auto found = items_.find(control);
    if (found == items_.end())
        return;
    selecting_ = true;
    TreeView_SelectItem(tree_, found->second);
    selecting_ = false;
}

// Takes notifications from the tree only. A selection change made by the user, by mouse or by
// keys, updates the pane and tells the host; key presses are passed to the host as viewer keys.
bool CExplorerWindow::OnTreeNotify(const NMHDR& header) {
    if (header.hwndFrom != tree_)
        return false;
    if (header.code == TVN_SELCHANGEDW && !selecting_) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        auto* const control = reinterpret_cast<CControlUI*>(change.itemNew.lParam);
        SetWindowTextW(details_, Describe(control).c_str());
        host_.OnExplorerSelected(control);
        return true;
    }
    if (header.code == TVN_KEYDOWN)
        return host_.OnViewerKey(reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey);
    return false;
}

LRESULT CExplorerWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // Sizes can arrive while the window is being created, before the parts exist.
            if (tree_)
                LayOutParts(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_NOTIFY:
            OnTreeNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        // Returning without the default handling is what keeps the window alive, since that would
        // destroy it.
        case WM_CLOSE:
            // Closed by the user, the window is only hidden: the viewer opens it again.
            Hide();
            host_.OnExplorerClosed();
            return 0;
        default:
            break;
    }
    return CallPreviousProc(message, wParam, lParam);
}
