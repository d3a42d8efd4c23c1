#include "SkinHostWindow.h"

#include "TestCanvas.h"
#include "toolkit/controls/base/ControlUI.h"

using SkinKit::CControlUI;
using SkinKit::CSkinBuilder;

namespace SkinKitTest {

namespace {

// Near the screen's bottom-right corner, away from the windows other test programs open at the
// top-left and in the middle at the same time: those follow the real mouse.
constexpr int kLeft = 1100;
constexpr int kTop = 900;

}  // namespace

CSkinHostWindow::CSkinHostWindow(int width, int height) {
    CreateNativeWindow(nullptr, L"skin host", WS_POPUP, 0, kLeft, kTop, width, height);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    BindManager();
}

void CSkinHostWindow::BindManager() {
    manager_ = std::make_unique<SkinKit::CWindowManagerUI>();
    manager_->AttachWindow(hwnd_, L"skin host");
    // Wine without a window manager takes about two seconds to destroy an active window, and a
    // click would activate it.
    manager_->SetWindowAttribute(L"noactivate", L"true");
    Pump();
}

void CSkinHostWindow::RenewManager() {
    manager_.reset();
    // What a skin may have changed on the window itself.
    SetWindowLongW(hwnd_, GWL_EXSTYLE, 0);
    BindManager();
}

CSkinHostWindow::~CSkinHostWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
    Pump();
    manager_.reset();
}

CControlUI* CSkinHostWindow::Build(const wchar_t* source, SkinKit::IDialogBuilderCallback* callback) {
    CSkinBuilder builder;
    CControlUI* const root = builder.Build(source, nullptr, callback, manager_.get());
    // Whatever the skin says: an active window would take the focus and the mouse from the
    // windows of test programs running beside this one.
    manager_->SetWindowAttribute(L"noactivate", L"true");
    if (root)
        manager_->AttachRoot(root);
    Pump();
    return root;
}

void CSkinHostWindow::PaintAt(int width, int height) {
    SetWindowPos(hwnd_, nullptr, kLeft, kTop, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
    Pump();
    if (width <= 0 || height <= 0)
        return;
    CCanvas canvas(width < 1024 ? width : 1024, height < 1024 ? height : 1024);
    SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

void CSkinHostWindow::Poke() {
    RECT client = {};
    GetClientRect(hwnd_, &client);
    const int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const LPARAM at = MAKELPARAM(client.right * i / steps, client.bottom * j / steps);
            SendMessageW(hwnd_, WM_MOUSEMOVE, 0, at);
            SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(hwnd_, WM_LBUTTONUP, 0, at);
        }
    }
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    for (const WORD key : {VK_TAB, VK_SPACE, VK_RETURN, VK_DOWN, VK_NEXT, VK_END, VK_TAB}) {
        SendMessageW(hwnd_, WM_KEYDOWN, key, 1);
        SendMessageW(hwnd_, WM_KEYUP, key, 0xC0000001);
    }
    SendMessageW(hwnd_, WM_MOUSELEAVE, 0, 0);
    Pump();
}

void CSkinHostWindow::Pump() {
    // A skin in layered-image mode repaints on a 10 ms timer: when a paint takes longer than
    // that, the queue is never empty, so a pump ends after a while instead.
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LRESULT CSkinHostWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (manager_ && manager_->HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallPreviousProc(message, wParam, lParam);
}

}  // namespace SkinKitTest
