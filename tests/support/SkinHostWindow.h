#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKitTest {

// A real popup window whose messages go to its window manager, with a skin document built into
// it the way an application's frame does: builder, root, first paint. Shown without activation
// (Wine without a window manager is slow to destroy an active window).
class CSkinHostWindow : public SkinKit::CWindowWnd {
public:
    CSkinHostWindow(int width = 240, int height = 180);
    ~CSkinHostWindow();

    SkinKit::CWindowManagerUI& Manager() { return *manager_; }
    // Destroys the manager, and with it the tree and the window's own resources, and binds a new
    // one to the same window: a window opened again, without the cost of a new native window.
    void RenewManager();
    HWND Hwnd() const { return hwnd_; }
    // Builds source (a document text or a skin file name) and attaches the result as root; the
    // builder's result, null when the build gave nothing.
    SkinKit::CControlUI* Build(const wchar_t* source, SkinKit::IDialogBuilderCallback* callback = nullptr);
    // Lays the tree out and paints it at width x height, into the window and into a memory
    // device, the way a resize and a repaint would.
    void PaintAt(int width, int height);
    // Moves, presses and releases the mouse over a grid of points and sends the keys that move
    // the focus and press buttons.
    void Poke();
    // Dispatches the messages waiting for this thread, for a second at most.
    void Pump();

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitTestSkinHost"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BindManager();

    std::unique_ptr<SkinKit::CWindowManagerUI> manager_;
};

}  // namespace SkinKitTest
