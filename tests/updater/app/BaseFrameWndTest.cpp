#include <windows.h>

#include <gtest/gtest.h>

#include "WindowRegionCheck.h"
#include "updater/BaseFrameWnd.h"

using SkinKit::CControlUI;

namespace {

class ClassedControl : public CControlUI {
public:
    explicit ClassedControl(const wchar_t* controlClass) : class_(controlClass) {}
    const wchar_t* GetControlClass() const override { return class_; }

private:
    const wchar_t* class_;
};

constexpr wchar_t kSkin[] =
    L"<Window caption=\"5,0,5,30\" roundcorner=\"6,6\">"
    L"<HorizontalLayout>"
    L"<Label name=\"label\" width=\"100\" />"
    L"<Button name=\"button\" width=\"100\" />"
    L"<Control name=\"rest\" />"
    L"</HorizontalLayout>"
    L"</Window>";

class TestFrame : public CBaseFrameWnd {
public:
    static bool destroyed;
    static bool controlsReady;
    const wchar_t* skin = kSkin;
    ~TestFrame() override { destroyed = true; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitTestFrame"; }
    void OnControlsReady() override { controlsReady = true; }
    LRESULT HandleCreate(UINT, WPARAM, LPARAM, bool&) override { return BuildFromSkin(skin); }
};
bool TestFrame::destroyed = false;
bool TestFrame::controlsReady = false;

// Lays the tree out the way a real first paint does.
void Paint(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT HitTest(HWND hwnd, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(hwnd, &p);
    return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

}  // namespace

TEST(CaptionHitTest, BandAndClickableClasses) {
    const RECT client = {0, 0, 480, 390};
    const RECT band = {5, 0, 5, 30};
    ClassedControl label(L"Label"), button(L"Button"), option(L"Option"), text(L"Text"), lower(L"button"),
        progress(L"Progress");
    struct Case {
        int x, y;
        const CControlUI* control;
        LRESULT expected;
    } const cases[] = {
        {100, 10, &label, HTCAPTION}, {100, 10, &button, HTCLIENT}, {100, 10, &option, HTCLIENT},
        {100, 10, &text, HTCLIENT},   {100, 10, &lower, HTCAPTION}, {100, 10, &progress, HTCAPTION},
        {100, 30, &label, HTCLIENT},  {4, 10, &label, HTCLIENT},    {5, 10, &label, HTCAPTION},
        {474, 10, &label, HTCAPTION}, {475, 10, &label, HTCLIENT},  {100, 10, nullptr, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBaseFrameWnd::CaptionHitTest(client, band, POINT{c.x, c.y}, c.control), c.expected)
            << c.x << "," << c.y;
}

class BaseFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestFrame::destroyed = false;
        TestFrame::controlsReady = false;
        frame_ = new TestFrame;
    }
    void TearDown() override {
        if (!TestFrame::destroyed)
            DestroyWindow(frame_->GetNativeHandle());
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    HWND Create() {
        const HWND hwnd = frame_->CreateNativeWindow(nullptr, L"frame", 0x10CF0000, 0, 0, 0, 480, 390);
        Paint(hwnd);
        return hwnd;
    }
    TestFrame* frame_ = nullptr;
};

TEST_F(BaseFrameWndTest, CreationBuildsTheSkinAndDropsTheCaption) {
    const HWND hwnd = Create();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(TestFrame::controlsReady);
    ASSERT_NE(frame_->Manager().FindControlByName(L"button"), nullptr);
    EXPECT_TRUE(frame_->Manager().RestrictedMode().IsOn());  // the skin is data
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    RECT client, window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(client.right, window.right - window.left);  // the whole window is client area
}

TEST_F(BaseFrameWndTest, CaptionBandDragsExceptOverButtons) {
    const HWND hwnd = Create();
    EXPECT_EQ(HitTest(hwnd, 50, 10), HTCAPTION);   // label
    EXPECT_EQ(HitTest(hwnd, 150, 10), HTCLIENT);   // button
    EXPECT_EQ(HitTest(hwnd, 300, 10), HTCAPTION);  // plain control
    EXPECT_EQ(HitTest(hwnd, 50, 30), HTCLIENT);    // below the band
    EXPECT_EQ(HitTest(hwnd, 4, 10), HTCLIENT);     // left inset
    EXPECT_EQ(HitTest(hwnd, 475, 10), HTCLIENT);   // right inset
}

TEST_F(BaseFrameWndTest, RoundCornersClipTheWindow) {
    const HWND hwnd = Create();
    EXPECT_TRUE(HasRoundedRegion(hwnd, 480, 390, 6));
}

TEST_F(BaseFrameWndTest, NcActivateAnswersWithoutPainting) {
    const HWND hwnd = Create();
    EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, 1, 0), 0);
}

TEST_F(BaseFrameWndTest, FrameDeletesItselfAfterTheLastMessage) {
    const HWND hwnd = Create();
    DestroyWindow(hwnd);
    EXPECT_TRUE(TestFrame::destroyed);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(BaseFrameWndTest, SkinThatCannotBeBuiltStillCreatesTheWindow) {
    frame_->skin = L"no-such-skin.xml";
    const HWND hwnd = Create();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(TestFrame::controlsReady);
    EXPECT_EQ(frame_->Manager().GetRoot(), nullptr);
    EXPECT_EQ(HitTest(hwnd, 50, 10), HTCLIENT);
}
