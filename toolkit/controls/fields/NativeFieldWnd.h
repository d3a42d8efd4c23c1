#pragma once

#include <windows.h>

#include "toolkit/draw/GdiHandles.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKit {

class CControlUI;

// A system control window (an EDIT, a date picker, a rich edit) that a toolkit control puts over
// part of its rectangle while the user works in it. The owning control opens, moves and closes
// it and deletes it before itself; the host window reflects the child's WM_COMMAND, WM_NOTIFY
// and WM_CTLCOLOR* messages back to it as OCM_* messages, which arrive in ProcessMessage.
class CNativeFieldWnd : public CWindowWnd {
public:
    explicit CNativeFieldWnd(CControlUI& owner) : owner_(owner) {}
    // Destroys the window first.
    virtual ~CNativeFieldWnd();

    // Creates the window as a child of the owner's host window at rect (client coordinates of the
    // host), registers it with the manager, gives it font and takes the keyboard focus. False when
    // the owner has no host window or the window could not be made.
    bool Open(DWORD style, const RECT& rect, HFONT font, const wchar_t* text = nullptr);
    // The keyboard focus goes back to the host window when the field had it.
    void Close();
    // Called by Open and by the owner when its font changed (a new DPI): the field draws with
    // font from now on. font must stay alive while the field is open. A subclass whose system
    // control resets settings with a new font restores them here after calling the base.
    virtual void TakeFont(HFONT font, bool redraw);
    bool IsOpen() const { return hwnd_ != nullptr; }
    // rect in client coordinates of the host window; only its part visible is shown, so that a
    // field scrolled partly out of its container is cut where the control is. An empty visible
    // part hides the field's pixels altogether.
    void MoveTo(const RECT& rect, const RECT& visible);

protected:
    // The answer to a reflected WM_CTLCOLOR* message: both colours are 0xAARRGGBB.
    LRESULT PaintColors(HDC dc, DWORD textColor, DWORD fieldColor);
    // Posted to the window when it lost the keyboard focus, and handled once the focus change
    // is complete: by then the new focus is known and the window may be destroyed safely.
    static constexpr UINT kFocusLostMessage = WM_APP + 0x40;
    // Posts kFocusLostMessage after WM_KILLFOCUS; subclasses call it from ProcessMessage.
    LRESULT HandleFocusLoss(UINT message, WPARAM wParam, LPARAM lParam);
    HWND HostWindow() const;

    CControlUI& owner_;

private:
    void ClipTo(const RECT& rect, const RECT& visible);

    CBrushHandle fieldBrush_;
    bool clipped_ = false;
    COLORREF brushColor_ = 0;
};

}  // namespace SkinKit
