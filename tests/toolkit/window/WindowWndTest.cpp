#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "toolkit/window/WindowWnd.h"

using SkinKit::CenteredWindowPosition;
using SkinKit::CWindowWnd;

namespace {

class RecordingWindow : public CWindowWnd {
public:
    std::vector<UINT> messages;
    HWND destroyedHandle = nullptr;
    HWND handleSeenAtDestroy = reinterpret_cast<HWND>(1);
    const wchar_t* className = L"SkinKitTestWindow";
    const wchar_t* superclass = nullptr;

    ~RecordingWindow() {
        if (IsWindow(GetNativeHandle()))
            DestroyWindow(GetNativeHandle());
    }
    HWND Create(HWND owner = nullptr, int width = 480, int height = 390) {
        return CreateNativeWindow(owner, L"test", WS_POPUP, 0, 10, 10, width, height);
    }

protected:
    const wchar_t* WindowClassName() const override { return className; }
    const wchar_t* SuperclassName() const override { return superclass; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        return CWindowWnd::ProcessMessage(message, wParam, lParam);
    }
    void OnWindowDestroyed(HWND hwnd) override {
        destroyedHandle = hwnd;
        handleSeenAtDestroy = GetNativeHandle();
    }
};

class SelfDeletingWindow : public CWindowWnd {
public:
    static int deleted;
    virtual ~SelfDeletingWindow() { ++deleted; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitSelfDeleting"; }
    void OnWindowDestroyed(HWND) override { delete this; }
};
int SelfDeletingWindow::deleted = 0;

bool Contains(const std::vector<UINT>& messages, UINT message) {
    for (UINT m : messages) {
        if (m == message)
            return true;
    }
    return false;
}

bool PeekClose(HWND hwnd, MSG& msg) {
    return PeekMessageW(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
}

RECT WorkAreaOf(HWND hwnd) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

POINT WindowOrigin(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{r.left, r.top};
}

}  // namespace

std::vector<UINT> g_sentMessages;

LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION)
        g_sentMessages.push_back(reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(WindowWnd, MessagesBeforeNcCreateGoToDefWindowProc) {
    g_sentMessages.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
    RecordingWindow window;
    const HWND hwnd = window.CreateNativeWindow(nullptr, L"t", WS_OVERLAPPEDWINDOW, 0, 0, 0, 300, 200);
    UnhookWindowsHookEx(hook);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.front(), static_cast<UINT>(WM_NCCREATE));
    ASSERT_FALSE(g_sentMessages.empty());
    EXPECT_EQ(g_sentMessages.front(), static_cast<UINT>(WM_GETMINMAXINFO));  // sent, but not to the object
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&window));
}

TEST(WindowWnd, SecondWindowOfTheSameClassAndRecreation) {
    RecordingWindow first, second;
    ASSERT_NE(first.Create(), nullptr);
    ASSERT_NE(second.Create(), nullptr);
    EXPECT_NE(first.GetNativeHandle(), second.GetNativeHandle());

    DestroyWindow(first.GetNativeHandle());
    EXPECT_EQ(first.GetNativeHandle(), nullptr);
    EXPECT_NE(first.Create(), nullptr);
}

TEST(WindowWnd, LastMessageClearsHandleAndTellsTheObject) {
    RecordingWindow window;
    const HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
    EXPECT_EQ(window.destroyedHandle, hwnd);
    EXPECT_EQ(window.handleSeenAtDestroy, nullptr);
    EXPECT_EQ(window.GetNativeHandle(), nullptr);
    EXPECT_TRUE(Contains(window.messages, WM_DESTROY));
    EXPECT_FALSE(Contains(window.messages, WM_NCDESTROY));
}

