/*
 * Builds a skin into a real test window, then drives it with wheel and Tab input and reads back
 * its notifications and pixels.
 */
#include "PagesTestSupport.h"

#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKitTest {

CSkinWindow::CSkinWindow(int width,
                         int height,
                         const std::wstring& skin,
                         SkinKit::IDialogBuilderCallback* callback)
    : window_(std::make_unique<CTestWindow>(width, height)) {
    SkinKit::CSkinBuilder builder;
    SkinKit::CControlUI* const root = builder.Build(skin.c_str(), nullptr, callback, &Manager());
    EXPECT_NE(root, nullptr) << "the skin did not build";
    window_->Attach(root);
    // Focus goes before the notes are cleared, so whatever attaching and this call report stays
    // out of a test's results.
    Manager().SetFocusedControl(nullptr, false);
    window_->ClearNotes();
}

std::vector<std::wstring> CSkinWindow::NotesOf(const SkinKit::CControlUI* sender) const {
    std::vector<std::wstring> types;
    for (const TSeenNote& note : window_->Notes()) {
        if (note.sender == sender)
            types.push_back(note.type);
    }
    return types;
}

void CSkinWindow::Wheel(int x, int y, int notches) {
    WheelBy(x, y, notches * WHEEL_DELTA);
}

void CSkinWindow::WheelBy(int x, int y, int delta) {
    POINT point = {x, y};
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages.
    ClientToScreen(window_->Hwnd(), &point);
    // The high word holds the signed turn; the zero low word means no key or button is held.
    SendMessageW(window_->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(point.x, point.y));
    window_->Pump();
}

void CSkinWindow::Tab() {
    // Posted rather than sent: a sent message would go straight to the window procedure and skip
    // the translation step below.
    PostMessageW(window_->Hwnd(), WM_KEYDOWN, VK_TAB, 1);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (SkinKit::CWindowManagerUI::TranslateThreadMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

DWORD CSkinWindow::PixelAt(int x, int y) {
    RECT client;
    GetClientRect(window_->Hwnd(), &client);
    // Sized to the whole client area, so client coordinates index it directly.
    CPixels pixels(client.right, client.bottom);
    window_->PrintInto(pixels);
    return pixels.At(x, y);
}

}  // namespace SkinKitTest
