/*
 * Implements the shared window that the forms tests drive. Input is sent or posted as window
 * messages, offered to the toolkit's manager first, and what the manager reports comes back
 * through OnNotify into a list that CountNotes searches. Show starts a new round by replacing the
 * tree and emptying that list.
 */
#include "FormsTestHost.h"

#include "TestCanvas.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/NotifyMsg.h"

using SkinKit::CControlUI;

namespace SkinKitTest {

CFormsWindow& CFormsWindow::Shared() {
    // Never destroyed: the process ends with it.
    static CFormsWindow* window = new CFormsWindow;
    return *window;
}

CFormsWindow::CFormsWindow() {
    CreateNativeWindow(nullptr, L"forms", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, kWidth, kHeight);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    manager_.AttachWindow(hwnd_, L"forms");
    manager_.AddNotifyListener(this);
    Pump();
}

CControlUI* CFormsWindow::Show(const std::wstring& skin) {
    // Takes the focus away from any native field of the old tree before that tree is replaced.
    SetFocus(hwnd_);
    SkinKit::CSkinBuilder builder;
    CControlUI* const root = builder.Build(skin.c_str(), nullptr, nullptr, &manager_, nullptr);
    manager_.AttachRoot(root);
    UpdateWindow(hwnd_);
    Pump();
    manager_.SetFocusedControl(nullptr, false);
    Pump();
    // Cleared last, so that notes raised by building, painting or dropping the focus are not
    // counted by the test.
    notes_.clear();
    return root;
}

void CFormsWindow::Pump() {
    PumpMessages();
}

LRESULT CFormsWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The result is the manager's only if it handled the message; everything else goes on to the
    // previous window procedure.
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallPreviousProc(message, wParam, lParam);
}

void CFormsWindow::Click(int x, int y) {
    POINT screen = {x, y};
    ClientToScreen(hwnd_, &screen);
    // Moves the real cursor as well, so code that asks for its position agrees with the messages.
    SetCursorPos(screen.x, screen.y);
    // Gives the host itself where no child lies, and null outside the client area.
    HWND target = ChildWindowFromPointEx(hwnd_, POINT{x, y}, CWP_SKIPINVISIBLE);
    if (!target)
        target = hwnd_;
    POINT local = screen;
    ScreenToClient(target, &local);
    const LPARAM at = MAKELPARAM(local.x, local.y);
    SendMessageW(target, WM_MOUSEMOVE, 0, at);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Pump();
    // Goes to the window that got the press, even if a native field has opened under the pointer
    // since.
    SendMessageW(target, WM_LBUTTONUP, 0, at);
    Pump();
}

void CFormsWindow::Type(const std::wstring& text) {
    for (wchar_t c : text) {
        // The focus is asked for again for each character, because handling one may move it.
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
        Pump();
    }
}

void CFormsWindow::Key(WORD key, bool shift) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    const BYTE oldShift = state[VK_SHIFT];
    // Posted keys do not touch the key state, so Shift is set by hand and put back only after Pump
    // has handled them.
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(GetFocus(), WM_KEYDOWN, key, scan | 1);
    // Posted before pumping, so the release goes to the same window as the press even when the key
    // moves the focus, as Tab does.
    PostMessageW(GetFocus(), WM_KEYUP, key, scan | 0xC0000001);
    Pump();
    state[VK_SHIFT] = oldShift;
    SetKeyboardState(state);
}

DWORD CFormsWindow::ScreenPixel(int x, int y) {
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const HDC dc = GetDC(hwnd_);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd_, dc);
    // COLORREF keeps red in the lowest byte, so the channels are swapped: 0x00A04020 becomes
    // 0x002040A0.
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

std::vector<DWORD> CFormsWindow::PrintTree() {
    UpdateWindow(hwnd_);
    Pump();
    CCanvas canvas(kWidth, kHeight);
    SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    std::vector<DWORD> pixels;
    for (int y = 0; y < kHeight; ++y) {
        // Row by row, so the pixel at (x, y) is element y * kWidth + x.
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(canvas.At(x, y) & 0x00FFFFFF);
    }
    return pixels;
}

void CFormsWindow::OnNotify(SkinKit::TNotifyMsg& msg) {
    notes_.push_back(TFormNote{msg.type.Data(), msg.sender});
}

int CFormsWindow::CountNotes(const wchar_t* type, const CControlUI* sender) const {
    int count = 0;
    for (const TFormNote& note : notes_) {
        // A null sender matches notes from every control.
        if (note.type == type && (!sender || note.sender == sender))
            ++count;
    }
    return count;
}

}  // namespace SkinKitTest
