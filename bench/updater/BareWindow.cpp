// The yardstick for the updater's start-up: one window of the updater's size and style whose
// WM_PAINT fills it with one colour, and nothing else. Closing the window ends the program.
// Built a second time with BARE_WINDOW_IMPORTS, it also imports every DLL the updater imports, so
// that the loader's share of the updater's start-up shows apart from the toolkit's.
#include <windows.h>

#ifdef BARE_WINDOW_IMPORTS
#include <imm.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "fetchwell/Fetchwell.h"
#endif

namespace {

constexpr wchar_t kClassName[] = L"BenchBareWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// void OnPaint()
void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps = {};
    const HDC dc = BeginPaint(hwnd, &ps);
    // A system brush belongs to the system: nothing to create or delete per paint.
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_HIGHLIGHT));
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

#ifdef BARE_WINDOW_IMPORTS
// One function of each DLL, referenced so that the linker keeps the import; none is called.
void* const volatile kImports[] = {
    reinterpret_cast<void*>(&HttpsDownloadFile), reinterpret_cast<void*>(&CoInitializeEx),
    reinterpret_cast<void*>(&SysFreeString),     reinterpret_cast<void*>(&ShellExecuteExW),
    reinterpret_cast<void*>(&PathFileExistsW),   reinterpret_cast<void*>(&RegOpenKeyExW),
    reinterpret_cast<void*>(&ImmGetContext),
};
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass))
        return 1;
    if (!CreateWindowExW(0, kClassName, L"bare", kWindowStyle, 0, 0, 480, 390, nullptr, nullptr, instance,
                         nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
