#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "TooltipWindow.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/controls/basic/SliderUI.h"
#include "toolkit/controls/basic/TextUI.h"
#include "toolkit/controls/fields/DateTimeUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"
#include "toolkit/ground/TextConvert.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CControlUI;
using SkinKit::CUIRect;
using SkinKitTest::CPixels;
using SkinKitTest::CTestWindow;

// Older MinGW headers declare it for Windows 8.1 and later only.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// Odd lengths on purpose: at 144 DPI each one shows the rounding rule.
constexpr wchar_t kSkin[] =
    LR"(<Window size="200,120" caption="0,0,0,30" roundcorner="5,5" mininfo="101,61">
  <Font id="0" name="Arial" size="13" default="true" />
  <Font id="1" name="Arial" size="9" bold="true" />
  <VerticalLayout name="root" inset="5,6,5,6" childpadding="3">
    <HorizontalLayout name="band" height="30" inset="7,0,7,0">
      <Control name="mark" width="21" padding="0,5,0,5" />
      <Control name="fill" />
    </HorizontalLayout>
    <Control name="line" height="11" />
  </VerticalLayout>
</Window>)";

struct TLayout {
    SIZE client;
    RECT band;
    RECT mark;
    RECT fill;
    RECT line;
    RECT caption;
    SIZE corner;
    SIZE minTrack;
    int fontHeight;
    int smallFontHeight;
};

// Worked out by hand from the rule, length by length, not by scaling the 96-DPI rectangles.
const TLayout kAt96 = {{200, 120},
                       {5, 6, 195, 36},
                       {12, 11, 33, 31},
                       {33, 6, 188, 36},
                       {5, 39, 195, 50},
                       {0, 0, 0, 30},
                       {5, 5},
                       {101, 61},
                       13,
                       9};
const TLayout kAt144 = {{300, 180},
                        {8, 9, 292, 54},
                        {19, 17, 51, 46},
                        {51, 9, 281, 54},
                        {8, 59, 292, 76},
                        {0, 0, 0, 45},
                        {8, 8},
                        {152, 92},
                        20,
                        14};
const TLayout kAt192 = {{400, 240},
                        {10, 12, 390, 72},
                        {24, 22, 66, 62},
                        {66, 12, 376, 72},
                        {10, 78, 390, 100},
                        {0, 0, 0, 60},
                        {10, 10},
                        {202, 122},
                        26,
                        18};

// A test window at dpi holding kSkin, or the skin given, laid out.
class CScaledWindow {
public:
    explicit CScaledWindow(int dpi, const wchar_t* skin = kSkin) : window_(50, 50) {
        window_.Manager().SetDpi(dpi);
        SkinKit::CSkinBuilder builder;
        CControlUI* const root = builder.Build(skin, nullptr, nullptr, &window_.Manager());
        window_.Attach(root);
        LayOut();
    }
    CTestWindow& Window() { return window_; }
    SkinKit::CWindowManagerUI& Manager() { return window_.Manager(); }
    void LayOut() {
        CPixels pixels(Client().cx, Client().cy);
        window_.PrintInto(pixels);
    }
    SIZE Client() const {
        RECT client;
        GetClientRect(window_.Hwnd(), &client);
        return {client.right, client.bottom};
    }
    CUIRect RectOf(const wchar_t* name) {
        const CControlUI* control = Manager().FindControlByName(name);
        return control ? control->GetItemRect() : CUIRect(-1, -1, -1, -1);
    }
    int FontHeight(int id) {
        LOGFONTW font = {};
        GetObjectW(Manager().GetFont(id), sizeof(font), &font);
        return -font.lfHeight;
    }

private:
    CTestWindow window_;
};

LONG FontHeight(HFONT font) {
    LOGFONTW logical = {};
    GetObjectW(font, sizeof(logical), &logical);
    return logical.lfHeight;
}

