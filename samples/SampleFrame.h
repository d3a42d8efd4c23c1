#pragma once

#include <windows.h>

#include <wchar.h>

#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

// What every sample window shares: a borderless window whose manager hosts the sample's skin.
// Escape closes it, and closing it ends the program.
class CSampleFrame : public SkinKit::CWindowWnd {
public:
    // Given "--showcase" on the command line, the sample puts itself in the state worth seeing.
    explicit CSampleFrame(const wchar_t* commandLine = nullptr)
        : showcase_(commandLine && wcsstr(commandLine, L"--showcase")) {}

    // Creates the window centred on the screen, shows it and runs the message loop until it
    // closes; what the program returns.
    int Run(const wchar_t* title, int width, int height, DWORD style = WS_POPUP) {
        if (!CreateNativeWindow(nullptr, title, style, 0, 0, 0, width, height))
            return 0;
        CenterOnOwner();
        ShowNative();
        return SkinKit::CWindowManagerUI::RunMessageLoop();
    }

protected:
    // Called on WM_CREATE, with the manager already bound to the window.
    virtual void Build() = 0;
    // Called for PostShowcase(), once the messages already queued have run.
    virtual void OnShowcase() {}

    void AttachSkin(const wchar_t* skin) {
        SkinKit::CSkinBuilder builder;
        manager_.AttachRoot(builder.Build(skin, nullptr, nullptr, &manager_));
    }
    void PostShowcase() { PostToWindow(kShowcaseMessage); }

    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            manager_.AttachWindow(GetNativeHandle());
            Build();
            return 0;
        }
        if (message == kShowcaseMessage) {
            OnShowcase();
            return 0;
        }
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
            RequestClose();
            return 0;
        }
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        LRESULT result = 0;
        if (manager_.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CWindowWnd::ProcessMessage(message, wParam, lParam);
    }

    SkinKit::CWindowManagerUI manager_;
    const bool showcase_;

private:
    static constexpr UINT kShowcaseMessage = WM_APP + 10;
};
