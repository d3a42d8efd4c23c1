#pragma once

#include <windows.h>

namespace ControlsBench {

// The anchor of the tick: what a Win32 developer writes without a toolkit for the same visible
// change. A plain window whose WM_PAINT draws the status text and the progress bar of the
// benchmark skin's header with GDI, in the same places, and only the parts the paint asks for.
class CPlainTickWindow {
public:
    // top: the window's screen position, below the toolkit window's header when both are shown.
    CPlainTickWindow(int width, int height, int top = 0);
    ~CPlainTickWindow();
    CPlainTickWindow(const CPlainTickWindow&) = delete;
    CPlainTickWindow& operator=(const CPlainTickWindow&) = delete;

    // The same update as the toolkit's tick: the new value and text, their rectangles
    // invalidated, then painted at once.
    void Tick(int value);
    HWND Hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    int value_ = 0;
    wchar_t text_[64] = L"Downloading: 0 of 1000";
};

}  // namespace ControlsBench
