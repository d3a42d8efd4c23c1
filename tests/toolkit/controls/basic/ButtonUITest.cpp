#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/basic/ButtonUI.h"

using SkinKit::BUTTONSTATE_CAPTURED;
using SkinKit::BUTTONSTATE_HOT;
using SkinKit::BUTTONSTATE_PUSHED;
using SkinKit::CButtonUI;
using namespace SkinKitTest;

namespace {

constexpr DWORD kNormal = 0x0000FF;
constexpr DWORD kHot = 0x00FF00;
constexpr DWORD kPushed = 0xFF0000;
constexpr DWORD kFocused = 0xFFFF00;
constexpr DWORD kDisabled = 0x808080;
constexpr DWORD kPanel = 0xFFFFFF;

const POINT kInside = {70, 40};
const POINT kOutside = {160, 80};

// One button at (20, 20, 120, 60) on a white panel in a 200 × 100 window.
class ButtonHost : public ::testing::Test {
protected:
    CButtonUI* Show(const std::wstring& attributes) {
        window_ = std::make_unique<CTestWindow>(200, 100);
        button_ = new CButtonUI;
        // The builder's order: attached while the attributes are applied, detached afterwards.
        button_->AttachToManager(&window_->Manager(), nullptr, false);
        button_->ApplyAttributeList(attributes.c_str());
        button_->AttachToManager(nullptr, nullptr, false);
        auto* panel = new CFixedPanel;
        panel->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
        panel->Add(button_, {20, 20, 120, 60});
        window_->Attach(panel);
        // The first paint focuses the first tab stop; these tests start from no focus.
        window_->Manager().SetFocusedControl(nullptr, false);
        return button_;
    }
    void Move(POINT p) { window_->MouseMove(p.x, p.y); }
    void Down(POINT p) { window_->LButtonDown(p.x, p.y); }
    void Up(POINT p) { window_->LButtonUp(p.x, p.y); }
    int Clicks() const { return window_->CountNotes(L"click", button_); }
    DWORD CentrePixel() {
        CPixels pixels(200, 100);
        window_->PrintInto(pixels);
        return pixels.At(kInside.x, kInside.y);
    }

    std::unique_ptr<CTestWindow> window_;
    CButtonUI* button_ = nullptr;
};

// Mouse ------------------------------------------------------------------------------------------

using ButtonMouse = ButtonHost;

TEST_F(ButtonMouse, ReleaseDecidesTheClickAfterAnyDrag) {
    enum Kind { M, D, U };
    struct TStep {
        Kind kind;
        POINT at;
    };
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        int clicks;
    } const cases[] = {
        {"press and release inside", {{M, kInside}, {D, kInside}, {U, kInside}}, 1},
        {"dragged out and released outside", {{M, kInside}, {D, kInside}, {M, kOutside}, {U, kOutside}}, 0},
        {"dragged out and back in",
         {{M, kInside}, {D, kInside}, {M, kOutside}, {M, kInside}, {U, kInside}},
         1},
        {"pressed outside, released inside", {{M, kOutside}, {D, kOutside}, {M, kInside}, {U, kInside}}, 0},
        {"released twice", {{M, kInside}, {D, kInside}, {U, kInside}, {U, kInside}}, 1},
    };
    for (const TCase& c : cases) {
        Show(L"");
        for (const TStep& step : c.steps) {
            if (step.kind == M)
                Move(step.at);
            else if (step.kind == D)
                Down(step.at);
            else
                Up(step.at);
        }
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
        EXPECT_EQ(button_->GetButtonState() & (BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED), 0u) << c.name;
    }
}

TEST_F(ButtonMouse, PushedFollowsTheCursorWhileCaptured) {
    Show(L"");
    Move(kInside);
    Down(kInside);
    EXPECT_EQ(button_->GetButtonState() & (BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED),
              static_cast<UINT>(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED));
    Move(kOutside);
    EXPECT_EQ(button_->GetButtonState() & (BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED),
              static_cast<UINT>(BUTTONSTATE_CAPTURED));
    Move(kInside);
    EXPECT_TRUE(button_->GetButtonState() & BUTTONSTATE_PUSHED);
}

