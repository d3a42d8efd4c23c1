#include "toolkit/window/UIEvent.h"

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

}  // namespace SkinKit
