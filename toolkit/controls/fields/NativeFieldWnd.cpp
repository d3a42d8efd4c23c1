#include "toolkit/controls/fields/NativeFieldWnd.h"

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/ArgbColor.h"
#include "toolkit/ground/MessageParam.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CNativeFieldWnd::~CNativeFieldWnd() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

HWND CNativeFieldWnd::HostWindow() const {
    CWindowManagerUI* const manager = owner_.GetWindowManager();
    return manager ? manager->GetPaintWindow() : nullptr;
}

bool CNativeFieldWnd::Open(DWORD style, const RECT& rect, HFONT font, const wchar_t* text) {
    const HWND host = HostWindow();
    if (!host)
        return false;
    // Visible from the start: nothing is painted before the font is set, and showing it later
    // would cost a call of its own.
    if (!hwnd_ && !CreateNativeWindowInRect(host, text, style | WS_CHILD | WS_VISIBLE, 0, rect.left, rect.top,
                                            rect.right, rect.bottom))
        return false;
    owner_.GetWindowManager()->RegisterChildWindow(hwnd_, &owner_);
    TakeFont(font, false);
    SetFocus(hwnd_);
    return true;
}

void CNativeFieldWnd::TakeFont(HFONT font, bool redraw) {
    if (hwnd_)
        SendMessageW(hwnd_, WM_SETFONT, PointerWParam(font), redraw);
}

void CNativeFieldWnd::Close() {
    if (!hwnd_)
        return;
    clipped_ = false;
    const HWND window = hwnd_;
    CWindowManagerUI* const manager = owner_.GetWindowManager();
    if (manager)
        manager->UnregisterChildWindow(window);
    // Destroying the focused window would leave the focus nowhere.
    if (GetFocus() == window && IsWindow(HostWindow()))
        SetFocus(HostWindow());
    DestroyWindow(window);
}

void CNativeFieldWnd::MoveTo(const RECT& rect, const RECT& visible) {
    if (!hwnd_)
        return;
    MoveWindow(hwnd_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    ClipTo(rect, visible);
}

void CNativeFieldWnd::ClipTo(const RECT& rect, const RECT& visible) {
    if (EqualRect(&rect, &visible)) {
        if (clipped_)
            SetWindowRgn(hwnd_, nullptr, TRUE);
        clipped_ = false;
        return;
    }
    // The region is in window coordinates, and the window owns it once it is set.
    const HRGN region = CreateRectRgn(visible.left - rect.left, visible.top - rect.top,
                                      visible.right - rect.left, visible.bottom - rect.top);
    if (SetWindowRgn(hwnd_, region, TRUE))
        clipped_ = true;
    else
        DeleteObject(region);
}

LRESULT CNativeFieldWnd::PaintColors(HDC dc, DWORD textColor, DWORD fieldColor) {
    const COLORREF field = ToColorRef(fieldColor);
    if (!fieldBrush_ || brushColor_ != field) {
        fieldBrush_.Reset(CreateSolidBrush(field));
        brushColor_ = field;
    }
    SetTextColor(dc, ToColorRef(textColor));
    SetBkColor(dc, field);
    return reinterpret_cast<LRESULT>(fieldBrush_.Get());
}

LRESULT CNativeFieldWnd::HandleFocusLoss(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallPreviousProc(message, wParam, lParam);
    PostMessageW(hwnd_, kFocusLostMessage, 0, 0);
    return result;
}

}  // namespace SkinKit
