#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/core/WindowWnd.h"

namespace ControlsBench {

inline double Seconds() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// Seconds taken by step, with the GDI batch flushed so that queued drawing is counted.
template <typename F>
double Timed(F step) {
    const double start = Seconds();
    step();
    GdiFlush();
    return Seconds() - start;
}

// The mean of repeats samples, each the seconds one call of step returns.
template <typename F>
double MeanOf(int repeats, F step) {
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += step();
    return total / repeats;
}

inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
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
        Pump();
    }
    ~CBenchWindow() {
        manager_.reset();
        if (hwnd_)
            DestroyWindow(hwnd_);
        Pump();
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
