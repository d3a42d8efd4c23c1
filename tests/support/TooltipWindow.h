#pragma once

#include <windows.h>

namespace SkinKitTest {

// The tooltip window a window manager made for owner on this thread, or null.
HWND FindTooltip(HWND owner);

}  // namespace SkinKitTest
