/*
 * Drives a real frame window, built from a small skin, and checks its answers to hit tests, size
 * limits, DPI changes and caption buttons. The fixture creates a 400 by 300 popup for each of its
 * tests, which reach the window through messages or by activating a button by name. A static flag
 * tells whether the frame object is gone, because the closing test destroys the window before the
 * teardown runs. One test needs no window and calls the static border calculation directly.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "WindowRegionCheck.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;
using SkinKit::CFrameWindowUI;

namespace {

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The hit tests depend on these widths. At 400 pixels the title takes x 0 to 99, the edit 100 to
// 199 and the check box 200 to 239. The three visible buttons fill the last 90 pixels from 310 on,
// and the unnamed control stretches over the rest, 240 to 309.
constexpr wchar_t kSkin[] =
    L"<Window size=\"400,300\" caption=\"0,0,0,30\" sizebox=\"4,4,4,4\" roundcorner=\"8,8\""
    L" mininfo=\"200,150\" maxinfo=\"900,700\">"
    L"<VerticalLayout>"
    L"<HorizontalLayout height=\"30\">"
    L"<Label name=\"title\" width=\"100\" />"
    L"<Edit name=\"search\" width=\"100\" />"
    L"<CheckBox name=\"pin\" width=\"40\" />"
    L"<Control />"
    L"<Button name=\"button_min\" width=\"30\" />"
    L"<Button name=\"button_max\" width=\"30\" />"
    L"<Button name=\"button_restore\" width=\"30\" visible=\"false\" />"
    L"<Button name=\"button_close\" width=\"30\" />"
    L"</HorizontalLayout>"
    L"<Control name=\"body\" />"
    L"</VerticalLayout>"
    L"</Window>";

// Builds its controls while the window is being created, so tests can look them up by name as soon
// as CreateNativeWindow has returned.
class TestFrame : public CFrameWindowUI {
public:
    // Static because it is read after the object has been deleted. No test deletes the frame
    // itself; it goes together with its window.
    static bool destroyed;
    ~TestFrame() override { destroyed = true; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitFrameTest"; }
    LRESULT HandleCreate(UINT, WPARAM, LPARAM, bool&) override { return BuildFromSkin(kSkin); }
};
bool TestFrame::destroyed = false;

// Runs what has been posted to the queue and returns once that is empty, since PeekMessageW does
// not block. Checks after a click rely on this.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

class FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag outlives a test, so a true left by the closing test would make the next
        // teardown skip its DestroyWindow.
        TestFrame::destroyed = false;
        frame_ = new TestFrame;
        hwnd_ = frame_->CreateNativeWindow(nullptr, L"frame", WS_POPUP, 0, 0, 0, 400, 300);
        ASSERT_NE(hwnd_, nullptr);
        // Wine without a window manager is slow to destroy an active window.
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        // RDW_UPDATENOW sends the paint message at once, so the test body starts with a window
        // that has been painted.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void TearDown() override {
        if (!TestFrame::destroyed)
            DestroyWindow(hwnd_);
        Pump();
    }
    // Takes client coordinates, as the skin does, and converts them because WM_NCHITTEST carries a
    // screen position.
    LRESULT HitTest(int x, int y) const {
        POINT p = {x, y};
        ClientToScreen(hwnd_, &p);
        return SendMessageW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    }
    // Activates the control without any mouse input and then runs the posted messages. A failed
    // ASSERT_NE leaves just this helper, not the calling test.
    void Click(const wchar_t* name) {
        CControlUI* const button = frame_->Manager().FindControlByName(name);
        ASSERT_NE(button, nullptr) << name;
        button->TryActivate();
        Pump();
    }
    RECT WindowRect() const {
        RECT rect;
        GetWindowRect(hwnd_, &rect);
        return rect;
    }

    TestFrame* frame_ = nullptr;
    HWND hwnd_ = nullptr;
};

}  // namespace

TEST(FrameHitTest, SizeBoxEdgesAndCorners) {
    const RECT client = {0, 0, 400, 300};
    // Left 4, top 6, right 4, bottom 6. On a 400 by 300 client the right border begins at 400 - 4
    // = 396 and the bottom one at 300 - 6 = 294; on the top side y 5 is the last border row and 6
    // is already inside.
    const RECT box = {4, 6, 4, 6};
    struct Case {
        int x, y;
        LRESULT expected;
    } const cases[] = {
        {0, 0, HTTOPLEFT},      {399, 0, HTTOPRIGHT},      {200, 0, HTTOP},      {200, 5, HTTOP},
        {200, 6, HTNOWHERE},    {0, 150, HTLEFT},          {3, 150, HTLEFT},     {4, 150, HTNOWHERE},
        {395, 150, HTNOWHERE},  {396, 150, HTRIGHT},       {200, 294, HTBOTTOM}, {200, 293, HTNOWHERE},
        {0, 299, HTBOTTOMLEFT}, {399, 299, HTBOTTOMRIGHT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFrameWindowUI::SizeBoxHitTest(client, box, POINT{c.x, c.y}), c.expected)
            << c.x << "," << c.y;
    // With widths of zero not even the corner pixels count as border.
    const RECT none = {0, 0, 0, 0};
    EXPECT_EQ(CFrameWindowUI::SizeBoxHitTest(client, none, POINT{0, 0}), HTNOWHERE);
    EXPECT_EQ(CFrameWindowUI::SizeBoxHitTest(client, none, POINT{399, 299}), HTNOWHERE);
}

TEST_F(FrameWindowTest, BordersResizeAndTheBandDragsExceptOverInputControls) {
    // The window was created with WS_POPUP alone, so the frame itself must have added this style.
    EXPECT_NE(GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_THICKFRAME, 0);
    struct Case {
        int x, y;
        LRESULT expected;
        const char* what;
    } const cases[] = {
        {1, 1, HTTOPLEFT, "top left corner"},       {398, 150, HTRIGHT, "right border"},
        {200, 298, HTBOTTOM, "bottom border"},      {50, 15, HTCAPTION, "label in the band"},
        {150, 15, HTCLIENT, "edit in the band"},    {220, 15, HTCLIENT, "check box in the band"},
        {280, 15, HTCAPTION, "spacer in the band"}, {385, 15, HTCLIENT, "close button"},
        {200, 30, HTCLIENT, "below the band"},      {200, 150, HTCLIENT, "body"},
    };
    // The caption band is 30 high and covers y 0 to 29, which makes y 30 the first row below it.
    // At (1, 1) the size box wins over the band.
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(c.x, c.y), c.expected) << c.what;
}

TEST_F(FrameWindowTest, CornersStayRoundAfterResizeAndDpiChange) {
    EXPECT_TRUE(HasRoundedRegion(hwnd_, 400, 300, 8));
    // The region is tied to a window size, so it has to be set anew after the resize; the radius
    // stays 8 because the scale has not changed.
    SetWindowPos(hwnd_, nullptr, 0, 0, 520, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(HasRoundedRegion(hwnd_, 520, 360, 8));

    // The suggested rectangle is taken and the corner grows with the scale.
    RECT suggested = {10, 20, 610, 470};
    // 144 DPI is 150 %, so the corner of 8 becomes 12. The suggested rectangle measures 610 - 10 =
    // 600 by 470 - 20 = 450.
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT taken = WindowRect();
    EXPECT_EQ(taken.left, 10);
    EXPECT_EQ(taken.top, 20);
    EXPECT_EQ(taken.right, 610);
    EXPECT_EQ(taken.bottom, 470);
    EXPECT_TRUE(HasRoundedRegion(hwnd_, 600, 450, 12));

    // Back at 96 DPI with the size unchanged, the corner shrinks again.
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_TRUE(HasRoundedRegion(hwnd_, 600, 450, 8));
}

TEST_F(FrameWindowTest, TrackSizesHoldAndMaximisingTakesTheWorkArea) {
    MINMAXINFO info = {};
    // Larger than the skin allows, so that 900 and 700 below can come only from the window's
    // handler.
    info.ptMaxTrackSize = {5000, 5000};
    SendMessageW(hwnd_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.x, 900);
    EXPECT_EQ(info.ptMaxTrackSize.y, 700);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);

    // At 150 % the limits are scaled like every other length of the skin.
    frame_->Manager().SetDpi(144);
    SendMessageW(hwnd_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 300);
    EXPECT_EQ(info.ptMaxTrackSize.y, 1050);
}

TEST_F(FrameWindowTest, WindowButtonsMinimiseMaximiseRestoreAndClose) {
    // Both buttons exist throughout; maximising and restoring just swap which of them is shown.
    CControlUI* const maximise = frame_->Manager().FindControlByName(L"button_max");
    CControlUI* const restore = frame_->Manager().FindControlByName(L"button_restore");
    Click(L"button_max");
    EXPECT_TRUE(IsZoomed(hwnd_));
    EXPECT_FALSE(maximise->IsShown());
    EXPECT_TRUE(restore->IsShown());
    EXPECT_EQ(HitTest(1, 150), HTCLIENT);  // no resize border while maximised

    Click(L"button_restore");
    EXPECT_FALSE(IsZoomed(hwnd_));
    EXPECT_TRUE(maximise->IsShown());
    // The region is back at the size from before maximising, with its round corners.
    EXPECT_TRUE(HasRoundedRegion(hwnd_, 400, 300, 8));

    Click(L"button_min");
    EXPECT_TRUE(IsIconic(hwnd_));
    // Brings the window back from its minimised state before the close button is tried.
    ShowWindow(hwnd_, SW_RESTORE);

    // From here on frame_ points to a deleted object, so the checks use the static flag and the
    // window handle.
    Click(L"button_close");
    EXPECT_TRUE(TestFrame::destroyed);
    EXPECT_FALSE(IsWindow(hwnd_));
}
