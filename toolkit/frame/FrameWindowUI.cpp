#include "toolkit/frame/FrameWindowUI.h"

#include <windowsx.h>

// Missing from older MinGW headers.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace SkinKit {

namespace {

// The classes that take the mouse themselves: inside the caption band they stay clickable.
constexpr const wchar_t* kInputClasses[] = {
    L"Button", L"Option", L"CheckBox", L"Text",      L"Edit",     L"RichEdit", L"DateTime",
    L"Combo",  L"Slider", L"List",     L"ScrollBar", L"TreeView", L"ActiveX",  L"WebBrowser",
};

bool TakesInput(const CControlUI& control) {
    const CUIString controlClass(control.GetControlClass());
    for (const wchar_t* inputClass : kInputClasses) {
        if (controlClass == inputClass)
            return true;
    }
    return false;
}

// The control itself or a control it sits in takes input: a row of a list, a node's check box.
bool InsideInputControl(const CControlUI* control) {
    for (; control; control = control->GetParentControl()) {
        if (TakesInput(*control))
            return true;
    }
    return false;
}

bool IsEmpty(const RECT& rect) {
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

}  // namespace

CFrameWindowUI::CFrameWindowUI() : windowButtons_(*this) {}

CFrameWindowUI::~CFrameWindowUI() = default;

LRESULT CFrameWindowUI::CaptionHitTest(const RECT& client,
                                       const RECT& band,
                                       POINT point,
                                       const CControlUI* control) {
    const bool inBand = point.x >= client.left + band.left && point.x < client.right - band.right &&
                        point.y >= band.top && point.y < band.bottom;
    if (!inBand || !control || InsideInputControl(control))
        return HTCLIENT;
    return HTCAPTION;
}

LRESULT CFrameWindowUI::SizeBoxHitTest(const RECT& client, const RECT& box, POINT point) {
    const bool left = point.x < client.left + box.left;
    const bool right = point.x >= client.right - box.right;
    const bool top = point.y < client.top + box.top;
    const bool bottom = point.y >= client.bottom - box.bottom;
    if (top)
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left)
        return HTLEFT;
    return right ? HTRIGHT : HTNOWHERE;
}

LRESULT CFrameWindowUI::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = true;
    LRESULT result = RouteMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result)) {
        // The manager took the suggested rectangle; the corners follow the new scale even when the
        // size stayed.
        if (message == WM_DPICHANGED)
            ApplyRoundCorners();
        return result;
    }
    return CallPreviousProc(message, wParam, lParam);
}

LRESULT CFrameWindowUI::RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
        case WM_CREATE:
            return HandleCreate(message, wParam, lParam, handled);
        case WM_DESTROY:
            return HandleDestroy(message, wParam, lParam, handled);
        case WM_SIZE:
            return HandleSize(message, wParam, lParam, handled);
        case WM_NCCALCSIZE:
            return HandleNcCalcSize(message, wParam, lParam, handled);
        case WM_NCHITTEST:
            return HandleNcHitTest(message, wParam, lParam, handled);
        case WM_NCPAINT:
            return HandleNcPaint(message, wParam, lParam, handled);
        case WM_NCACTIVATE:
            return HandleNcActivate(message, wParam, lParam, handled);
        case WM_GETMINMAXINFO:
            return HandleGetMinMaxInfo(message, wParam, lParam, handled);
        default:
            handled = false;
            return 0;
    }
}

void CFrameWindowUI::OnWindowDestroyed(HWND) {
    manager_.RemovePreFilter(this);
    delete this;
}

void CFrameWindowUI::SetFallbackSkin(CNameOrId skin, const wchar_t* type) {
    fallbackSkin_ = skin;
    fallbackType_ = type;
}

LRESULT CFrameWindowUI::BuildFromSkin(CNameOrId skin, const wchar_t* type) {
    // The skin draws the whole window: no caption, and native children clipped out of painting.
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

    manager_.AttachWindow(hwnd_);
    manager_.AddPreFilter(this);
    CSkinBuilder builder;
    CSkinBuilder fallbackBuilder;
    CControlUI* root = builder.Build(skin, type, this, &manager_, nullptr);
    if (!root && fallbackType_)
        root = fallbackBuilder.Build(fallbackSkin_, fallbackType_, this, &manager_, nullptr);
    manager_.AttachRoot(root);
    AdoptSkinStyle();
    manager_.AddNotifyListener(&windowButtons_);
    manager_.AddNotifyListener(this);
    OnControlsReady();
    return 0;
}