// A task switch, a dialog or an elevation prompt takes the capture mid-press.
TEST_F(ButtonMouse, LosingTheCaptureMidPressDropsThePressWithoutAClick) {
    Show(L"");
    Move(kInside);
    Down(kInside);
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetCapture(other);
    window_->Pump();
    EXPECT_EQ(button_->GetButtonState() & (BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED), 0u);
    ReleaseCapture();
    DestroyWindow(other);
    // Hovered again it looks hot, not pushed, and a late release does not click.
    Move(kOutside);
    Move(kInside);
    EXPECT_EQ(button_->GetButtonState() & (BUTTONSTATE_HOT | BUTTONSTATE_PUSHED),
              static_cast<UINT>(BUTTONSTATE_HOT));
    Up(kInside);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonMouse, HotWhileTheMouseIsOver) {
    Show(L"");
    Move(kInside);
    EXPECT_TRUE(button_->GetButtonState() & BUTTONSTATE_HOT);
    Move(kOutside);
    EXPECT_FALSE(button_->GetButtonState() & BUTTONSTATE_HOT);
}

TEST_F(ButtonMouse, DisabledButtonNeverClicks) {
    Show(L"enabled=\"false\"");
    Move(kInside);
    Down(kInside);
    Up(kInside);
    window_->Manager().SetFocusedControl(button_, false);
    window_->KeyDown(VK_SPACE);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(button_->GetButtonState() & BUTTONSTATE_HOT, 0u);
}

TEST_F(ButtonMouse, DisablingWhilePressedClearsTheStateAndTheClick) {
    Show(L"");
    Move(kInside);
    Down(kInside);
    button_->SetInteractive(false);
    EXPECT_EQ(button_->GetButtonState(), 0u);
    button_->SetInteractive(true);
    Up(kInside);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonMouse, ContextMenuOnlyWithMenu) {
    for (const bool menu : {false, true}) {
        Show(menu ? L"menu=\"true\"" : L"");
        Move(kInside);
        SendMessageW(window_->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(kInside.x, kInside.y));
        POINT screen = kInside;
        ClientToScreen(window_->Hwnd(), &screen);
        SendMessageW(window_->Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_->Hwnd()),
                     MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(window_->CountNotes(L"menu", button_), menu ? 1 : 0) << menu;
    }
}

// Keyboard ---------------------------------------------------------------------------------------

TEST_F(ButtonHost, SpaceAndReturnClickAFocusedButton) {
    struct {
        const wchar_t* attributes;
        WORD key;
        int clicks;
    } const cases[] = {
        {L"", VK_SPACE, 1},
        {L"", VK_RETURN, 1},
        {L"", 'A', 0},
        {L"", VK_ESCAPE, 0},
        {L"keyboard=\"false\"", VK_SPACE, 0},
        {L"keyboard=\"false\"", VK_RETURN, 0},
    };
    for (const auto& c : cases) {
        Show(c.attributes);
        window_->Manager().SetFocusedControl(button_, false);
        window_->KeyDown(c.key);
        EXPECT_EQ(Clicks(), c.clicks) << c.key;
    }
}

TEST_F(ButtonHost, BehaviourFlagsFollowInteractivityAndKeyboard) {
    CButtonUI button;
    EXPECT_EQ(button.GetBehaviourFlags(),
              static_cast<UINT>(SkinKit::UIFLAG_SETCURSOR | SkinKit::UIFLAG_TABSTOP));
    button.SetAcceptsKeyboard(false);
    EXPECT_EQ(button.GetBehaviourFlags(), static_cast<UINT>(SkinKit::UIFLAG_SETCURSOR));
    button.SetInteractive(false);
    EXPECT_EQ(button.GetBehaviourFlags(), 0u);
}

// State images -----------------------------------------------------------------------------------

enum class Reach { Nothing, Hover, Press, Focus, Disable };

struct TStateCase {
    const char* name;
    std::wstring attributes;
    Reach reach;
    DWORD expected;
};

std::wstring Attr(const wchar_t* name, const std::wstring& value) {
    return std::wstring(name) + L"=\"" + value + L"\" ";
}

std::wstring AllStateImages() {
    return Attr(L"normalimage", ColorImage(kNormal)) + Attr(L"hotimage", ColorImage(kHot)) +
           Attr(L"pushedimage", ColorImage(kPushed)) + Attr(L"focusedimage", ColorImage(kFocused)) +
           Attr(L"disabledimage", ColorImage(kDisabled));
}

