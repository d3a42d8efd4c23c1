/*
 * Empties the calling thread's message queue without waiting, and stages a loss of mouse capture.
 */
#include "MessagePump.h"

#include "toolkit/window/WindowManagerUI.h"

namespace SkinKitTest {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the toolkit's own step has handled must not be translated and dispatched as
        // well.
        if (msg.message == WM_QUIT || SkinKit::CWindowManagerUI::TranslateThreadMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TakeMouseCaptureAway() {
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetCapture(other);
    PumpMessages();
    ReleaseCapture();
    DestroyWindow(other);
    PumpMessages();
}

}  // namespace SkinKitTest