void ChangeDpi(HWND window, int dpi, const RECT& suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void ExpectLayout(CScaledWindow& window, const TLayout& expected, const char* where) {
    SCOPED_TRACE(where);
    const SIZE client = window.Client();
    EXPECT_EQ(client.cx, expected.client.cx);
    EXPECT_EQ(client.cy, expected.client.cy);
    EXPECT_EQ(window.RectOf(L"root"), CUIRect(0, 0, expected.client.cx, expected.client.cy));
    EXPECT_EQ(window.RectOf(L"band"), CUIRect(expected.band));
    EXPECT_EQ(window.RectOf(L"mark"), CUIRect(expected.mark));
    EXPECT_EQ(window.RectOf(L"fill"), CUIRect(expected.fill));
    EXPECT_EQ(window.RectOf(L"line"), CUIRect(expected.line));
    EXPECT_EQ(window.Manager().GetCaptionBand(), CUIRect(expected.caption));
    EXPECT_EQ(window.Manager().GetCornerSize().cx, expected.corner.cx);
    EXPECT_EQ(window.Manager().GetCornerSize().cy, expected.corner.cy);
    EXPECT_EQ(window.Manager().GetMinTrackSize().cx, expected.minTrack.cx);
    EXPECT_EQ(window.Manager().GetMinTrackSize().cy, expected.minTrack.cy);
    EXPECT_EQ(window.FontHeight(0), expected.fontHeight);
    EXPECT_EQ(window.FontHeight(1), expected.smallFontHeight);
}

}  // namespace

TEST(SkinScale, TheSameSkinLaysOutToScaledRectanglesAndFonts) {
    const struct {
        int dpi;
        const TLayout& expected;
    } cases[] = {{96, kAt96}, {144, kAt144}, {192, kAt192}};
    for (const auto& c : cases) {
        CScaledWindow window(c.dpi);
        ExpectLayout(window, c.expected, (std::to_string(c.dpi) + " dpi").c_str());
        // The font records keep the skin's size; only the handles are scaled.
        EXPECT_EQ(window.Manager().GetFontData(0)->size, 13);
    }
}

TEST(SkinScale, TheScaleAttributeFixesTheScaleOrFollowsTheScreen) {
    const struct {
        int dpi;
        const wchar_t* scale;
        const TLayout& expected;
        int fixedDpi;
    } cases[] = {
        {192, L"1", kAt96, 96},
        {96, L"1.5", kAt144, 144},
        {192, L"auto", kAt192, 192},
        {144, L"9", kAt144, 144},
    };
    for (const auto& c : cases) {
        const std::wstring skin =
            std::wstring(kSkin).replace(7, 0, std::wstring(L" scale=\"") + c.scale + L"\"");
        CScaledWindow window(c.dpi, skin.c_str());
        const std::string where = std::to_string(c.dpi) + " dpi, scale " + SkinKit::ToNarrow(c.scale);
        ExpectLayout(window, c.expected, where.c_str());
        EXPECT_EQ(window.Manager().GetScale().Dpi(), c.fixedDpi) << where;
    }
}