TEST_F(ButtonHost, StateImageChosenByState) {
    const std::wstring normal = Attr(L"normalimage", ColorImage(kNormal));
    const TStateCase cases[] = {
        {"normal", AllStateImages(), Reach::Nothing, kNormal},
        {"hot", AllStateImages(), Reach::Hover, kHot},
        {"pushed", AllStateImages(), Reach::Press, kPushed},
        {"focused", AllStateImages(), Reach::Focus, kFocused},
        {"disabled", AllStateImages(), Reach::Disable, kDisabled},
        {"missing pushed image", normal + L"pushedimage=\"file='missing.png'\"", Reach::Press, kNormal},
        {"no hot image", normal, Reach::Hover, kNormal},
        {"no focused image", normal, Reach::Focus, kNormal},
        {"no disabled image", normal, Reach::Disable, kNormal},
        {"hot back colour over the hot image", AllStateImages() + L"hotbkcolor=\"#FF00FFFF\"", Reach::Hover,
         0x00FFFF},
        {"hot fore image", AllStateImages() + Attr(L"hotforeimage", ColorImage(0x123456)), Reach::Hover,
         0x123456},
        {"fore image over the normal one", AllStateImages() + Attr(L"foreimage", ColorImage(0x654321)),
         Reach::Nothing, 0x654321},
    };
    for (const TStateCase& c : cases) {
        Show(c.attributes);
        switch (c.reach) {
            case Reach::Nothing:
                break;
            case Reach::Hover:
                Move(kInside);
                break;
            case Reach::Press:
                Move(kInside);
                Down(kInside);
                break;
            case Reach::Focus:
                window_->Manager().SetFocusedControl(button_, false);
                break;
            case Reach::Disable:
                button_->SetInteractive(false);
                break;
        }
        EXPECT_EQ(CentrePixel(), c.expected) << c.name;
    }
}

TEST_F(ButtonHost, HotForeImageTakesThePlaceOfTheForeImage) {
    const std::wstring fore = ColorImage(0x654321) + L" dest='0,0,10,10'";
    Show(AllStateImages() + Attr(L"foreimage", fore) +
         Attr(L"hotforeimage", ColorImage(0x123456) + L" dest='90,0,100,10'"));
    Move(kInside);
    CPixels pixels(200, 100);
    window_->PrintInto(pixels);
    EXPECT_EQ(pixels.At(25, 25), kHot);
    EXPECT_EQ(pixels.At(115, 25), 0x123456u);
}

TEST_F(ButtonHost, FiveStatusImageSplitsIntoColumns) {
    CSkinFolderScope folder;
    folder.Write(L"five.bmp", BandedBmp({kNormal, kPushed, kHot, kFocused, kDisabled}, 10, 8));
    const TStateCase cases[] = {
        {"normal", L"", Reach::Nothing, kNormal},
        {"pushed", L"", Reach::Press, kPushed},
        {"hot", L"", Reach::Hover, kHot},
        {"focused", L"", Reach::Focus, kFocused},
        {"disabled", L"", Reach::Disable, kDisabled},
    };
    for (const TStateCase& c : cases) {
        Show(L"fivestatusimage=\"five.bmp\"");
        if (c.reach == Reach::Hover || c.reach == Reach::Press)
            Move(kInside);
        if (c.reach == Reach::Press)
            Down(kInside);
        if (c.reach == Reach::Focus)
            window_->Manager().SetFocusedControl(button_, false);
        if (c.reach == Reach::Disable)
            button_->SetInteractive(false);
        EXPECT_EQ(CentrePixel(), c.expected) << c.name;
    }
}

TEST_F(ButtonHost, FiveStatusImageSizesAFloatingButton) {
    CSkinFolderScope folder;
    folder.Write(L"five.bmp", BandedBmp({kNormal, kPushed, kHot, kFocused, kDisabled}, 10, 8));
    window_ = std::make_unique<CTestWindow>(50, 50);
    CButtonUI floating;
    floating.AttachToManager(&window_->Manager(), nullptr, false);
    floating.ApplyAttribute(L"float", L"true");
    floating.ApplyAttribute(L"fivestatusimage", L"five.bmp");
    EXPECT_EQ(floating.GetPresetWidth(), 10);
    EXPECT_EQ(floating.GetPresetHeight(), 8);
    CButtonUI fixed;
    fixed.AttachToManager(&window_->Manager(), nullptr, false);
    fixed.ApplyAttribute(L"fivestatusimage", L"five.bmp");
    EXPECT_EQ(fixed.GetPresetWidth(), 0);
    floating.AttachToManager(nullptr, nullptr, false);
    fixed.AttachToManager(nullptr, nullptr, false);
}