void CFrameWindowUI::AdoptSkinStyle() {
    LONG_PTR added = 0;
    if (!IsEmpty(manager_.GetSizeBox()))
        added |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    if (manager_.FindControlByName(L"button_min"))
        added |= WS_MINIMIZEBOX;
    if (added)
        SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | added);
}

void CFrameWindowUI::ApplyRoundCorners() {
    const SIZE corner = manager_.GetCornerSize();
    if (IsIconic(hwnd_) || (corner.cx == 0 && corner.cy == 0))
        return;
    CUIRect window;
    GetWindowRect(hwnd_, &window);
    window.MoveToOrigin();
    // The window owns the region once it is set.
    SetWindowRgn(hwnd_, CreateRoundRectRgn(0, 0, window.right + 1, window.bottom + 1, corner.cx, corner.cy),
                 TRUE);
}

// LRESULT OnNcActivate(BOOL active)
LRESULT CFrameWindowUI::HandleNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (IsIconic(hwnd_))
        handled = false;
    return wParam == 0 ? 1 : 0;
}

// LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params): the client area is the
// whole window, so no frame is ever drawn.
LRESULT CFrameWindowUI::HandleNcCalcSize(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

// LRESULT OnNcPaint(HRGN region)
LRESULT CFrameWindowUI::HandleNcPaint(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

// LRESULT OnNcHitTest(POINT screenPoint)
LRESULT CFrameWindowUI::HandleNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd_, &point);
    RECT client;
    GetClientRect(hwnd_, &client);
    // A maximised window fills the work area and is not resized from its edges.
    if (!IsZoomed(hwnd_)) {
        const LRESULT border = SizeBoxHitTest(client, manager_.GetSizeBox(), point);
        if (border != HTNOWHERE)
            return border;
    }
    return CaptionHitTest(client, manager_.GetCaptionBand(), point, manager_.FindControlAt(point));
}

// void OnSize(UINT type, SIZE size)
LRESULT CFrameWindowUI::HandleSize(UINT, WPARAM wParam, LPARAM, bool& handled) {
    ApplyRoundCorners();
    // Of the maximising and the restoring button, only the one that applies is shown.
    CControlUI* const maximise = manager_.FindControlByName(L"button_max");
    CControlUI* const restore = manager_.FindControlByName(L"button_restore");
    if (maximise && restore && wParam != SIZE_MINIMIZED) {
        maximise->SetShown(wParam != SIZE_MAXIMIZED);
        restore->SetShown(wParam == SIZE_MAXIMIZED);
    }
    handled = false;
    return 0;
}

// void OnDestroy()
LRESULT CFrameWindowUI::HandleDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

// void OnGetMinMaxInfo(MINMAXINFO* info): maximised, a window without a frame would cover the
// taskbar; it takes its monitor's work area instead. The skin's track sizes are the manager's.
LRESULT CFrameWindowUI::HandleGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& handled) {
    handled = false;
    auto* const info = reinterpret_cast<MINMAXINFO*>(lParam);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!info || !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
        return 0;
    const CUIRect work(monitor.rcWork);
    info->ptMaxPosition = {work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    info->ptMaxSize = {work.Width(), work.Height()};
    return 0;
}

void CFrameWindowUI::CWindowButtons::OnNotify(TNotifyMsg& msg) {
    if (msg.type != L"click" || !msg.sender)
        return;
    const CUIString name = msg.sender->GetControlName();
    const HWND hwnd = frame_.GetNativeHandle();
    if (name == L"button_close")
        frame_.RequestClose();
    else if (name == L"button_min")
        ShowWindow(hwnd, SW_MINIMIZE);
    else if (name == L"button_max")
        ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
    else if (name == L"button_restore")
        ShowWindow(hwnd, SW_RESTORE);
}

void CFrameWindowUI::OnNotify(TNotifyMsg&) {}

LRESULT CFrameWindowUI::FilterMessage(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

CUIString CFrameWindowUI::GetCellText(CControlUI*, int, int) {
    return CUIString();
}

CControlUI* CFrameWindowUI::CreateCustomControl(const wchar_t*) {
    return nullptr;
}

}  // namespace SkinKit
