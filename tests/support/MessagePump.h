#pragma once

#include <windows.h>

namespace SkinKitTest {

// Dispatches every message waiting for this thread the way the toolkit's message loop does: the
// toolkit's own translation step first, then TranslateMessage and DispatchMessage. A quit
// message is dropped; it would end a loop that tests do not run.
void PumpMessages();

// What a task switch or a dialog does mid-press: another window of this thread takes the mouse
// capture, then lets it go and disappears.
void TakeMouseCaptureAway();

// Pumps until done() holds or timeoutMs has passed, waiting for input between rounds; the result
// of done().
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

}  // namespace SkinKitTest
