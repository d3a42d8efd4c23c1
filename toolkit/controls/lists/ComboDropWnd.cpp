#include "toolkit/controls/lists/ComboDropWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/lists/ComboUI.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"

namespace SkinKit {

namespace {

constexpr DWORD kDropBackColor = 0xFFFFFFFF;
constexpr DWORD kDropBorderColor = 0xFF7A7A7A;

CControlUI* ForgetInManager(CControlUI* control, void* manager) {
    static_cast<CWindowManagerUI*>(manager)->ForgetControl(control);
    return nullptr;
}

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL;
}

}  // namespace

// The drop-down's tree: a list body of the combo's items, one row each, as high as the combo
// says. They were initialised in the combo's tree and are lent here, so attaching them to the
// pop-up's manager must not initialise them again.
class CComboDropListUI : public CListBodyUI {
public:
    explicit CComboDropListUI(IListBodyOwnerUI& owner) : CListBodyUI(owner) {
        SetOwnsChildren(false);
        SetBackColor(kDropBackColor);
        SetOutlineColor(kDropBorderColor);
        SetOutlineWidth(1);
        SetContentInset(1, 1, 1, 1);
        SetScrollBarsEnabled(true, false);
    }

    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool) override {
        CListBodyUI::AttachToManager(manager, parent, false);
    }

    // The height of the rows and of the insets together.
    int ContentHeight() { return MeasureRowsHeight() + contentInset_.top + contentInset_.bottom; }
};

bool IsButtonDownMessage(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

RECT PlaceDropDown(const RECT& anchor, SIZE wanted, const RECT& workArea) {
    const LONG roomBelow = workArea.bottom - anchor.bottom;
    const LONG roomAbove = anchor.top - workArea.top;
    RECT place = {anchor.left, anchor.bottom, anchor.left + wanted.cx, anchor.bottom + wanted.cy};
    if (wanted.cy > roomBelow) {
        if (wanted.cy <= roomAbove || roomAbove > roomBelow) {
            const LONG height = std::min(wanted.cy, roomAbove);
            place.top = anchor.top - height;
            place.bottom = anchor.top;
        } else {
            place.bottom = anchor.bottom + std::max<LONG>(roomBelow, 0);
        }
    }
    if (place.right > workArea.right)
        OffsetRect(&place, workArea.right - place.right, 0);
    if (place.left < workArea.left)
        OffsetRect(&place, workArea.left - place.left, 0);
    return place;
}

CComboDropWnd::CComboDropWnd(CComboUI& combo, IComboDropOwnerUI& owner) : combo_(&combo), owner_(&owner) {}

CComboDropWnd::~CComboDropWnd() = default;

CComboDropWnd* CComboDropWnd::Open(CComboUI& combo, IComboDropOwnerUI& owner) {
    CComboDropWnd* const drop = new CComboDropWnd(combo, owner);
    // Held until it is open, whatever its window hears while it opens.
    ++drop->depth_;
    const bool created = drop->Create();
    if (!drop->LeaveDepth())
        return nullptr;
    if (created)
        return drop;
    delete drop;
    return nullptr;
}

const wchar_t* CComboDropWnd::WindowClassName() const {
    return L"SkinKitComboDrop";
}

const wchar_t* CComboDropWnd::SuperclassName() const {
    return L"Static";
}

// Opening ----------------------------------------------------------------------------------------

bool CComboDropWnd::Create() {
    CWindowManagerUI* const owner = combo_->GetWindowManager();
    const HWND ownerWindow = owner ? owner->GetPaintWindow() : nullptr;
    if (!ownerWindow)
        return false;
    list_ = BuildList();
    const RECT place = PlaceForCombo();
    // Owned by the top-level window, so that it stays above it and goes when it goes.
    const HWND topLevel = GetAncestor(ownerWindow, GA_ROOT);
    if (!CreateNativeWindowInRect(topLevel, nullptr, WS_POPUP | WS_CLIPSIBLINGS, WS_EX_TOOLWINDOW, place.left,
                                  place.top, place.right, place.bottom)) {
        ReturnItems();
        list_->DeleteSelf();
        list_ = nullptr;
        return false;
    }
    manager_.AttachWindow(hwnd_, L"combodrop");
    // The items and the drop style are lengths at the owner's scale already.
    manager_.SetDpi(owner->GetScale().Dpi());
    manager_.SetResourceParent(owner);
    manager_.SetWindowAttribute(L"noactivate", L"true");
    manager_.AttachRoot(list_);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    // Painted here, not through Refresh: Open holds the pop-up, which may end while it paints.
    UpdateWindow(hwnd_);
    if (!combo_)
        return false;
    list_->EnsureRowVisible(combo_->GetCurSel());
    UpdateWindow(hwnd_);
    if (!combo_)
        return false;
    SetCapture(hwnd_);
    return true;
}

CComboDropListUI* CComboDropWnd::BuildList() {
    CComboDropListUI* const list = new CComboDropListUI(*this);
    // Styled under the owner's manager, as the builder does, so that its lengths are scaled;
    // detached again before the items come, so that they are not initialised a second time.
    list->AttachToManager(combo_->GetWindowManager(), nullptr, false);
    if (!combo_->GetDropStyle().IsEmpty())
        list->ApplyAttributeList(combo_->GetDropStyle().Data());
    list->AttachToManager(nullptr, nullptr, false);
    for (int i = 0; i < combo_->ItemCount(); ++i)
        list->Add(combo_->ItemAt(i));
    return list;
}

RECT CComboDropWnd::PlaceForCombo() const {
    RECT anchor = combo_->GetItemRect();
    MapWindowPoints(combo_->GetWindowManager()->GetPaintWindow(), HWND_DESKTOP,
                    reinterpret_cast<POINT*>(&anchor), 2);
    const int width = anchor.right - anchor.left;
    const SIZE wanted = {width, std::min(list_->ContentHeight(), combo_->GetDropHeight())};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &monitor);
    return PlaceDropDown(anchor, wanted, monitor.rcWork);
}

