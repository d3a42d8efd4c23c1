#include <windows.h>

#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/base/ControlUI.h"

using namespace SkinKit;

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;

// A white 64 x 64 canvas to paint controls into.
class CPaintCanvas : public SkinKitTest::CCanvas {
public:
    static constexpr int kSize = 64;

    CPaintCanvas() : CCanvas(kSize, kSize, kWhite) {}
    void Paint(CControlUI& control) {
        const RECT all = {0, 0, kSize, kSize};
        control.PaintInto(Dc(), all, nullptr);
    }
    DWORD Pixel(int x, int y) const { return Rgb(x, y); }
};

// A control at (10, 10) - (50, 40) with a black border.
struct CBordered : CControlUI {
    explicit CBordered(const wchar_t* widths) {
        SetItemRect(CUIRect(10, 10, 50, 40));
        ApplyAttribute(L"bordercolor", L"#FF000000");
        ApplyAttribute(L"bordersize", widths);
    }
};

TEST(ControlPaintTest, AnOpaqueBackColourFillsTheControl) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(10, 10, 50, 40));
    control.ApplyAttribute(L"bkcolor", L"#FF0000FF");
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(49, 39), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(50, 39), kWhite);
    EXPECT_EQ(canvas.Pixel(9, 10), kWhite);
}

// A control keeps no back image record until one is set; setting, replacing and clearing it must
// still paint what the last descriptor says.
TEST(ControlPaintTest, TheBackImageFollowsItsLastDescriptor) {
    SkinKitTest::CTestWindow window(40, 30);
    auto* const control = new CControlUI;
    window.Attach(control);
    const RECT all = {0, 0, 40, 30};
    const struct {
        std::wstring descriptor;
        DWORD painted;
    } steps[] = {
        {L"", kWhite},
        {SkinKitTest::ColorImage(0xC00000), 0xC00000},
        {SkinKitTest::ColorImage(0x00C000), 0x00C000},
        {L"", kWhite},
    };
    for (const auto& step : steps) {
        control->SetBackImage(step.descriptor.c_str());
        EXPECT_EQ(step.descriptor, control->GetBackImage().Data());
        SkinKitTest::CPixels pixels(40, 30, RGB(255, 255, 255));
        window.PrintInto(pixels);
        EXPECT_EQ(40 * 30, pixels.Count(all, step.painted))
            << std::string(step.descriptor.begin(), step.descriptor.end());
    }
}

TEST(ControlPaintTest, TwoColoursMakeAVerticalGradient) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(0, 0, 20, 64));
    control.ApplyAttribute(L"bkcolor", L"#FFFF0000");
    control.ApplyAttribute(L"bkcolor2", L"#FF0000FF");
    canvas.Paint(control);
    const DWORD top = canvas.Pixel(5, 0);
    const DWORD bottom = canvas.Pixel(5, 63);
    EXPECT_GT((top >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(top & 0xFF, 0x20u);
    EXPECT_GT(bottom & 0xFF, 0xE0u);
    EXPECT_LT((bottom >> 16) & 0xFF, 0x20u);
}

TEST(ControlPaintTest, ThreeColoursMeetInTheMiddle) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(0, 0, 20, 64));
    control.ApplyAttribute(L"bkcolor", L"#FFFF0000");
    control.ApplyAttribute(L"bkcolor2", L"#FF00FF00");
    control.ApplyAttribute(L"bkcolor3", L"#FF0000FF");
    canvas.Paint(control);
    EXPECT_GT((canvas.Pixel(5, 0) >> 16) & 0xFF, 0xE0u);
    EXPECT_GT((canvas.Pixel(5, 32) >> 8) & 0xFF, 0xE0u);
    EXPECT_GT(canvas.Pixel(5, 63) & 0xFF, 0xE0u);
}

