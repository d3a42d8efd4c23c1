#pragma once

#include <windows.h>

#include <vector>

#include "TestCanvas.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKitTest {

// A borderless top-level window whose manager hosts a control tree, for tests that need real
// messages, a real paint and pixels.
class CContainerTestWindow : public SkinKit::CWindowWnd {
public:
    CContainerTestWindow(int width, int height);
    ~CContainerTestWindow();

    SkinKit::CWindowManagerUI& Manager() { return manager_; }
    HWND Handle() const { return GetNativeHandle(); }
    // The manager owns root from now on; the window is painted once, so the tree is laid out.
    void Attach(SkinKit::CControlUI* root);
    // Paints what is pending and delivers the queued messages.
    void Pump();
    void Click(int x, int y);
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // wheel is +1 for a notch away from the user, -1 towards the user; (x, y) in client coordinates.
    void Wheel(int x, int y, int notches);
    // A turn of delta (WHEEL_DELTA a notch away from the user), as a precision wheel sends them.
    void WheelBy(int x, int y, int delta);
    void Key(WORD key);

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitContainerTest"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    SkinKit::CWindowManagerUI manager_;
};

// A leaf that measures a size of its own, whatever its preset size: "measure" gives it as cx,cy.
class CMeasuredControl : public SkinKit::CControlUI {
public:
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    SIZE MeasureSize(SIZE available) override;

    SIZE measured = {0, 0};
    SIZE lastAvailable = {0, 0};
};

// Fills host with one child per attribute list ("measure" makes a CMeasuredControl) and returns
// the children in order.
std::vector<SkinKit::CControlUI*> AddChildren(SkinKit::CContainerUI& host,
                                              const std::vector<const wchar_t*>& children);

}  // namespace SkinKitTest
