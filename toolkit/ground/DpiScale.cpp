/*
 * Finds the DPI a window is shown at and rescales the integers inside skin attribute text.
 * WindowDpi asks about the window itself and falls back to SystemDpi, which in turn falls back to
 * kBaseDpi, so callers get a positive DPI.
 */
#include "toolkit/ground/DpiScale.h"

#include <wchar.h>

namespace SkinKit {

namespace {

bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Looked up at run time so that the program still starts on Windows 7.
GetDpiForWindowFn DpiForWindowFunction() {
    static const auto function = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

}  // namespace

int CDpiScale::SystemDpi() {
    const HDC screen = GetDC(nullptr);
    if (!screen)
        return kBaseDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

CUIString CDpiScale::LengthList(const wchar_t* value) const {
    if (!value || IsIdentity())
        return CUIString(value);
    CUIString out;
    const wchar_t* position = value;
    while (*position) {
        // A minus counts as a sign only directly before a digit: at 144 DPI "3-4" becomes "5-6",
        // while a lone "-" is copied as it stands.
        const bool negative = *position == L'-' && IsDigit(position[1]);
        if (!negative && !IsDigit(*position)) {
            out += *position++;
            continue;
        }
        wchar_t* end = nullptr;
        const long length = wcstol(position, &end, 10);
        CUIString number;
        FormatText(number, L"%d", Length(static_cast<int>(length)));
        out += number;
        position = end;
    }
    return out;
}

int CDpiScale::WindowDpi(HWND window) {
    const GetDpiForWindowFn function = DpiForWindowFunction();
    // Zero, from a missing function, a null window or a failed call, selects the system DPI.
    const UINT dpi = function && window ? function(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

}  // namespace SkinKit