// Scrolling and painting ------------------------------------------------------------------------

bool CComboDropWnd::Refresh() {
    if (!hwnd_)
        return true;
    ++depth_;
    UpdateWindow(hwnd_);
    return LeaveDepth();
}

bool CComboDropWnd::ScrollItemIntoView(int index) {
    if (!list_)
        return true;
    // The positions are only right once the list is laid out over the window.
    if (!Refresh())
        return false;
    if (list_)
        list_->EnsureRowVisible(index);
    return true;
}

int CComboDropWnd::PageRows() const {
    const int rowHeight = list_ ? list_->GetRowBottom(0) - list_->GetRowTop(0) : 0;
    if (rowHeight <= 0)
        return 1;
    return std::max(1, list_->GetViewHeight() / rowHeight - 1);
}

// The list body's owner --------------------------------------------------------------------------

int CComboDropWnd::GetRowCount() const {
    return combo_ ? combo_->ItemCount() : 0;
}

int CComboDropWnd::GetRowHeight() const {
    return combo_ ? combo_->GetRowHeight() : CComboUI::kDefaultRowHeight;
}

IListOwnerUI& CComboDropWnd::GetPoolOwner() {
    return *combo_;
}

// Never asked for: the drop-down's rows are the combo's own items.
CControlUI* CComboDropWnd::NewPoolElement() {
    return new CListTextElementUI;
}

void CComboDropWnd::ScrollByWheel(bool towardsUser) {
    if (!list_)
        return;
    if (towardsUser)
        list_->ScrollLineDown();
    else
        list_->ScrollLineUp();
}

// Messages ---------------------------------------------------------------------------------------

LRESULT CComboDropWnd::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ++depth_;
    const LRESULT result = HandleMessage(message, wParam, lParam);
    // A pop-up closed by one of its own messages goes once that message is answered.
    LeaveDepth();
    return result;
}

bool CComboDropWnd::LeaveDepth() {
    if (--depth_ > 0 || !deletePending_)
        return true;
    delete this;
    return false;
}

LRESULT CComboDropWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // LRESULT OnNcHitTest(POINT screenPoint): the static control would be transparent.
        case WM_NCHITTEST:
            return HTCLIENT;
        // int OnMouseActivate(HWND topLevel, UINT hitTest, UINT message)
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        // void OnCaptureChanged(HWND newCapture)
        case WM_CAPTURECHANGED:
            if (!managerHasMouse_ && reinterpret_cast<HWND>(lParam) != hwnd_)
                Cancel();
            return 0;
        // void OnClose()
        case WM_CLOSE:
            Cancel();
            return 0;
        default:
            break;
    }
    LRESULT result = 0;
    if (IsMouseMessage(message) && HandleMouse(message, wParam, lParam, result))
        return result;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    // Only the tree paints the pop-up; the static control would draw over a printed copy.
    if (message == WM_PRINTCLIENT)
        return 0;
    return CallPreviousProc(message, wParam, lParam);
}

// The pop-up holds the capture, so it is told of every click: one outside its client area ends
// it without a choice. Clicks inside go to its manager, which takes and releases the capture
// for its own press and release; the pop-up's capture is taken back after.
bool CComboDropWnd::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CUIRect client;
    GetClientRect(hwnd_, &client);
    if (IsButtonDownMessage(message) && !PtInRect(&client, point)) {
        Cancel();
        return true;
    }
    managerHasMouse_ = true;
    manager_.HandleWindowMessage(message, wParam, lParam, result);
    managerHasMouse_ = false;
    if (combo_ && hwnd_ && GetCapture() != hwnd_)
        SetCapture(hwnd_);
    return true;
}

void CComboDropWnd::Cancel() {
    if (combo_)
        combo_->CloseDropDown();
}

// Closing ----------------------------------------------------------------------------------------

void CComboDropWnd::ReturnItems() {
    if (!combo_ || !list_)
        return;
    list_->RemoveAllItems();
    for (int i = 0; i < combo_->ItemCount(); ++i)
        combo_->ItemAt(i)->FindControlIn(ForgetInManager, &manager_, FINDF_ALL);
    combo_ = nullptr;
    owner_->OnDropItemsReturned();
}

void CComboDropWnd::Close() {
    ReturnItems();
    if (!hwnd_) {
        OnWindowDestroyed(nullptr);
        return;
    }
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    DestroyWindow(hwnd_);
}

void CComboDropWnd::OnWindowDestroyed(HWND) {
    // The owner's end destroys the pop-up first: the combo still gets its items back.
    if (combo_) {
        ReturnItems();
        owner_->OnDropDownGone();
    }
    if (depth_ > 0) {
        deletePending_ = true;
        return;
    }
    delete this;
}

}  // namespace SkinKit
