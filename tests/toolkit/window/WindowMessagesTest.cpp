/*
 * Sends window messages to the shared host window and checks what the toolkit makes of them:
 * events at controls, notifications, focus, capture, tooltips, messages reflected to native
 * children, and pixels. The fixture lays out a panel of 200 by 100 whose halves are the controls
 * left and right, so the x coordinate picks the control. A sent message has been handled when the
 * call returns, while posted ones need PumpMessages. Tests that read pixels from the window skip
 * themselves where the display gives none. Layered windows are painted from a timer, so their
 * tests use windows of their own and wait with PumpUntil.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "TooltipWindow.h"
#include "tests/toolkit/window/TestHost.h"

using namespace SkinKitTest;

namespace {

class WindowMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.Open(), nullptr);
        host.manager.AddNotifyListener(&recorder);
        panel = new CTestPanel(L"panel");
        // Only left asks for cursor events, which the WM_SETCURSOR test relies on.
        left = new CProbeControl(L"left", UIFLAG_SETCURSOR);
        right = new CProbeControl(L"right");
        panel->Add(At(left, 0, 0, 100, 100));
        panel->Add(At(right, 100, 0, 100, 100));
        // The first paint gives the halves their rectangles; before it, no point would hit them.
        host.Show(panel);
    }

    // Packs client coordinates. WM_MOUSEWHEEL, WM_CONTEXTMENU and WM_SETCURSOR carry something
    // else in lParam, so the tests build those themselves.
    void Send(UINT message, WPARAM wParam, int x, int y) {
        SendMessageW(host.Handle(), message, wParam, ClientPoint(x, y));
    }

    CTestHostWindow host;
    CNotifyRecorder recorder;
    // Plain pointers for looking at the tree; once attached, the root belongs to the manager and
    // the halves to the panel.
    CTestPanel* panel = nullptr;
    CProbeControl* left = nullptr;
    CProbeControl* right = nullptr;
};

TEST_F(WindowMessagesTest, APressAndAReleaseElsewhereGoToTheSameControl) {
    // Posted and not sent, so the messages take the way through the message loop as real input
    // does.
    PostMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(20, 20));
    PostMessageW(host.Handle(), WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(150, 20));
    PostMessageW(host.Handle(), WM_LBUTTONUP, 0, ClientPoint(150, 20));
    PumpMessages();
    EXPECT_EQ(left->Count(UIEVT_LBUTTONDOWN), 1);
    EXPECT_EQ(left->Count(UIEVT_LBUTTONUP), 1);
    EXPECT_EQ(right->Count(UIEVT_LBUTTONDOWN), 0);
    EXPECT_EQ(right->Count(UIEVT_LBUTTONUP), 0);
    // While the button was held, moves went to the pressed control.
    ASSERT_NE(left->Last(UIEVT_MOUSEMOVE), nullptr);
    // 150 lies over right, yet left got the move with the position unchanged.
    EXPECT_EQ(left->Last(UIEVT_MOUSEMOVE)->cursor.x, 150);
    EXPECT_EQ(left->Last(UIEVT_LBUTTONDOWN)->keyState, MK_LBUTTON);
    EXPECT_EQ(left->Last(UIEVT_LBUTTONDOWN)->cursor.y, 20);
    EXPECT_EQ(host.manager.GetFocusedControl(), left);
    // The release has to end both the manager's own capture and that of the window.
    EXPECT_EQ(host.manager.GetCaptureControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowMessagesTest, ADoubleClickCapturesWithoutFocusing) {
    // Unlike a single press, a double click leaves the focus alone. The release at (10, 10) lies
    // over left but still goes to right, which holds the capture.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 150, 50);
    EXPECT_EQ(right->Count(UIEVT_LBUTTONDBLCLK), 1);
    EXPECT_EQ(host.manager.GetCaptureControl(), right);
    EXPECT_EQ(host.manager.GetFocusedControl(), nullptr);
    Send(WM_LBUTTONUP, 0, 10, 10);
    EXPECT_EQ(right->Count(UIEVT_LBUTTONUP), 1);
}

TEST_F(WindowMessagesTest, HoverChangesSendLeaveAndEnter) {
    Send(WM_MOUSEMOVE, 0, 10, 10);
    // The second move stays inside left, so it adds a move event but no second enter.
    Send(WM_MOUSEMOVE, 0, 20, 10);
    EXPECT_EQ(left->Count(UIEVT_MOUSEENTER), 1);
    EXPECT_EQ(left->Count(UIEVT_MOUSEMOVE), 2);
    // Not part of the tree: it is registered to hear about leaves from other controls, and has to
    // be taken off the list before it goes out of scope.
    CProbeControl listener;
    host.manager.AddMouseLeaveListener(&listener);
    Send(WM_MOUSEMOVE, 0, 150, 10);
    EXPECT_EQ(left->Count(UIEVT_MOUSELEAVE), 1);
    EXPECT_EQ(listener.Count(UIEVT_MOUSELEAVE), 1);
    EXPECT_EQ(right->Count(UIEVT_MOUSEENTER), 1);
    EXPECT_EQ(host.manager.GetHoveredControl(), right);
    host.manager.RemoveMouseLeaveListener(&listener);
    // A move outside the client area ends the hover.
    SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
    EXPECT_EQ(right->Count(UIEVT_MOUSELEAVE), 1);
    EXPECT_EQ(host.manager.GetHoveredControl(), nullptr);
}

TEST_F(WindowMessagesTest, LeavingTheWindowEndsTheHover) {
    // WM_MOUSELEAVE carries no position, so the real cursor has to be off the window for the
    // message to be believable. The host starts at (560, 420), well away from this corner; where
    // the cursor cannot be moved, the test is skipped.
    SetCursorPos(0, 0);
    POINT cursor = {};
    GetCursorPos(&cursor);
    RECT window = {};
    GetWindowRect(host.Handle(), &window);
    if (PtInRect(&window, cursor))
        GTEST_SKIP() << "the display does not let the test move the cursor";
    Send(WM_MOUSEMOVE, 0, 20, 20);
    ASSERT_EQ(host.manager.GetHoveredControl(), left);
    SendMessageW(host.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(left->Count(UIEVT_MOUSELEAVE), 1);
    EXPECT_EQ(host.manager.GetHoveredControl(), nullptr);
    // The leave does not start another round of tracking that would report it again.
    PumpMessages();
    EXPECT_EQ(left->Count(UIEVT_MOUSELEAVE), 1);
}

TEST_F(WindowMessagesTest, KeysGoToTheFocusedControl) {
    host.manager.SetFocusedControl(left);
    // The key events have the virtual key 'A', and the character event has the translated 'a'.
    Send(WM_KEYDOWN, 'A', 0, 0);
    Send(WM_CHAR, 'a', 0, 0);
    // The focus moves between press and release, so that the two possible receivers of the release
    // differ.
    host.manager.SetFocusedControl(right);
    // The release goes to the control that saw the press.
    SendMessageW(host.Handle(), WM_KEYUP, 'A', 0);
    ASSERT_NE(left->Last(UIEVT_KEYDOWN), nullptr);
    EXPECT_EQ(left->Last(UIEVT_KEYDOWN)->keyCode, 'A');
    ASSERT_NE(left->Last(UIEVT_CHAR), nullptr);
    EXPECT_EQ(left->Last(UIEVT_CHAR)->keyCode, 'a');
    EXPECT_EQ(left->Count(UIEVT_KEYUP), 1);
    EXPECT_EQ(right->Count(UIEVT_KEYUP), 0);
}

TEST_F(WindowMessagesTest, TheWheelReportsItsDirection) {
    // Wheel messages have screen coordinates, unlike the other mouse messages, while the event is
    // expected in client coordinates again.
    POINT screen = {150, 50};
    ClientToScreen(host.Handle(), &screen);
    // The delta is a signed value in the high word. A negative one, towards the user, gives an
    // event wParam of 1, and a positive one gives 0.
    SendMessageW(host.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(screen.x, screen.y));
    ASSERT_NE(right->Last(UIEVT_MOUSEWHEEL), nullptr);
    EXPECT_EQ(right->Last(UIEVT_MOUSEWHEEL)->wParam, 1u);
    EXPECT_EQ(right->Last(UIEVT_MOUSEWHEEL)->cursor.x, 150);
    SendMessageW(host.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(right->Last(UIEVT_MOUSEWHEEL)->wParam, 0u);
    // A precision wheel's small step arrives as it was measured.
    SendMessageW(host.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-30)),
                 MAKELPARAM(screen.x, screen.y));
    // The delta is passed on raw, not rounded to a notch: -30 is a quarter of one and would
    // otherwise be lost.
    EXPECT_EQ(right->Last(UIEVT_MOUSEWHEEL)->wheelDelta, -30);
    EXPECT_EQ(right->Last(UIEVT_MOUSEWHEEL)->wParam, 1u);
    // The wheel is followed by a move at the same place.
    EXPECT_GE(right->Count(UIEVT_MOUSEMOVE), 2);
}

// The handlers take decoded values; the events they send still carry the message's parameters
// as Windows packed them, negative coordinates included.
TEST_F(WindowMessagesTest, HandlersTakeDecodedValuesAndEventsKeepTheMessageParameters) {
    host.manager.OnMouseMove(MK_SHIFT, {150, 20});
    ASSERT_NE(right->Last(UIEVT_MOUSEMOVE), nullptr);
    // The handler does the full work of the message, so the first move over right also enters it.
    EXPECT_EQ(right->Count(UIEVT_MOUSEENTER), 1);
    EXPECT_EQ(right->Last(UIEVT_MOUSEMOVE)->cursor.x, 150);
    EXPECT_EQ(right->Last(UIEVT_MOUSEMOVE)->wParam, static_cast<WPARAM>(MK_SHIFT));
    // The handler was given a point, so the event's lParam has to be packed again from it.
    EXPECT_EQ(right->Last(UIEVT_MOUSEMOVE)->lParam, ClientPoint(150, 20));

    host.manager.OnLButtonDown(MK_LBUTTON | MK_CONTROL, {20, 20});
    ASSERT_NE(left->Last(UIEVT_LBUTTONDOWN), nullptr);
    EXPECT_EQ(left->Last(UIEVT_LBUTTONDOWN)->keyState, MK_LBUTTON | MK_CONTROL);
    // Outside the window, but left holds the capture from the press before. The x of -5 must come
    // back as -5 and not as the unsigned word 65531.
    host.manager.OnLButtonUp(0, {-5, 20});
    ASSERT_NE(left->Last(UIEVT_LBUTTONUP), nullptr);
    EXPECT_EQ(left->Last(UIEVT_LBUTTONUP)->cursor.x, -5);
    EXPECT_EQ(left->Last(UIEVT_LBUTTONUP)->lParam, ClientPoint(-5, 20));
    // Outside the client area the cursor is left to the default handling, which false stands for.
    EXPECT_FALSE(host.manager.OnSetCursor(reinterpret_cast<WPARAM>(host.Handle()), HTCAPTION, WM_MOUSEMOVE));

    host.manager.OnKeyDown(VK_F5, 1, 0x3F);
    ASSERT_NE(left->Last(UIEVT_KEYDOWN), nullptr);
    EXPECT_EQ(left->Last(UIEVT_KEYDOWN)->keyCode, VK_F5);
    // The repeat count goes into the low word and the flags into the high word, as in the message.
    EXPECT_EQ(left->Last(UIEVT_KEYDOWN)->lParam, MAKELPARAM(1, 0x3F));

    // A sent message must bring its lParam through whole, upper bits included.
    const LPARAM keyData = static_cast<LPARAM>(0xC0210001u);
    SendMessageW(host.Handle(), WM_KEYUP, 'A', keyData);
    ASSERT_NE(left->Last(UIEVT_KEYUP), nullptr);
    EXPECT_EQ(left->Last(UIEVT_KEYUP)->lParam, keyData);
    // The coordinates have to be read as signed words; otherwise -3 would turn into 65533.
    Send(WM_MOUSEMOVE, MK_RBUTTON, -3, -4);
    EXPECT_EQ(host.manager.GetMousePos().x, -3);
    EXPECT_EQ(host.manager.GetMousePos().y, -4);
}

TEST_F(WindowMessagesTest, ContextMenuClimbsToTheFirstAncestorWithAMenu) {
    // Right has no menu of its own. It gets the event, as the control under the cursor, and the
    // panel above it sends the "menu" notification.
    panel->ApplyAttribute(L"menu", L"true");
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 150, 50);
    EXPECT_EQ(right->Count(UIEVT_RBUTTONDOWN), 1);
    EXPECT_EQ(host.manager.GetFocusedControl(), right);
    POINT screen = {150, 50};
    ClientToScreen(host.Handle(), &screen);
    SendMessageW(host.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.Handle()),
                 MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(right->Count(UIEVT_CONTEXTMENU), 1);
    // The message's wParam is a window, not key bits: the event has the keys that are down.
    EXPECT_EQ(right->Last(UIEVT_CONTEXTMENU)->keyState, ReadKeyState());
    // The parameters are the message's, and the sender says whose menu it is.
    EXPECT_EQ(right->Last(UIEVT_CONTEXTMENU)->sender, right);
    EXPECT_EQ(right->Last(UIEVT_CONTEXTMENU)->lParam, MAKELPARAM(screen.x, screen.y));
    ASSERT_EQ(recorder.Count(L"menu"), 1);
    EXPECT_EQ(recorder.Last(L"menu")->sender, panel);
    // The press of the right button must not leave a capture behind once the menu has been asked
    // for.
    EXPECT_EQ(host.manager.GetCaptureControl(), nullptr);
}

TEST_F(WindowMessagesTest, WindowFiltersComeFirstAndStillTrackTheMouse) {
    CFilterRecorder filter;
    // Consumes two messages only, so that everything else goes its normal way during the test.
    filter.consume = [](UINT message) { return message == WM_MOUSEMOVE || message == WM_ERASEBKGND; };
    filter.answer = 42;
    host.manager.AddWindowFilter(&filter);
    Send(WM_MOUSEMOVE, 0, 33, 44);
    // The consumed move reaches no control, yet the manager's mouse position has to follow it, or
    // later lookups would use a stale point.
    EXPECT_EQ(left->Count(UIEVT_MOUSEMOVE), 0);
    EXPECT_EQ(host.manager.GetMousePos().x, 33);
    EXPECT_EQ(host.manager.GetMousePos().y, 44);
    // A consuming filter's answer becomes the result of the message. With the filter gone, the
    // toolkit's own answer is 1.
    EXPECT_EQ(SendMessageW(host.Handle(), WM_ERASEBKGND, 0, 0), 42);
    host.manager.RemoveWindowFilter(&filter);
    EXPECT_EQ(SendMessageW(host.Handle(), WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(WindowMessagesTest, SetCursorGoesToControlsThatAskForIt) {
    POINT screen = {20, 20};
    ClientToScreen(host.Handle(), &screen);
    // WM_SETCURSOR does not say where the mouse is, so the cursor itself has to stand over left.
    // If the display does not move it there exactly, the test is skipped.
    SetCursorPos(screen.x, screen.y);
    POINT actual = {};
    GetCursorPos(&actual);
    if (actual.x != screen.x || actual.y != screen.y)
        GTEST_SKIP() << "the display does not let the test move the cursor";
    const LRESULT asked = SendMessageW(host.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(asked, TRUE);
    const TUIEvent* event = left->Last(UIEVT_SETCURSOR);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->keyCode, 0);
    EXPECT_EQ(event->cursor.x, 20);
    EXPECT_EQ(event->wParam, reinterpret_cast<WPARAM>(host.Handle()));
    EXPECT_EQ(event->lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Over the caption no control is asked, so the count stays at 1.
    SendMessageW(host.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                 MAKELPARAM(HTCAPTION, 0));
    EXPECT_EQ(left->Count(UIEVT_SETCURSOR), 1);
}

TEST_F(WindowMessagesTest, SizeGoesToTheFocusedControlAndLaysOutAgain) {
    host.manager.SetFocusedControl(left);
    // Resizing sends WM_SIZE before the call returns, and with it the event to the focused
    // control. The new layout waits for the next paint, so the panel is checked only after
    // UpdateWindow.
    SetWindowPos(host.Handle(), nullptr, 0, 0, 260, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GE(left->Count(UIEVT_SIZE), 1);
    UpdateWindow(host.Handle());
    EXPECT_EQ(panel->GetItemRect(), CUIRect(0, 0, 260, 90));
}

TEST_F(WindowMessagesTest, NoActivateKeepsTheWindowFromTakingTheFocus) {
    host.manager.SetWindowAttribute(L"noactivate", L"true");
    EXPECT_EQ(SendMessageW(host.Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.Handle()),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    CRecordingChild other;
    ASSERT_NE(other.Open(host.Handle()), nullptr);
    // Gives the native focus to another window first; the press must reach left without pulling
    // the focus back to the host.
    SetFocus(other.Handle());
    ASSERT_EQ(GetFocus(), other.Handle());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    Send(WM_LBUTTONUP, 0, 20, 20);
    EXPECT_EQ(GetFocus(), other.Handle());
    EXPECT_EQ(left->Count(UIEVT_LBUTTONDOWN), 1);
}

TEST_F(WindowMessagesTest, MinMaxInfoTakesTheTrackSizes) {
    host.manager.SetWindowAttribute(L"mininfo", L"120,80");
    MINMAXINFO info = {};
    // Set to a value of the test's own, to show that a maximum nobody has configured is left as it
    // came in.
    info.ptMaxTrackSize = {5000, 4000};
    SendMessageW(host.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 120);
    EXPECT_EQ(info.ptMinTrackSize.y, 80);
    EXPECT_EQ(info.ptMaxTrackSize.x, 5000);
}

TEST_F(WindowMessagesTest, HoverShowsTheTooltipOnlyForAText) {
    Send(WM_MOUSEMOVE, 0, 20, 20);
    Send(WM_MOUSEHOVER, 0, 20, 20);
    EXPECT_EQ(left->Count(UIEVT_MOUSEHOVER), 1);
    // Without a text no tooltip window is made at all, so there is nothing to find.
    EXPECT_EQ(FindTooltip(host.Handle()), nullptr);

    // The mark <n> stands for a line break and shows up as "\r\n" in the native text.
    right->ApplyAttribute(L"tooltip", L"Check<n>again");
    Send(WM_MOUSEMOVE, 0, 150, 20);
    EXPECT_EQ(SendMessageW(host.Handle(), WM_MOUSEHOVER, 0, ClientPoint(150, 20)), 0);
    const HWND tooltip = FindTooltip(host.Handle());
    ASSERT_NE(tooltip, nullptr);
    wchar_t text[64] = {};
    // The tooltip finds its tool by hwnd and uId together, so both have to match what the manager
    // registered: the host window in both. The same structure is used again for the second tip.
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = host.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(host.Handle());
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Check\r\nagain");
    // 300 is the width for a control that has set none; left asks for 120 below.
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 300);

    // Language references are expanded, and a new width is taken with the next tip.
    CWindowManagerUI::AddLanguageText(7301, L"Seven");
    left->ApplyAttribute(L"tooltip", L"Number %{7301}");
    left->SetHintWidth(120);
    Send(WM_MOUSEMOVE, 0, 20, 20);
    Send(WM_MOUSEHOVER, 0, 20, 20);
    SendMessageW(tooltip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Number Seven");
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 120);
    // Ends the hover through the manager. The shared window survives, since its procedure does not
    // pass WM_CLOSE on.
    SendMessageW(host.Handle(), WM_CLOSE, 0, 0);
}

TEST_F(WindowMessagesTest, ChildMessagesAreReflected) {
    CRecordingChild child;
    const HWND childWindow = child.Open(host.Handle());
    ASSERT_NE(childWindow, nullptr);
    // A reflected message is the original number plus 0x2000, sent to the child it came from. The
    // 7 is the child's answer, which has to come back to the sender.
    EXPECT_EQ(SendMessageW(host.Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                           reinterpret_cast<LPARAM>(childWindow)),
              7);
    // For WM_NOTIFY the child is taken from the header's first field and not from lParam itself.
    NMHDR header = {childWindow, 1, 0};
    EXPECT_EQ(SendMessageW(host.Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)), 7);
    // 0x2111 is WM_COMMAND (0x0111) and 0x204E is WM_NOTIFY (0x004E), each raised by 0x2000.
    EXPECT_NE(std::find(child.received.begin(), child.received.end(), 0x2111u), child.received.end());
    EXPECT_NE(std::find(child.received.begin(), child.received.end(), 0x204Eu), child.received.end());
}

TEST_F(WindowMessagesTest, FocusMovingIntoAHostedChildFocusesItsControl) {
    CRecordingChild child;
    ASSERT_NE(child.Open(host.Handle()), nullptr);
    // Ties the native window to right, so that focus in the one can be shown as focus in the
    // other.
    host.manager.RegisterChildWindow(child.Handle(), right);
    // Starts from the host, so that the next call is a real change from the host to its child.
    SetFocus(host.Handle());
    SetFocus(child.Handle());
    EXPECT_EQ(host.manager.GetFocusedControl(), right);
    // Focusing the control must not take the native focus away from the child again.
    EXPECT_EQ(GetFocus(), child.Handle());
}

TEST_F(WindowMessagesTest, ShowDirtyOutlinesThePaintedArea) {
    host.manager.SetWindowAttribute(L"showdirty", L"true");
    panel->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
    // The whole client area is dirty, so the outline runs along its edge and covers (0, 0), while
    // (50, 50) keeps the panel's white.
    InvalidateRect(host.Handle(), nullptr, FALSE);
    UpdateWindow(host.Handle());
    HDC windowDC = GetDC(host.Handle());
    const COLORREF corner = GetPixel(windowDC, 0, 0);
    const COLORREF inside = GetPixel(windowDC, 50, 50);
    ReleaseDC(host.Handle(), windowDC);
    if (corner == CLR_INVALID)
        GTEST_SKIP() << "the display gives no pixels back";
    EXPECT_EQ(corner, RGB(220, 0, 0));
    EXPECT_EQ(inside, RGB(255, 255, 255));
}

// A task switch, a dialog or an elevation prompt takes the capture while a control holds the mouse.
TEST_F(WindowMessagesTest, ACaptureTakenAwayEndsThePressOnce) {
    Send(WM_MOUSEMOVE, 0, 20, 20);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    ASSERT_EQ(GetCapture(), host.Handle());
    // Never shown; it exists only to take the capture.
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Windows tells the old holder during this call, so the event can be checked right after it.
    SetCapture(other);
    // The control hears of the loss instead of a release, so it can drop the press without taking
    // it for a click.
    EXPECT_EQ(left->Count(UIEVT_CAPTURELOST), 1);
    EXPECT_EQ(left->Count(UIEVT_LBUTTONUP), 0);
    EXPECT_EQ(host.manager.GetCaptureControl(), nullptr);
    ReleaseCapture();
    DestroyWindow(other);
    // Hovering goes on at once, and a release that comes late reaches nobody.
    Send(WM_MOUSEMOVE, 0, 150, 20);
    EXPECT_EQ(right->Count(UIEVT_MOUSEENTER), 1);
    Send(WM_LBUTTONUP, 0, 150, 20);
    EXPECT_EQ(left->Count(UIEVT_LBUTTONUP) + right->Count(UIEVT_LBUTTONUP), 0);
    // The manager's own release at the end of a press is no loss.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 150, 20);
    Send(WM_LBUTTONUP, 0, 150, 20);
    EXPECT_EQ(right->Count(UIEVT_LBUTTONUP), 1);
    EXPECT_EQ(right->Count(UIEVT_CAPTURELOST), 0);
}

TEST_F(WindowMessagesTest, ClosingEndsHoverAndCapture) {
    Send(WM_MOUSEMOVE, 0, 20, 20);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    // No button release was sent. The one left receives here is made by the manager, so that the
    // control does not stay pressed.
    SendMessageW(host.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(left->Count(UIEVT_MOUSELEAVE), 1);
    EXPECT_EQ(left->Count(UIEVT_LBUTTONUP), 1);
    EXPECT_EQ(host.manager.GetFocusedControl(), nullptr);
}

TEST_F(WindowMessagesTest, PrintClientPaintsTheTree) {
    left->ApplyAttribute(L"bkcolor", L"#FF0000FF");
    right->ApplyAttribute(L"bkcolor", L"#FF00FF00");
    // Starts out black, so a half that was not painted would fail its check.
    SkinKitTest::CCanvas target(200, 100, 0);
    // The target device context travels in wParam, and nothing needs to be invalid for this. Only
    // the client flag is given, so native children are not asked for.
    SendMessageW(host.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
    EXPECT_EQ(target.Rgb(50, 50), 0x0000FFu);
    EXPECT_EQ(target.Rgb(150, 50), 0x00FF00u);
}

namespace {

// A native child that paints itself in the colour kept in its user data.
LRESULT CALLBACK SolidChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PRINTCLIENT && message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps = {};
    // A real paint has to fetch its device context with BeginPaint, which also clears the update
    // area. A print is handed one in wParam and must not call BeginPaint or EndPaint.
    const HDC dc = message == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wParam);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    if (message == WM_PAINT)
        EndPaint(hwnd, &ps);
    return 0;
}

// Makes a child of the given client rectangle; the caller has to destroy it.
HWND SolidChild(HWND parent, RECT at, COLORREF colour) {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = SolidChildProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"SkinKitTestSolidChild";
    // The second call fails because the class exists already. That is harmless, as the class of
    // the first call is used.
    RegisterClassW(&cls);
    const HWND child =
        CreateWindowExW(0, cls.lpszClassName, L"", WS_CHILD | WS_VISIBLE, at.left, at.top, at.right - at.left,
                        at.bottom - at.top, parent, nullptr, cls.hInstance, nullptr);
    SetWindowLongPtrW(child, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    return child;
}

}  // namespace

// Printed native children stack as on the screen: where two overlap, the higher one shows.
TEST_F(WindowMessagesTest, PrintClientPrintsNativeChildrenBottomFirst) {
    // Red spans (20, 20) to (120, 80) and blue (60, 40) to (160, 90). So (30, 30) is red alone,
    // (150, 85) blue alone, and (90, 60) lies in both.
    const HWND red = SolidChild(host.Handle(), {20, 20, 120, 80}, RGB(255, 0, 0));
    const HWND blue = SolidChild(host.Handle(), {60, 40, 160, 90}, RGB(0, 0, 255));
    for (const bool redOnTop : {true, false}) {
        SCOPED_TRACE(redOnTop ? "red on top" : "blue on top");
        SetWindowPos(redOnTop ? red : blue, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // GW_CHILD gives the child at the top of the stack, which confirms that the reordering
        // worked before anything is printed.
        ASSERT_EQ(GetWindow(host.Handle(), GW_CHILD), redOnTop ? red : blue);
        SkinKitTest::CCanvas target(200, 100, 0);
        SendMessageW(host.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()),
                     PRF_CLIENT | PRF_CHILDREN);
        // The colours here read as red, green, blue from the top byte down, unlike COLORREF, which
        // has red lowest.
        EXPECT_EQ(target.Rgb(30, 30), 0xFF0000u);
        EXPECT_EQ(target.Rgb(150, 85), 0x0000FFu);
        EXPECT_EQ(target.Rgb(90, 60), redOnTop ? 0xFF0000u : 0x0000FFu);
    }
    // The host serves later tests too, so the children must not stay on it.
    DestroyWindow(red);
    DestroyWindow(blue);
}

TEST_F(WindowMessagesTest, PaintingReachesTheWindowWithAndWithoutTheOffscreenBuffer) {
    panel->ApplyAttribute(L"bkcolor", L"#FFFF0000");
    left->ApplyAttribute(L"bkcolor", L"#FF0000FF");
    for (const bool offscreen : {true, false}) {
        host.manager.SetOffscreenPainting(offscreen);
        HDC windowDC = GetDC(host.Handle());
        RECT client = {0, 0, 200, 100};
        // Paints over what the window shows, so the second pass cannot succeed on pixels left by
        // the first.
        FillRect(windowDC, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        InvalidateRect(host.Handle(), nullptr, FALSE);
        UpdateWindow(host.Handle());
        const COLORREF pixel = GetPixel(windowDC, 50, 50);
        // Right has no colour of its own, so the panel's red shows through there.
        const COLORREF outside = GetPixel(windowDC, 150, 50);
        ReleaseDC(host.Handle(), windowDC);
        if (pixel == CLR_INVALID)
            GTEST_SKIP() << "the display gives no pixels back";
        EXPECT_EQ(pixel, RGB(0, 0, 255)) << offscreen;
        EXPECT_EQ(outside, RGB(255, 0, 0)) << offscreen;
    }
}

// A translucent fill covers its whole control, wherever the paint is; in the kept off-screen
// buffer that must not blend again over what lies outside the dirty area.
TEST_F(WindowMessagesTest, APartialPaintLeavesTheBufferOutsideTheDirtyAreaAsItWas) {
    // The panel keeps its listener until the fixture goes: the veto outlives the test.
    static struct CVeto {
        bool No(void*) { return false; }
    } veto;
    // An opaque white below a red of about half strength: one blend leaves green and blue near
    // 127, and a second blend on top of it would bring them down to about 63.
    panel->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
    left->ApplyAttribute(L"bkcolor", L"#80FF0000");
    InvalidateRect(host.Handle(), nullptr, FALSE);
    UpdateWindow(host.Handle());
    HDC windowDC = GetDC(host.Handle());
    // (60, 60) lies in left but outside the dirty area below, while (20, 20) lies inside both.
    const COLORREF once = GetPixel(windowDC, 60, 60);
    const RECT dirty = {10, 10, 30, 30};
    InvalidateRect(host.Handle(), &dirty, FALSE);
    UpdateWindow(host.Handle());
    // Nothing paints now: the whole buffer reaches the window as the partial paint left it.
    panel->PaintListeners() += MakeDelegate(&veto, &CVeto::No);
    InvalidateRect(host.Handle(), nullptr, FALSE);
    UpdateWindow(host.Handle());
    const COLORREF outside = GetPixel(windowDC, 60, 60);
    const COLORREF inside = GetPixel(windowDC, 20, 20);
    ReleaseDC(host.Handle(), windowDC);
    if (once == CLR_INVALID)
        GTEST_SKIP() << "the display gives no pixels back";
    // Makes sure that the translucent fill was painted at all; two equal white pixels would prove
    // nothing.
    EXPECT_NE(once, RGB(255, 255, 255));
    EXPECT_EQ(outside, once);
    // Inside the dirty area the panel's white is laid down first again, so the fresh blend gives
    // the same colour as the first.
    EXPECT_EQ(inside, once);
}

TEST_F(WindowMessagesTest, AfterPaintControlsPaintLast) {
    struct CAfter : CControlUI {
        // Called without the control being in the tree; being on the manager's after-paint list is
        // enough. One paint gives one call.
        void PaintAfter(HDC dc, const RECT&) override {
            ++calls;
            RECT r = {0, 0, 10, 10};
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        int calls = 0;
    } after;
    host.manager.AddAfterPaintControl(&after);
    InvalidateRect(host.Handle(), nullptr, FALSE);
    UpdateWindow(host.Handle());
    EXPECT_EQ(after.calls, 1);
    // The control is a local and would leave a dead pointer in the list.
    host.manager.RemoveAfterPaintControl(&after);
}

}  // namespace

namespace {

// A second top-level window for layered painting, which cannot be switched off again; it is left
// to the end of the process for the same reason as the shared window.
class CLayeredHostWindow : public CWindowWnd {
public:
    HWND Open() {
        if (!hwnd_)
            CreateNativeWindow(nullptr, L"SkinKit layered test", WS_POPUP | WS_VISIBLE, 0, 800, 420, 120, 80);
        return hwnd_;
    }
    // The window outlives the managers it is lent to, so a test has to clear this before its own
    // manager goes.
    CWindowManagerUI* manager = nullptr;

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitLayeredTestHost"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (manager && manager->HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallPreviousProc(message, wParam, lParam);
    }
};

// Counts the paints of the control it listens to. Returning true lets the painting go on.
struct CPaintCounter {
    bool OnPaint(void*) {
        ++paints;
        return true;
    }
    int paints = 0;
};

TEST(LayeredPaintTest, TheTimerPaintsTheDirtyArea) {
    static CLayeredHostWindow* window = new CLayeredHostWindow;
    const HWND hwnd = window->Open();
    ASSERT_NE(hwnd, nullptr);
    CWindowManagerUI manager;
    window->manager = &manager;
    manager.AttachWindow(hwnd);
    // Setting a layered image is what switches the manager over to layered painting.
    manager.SetWindowAttribute(L"layeredimage", L"color='#FF00FF00'");
    ASSERT_TRUE(manager.IsLayered());
    CNotifyRecorder recorder;
    manager.AddNotifyListener(&recorder);
    CPaintCounter counter;
    auto* root = new CControlUI;
    root->ApplyAttribute(L"bkcolor", L"#FF0000FF");
    // Connected before the root is attached, so that the first frame is counted as well.
    root->PaintListeners() += MakeDelegate(&counter, &CPaintCounter::OnPaint);
    manager.AttachRoot(root);

    // The first tick lays out and sends "windowinit"; the frame itself follows on the next one.
    EXPECT_TRUE(PumpUntil([&] { return counter.paints > 0; }));
    EXPECT_EQ(recorder.Count(L"windowinit"), 1);
    EXPECT_EQ(root->GetItemRect(), CUIRect(0, 0, 120, 80));
    const int painted = counter.paints;
    // With nothing dirty, further messages must not paint another frame.
    PumpMessages();
    EXPECT_EQ(counter.paints, painted);
    // Only marks the area; the frame is painted by a later tick, which is why the test waits
    // again.
    root->RequestRepaint();
    EXPECT_TRUE(PumpUntil([&] { return counter.paints > painted; }));
    window->manager = nullptr;
}

// Reads the buffer a layered window is painted into, after the children have been printed.
class CBufferProbe : public CControlUI {
public:
    POINT at = {0, 0};
    COLORREF colour = CLR_INVALID;
    // Stays at -1 until a buffer has been read, which is what the test waits for.
    int alpha = -1;

    void PaintAfter(HDC dc, const RECT&) override {
        colour = GetPixel(dc, at.x, at.y);
        DIBSECTION section = {};
        // The full size comes back only for a DIB section. Any other bitmap has no bits to read,
        // and alpha stays at -1.
        if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(section), &section) != sizeof(section))
            return;
        // The buffer is a top-down section.
        const BYTE* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
        // A pixel has four bytes with alpha last, and the first row is the top one. For (20, 15)
        // in a buffer 120 pixels wide that is 15 * 480 + 20 * 4 + 3 = 7283.
        alpha = bits[at.y * section.dsBm.bmWidthBytes + at.x * 4 + 3];
    }
};

TEST(LayeredPaintTest, NativeChildWindowsArePrintedOpaqueIntoTheBuffer) {
    static CLayeredHostWindow* window = new CLayeredHostWindow;
    const HWND hwnd = window->Open();
    ASSERT_NE(hwnd, nullptr);
    // Covers (10, 10) to (40, 30), so the probe's point (20, 15) lies inside it.
    const HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 10, 10, 30,
                                       20, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    CWindowManagerUI manager;
    window->manager = &manager;
    manager.AttachWindow(hwnd);
    manager.SetWindowAttribute(L"layeredimage", L"color='#FF00FF00'");
    auto* root = new CControlUI;
    root->ApplyAttribute(L"bkcolor", L"#FF0000FF");
    manager.AttachRoot(root);
    CBufferProbe probe;
    probe.at = POINT{20, 15};
    manager.AddAfterPaintControl(&probe);

    EXPECT_TRUE(PumpUntil([&] { return probe.alpha >= 0; }));
    // Not the root's blue: the child's own black frame colour.
    EXPECT_NE(probe.colour, RGB(0, 0, 255));
    // Plain GDI drawing leaves the alpha byte at zero, which would make the child invisible in a
    // layered window. The manager therefore has to set it after printing.
    EXPECT_EQ(probe.alpha, 255);
    manager.RemoveAfterPaintControl(&probe);
    // The window stays until the process ends, so the child is removed by hand.
    DestroyWindow(child);
    window->manager = nullptr;
}

// Reads the size of the buffer a layered window is painted into.
class CBufferSizeProbe : public CControlUI {
public:
    // Zero until the first frame has been painted, which the test uses as its signal.
    SIZE size = {0, 0};

    void PaintAfter(HDC dc, const RECT&) override {
        BITMAP bitmap = {};
        if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap))
            size = {bitmap.bmWidth, bitmap.bmHeight};
    }
};

TEST(LayeredPaintTest, AHugeLayeredWindowIsCutToWhatTheScreenShows) {
    // A window of its own: the cut leaves it at the screen's size.
    CLayeredHostWindow window;
    const HWND hwnd = window.Open();
    ASSERT_NE(hwnd, nullptr);
    CWindowManagerUI manager;
    window.manager = &manager;
    manager.AttachWindow(hwnd);
    manager.SetWindowAttribute(L"layeredimage", L"color='#FF00FF00'");
    auto* root = new CControlUI;
    root->ApplyAttribute(L"bkcolor", L"#FF0000FF");
    manager.AttachRoot(root);
    CBufferSizeProbe probe;
    manager.AddAfterPaintControl(&probe);
    // Nothing has been pumped since the root was attached, so no timer tick has been handled and
    // the first frame already meets the huge size.
    SetWindowPos(hwnd, nullptr, 0, 0, 10000, 10000, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);

    EXPECT_TRUE(PumpUntil([&] { return probe.size.cx > 0; }));
    // The virtual screen spans all monitors, so the limit holds for a window that reaches over
    // several of them.
    const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    EXPECT_LE(probe.size.cx, screenWidth);
    EXPECT_LE(probe.size.cy, screenHeight);
    // The layout has to follow the cut too, or controls would be placed beyond the end of the
    // buffer.
    EXPECT_LE(root->GetItemRect().Width(), screenWidth);
    EXPECT_LE(root->GetItemRect().Height(), screenHeight);
    // The window takes the buffer's size as it is drawn.
    PumpMessages();
    RECT placed = {};
    GetWindowRect(hwnd, &placed);
    EXPECT_LE(placed.right - placed.left, screenWidth);
    EXPECT_LE(placed.bottom - placed.top, screenHeight);
    manager.RemoveAfterPaintControl(&probe);
    // Cleared before the window is destroyed, so that its last messages no longer go to the
    // manager.
    window.manager = nullptr;
    DestroyWindow(hwnd);
}

}  // namespace
