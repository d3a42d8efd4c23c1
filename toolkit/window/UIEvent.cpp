#include "toolkit/window/UIEvent.h"

#include <limits.h>

#include <algorithm>

namespace SkinKit {

namespace {

bool IsKeyDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

WORD ReadKeyState() {
    WORD state = 0;
    if (IsKeyDown(VK_CONTROL))
        state |= KEYSTATE_CONTROL;
    if (IsKeyDown(VK_RBUTTON))
        state |= KEYSTATE_RBUTTON;
    if (IsKeyDown(VK_LBUTTON))
        state |= KEYSTATE_LBUTTON;
    if (IsKeyDown(VK_SHIFT))
        state |= KEYSTATE_SHIFT;
    if (IsKeyDown(VK_MENU))
        state |= KEYSTATE_ALT;
    return state;
}

int WheelDeltaOf(const TUIEvent& event) {
    if (event.wheelDelta != 0)
        return event.wheelDelta;
    return event.wParam ? -WHEEL_DELTA : WHEEL_DELTA;
}

int CWheelStepsUI::Take(int wheelDelta, int unitsPerNotch) {
    const long long turned = static_cast<long long>(wheelDelta) * unitsPerNotch;
    if ((turned < 0 && remainder_ > 0) || (turned > 0 && remainder_ < 0))
        remainder_ = 0;
    const long long total = remainder_ + turned;
    const long long units = total / WHEEL_DELTA;
    remainder_ = total - units * WHEEL_DELTA;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, units)));
}

}  // namespace SkinKit
