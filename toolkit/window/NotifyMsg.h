#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

class CControlUI;

// A notification the window manager sends to the application about one control.
struct TNotifyMsg {
    CUIString type;
    // Filled only when the manager tracks virtual windows.
    CUIString virtualWindow;
    CControlUI* sender = nullptr;
    DWORD tickCount = 0;
    // The manager's last known mouse position, in client coordinates.
    POINT cursor = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

}  // namespace SkinKit