TEST(SkinScale, DpiChangeRescalesAndTakesTheSuggestedRectangle) {
    CScaledWindow window(96);
    RECT suggested = {30, 20, 430, 260};
    SendMessageW(window.Window().Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    window.LayOut();
    ExpectLayout(window, kAt192, "96 to 192 dpi");
    RECT placed;
    GetWindowRect(window.Window().Hwnd(), &placed);
    EXPECT_EQ(CUIRect(placed), CUIRect(suggested));

    // And back: the kept 96-DPI lengths, not the scaled ones, are scaled again.
    suggested = {30, 20, 330, 200};
    SendMessageW(window.Window().Hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    window.LayOut();
    ExpectLayout(window, kAt144, "192 to 144 dpi");
}

TEST(SkinScale, DpiChangeLeavesAFixedScaleAlone) {
    const std::wstring skin = std::wstring(kSkin).replace(7, 0, L" scale=\"1\"");
    CScaledWindow window(96, skin.c_str());
    RECT suggested = {0, 0, 400, 240};
    SendMessageW(window.Window().Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    window.LayOut();
    ExpectLayout(window, kAt96, "scale 1 after a change to 192 dpi");
}

TEST(SkinScale, DefaultListsAndScrollBarsScaleToo) {
    const wchar_t skin[] =
        LR"(<Window size="100,100">
  <Default name="Control" value="height=&quot;15&quot; padding=&quot;3,0,0,0&quot;" />
  <VerticalLayout name="list" vscrollbar="true">
    <Control name="a" />
    <Control name="b" height="200" />
  </VerticalLayout>
</Window>)";
    CScaledWindow window(144, skin);
    EXPECT_EQ(window.RectOf(L"a").Height(), 23);
    EXPECT_EQ(window.RectOf(L"a").left, 5);
    // The default 16-pixel bar is 24 pixels at 144 DPI: the content stops 24 short of the edge.
    EXPECT_EQ(window.RectOf(L"b").right, 150 - 24);
}

// Lengths a control class brings itself scale like the skin's, and a skin's own still wins.
TEST(SkinScale, BuiltInLengthsScaleAndTheSkinsWin) {
    for (const int dpi : {96, 144, 192}) {
        CTestWindow window(50, 50);
        window.Manager().SetDpi(dpi);
        SkinKit::CSkinBuilder builder;
        window.Attach(
            builder.Build(L"<Window size=\"200,100\"><VerticalLayout>"
                          L"<Slider name=\"slider\" height=\"20\" /><Slider name=\"own\" thumbsize=\"6,6\" "
                          L"height=\"20\" /><TreeView name=\"tree\" /><Text name=\"text\" text=\"t\" />"
                          L"</VerticalLayout></Window>",
                          nullptr, nullptr, &window.Manager()));
        const auto length = [dpi](int value) { return (value * dpi + 48) / 96; };
        SkinKit::CWindowManagerUI& manager = window.Manager();
        EXPECT_EQ(static_cast<SkinKit::CSliderUI*>(manager.FindControlByName(L"slider"))->GetThumbSize().cx,
                  length(10))
            << dpi;
        EXPECT_EQ(static_cast<SkinKit::CSliderUI*>(manager.FindControlByName(L"own"))->GetThumbSize().cx,
                  length(6))
            << dpi;
        EXPECT_EQ(static_cast<SkinKit::CTreeViewUI*>(manager.FindControlByName(L"tree"))->GetIndent(),
                  length(16))
            << dpi;
        EXPECT_EQ(static_cast<SkinKit::CTextUI*>(manager.FindControlByName(L"text"))->GetTextMargins().left,
                  length(2))
            << dpi;
    }
}

// A shared font serves the window at the scale it was made at until the window's DPI changes;
// then the window draws with a copy at its own scale, and the shared record stays as it was.
TEST(SkinScale, DpiChangeRescalesSharedFontsForThatWindow) {
    const auto height = FontHeight;
    CTestWindow window(50, 50);
    SkinKit::CSkinBuilder builder;
    window.Attach(
        builder.Build(L"<Window size=\"100,40\"><Font id=\"7\" name=\"Arial\" size=\"11\" shared=\"true\" />"
                      L"<Label text=\"x\" font=\"7\" /></Window>",
                      nullptr, nullptr, &window.Manager()));
    SkinKit::CWindowManagerUI& manager = window.Manager();
    EXPECT_EQ(height(manager.GetFont(7)), -11);
    const HFONT shared = manager.GetFont(7);
    RECT suggested = {0, 0, 200, 80};
    SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(manager.GetScale().Dpi(), 192);
    EXPECT_EQ(height(manager.GetFont(7)), -22);
    CTestWindow other(50, 50);
    EXPECT_EQ(other.Manager().GetFont(7), shared);
}

// A shared font is made at the scale of the window that adds it first. A window at that scale
// draws with it as it is; a window at another, opened before or after, with a copy at its own.
TEST(SkinScale, SharedFontsServeEveryWindowAtItsOwnScale) {
    // A face and size no other test shares, so that this test makes the shared records.
    const wchar_t skin[] =
        LR"(<Window size="100,40"><Font id="5" name="Arial" size="17" italic="true" default="true" shared="true" />
  <Label name="l" text="x" font="5" /></Window>)";
    CScaledWindow first(144, skin);
    CScaledWindow at96(96, skin);
    CScaledWindow again(144, skin);
    EXPECT_EQ(FontHeight(first.Manager().GetFont(-1)), -26);
    EXPECT_EQ(FontHeight(first.Manager().GetFont(5)), -26);
    EXPECT_EQ(FontHeight(at96.Manager().GetFont(-1)), -17);
    EXPECT_EQ(FontHeight(at96.Manager().GetFont(5)), -17);
    EXPECT_EQ(again.Manager().GetFont(-1), first.Manager().GetFont(-1));
    EXPECT_EQ(again.Manager().GetFont(5), first.Manager().GetFont(5));
    // A number not in the tables gives the default font at the window's scale too.
    EXPECT_EQ(at96.Manager().GetFont(99), at96.Manager().GetFont(-1));
    EXPECT_EQ(at96.Manager().FindFontId(at96.Manager().GetFont(5)), 5);
    EXPECT_EQ(at96.Manager().GetFontData(5)->size, 17);

    // A window with no skin draws with the shared default font at its own scale.
    CTestWindow plain(50, 50);
    plain.Manager().SetDpi(192);
    EXPECT_EQ(FontHeight(plain.Manager().GetFont(-1)), -34);
    ChangeDpi(at96.Window().Hwnd(), 192, {0, 0, 200, 80});
    EXPECT_EQ(FontHeight(at96.Manager().GetFont(-1)), -34);
    EXPECT_EQ(FontHeight(first.Manager().GetFont(-1)), -26);
}

namespace {

// The greatest width of the tooltip shown for hovering (x, y) of window; -2 when none is shown.
LRESULT TooltipWidthAt(CScaledWindow& window, int x, int y) {
    const HWND host = window.Window().Hwnd();
    SendMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(host, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));
    const HWND tooltip = SkinKitTest::FindTooltip(host);
    return tooltip ? SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0) : -2;
}

}  // namespace

