#include <windows.h>

#include "toolkit/SkinKit.h"

namespace {

// A borderless 480 x 390 window, centred and painted with plain GDI; Escape or a click closes it.
class CSampleWindow : public SkinKit::CWindowWnd {
protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitSample"; }
    UINT ClassStyle() const override { return CS_HREDRAW | CS_VREDRAW; }

    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_PAINT:
                Paint();
                return 0;
            case WM_LBUTTONUP:
                RequestClose();
                return 0;
            case WM_KEYDOWN:
                if (wParam == VK_ESCAPE)
                    RequestClose();
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
                return 0;
            default:
                return CWindowWnd::ProcessMessage(message, wParam, lParam);
        }
    }

private:
    void Paint() {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(GetNativeHandle(), &ps);
        RECT client;
        GetClientRect(GetNativeHandle(), &client);
        const HBRUSH background = CreateSolidBrush(RGB(0x24, 0x5B, 0xDB));
        FillRect(dc, &client, background);
        DeleteObject(background);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        const SkinKit::CUIString text(L"SkinKit sample window \x2014 click to close");
        DrawTextW(dc, text.Data(), text.Length(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(GetNativeHandle(), &ps);
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    CSampleWindow window;
    if (!window.CreateNativeWindow(nullptr, L"SkinKit", WS_POPUP, 0, 0, 0, 480, 390))
        return 0;
    window.CenterOnOwner();
    window.ShowNative();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
