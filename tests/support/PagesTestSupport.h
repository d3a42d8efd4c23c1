#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/skin/SkinBuilder.h"

namespace SkinKitTest {

// A test window whose tree is built by the skin builder from a document text, attached and laid
// out by a first paint.
class CSkinWindow {
public:
    CSkinWindow(int width,
                int height,
                const std::wstring& skin,
                SkinKit::IDialogBuilderCallback* callback = nullptr);

    CTestWindow& Window() { return *window_; }
    SkinKit::CWindowManagerUI& Manager() { return window_->Manager(); }
    template <typename T>
    T* Find(const wchar_t* name) {
        return static_cast<T*>(Manager().FindControlByName(name));
    }
    // Notification types of the sender, in the order they were sent.
    std::vector<std::wstring> NotesOf(const SkinKit::CControlUI* sender) const;
    // One notch (+1 away from the user, -1 towards) of the wheel at a client point.
    void Wheel(int x, int y, int notches);
    // A turn of delta (WHEEL_DELTA a notch away from the user), as a precision wheel sends them.
    void WheelBy(int x, int y, int delta);
    // Tab (Shift is not held) through the message loop's pre-translation, as a running program
    // sees it.
    void Tab();
    // Paints the tree and reads the pixel at a client point as 0x00RRGGBB.
    DWORD PixelAt(int x, int y);

private:
    std::unique_ptr<CTestWindow> window_;
};

}  // namespace SkinKitTest
