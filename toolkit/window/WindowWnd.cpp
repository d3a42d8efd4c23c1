#include "toolkit/window/WindowWnd.h"

#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr const wchar_t* kWindowProperty = L"WndX";

bool Registered(ATOM atom) {
    return atom != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

POINT CenteredWindowPosition(const RECT& window, const RECT& reference, const RECT& workArea) {
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    LONG x = (reference.left + reference.right) / 2 - width / 2;
    LONG y = (reference.top + reference.bottom) / 2 - height / 2;
    if (x < workArea.left)
        x = workArea.left;
    else if (x + width > workArea.right)
        x = workArea.right - width;
    if (y < workArea.top)
        y = workArea.top;
    else if (y + height > workArea.bottom)
        y = workArea.bottom - height;
    return POINT{x, y};
}

HWND CWindowWnd::CreateNativeWindow(HWND parent,
                                    const wchar_t* title,
                                    DWORD style,
                                    DWORD exStyle,
                                    int x,
                                    int y,
                                    int width,
                                    int height,
                                    HMENU menu) {
    if (!RegisterWindowClass())
        return nullptr;
    hwnd_ = CreateWindowExW(exStyle, WindowClassName(), title, style, x, y, width, height, parent, menu,
                            CWindowManagerUI::GetResourceInstance(), this);
    return hwnd_;
}

HWND CWindowWnd::CreateNativeWindowInRect(HWND parent,
                                          const wchar_t* title,
                                          DWORD style,
                                          DWORD exStyle,
                                          int left,
                                          int top,
                                          int right,
                                          int bottom,
                                          HMENU menu) {
    return CreateNativeWindow(parent, title, style, exStyle, left, top, right - left, bottom - top, menu);
}

bool CWindowWnd::RegisterWindowClass() {
    return SuperclassName() ? RegisterSuperclass() : RegisterOwnClass();
}

bool CWindowWnd::RegisterOwnClass() {
    WNDCLASSW wc = {};
    wc.style = ClassStyle();
    wc.lpfnWndProc = ClassWindowProc;
    wc.hInstance = CWindowManagerUI::GetResourceInstance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = WindowClassName();
    return Registered(RegisterClassW(&wc));
}

bool CWindowWnd::RegisterSuperclass() {
    const HINSTANCE instance = CWindowManagerUI::GetResourceInstance();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(nullptr, SuperclassName(), &wc) && !GetClassInfoExW(instance, SuperclassName(), &wc))
        return false;
    previousProc_ = wc.lpfnWndProc;
    wc.lpfnWndProc = SuperclassWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = WindowClassName();
    return Registered(RegisterClassExW(&wc));
}

LRESULT CALLBACK CWindowWnd::ClassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteMessage(hwnd, message, wParam, lParam, false);
}

LRESULT CALLBACK CWindowWnd::SuperclassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteMessage(hwnd, message, wParam, lParam, true);
}

// Own classes keep the object in the window's user data; superclasses leave that to the system
// class and use a window property instead.
CWindowWnd* CWindowWnd::ObjectOf(HWND hwnd, UINT message, LPARAM lParam, bool superclass) {
    if (message != WM_NCCREATE) {
        return superclass ? static_cast<CWindowWnd*>(GetPropW(hwnd, kWindowProperty))
                          : reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    auto* window = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (!window)
        return nullptr;
    window->hwnd_ = hwnd;
    if (superclass)
        SetPropW(hwnd, kWindowProperty, window);
    else
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    return window;
}

LRESULT CWindowWnd::RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool superclass) {
    CWindowWnd* window = ObjectOf(hwnd, message, lParam, superclass);
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        return FinishWindow(window, hwnd, wParam, lParam, superclass);
    return window->ProcessMessage(message, wParam, lParam);
}

// The last message: pass it on, forget the window, then tell the object, which may delete itself.
LRESULT CWindowWnd::FinishWindow(CWindowWnd* window,
                                 HWND hwnd,
                                 WPARAM wParam,
                                 LPARAM lParam,
                                 bool superclass) {
    const LRESULT result = CallWindowProcW(window->previousProc_, hwnd, WM_NCDESTROY, wParam, lParam);
    if (superclass)
        RemovePropW(hwnd, kWindowProperty);
    else
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
    window->OnWindowDestroyed(hwnd);
    return result;
}

void CWindowWnd::CenterOnOwner() {
    RECT window;
    GetWindowRect(hwnd_, &window);
    const HWND owner = GetWindow(hwnd_, GW_OWNER);

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);

    RECT reference = monitor.rcWork;
    if (owner && !IsIconic(owner))
        GetWindowRect(owner, &reference);

    const POINT at = CenteredWindowPosition(window, reference, monitor.rcWork);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::ShowNative(bool show, bool takeFocus) {
    if (!IsWindow(hwnd_))
        return;
    ShowWindow(hwnd_, !show ? SW_HIDE : takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
}

void CWindowWnd::RequestClose(UINT code) {
    if (!IsWindow(hwnd_))
        return;
    PostMessageW(hwnd_, WM_CLOSE, code, 0);
}

BOOL CWindowWnd::PostToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(hwnd_, message, wParam, lParam);
}

LRESULT CWindowWnd::SendToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(hwnd_, message, wParam, lParam);
}

LRESULT CWindowWnd::CallPreviousProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(previousProc_, hwnd_, message, wParam, lParam);
}

}  // namespace SkinKit
