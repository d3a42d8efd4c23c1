/*
 * Shows a status text and a progress bar in a popup window drawn with plain GDI. Tick stores the
 * value and its text, marks both areas invalid and forces the paint before it returns. WindowProc
 * finds the object through the window's user data and calls Paint, which draws from that stored
 * state alone.
 */
#include "PlainTickWindow.h"

#include <stdio.h>

namespace ControlsBench {

namespace {

// Where the benchmark skin's header puts its label and its progress bar.
constexpr RECT kStatusRect = {4, 0, 164, 24};
constexpr RECT kProgressRect = {172, 0, 332, 24};
// The value at which the bar is full; Tick expects 0 to this.
constexpr int kRange = 1000;
constexpr wchar_t kClassName[] = L"SkinKitPlainTickWindow";

// Rectangles that only share an edge do not count as touching, since their intersection is empty.
bool Touches(const RECT& a, const RECT& b) {
    RECT overlap;
    return IntersectRect(&overlap, &a, &b) != FALSE;
}

}  // namespace

CPlainTickWindow::CPlainTickWindow(int width, int height, int top) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = CreateSolidBrush(RGB(0xF4, 0xF6, 0xF8));
    RegisterClassW(&windowClass);
    // Made before the window because UpdateWindow below already paints with it.
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    hwnd_ = CreateWindowExW(0, kClassName, L"plain", WS_POPUP, 0, top, width, height, nullptr, nullptr,
                            windowClass.hInstance, this);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
}

// The window goes first, so no paint can still need the font when it is deleted.
CPlainTickWindow::~CPlainTickWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
    DeleteObject(font_);
}

void CPlainTickWindow::Tick(int value) {
    value_ = value;
    swprintf(text_, ARRAYSIZE(text_), L"Downloading: %d of %d", value, kRange);
    // No erasing is asked for, since Paint covers both areas with opaque colour.
    InvalidateRect(hwnd_, &kStatusRect, FALSE);
    InvalidateRect(hwnd_, &kProgressRect, FALSE);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW);
}

void CPlainTickWindow::Paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    if (Touches(ps.rcPaint, kStatusRect)) {
        const HGDIOBJ oldFont = SelectObject(dc, font_);
        SetTextColor(dc, RGB(0x33, 0x33, 0x33));
        SetBkColor(dc, RGB(0xF4, 0xF6, 0xF8));
        RECT text = kStatusRect;
        // The opaque background clears the old text in the same call, so nothing flickers.
        ExtTextOutW(dc, text.left, text.top + 6, ETO_OPAQUE | ETO_CLIPPED, &text, text_,
                    static_cast<UINT>(wcslen(text_)), nullptr);
        SelectObject(dc, oldFont);
    }
    if (Touches(ps.rcPaint, kProgressRect)) {
        RECT filled = kProgressRect;
        // Multiplying before dividing keeps the fraction: 160 * 250 / 1000 = 40, so value 250
        // fills 172 to 212 and leaves 212 to 332. The two parts meet without overlapping, so no
        // pixel is drawn twice.
        filled.right = filled.left + (kProgressRect.right - kProgressRect.left) * value_ / kRange;
        RECT rest = kProgressRect;
        rest.left = filled.right;
        SetBkColor(dc, RGB(0x2E, 0x7B, 0xD6));
        // With no text, ETO_OPAQUE just fills the rectangle with the background colour, and no
        // brush is needed.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &filled, nullptr, 0, nullptr);
        SetBkColor(dc, RGB(0xDD, 0xE1, 0xE6));
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rest, nullptr, 0, nullptr);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK CPlainTickWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stores the pointer the constructor passed, then goes on to DefWindowProcW, whose result lets
    // creation continue. Messages that arrive earlier find a null self and get default handling.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* const self = reinterpret_cast<CPlainTickWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        self->Paint();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ControlsBench
