#pragma once

#include <windows.h>

namespace SkinKit {

class CControlUI;

// Event types; the values are part of the interface. The range markers are never sent.
enum {
    UIEVT_KEYRANGE_BEGIN = 2,
    UIEVT_KEYDOWN = 3,
    UIEVT_KEYUP = 4,
    UIEVT_CHAR = 5,
    UIEVT_SYSKEYDOWN = 6,
    UIEVT_KEYRANGE_END = 7,
    UIEVT_MOUSERANGE_BEGIN = 8,
    UIEVT_MOUSEMOVE = 9,
    UIEVT_MOUSELEAVE = 10,
    UIEVT_MOUSEENTER = 11,
    UIEVT_MOUSEHOVER = 12,
    UIEVT_LBUTTONDOWN = 13,
    UIEVT_LBUTTONUP = 14,
    UIEVT_RBUTTONDOWN = 15,
    UIEVT_LBUTTONDBLCLK = 16,
    UIEVT_CONTEXTMENU = 17,
    UIEVT_MOUSEWHEEL = 18,
    UIEVT_MOUSERANGE_END = 19,
    UIEVT_KILLFOCUS = 20,
    UIEVT_SETFOCUS = 21,
    UIEVT_SIZE = 22,
    UIEVT_SETCURSOR = 23,
    UIEVT_TIMER = 24,
    // The control held the mouse and the window lost the capture to another window or to the
    // system (a task switch, a dialog, an elevation prompt): a press ends without a release.
    UIEVT_CAPTURELOST = 25,
};

// Modifier and button bits of TUIEvent::keyState.
enum : WORD {
    KEYSTATE_LBUTTON = 0x01,
    KEYSTATE_RBUTTON = 0x02,
    KEYSTATE_SHIFT = 0x04,
    KEYSTATE_CONTROL = 0x08,
    KEYSTATE_ALT = 0x20,
};

// One event for one control, built on the stack by whoever sends it and valid only during the
// DeliverEvent call. Fields an event does not use stay 0.
struct TUIEvent {
    int type = 0;
    // The control the event is about; for events the manager sends, the receiving control.
    CControlUI* sender = nullptr;
    DWORD tickCount = 0;
    // Client coordinates of the host window.
    POINT cursor = {0, 0};
    WORD keyCode = 0;
    WORD keyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // UIEVT_MOUSEWHEEL: the turn as the system measured it, WHEEL_DELTA a notch away from the
    // user; a precision wheel sends smaller steps. wParam keeps only the direction.
    int wheelDelta = 0;
};

// The wheel delta of a UIEVT_MOUSEWHEEL event; for one made without it, a notch in the direction
// its wParam names.
int WheelDeltaOf(const TUIEvent& event);

// Turns wheel deltas into whole units (pixels, slider steps) in proportion, keeping what small
// steps leave over, so that four steps of 30 move as far as one notch of 120. A turn the other
// way starts afresh.
class CWheelStepsUI {
public:
    // The units to move now, positive away from the user, for unitsPerNotch a notch.
    int Take(int wheelDelta, int unitsPerNotch);

private:
    long long remainder_ = 0;
};

// The KEYSTATE_ bits of the keys that are down now, as the thread's key state reports them.
WORD ReadKeyState();

}  // namespace SkinKit
