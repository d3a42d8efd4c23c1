/*
 * Opens one small window from markup held in the program, lets it paint once and turns the outcome
 * into an exit code. Creation builds the control tree, the first WM_PAINT posts a close, and
 * WM_DESTROY ends the message loop. Two flags set along that path decide the result.
 */
#include <windows.h>

#include "toolkit/SkinKit.h"

namespace {

const wchar_t kSkin[] =
    LR"(<Window size="200,80"><VerticalLayout bkcolor="#FF3A7BEA">)"
    LR"(<Label name="greeting" text="Built against the installed SkinKit" textcolor="#FFFFFFFF"/>)"
    LR"(</VerticalLayout></Window>)";

// A skinned window that closes itself after its first paint.
class CConsumerWindow : public SkinKit::CWindowWnd {
public:
    bool painted = false;
    bool built = false;

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitConsumer"; }

    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            manager_.AttachWindow(GetNativeHandle());
            SkinKit::CSkinBuilder builder;
            // The lookup goes through the manager, so the root must be attached first; if
            // attaching fails, the lookup is skipped and built stays false.
            built = manager_.AttachRoot(builder.Build(kSkin, nullptr, nullptr, &manager_)) &&
                    manager_.FindControlByName(L"greeting");
            return 0;
        }
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        LRESULT result = 0;
        const bool handled = manager_.HandleWindowMessage(message, wParam, lParam, result);
        if (message == WM_PAINT && !painted) {
            painted = true;
            // Posted rather than sent, so this paint returns before the window closes.
            PostMessageW(GetNativeHandle(), WM_CLOSE, 0, 0);
        }
        return handled ? result : CWindowWnd::ProcessMessage(message, wParam, lParam);
    }

private:
    SkinKit::CWindowManagerUI manager_;
};

}  // namespace

// Exits with 0 when the tree was built and the window painted.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    CConsumerWindow window;
    if (!window.CreateNativeWindow(nullptr, L"SkinKit consumer", WS_POPUP, 0, 0, 0, 200, 80))
        return 1;
    window.ShowNative();
    UpdateWindow(window.GetNativeHandle());
    SkinKit::CWindowManagerUI::RunMessageLoop();
    // 1 means no window was created, 2 that the tree, the label or the paint was missing.
    return window.built && window.painted ? 0 : 2;
}