TEST(ControlPaintTest, AnEvenBorderIsARectangleInsideTheControl) {
    CPaintCanvas canvas;
    CBordered control(L"2");
    canvas.Paint(control);
    struct Probe {
        int x, y;
        DWORD expected;
    } probes[] = {
        {10, 20, kBlack}, {11, 20, kBlack}, {12, 20, kWhite}, {49, 20, kBlack}, {48, 20, kBlack},
        {47, 20, kWhite}, {30, 10, kBlack}, {30, 11, kBlack}, {30, 12, kWhite}, {30, 39, kBlack},
        {30, 38, kBlack}, {30, 37, kWhite}, {9, 20, kWhite},  {50, 20, kWhite}, {30, 40, kWhite},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(canvas.Pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

// Found by the skin fuzzer: a side millions of pixels wide kept GDI drawing one line for minutes.
// A band wider than the control covers the control, and no more.
TEST(ControlPaintTest, AnUnevenSideWiderThanTheControlCoversIt) {
    CPaintCanvas canvas;
    CBordered control(L"6553510,300");
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(10, 10), kBlack);
    EXPECT_EQ(canvas.Pixel(49, 39), kBlack);
    EXPECT_EQ(canvas.Pixel(9, 20), kWhite);
}

TEST(ControlPaintTest, UnevenWidthsDrawOneLinePerSide) {
    CPaintCanvas canvas;
    CBordered control(L"2,0,0,1");
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(10, 20), kBlack);
    EXPECT_EQ(canvas.Pixel(11, 20), kBlack);
    EXPECT_EQ(canvas.Pixel(12, 20), kWhite);
    // The bottom line lies on the control's last row, not below it.
    EXPECT_EQ(canvas.Pixel(30, 39), kBlack);
    EXPECT_EQ(canvas.Pixel(30, 38), kWhite);
    EXPECT_EQ(canvas.Pixel(30, 40), kWhite);
    EXPECT_EQ(canvas.Pixel(30, 10), kWhite);
    EXPECT_EQ(canvas.Pixel(49, 20), kWhite);
}

TEST(ControlPaintTest, NoLeftWidthMeansNoBorder) {
    CPaintCanvas canvas;
    CBordered control(L"0,2,2,2");
    canvas.Paint(control);
    for (const POINT p : {POINT{10, 20}, POINT{30, 10}, POINT{49, 20}, POINT{30, 39}})
        EXPECT_EQ(canvas.Pixel(p.x, p.y), kWhite) << p.x << "," << p.y;
}

TEST(ControlPaintTest, TheFocusColourOutlinesAFocusedControl) {
    CPaintCanvas canvas;
    CBordered control(L"1");
    control.ApplyAttribute(L"focusbordercolor", L"#FF00FF00");
    TUIEvent focus;
    focus.type = UIEVT_SETFOCUS;
    control.DeliverEvent(focus);
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(10, 20), 0x00FF00u);
    EXPECT_EQ(canvas.Pixel(11, 20), kWhite);
}

TEST(ControlPaintTest, RoundCornersClipTheBackground) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(10, 10, 50, 40));
    control.ApplyAttribute(L"bkcolor", L"#FF0000FF");
    control.ApplyAttribute(L"borderround", L"16,16");
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(10, 10), kWhite);
    EXPECT_EQ(canvas.Pixel(30, 25), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(30, 10), 0x0000FFu);
}

TEST(ControlPaintTest, PaintListenersAndTheStopControlEndPainting) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(10, 10, 50, 40));
    control.ApplyAttribute(L"bkcolor", L"#FF0000FF");
    const RECT all = {0, 0, 64, 64};
    EXPECT_FALSE(control.PaintInto(nullptr, all, &control));
    struct CVeto {
        bool No(void*) { return false; }
    } veto;
    control.PaintListeners() += MakeDelegate(&veto, &CVeto::No);
    canvas.Paint(control);
    EXPECT_EQ(canvas.Pixel(20, 20), kWhite);
}

TEST(ControlPaintTest, ADirtyAreaOutsideTheControlPaintsNothing) {
    CPaintCanvas canvas;
    CControlUI control;
    control.SetItemRect(CUIRect(10, 10, 50, 40));
    control.ApplyAttribute(L"bkcolor", L"#FF0000FF");
    EXPECT_TRUE(control.PaintInto(nullptr, CUIRect(100, 100, 120, 120), nullptr));
    EXPECT_EQ(control.GetPaintRect(), CUIRect());
}

}  // namespace