TEST(WindowWnd, ObjectMayDeleteItselfAfterTheLastMessage) {
    SelfDeletingWindow::deleted = 0;
    auto* window = new SelfDeletingWindow;
    const HWND hwnd = window->CreateNativeWindow(nullptr, L"x", WS_POPUP, 0, 0, 0, 50, 50);
    ASSERT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
    EXPECT_EQ(SelfDeletingWindow::deleted, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(WindowWnd, RequestClosePostsOnlyWhileTheWindowExists) {
    RecordingWindow window;
    const HWND hwnd = window.Create();
    MSG msg;
    window.RequestClose(7);
    ASSERT_TRUE(PeekClose(hwnd, msg));
    EXPECT_EQ(msg.wParam, 7u);

    DestroyWindow(hwnd);
    window.RequestClose(7);
    EXPECT_FALSE(PeekClose(nullptr, msg));
}

TEST(WindowWnd, ShowNativeShowsAndHides) {
    RecordingWindow window;
    window.ShowNative(true);  // no window yet: nothing happens
    const HWND hwnd = window.Create();
    window.ShowNative(true, false);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    window.ShowNative(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST(WindowWnd, SuperclassRoutesThroughTheSystemProcedure) {
    RecordingWindow window;
    window.className = L"SkinKitTestButton";
    window.superclass = L"BUTTON";
    const HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetPropW(hwnd, L"WndX"), &window);
    // The button's own procedure answers through CallPreviousProc.
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Press"));
    wchar_t text[16] = {};
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"Press");
    EXPECT_TRUE(Contains(window.messages, WM_SETTEXT));
    EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON, static_cast<LRESULT>(DLGC_BUTTON));

    DestroyWindow(hwnd);
    EXPECT_EQ(window.destroyedHandle, hwnd);
}

TEST(WindowWnd, UnknownSuperclassCreatesNothing) {
    RecordingWindow window;
    window.className = L"SkinKitNoSuchSuper";
    window.superclass = L"NoSuchSystemClass";
    EXPECT_EQ(window.Create(), nullptr);
    EXPECT_TRUE(window.messages.empty());
}

TEST(CenteredWindowPosition, CentresAndClampsToTheWorkArea) {
    struct Case {
        RECT window, reference, work;
        LONG x, y;
    } const cases[] = {
        {{0, 0, 480, 390}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, 720, 325},
        {{0, 0, 480, 390}, {100, 0, 1920, 1080}, {100, 0, 1920, 1080}, 770, 345},
        {{0, 0, 1000, 390}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0, 105},
        {{0, 0, 480, 900}, {0, 0, 800, 600}, {0, 0, 800, 600}, 160, 0},
        // An owner near the right edge: the window is pushed back inside.
        {{0, 0, 480, 390}, {1700, 100, 1900, 300}, {0, 0, 1920, 1040}, 1440, 5},
        // Odd sizes truncate each half.
        {{0, 0, 481, 391}, {0, 0, 101, 101}, {-1000, -1000, 1000, 1000}, -190, -145},
    };
    for (const Case& c : cases) {
        const POINT at = CenteredWindowPosition(c.window, c.reference, c.work);
        EXPECT_EQ(at.x, c.x) << c.reference.left << "," << c.window.right;
        EXPECT_EQ(at.y, c.y) << c.reference.left << "," << c.window.right;
    }
}

TEST(WindowWnd, CenterOnOwnerUsesTheRealWorkArea) {
    RecordingWindow window;
    const HWND hwnd = window.Create();
    window.CenterOnOwner();
    const RECT work = WorkAreaOf(hwnd);
    const POINT at = WindowOrigin(hwnd);
    EXPECT_EQ(at.x, (work.left + work.right) / 2 - 240);
    EXPECT_EQ(at.y, (work.top + work.bottom) / 2 - 195);

    RecordingWindow wide;
    const RECT w = WorkAreaOf(hwnd);
    const HWND wideHwnd = wide.Create(nullptr, (w.right - w.left) + 300, 100);
    wide.CenterOnOwner();
    EXPECT_EQ(WindowOrigin(wideHwnd).x, w.left);
}

TEST(WindowWnd, CenterOnOwnerFollowsTheOwnerUnlessMinimised) {
    RecordingWindow owner;
    owner.className = L"SkinKitTestOwner";
    const HWND ownerHwnd =
        owner.CreateNativeWindow(nullptr, L"owner", WS_OVERLAPPEDWINDOW, 0, 200, 200, 600, 500);
    ShowWindow(ownerHwnd, SW_SHOWNOACTIVATE);
    RecordingWindow child;
    const HWND hwnd = child.Create(ownerHwnd, 200, 100);
    ASSERT_EQ(GetWindow(hwnd, GW_OWNER), ownerHwnd);

    child.CenterOnOwner();
    RECT ownerRect;
    GetWindowRect(ownerHwnd, &ownerRect);
    const RECT work = WorkAreaOf(ownerHwnd);
    const POINT expected = CenteredWindowPosition(RECT{0, 0, 200, 100}, ownerRect, work);
    EXPECT_EQ(WindowOrigin(hwnd).x, expected.x);
    EXPECT_EQ(WindowOrigin(hwnd).y, expected.y);

    ShowWindow(ownerHwnd, SW_MINIMIZE);
    if (!IsIconic(ownerHwnd))
        GTEST_SKIP() << "this display cannot minimise windows";
    child.CenterOnOwner();
    EXPECT_EQ(WindowOrigin(hwnd).x, (work.left + work.right) / 2 - 100);
    EXPECT_EQ(WindowOrigin(hwnd).y, (work.top + work.bottom) / 2 - 50);
}
