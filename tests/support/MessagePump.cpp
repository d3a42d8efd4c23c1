#include "MessagePump.h"

#include "toolkit/core/WindowManagerUI.h"

namespace SkinKitTest {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT || SkinKit::CWindowManagerUI::TranslateThreadMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace SkinKitTest
