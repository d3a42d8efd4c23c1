#pragma once

#include <windows.h>

#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/core/WindowWnd.h"

// What every sample window shares: a borderless window whose manager hosts the sample's skin.
// Escape closes it, and closing it ends the program.
class CSampleFrame : public SkinKit::CWindowWnd {
protected:
    // Called on WM_CREATE, with the manager already bound to the window.
    virtual void Build() = 0;
    // Offered each message before the manager; true when the sample answered it with result.
    virtual bool OnSampleMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            manager_.AttachWindow(GetNativeHandle());
            Build();
            return 0;
        }
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
            RequestClose();
            return 0;
        }
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        LRESULT result = 0;
        if (OnSampleMessage(message, wParam, lParam, result))
            return result;
        if (manager_.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CWindowWnd::ProcessMessage(message, wParam, lParam);
    }

    SkinKit::CWindowManagerUI manager_;
};
