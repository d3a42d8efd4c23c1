#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MessagePump.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/UIListeners.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKitTest {

// One notification as the listener saw it.
struct TFormNote {
    std::wstring type;
    SkinKit::CControlUI* sender;
};

// The real, active top-level window every forms test shares: native fields need the keyboard
// focus, and Wine without a window manager takes seconds to destroy an active window, so it is
// made once. Skins are built into it with the toolkit's builder, messages go through the same
// translation step as the toolkit's message loop, and every notification is recorded.
class CFormsWindow : public SkinKit::CWindowWnd, public SkinKit::INotifyUI {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    static CFormsWindow& Shared();

    SkinKit::CWindowManagerUI& Manager() { return manager_; }
    HWND Hwnd() const { return hwnd_; }

    // Builds a skin document ("<Window>...</Window>") as the window's tree, paints it, leaves no
    // control focused and forgets earlier notifications. The root, or null.
    SkinKit::CControlUI* Show(const std::wstring& skin);
    template <typename T>
    T* Find(const wchar_t* name) {
        return static_cast<T*>(manager_.FindControlByName(name));
    }

    // Dispatches every waiting message the way the toolkit's message loop does.
    void Pump();
    // Pumps until done() holds or timeoutMs passed; the result of done().
    template <typename Done>
    bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
        return SkinKitTest::PumpUntil(done, timeoutMs);
    }

    // A press and release at (x, y) in client coordinates of the host, sent to whichever window
    // is there (the host or a native child), in that window's coordinates.
    void Click(int x, int y);
    // Posted to the window with the keyboard focus, as the system queues them.
    void Type(const std::wstring& text);
    void Key(WORD key, bool shift = false);

    // The colour (0x00RRGGBB) the screen shows at (x, y) of the client area, children included.
    DWORD ScreenPixel(int x, int y);
    // The tree alone painted into a fresh canvas of the client size; pixels as 0x00RRGGBB.
    std::vector<DWORD> PrintTree();

    void OnNotify(SkinKit::TNotifyMsg& msg) override;
    int CountNotes(const wchar_t* type, const SkinKit::CControlUI* sender = nullptr) const;
    const std::vector<TFormNote>& Notes() const { return notes_; }
    void ClearNotes() { notes_.clear(); }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitFormsTestWindow"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CFormsWindow();

    SkinKit::CWindowManagerUI manager_;
    std::vector<TFormNote> notes_;
};

}  // namespace SkinKitTest
