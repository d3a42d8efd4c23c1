/*
 * Puts a control tree into a real popup window and drives it with mouse, wheel and key messages.
 * Input is sent, not posted, so its handler has run when the call returns; work that handlers post
 * waits for Pump. Attach pumps by itself, so a new root has had its messages and paint before the
 * test goes on.
 */
#include "ContainerTestSupport.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlUI.h"

namespace SkinKitTest {

void CMeasuredControl::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (wcscmp(name, L"measure") == 0)
        measured = SkinKit::ParseSizeValue(value);
    else
        SkinKit::CControlUI::ApplyAttribute(name, value);
}

// Returns the fixed size whatever is offered, and keeps the offer for tests to check.
SIZE CMeasuredControl::MeasureSize(SIZE available) {
    lastAvailable = available;
    return measured;
}

std::vector<SkinKit::CControlUI*> AddChildren(SkinKit::CContainerUI& host,
                                              const std::vector<const wchar_t*>& children) {
    std::vector<SkinKit::CControlUI*> added;
    for (const wchar_t* attributes : children) {
        // Only CMeasuredControl handles the measure attribute, so its presence in the list picks
        // the type.
        SkinKit::CControlUI* const child =
            wcsstr(attributes, L"measure=") ? new CMeasuredControl() : new SkinKit::CControlUI();
        child->ApplyAttributeList(attributes);
        host.Add(child);
        added.push_back(child);
    }
    return added;
}

CContainerTestWindow::CContainerTestWindow(int width, int height) {
    CreateNativeWindow(nullptr, L"container test", WS_POPUP | WS_VISIBLE, 0, 20, 20, width, height);
    manager_.AttachWindow(Handle());
}

CContainerTestWindow::~CContainerTestWindow() {
    // Done while manager_ still exists, since DestroyWindow sends messages that ProcessMessage
    // passes to it.
    if (IsWindow(Handle()))
        DestroyWindow(Handle());
}

void CContainerTestWindow::Attach(SkinKit::CControlUI* root) {
    manager_.AttachRoot(root);
    Pump();
}

void CContainerTestWindow::Pump() {
    UpdateWindow(Handle());
    MSG msg;
    while (PeekMessageW(&msg, Handle(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Paints what the messages just dispatched have invalidated.
    UpdateWindow(Handle());
}

void CContainerTestWindow::MouseDown(int x, int y) {
    SendMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void CContainerTestWindow::MouseMove(int x, int y) {
    // Moves with the left button held, as in a drag.
    SendMessageW(Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

void CContainerTestWindow::MouseUp(int x, int y) {
    SendMessageW(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void CContainerTestWindow::Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
}

void CContainerTestWindow::Wheel(int x, int y, int notches) {
    WheelBy(x, y, notches * WHEEL_DELTA);
}

void CContainerTestWindow::WheelBy(int x, int y, int delta) {
    // Wheel messages carry screen coordinates, unlike the button messages above. One notch down is
    // a delta of -120.
    POINT screen = {x, y};
    ClientToScreen(Handle(), &screen);
    SendMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
}

void CContainerTestWindow::Key(WORD key) {
    SendMessageW(Handle(), WM_KEYDOWN, key, 0);
    SendMessageW(Handle(), WM_KEYUP, key, 0);
}

LRESULT CContainerTestWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return SkinKit::CWindowWnd::ProcessMessage(message, wParam, lParam);
}

}  // namespace SkinKitTest
