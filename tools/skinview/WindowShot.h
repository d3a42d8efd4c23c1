#pragma once

#include <windows.h>

// Writes a PNG of window's client area to path, with the thread's other shown windows that lie
// over it (an open drop-down, a tooltip) printed at their places. The window need not be on top
// or even on the screen: each window prints itself. False when the picture cannot be made or
// written.
bool WriteWindowShot(HWND window, const wchar_t* path);