TEST(SkinScale, TheTooltipWidthScalesAndNoLimitStays) {
    const wchar_t skin[] =
        LR"(<Window size="200,40"><HorizontalLayout><Control name="a" tooltip="Ask" />
  <Control name="b" tooltip="Both" /></HorizontalLayout></Window>)";
    const struct {
        int dpi;
        int hintWidth;
        LRESULT expected;
    } cases[] = {{96, 0, 300}, {144, 0, 450}, {192, 0, 600}, {144, 120, 180}, {144, -1, -1}};
    for (const auto& c : cases) {
        CScaledWindow window(c.dpi, skin);
        if (c.hintWidth != 0)
            window.Manager().FindControlByName(L"a")->SetHintWidth(c.hintWidth);
        EXPECT_EQ(TooltipWidthAt(window, 5, 5), c.expected) << c.dpi << " dpi, " << c.hintWidth;
    }
    // The same control's tip shown again after a change of scale is as wide as the new scale.
    CScaledWindow window(96, skin);
    EXPECT_EQ(TooltipWidthAt(window, 5, 5), 300);
    ChangeDpi(window.Window().Hwnd(), 192, {0, 0, 400, 80});
    EXPECT_EQ(TooltipWidthAt(window, 5, 5), 600);
}

namespace {

constexpr wchar_t kFieldSkin[] =
    LR"(<Window size="200,70"><Font id="0" name="Arial" size="12" default="true" />
  <VerticalLayout inset="3,3,3,3"><Edit name="edit" height="30" textpadding="4,0,4,0" />
  <DateTime name="date" height="24" /></VerticalLayout></Window>)";

// The field the control hosts, and its place in client coordinates of the window.
HWND OpenField(CScaledWindow& window, const wchar_t* name) {
    CControlUI* const control = window.Manager().FindControlByName(name);
    if (auto* date = static_cast<SkinKit::CDateTimeUI*>(control->GetInterfaceOf(L"DateTime")))
        date->OpenPicker();
    else
        window.Manager().SetFocusedControl(control);
    return control->GetHostedWindow();
}

CUIRect FieldPlace(CScaledWindow& window, HWND field) {
    CUIRect place;
    GetWindowRect(field, &place);
    MapWindowPoints(nullptr, window.Window().Hwnd(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace

// An open native field takes the font of the new scale and its new place as the window changes
// scale, the place it has when opened afresh at that scale; the font it had stays alive. One
// window serves both controls: destroying a focused window costs Wine seconds.
TEST(SkinScale, AnOpenFieldTakesTheNewFontAndPlaceAtOnce) {
    const struct {
        const wchar_t* name;
        int dpi;
        LONG fontHeight;
    } cases[] = {{L"edit", 144, -18}, {L"date", 192, -24}};
    CScaledWindow window(96, kFieldSkin);
    for (const auto& c : cases) {
        SCOPED_TRACE(SkinKit::ToNarrow(c.name));
        const HWND field = OpenField(window, c.name);
        ASSERT_NE(field, nullptr);
        const HFONT before = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
        ChangeDpi(window.Window().Hwnd(), c.dpi, {0, 0, 200 * c.dpi / 96, 70 * c.dpi / 96});

        ASSERT_EQ(window.Manager().FindControlByName(c.name)->GetHostedWindow(), field);
        const HFONT after = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
        EXPECT_EQ(after, window.Manager().GetFont(-1));
        EXPECT_EQ(FontHeight(after), c.fontHeight);
        EXPECT_EQ(GetObjectType(before), static_cast<DWORD>(OBJ_FONT));
        // A new font gives an EDIT the font's margins; the text is to start where the label's does.
        if (c.name == std::wstring(L"edit")) {
            EXPECT_EQ(SendMessageW(field, EM_GETMARGINS, 0, 0), 0);
        }
        const CUIRect place = FieldPlace(window, field);
        window.Manager().SetFocusedControl(nullptr);
        EXPECT_EQ(FieldPlace(window, OpenField(window, c.name)), place);
        window.Manager().SetFocusedControl(nullptr);
    }
}
