#include "updater/BaseFrameWnd.h"

#include <windowsx.h>

using SkinKit::CControlUI;
using SkinKit::CUIRect;
using SkinKit::CUIString;

LRESULT CBaseFrameWnd::CaptionHitTest(const RECT& client,
                                      const RECT& band,
                                      POINT point,
                                      const CControlUI* control) {
    const bool inBand = point.x >= client.left + band.left && point.x < client.right - band.right &&
                        point.y >= band.top && point.y < band.bottom;
    if (!inBand || !control)
        return HTCLIENT;
    const CUIString controlClass(control->GetControlClass());
    if (controlClass == L"Button" || controlClass == L"Option" || controlClass == L"Text")
        return HTCLIENT;
    return HTCAPTION;
}

LRESULT CBaseFrameWnd::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = true;
    LRESULT result = 0;
    switch (message) {
        case WM_CREATE:
            result = HandleCreate(message, wParam, lParam, handled);
            break;
        case WM_DESTROY:
            result = HandleDestroy(message, wParam, lParam, handled);
            break;
        case WM_SIZE:
            result = HandleSize(message, wParam, lParam, handled);
            break;
        case WM_NCCALCSIZE:
            result = HandleNcCalcSize(message, wParam, lParam, handled);
            break;
        case WM_NCHITTEST:
            result = HandleNcHitTest(message, wParam, lParam, handled);
            break;
        case WM_NCPAINT:
            result = HandleNcPaint(message, wParam, lParam, handled);
            break;
        case WM_NCACTIVATE:
            result = HandleNcActivate(message, wParam, lParam, handled);
            break;
        default:
            handled = false;
            break;
    }
    if (handled)
        return result;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallPreviousProc(message, wParam, lParam);
}

void CBaseFrameWnd::OnWindowDestroyed(HWND) {
    manager_.RemovePreFilter(this);
    delete this;
}

LRESULT CBaseFrameWnd::BuildFromSkin(SkinKit::CNameOrId skin,
                                     SkinKit::CNameOrId fallback,
                                     const wchar_t* fallbackType) {
    // The skin draws the whole window: no caption, and native children clipped out of painting.
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

    manager_.AttachWindow(hwnd_);
    manager_.RestrictedMode().Enable();
    manager_.AddPreFilter(this);
    SkinKit::CSkinBuilder builder;
    SkinKit::CSkinBuilder fallbackBuilder;
    CControlUI* root = builder.Build(skin, nullptr, this, &manager_, nullptr);
    if (!root && fallbackType)
        root = fallbackBuilder.Build(fallback, fallbackType, this, &manager_, nullptr);
    manager_.AttachRoot(root);
    manager_.AddNotifyListener(this);
    OnControlsReady();
    return 0;
}

// LRESULT OnNcActivate(BOOL active)
LRESULT CBaseFrameWnd::HandleNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (IsIconic(hwnd_))
        handled = false;
    return wParam == 0 ? 1 : 0;
}

// LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params): the client area is the
// whole window, so no frame is ever drawn.
LRESULT CBaseFrameWnd::HandleNcCalcSize(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

// LRESULT OnNcPaint(HRGN region)
LRESULT CBaseFrameWnd::HandleNcPaint(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

// LRESULT OnNcHitTest(POINT screenPoint)
LRESULT CBaseFrameWnd::HandleNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd_, &point);
    RECT client;
    GetClientRect(hwnd_, &client);
    return CaptionHitTest(client, manager_.GetCaptionBand(), point, manager_.FindControlAt(point));
}

// void OnSize(UINT type, SIZE size)
LRESULT CBaseFrameWnd::HandleSize(UINT, WPARAM, LPARAM, bool& handled) {
    const SIZE corner = manager_.GetCornerSize();
    if (!IsIconic(hwnd_) && (corner.cx != 0 || corner.cy != 0)) {
        CUIRect window;
        GetWindowRect(hwnd_, &window);
        window.MoveToOrigin();
        // The window owns the region once it is set.
        SetWindowRgn(
            hwnd_, CreateRoundRectRgn(0, 0, window.right + 1, window.bottom + 1, corner.cx, corner.cy), TRUE);
    }
    handled = false;
    return 0;
}

// void OnDestroy()
LRESULT CBaseFrameWnd::HandleDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

void CBaseFrameWnd::OnNotify(SkinKit::TNotifyMsg&) {}

LRESULT CBaseFrameWnd::FilterMessage(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

CUIString CBaseFrameWnd::GetCellText(CControlUI*, int, int) {
    return CUIString();
}

CControlUI* CBaseFrameWnd::CreateCustomControl(const wchar_t*) {
    return nullptr;
}