// Text colours -----------------------------------------------------------------------------------

TEST_F(ButtonHost, TextColourChosenByState) {
    constexpr DWORD kText = 0x000080, kHotText = 0x008000, kPushedText = 0x800000, kFocusText = 0x008080,
                    kDisabledText = 0x404040;
    const DWORD all[] = {kText, kHotText, kPushedText, kFocusText, kDisabledText};
    const std::wstring colours =
        L"textcolor=\"#FF000080\" hottextcolor=\"#FF008000\" pushedtextcolor=\"#FF800000\" "
        L"focusedtextcolor=\"#FF008080\" disabledtextcolor=\"#FF404040\" ";
    struct {
        Reach reach;
        DWORD expected;
    } const cases[] = {{Reach::Nothing, kText},
                       {Reach::Hover, kHotText},
                       {Reach::Press, kPushedText},
                       {Reach::Focus, kFocusText},
                       {Reach::Disable, kDisabledText}};
    for (const auto& c : cases) {
        Show(colours + L"font=\"1\" text=\"MMM\"");
        window_->Manager().AddFont(1, L"Tahoma", 28, true, false, false);
        button_->SetFontIndex(1);
        if (c.reach == Reach::Hover || c.reach == Reach::Press)
            Move(kInside);
        if (c.reach == Reach::Press)
            Down(kInside);
        if (c.reach == Reach::Focus)
            window_->Manager().SetFocusedControl(button_, false);
        if (c.reach == Reach::Disable)
            button_->SetInteractive(false);
        CPixels pixels(200, 100);
        window_->PrintInto(pixels);
        const RECT face = {20, 20, 120, 60};
        for (const DWORD colour : all) {
            if (colour == c.expected)
                EXPECT_GT(pixels.Count(face, colour), 20) << std::hex << colour;
            else
                EXPECT_EQ(pixels.Count(face, colour), 0) << std::hex << colour;
        }
    }
}

TEST_F(ButtonHost, UnsetTextColourTakesTheManagersDefault) {
    Show(L"text=\"MMM\"");
    CPixels pixels(200, 100);
    window_->PrintInto(pixels);
    EXPECT_EQ(button_->GetLabelTextColor(), window_->Manager().GetDefaultTextColor());
    EXPECT_EQ(button_->GetLabelDisabledColor(), window_->Manager().GetDisabledTextColor());
}

// Fading -----------------------------------------------------------------------------------------

TEST_F(ButtonHost, FadeRunsToTheHotImageAndBack) {
    Show(AllStateImages() + L"fadedelta=\"51\"");
    Move(kInside);
    EXPECT_TRUE(window_->PumpUntil([&] { return button_->GetFadeAlpha() == 0; }));
    Move(kOutside);
    EXPECT_TRUE(window_->PumpUntil([&] { return button_->GetFadeAlpha() == 255; }));
}

TEST_F(ButtonHost, FadeStepKeepsItsLowEightBitsAndZeroMeansNoFade) {
    Show(L"fadedelta=\"307\"");
    EXPECT_EQ(button_->GetFadeStep(), 51);
    Show(AllStateImages());
    Move(kInside);
    window_->PumpUntil([] { return false; }, 200);
    EXPECT_EQ(button_->GetFadeAlpha(), 255);
    EXPECT_FALSE(window_->Manager().KillControlTimer(button_, SkinKit::FADE_TIMER_ID));
}

// Measuring --------------------------------------------------------------------------------------

TEST_F(ButtonHost, MeasuresTheFontHeightPlusEightWithoutPresetHeight) {
    Show(L"width=\"70\"");
    const int fontHeight = window_->Manager().GetFontData(-1)->metrics.tmHeight;
    EXPECT_EQ(button_->MeasureSize({300, 300}).cx, 70);
    EXPECT_EQ(button_->MeasureSize({300, 300}).cy, fontHeight + 8);
    button_->SetPresetHeight(33);
    EXPECT_EQ(button_->MeasureSize({300, 300}).cy, 33);
}

}  // namespace
