#pragma once

#include <windows.h>

#include <memory>

#include "bench/support/BenchTiming.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace ControlsBench {

// The mean of repeats samples, each the seconds one call of step returns.
template <typename F>
double MeanOf(int repeats, F step) {
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += step();
    return total / repeats;
}

// A popup at the screen's top-left whose messages go to its window manager, which can be
// destroyed before the window, as a program's teardown destroys it.
class CBenchWindow : public SkinKit::CWindowWnd {
public:
    CBenchWindow(int width, int height) : manager_(new SkinKit::CWindowManagerUI) {
        CreateNativeWindow(nullptr, L"controls", WS_POPUP, 0, 0, 0, width, height);
        // Shown without activation: Wine without a window manager is slow to destroy an active
        // window.
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        manager_->AttachWindow(hwnd_, L"controls");
        BenchTiming::Pump();
    }
    ~CBenchWindow() {
        manager_.reset();
        if (hwnd_)
            DestroyWindow(hwnd_);
        BenchTiming::Pump();
    }

    SkinKit::CWindowManagerUI& Manager() { return *manager_; }
    void DestroyManager() { manager_.reset(); }
    HWND Hwnd() const { return hwnd_; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitControlsBench"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (manager_ && manager_->HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallPreviousProc(message, wParam, lParam);
    }

private:
    std::unique_ptr<SkinKit::CWindowManagerUI> manager_;
};

}  // namespace ControlsBench
