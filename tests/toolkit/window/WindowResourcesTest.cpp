#include <windows.h>

#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKit;
using namespace SkinKitTest;

namespace {

TEST(WindowAttributeTest, KnownNamesAndTheirLetterCase) {
    CWindowManagerUI manager;
    manager.SetWindowAttribute(L"CAPTION", L"1,2,3,40");
    manager.SetWindowAttribute(L"RoundCorner", L"5,6");
    manager.SetWindowAttribute(L"mininfo", L"300,200");
    manager.SetWindowAttribute(L"maxinfo", L"800,600");
    manager.SetWindowAttribute(L"sizebox", L"4,4,4,4");
    manager.SetWindowAttribute(L"ShowDirty", L"TRUE");
    manager.SetWindowAttribute(L"size", L"480,390");
    EXPECT_EQ(CUIRect(1, 2, 3, 40), manager.GetCaptionBand());
    EXPECT_EQ(5, manager.GetCornerSize().cx);
    EXPECT_EQ(6, manager.GetCornerSize().cy);
    EXPECT_EQ(300, manager.GetMinTrackSize().cx);
    EXPECT_EQ(600, manager.GetMaxTrackSize().cy);
    EXPECT_EQ(CUIRect(4, 4, 4, 4), manager.GetSizeBox());
    EXPECT_TRUE(manager.IsShowDirty());
    EXPECT_EQ(480, manager.GetInitialSize().cx);
    EXPECT_EQ(390, manager.GetInitialSize().cy);

    // These three names are case-sensitive: written otherwise they are custom attributes.
    manager.SetWindowAttribute(L"NoActivate", L"true");
    manager.SetWindowAttribute(L"LayeredOpacity", L"100");
    manager.SetWindowAttribute(L"layeredImage", L"bk.png");
    EXPECT_FALSE(manager.IsNoActivate());
    EXPECT_EQ(255, manager.GetOpacity());
    EXPECT_TRUE(manager.GetLayeredImage().text.IsEmpty());
    EXPECT_STREQ(L"true", manager.GetCustomAttribute(L"NoActivate"));
    EXPECT_STREQ(L"100", manager.GetCustomAttribute(L"LayeredOpacity"));
    EXPECT_STREQ(L"bk.png", manager.GetCustomAttribute(L"layeredImage"));

    manager.SetWindowAttribute(L"noactivate", L"true");
    manager.SetWindowAttribute(L"layeredopacity", L"300");
    EXPECT_TRUE(manager.IsNoActivate());
    EXPECT_EQ(300 & 0xFF, manager.GetOpacity());
}

TEST(WindowAttributeTest, NumbersStopWhereTheDigitsStop) {
    CWindowManagerUI manager;
    manager.SetWindowAttribute(L"caption", L"0,0,0,3x");
    EXPECT_EQ(CUIRect(0, 0, 0, 3), manager.GetCaptionBand());
    manager.SetWindowAttribute(L"caption", L"7");
    EXPECT_EQ(CUIRect(7, 0, 0, 0), manager.GetCaptionBand());
    manager.SetWindowAttribute(L"roundcorner", L"");
    EXPECT_EQ(0, manager.GetCornerSize().cx);
}

TEST(WindowAttributeTest, CustomAttributesKeepTheFirstValue) {
    CWindowManagerUI manager;
    manager.SetWindowAttribute(L"theme", L"dark");
    manager.SetWindowAttribute(L"theme", L"light");
    manager.SetWindowAttribute(L"blank", L"");
    manager.SetWindowAttribute(L"", L"nameless");
    EXPECT_STREQ(L"dark", manager.GetCustomAttribute(L"theme"));
    EXPECT_EQ(nullptr, manager.GetCustomAttribute(L"blank"));
    EXPECT_EQ(nullptr, manager.GetCustomAttribute(L""));
    EXPECT_EQ(nullptr, manager.GetCustomAttribute(L"unknown"));
}

TEST(WindowAttributeTest, ColoursWithAndWithoutHash) {
    const struct {
        const wchar_t* name;
        DWORD (CWindowManagerUI::*get)() const;
    } cases[] = {
        {L"disabledfontcolor", &CWindowManagerUI::GetDisabledTextColor},
        {L"defaultfontcolor", &CWindowManagerUI::GetDefaultTextColor},
        {L"linkfontcolor", &CWindowManagerUI::GetLinkColor},
        {L"linkhoverfontcolor", &CWindowManagerUI::GetLinkHoverColor},
        {L"selectedcolor", &CWindowManagerUI::GetSelectedColor},
    };
    for (const auto& c : cases) {
        CWindowManagerUI withHash, without;
        withHash.SetWindowAttribute(c.name, L"#FF123456");
        without.SetWindowAttribute(c.name, L"FF123456");
        EXPECT_EQ(0xFF123456u, (withHash.*c.get)()) << c.name;
        EXPECT_EQ(0xFF123456u, (without.*c.get)()) << c.name;
    }
}

TEST(DefaultColourTest, SharedColourFollowsOnlyWindowsThatStillHadIt) {
    CWindowManagerUI following, own;
    const DWORD original = following.GetLinkColor();
    own.SetLinkColor(0xFF010203);
    following.SetLinkColor(0xFFAABBCC, true);
    EXPECT_EQ(0xFFAABBCCu, following.GetLinkColor());
    EXPECT_EQ(0xFF010203u, own.GetLinkColor());
    // A window made now starts from the new shared value.
    EXPECT_EQ(0xFFAABBCCu, CWindowManagerUI().GetLinkColor());
    following.SetLinkColor(original, true);
}

LOGFONTW LogFontOf(HFONT font) {
    LOGFONTW logFont = {};
    GetObjectW(font, sizeof(logFont), &logFont);
    return logFont;
}

TEST(FontTableTest, FontsStartFromTheStockGuiFont) {
    CWindowManagerUI manager;
    const LONG stockWeight = LogFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).lfWeight;
    HFONT plain = manager.AddFont(0, L"Tahoma", 12, false, false, false);
    HFONT bold = manager.AddFont(1, L"Tahoma", 14, true, true, true);
    ASSERT_TRUE(plain && bold);
    EXPECT_EQ(-12, LogFontOf(plain).lfHeight);
    EXPECT_STREQ(L"Tahoma", LogFontOf(plain).lfFaceName);
    EXPECT_EQ(stockWeight + 700, LogFontOf(bold).lfWeight);
    EXPECT_TRUE(LogFontOf(bold).lfUnderline);
    EXPECT_TRUE(LogFontOf(bold).lfItalic);
    EXPECT_EQ(plain, manager.GetFont(0));
    EXPECT_EQ(1, manager.FindFontId(bold));
    EXPECT_EQ(-1, manager.FindFontId(nullptr));

    // An over-long face name is cut to what the font record holds.
    HFONT longName = manager.AddFont(2, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 9, false, false, false);
    ASSERT_TRUE(longName);
    EXPECT_EQ(31u, wcslen(LogFontOf(longName).lfFaceName));
}

TEST(FontTableTest, FontSizesAreCappedWhereTextStillDrawsAtOnce) {
    // A 14,096-pixel bold face took a second to draw at every paint.
    CWindowManagerUI manager;
    const struct {
        int size;
        LONG height;
    } cases[] = {{13, -13},
                 {SkinKit::kMaxFontPixels, -SkinKit::kMaxFontPixels},
                 {SkinKit::kMaxFontPixels + 1, -SkinKit::kMaxFontPixels},
                 {14096, -SkinKit::kMaxFontPixels},
                 {2147483647, -SkinKit::kMaxFontPixels},
                 {-2147483647 - 1, -SkinKit::kMaxFontPixels}};
    int id = 10;
    for (const auto& c : cases) {
        const HFONT font = manager.AddFont(id++, L"Tahoma", c.size, true, false, false);
        ASSERT_TRUE(font) << c.size;
        EXPECT_EQ(LogFontOf(font).lfHeight, c.height) << c.size;
    }
}

TEST(FontTableTest, UnknownAndNegativeNumbersGiveTheDefaultFont) {
    CWindowManagerUI manager;
    HFONT fallback = manager.GetFont(-1);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback, manager.GetFont(99));
    manager.SetDefaultFont(L"Tahoma", 15, false, false, false);
    HFONT own = manager.GetFont(-1);
    EXPECT_NE(fallback, own);
    EXPECT_EQ(own, manager.GetFont(42));
    EXPECT_EQ(-15, LogFontOf(own).lfHeight);
    // Another window still has the process-wide default.
    EXPECT_EQ(fallback, CWindowManagerUI().GetFont(-1));

    TFontData* data = manager.GetFontData(-1);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->measured);
    EXPECT_GT(data->metrics.tmHeight, 0);
    EXPECT_EQ(15, data->size);
}

TEST(FontTableTest, AReplacedFontStaysAliveForWhoeverStillUsesIt) {
    CWindowManagerUI manager;
    HFONT first = manager.AddFont(3, L"Tahoma", 10, false, false, false);
    HFONT second = manager.AddFont(3, L"Tahoma", 20, false, false, false);
    EXPECT_EQ(second, manager.GetFont(3));
    // The first handle is still a font, not a deleted object.
    EXPECT_EQ(-10, LogFontOf(first).lfHeight);
}

class ImageTableTest : public ::testing::Test {
protected:
    ImageTableTest() {
        folder_.Write(L"a.png", EncodePng(2, 2, std::vector<DWORD>(4, 0xFFFF00FF)));
        folder_.Write(L"b.png", EncodePng(3, 1, std::vector<DWORD>(3, 0xFF00FF00)));
    }

    CTempFolder folder_;
    CSkinLocationScope skin_{folder_.Path(), L""};
};

TEST_F(ImageTableTest, FindOrLoadKeepsTheFirstLoad) {
    CWindowManagerUI manager;
    EXPECT_EQ(nullptr, manager.FindImage(L"a.png"));
    TImageData* first = manager.FindOrLoadImage(L"a.png");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->hasAlpha);
    EXPECT_EQ(first, manager.FindImage(L"a.png"));
    // A later request with a mask gets the image as first loaded.
    EXPECT_EQ(first, manager.FindOrLoadImage(L"a.png", nullptr, 0xFFFF00FF));
    EXPECT_FALSE(first->hasAlpha);
    EXPECT_EQ(nullptr, manager.FindOrLoadImage(L"missing.png"));
    EXPECT_EQ(nullptr, manager.AddImage(L""));
    EXPECT_EQ(nullptr, manager.AddImage(nullptr));
}

TEST_F(ImageTableTest, RecordsRememberHowTheyWereLoaded) {
    CWindowManagerUI manager;
    TImageData* masked = manager.AddImage(L"a.png", nullptr, 0xFFFF00FF, true);
    ASSERT_TRUE(masked);
    EXPECT_TRUE(masked->hasAlpha);
    EXPECT_EQ(0xFFFF00FFu, masked->mask);
    EXPECT_TRUE(masked->resourceType.IsEmpty());
    EXPECT_TRUE(masked->recolourable);
    ASSERT_TRUE(masked->loadedPixels);
    EXPECT_EQ(0, memcmp(masked->loadedPixels, masked->bits, 16));

    TImageData* color = manager.AddImage(L"#FF0000FF", L"*COLOR*");
    ASSERT_TRUE(color);
    EXPECT_EQ(CUIString(L"*COLOR*"), color->resourceType);
    EXPECT_EQ(nullptr, color->loadedPixels);
}

TEST_F(ImageTableTest, AReplacedImageStaysAliveAndWindowsOverrideTheSharedTable) {
    CWindowManagerUI manager, other;
    // The shared table lives for the process, so this name belongs to this test alone.
    folder_.Write(L"shared-only.png", EncodePng(1, 1, {0xFF000000}));
    TImageData* shared = manager.AddImage(L"shared-only.png", nullptr, 0, false, true);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared, other.FindImage(L"shared-only.png"));

    TImageData* first = manager.AddImage(L"a.png");
    TImageData* replacement = manager.AddImage(L"a.png", nullptr, 0xFFFF00FF);
    ASSERT_TRUE(first && replacement);
    EXPECT_NE(first, replacement);
    EXPECT_EQ(replacement, manager.FindImage(L"a.png"));
    // The first record is still whole: its bitmap and pixels remain for the controls holding it.
    BITMAP info = {};
    EXPECT_EQ(static_cast<int>(sizeof(info)), GetObjectW(first->bitmap, sizeof(info), &info));
    EXPECT_EQ(0xFFFF00FFu, *reinterpret_cast<DWORD*>(first->bits));

    // The window's own table comes before the shared one.
    TImageData* sharedB = manager.AddImage(L"b.png", nullptr, 0, false, true);
    TImageData* ownB = other.AddImage(L"b.png");
    EXPECT_EQ(ownB, other.FindImage(L"b.png"));
    EXPECT_EQ(sharedB, manager.FindImage(L"b.png"));
}

TEST(DefaultListTest, WindowListsComeBeforeSharedOnes) {
    CWindowManagerUI manager, other;
    manager.AddDefaultAttributeList(L"Button", L"width=\"10\"");
    other.AddDefaultAttributeList(L"Label", L"shared=\"1\"", true);
    EXPECT_STREQ(L"width=\"10\"", manager.GetDefaultAttributeList(L"Button"));
    EXPECT_EQ(nullptr, other.GetDefaultAttributeList(L"Button"));
    EXPECT_STREQ(L"shared=\"1\"", manager.GetDefaultAttributeList(L"Label"));
    manager.AddDefaultAttributeList(L"Label", L"own=\"1\"");
    EXPECT_STREQ(L"own=\"1\"", manager.GetDefaultAttributeList(L"Label"));
    // Tags are matched exactly.
    EXPECT_EQ(nullptr, manager.GetDefaultAttributeList(L"button"));
    EXPECT_EQ(nullptr, manager.GetDefaultAttributeList(nullptr));

    const wchar_t* before = manager.GetDefaultAttributeList(L"Button");
    manager.AddDefaultAttributeList(L"Button", L"width=\"20\"");
    EXPECT_STREQ(L"width=\"20\"", manager.GetDefaultAttributeList(L"Button"));
    EXPECT_STREQ(L"width=\"10\"", before);
}

TEST(LanguageTextTest, NumberedTexts) {
    CWindowManagerUI::AddLanguageText(7001, L"升级");
    EXPECT_STREQ(L"升级", CWindowManagerUI::GetLanguageText(7001));
    EXPECT_EQ(nullptr, CWindowManagerUI::GetLanguageText(7002));
    CWindowManagerUI::AddLanguageText(7001, L"Update");
    EXPECT_STREQ(L"Update", CWindowManagerUI::GetLanguageText(7001));
}

}  // namespace

namespace {

// A plain top-level window of the system's static class, destroyed with the object.
class CTestWindow {
public:
    explicit CTestWindow(DWORD style = WS_POPUP, HWND parent = nullptr)
        : hwnd_(CreateWindowExW(0, L"STATIC", L"", style, 0, 0, 100, 80, parent, nullptr, nullptr, nullptr)) {
    }
    ~CTestWindow() {
        if (hwnd_)
            DestroyWindow(hwnd_);
    }
    HWND Get() const { return hwnd_; }
    SIZE Size() const {
        RECT r = {};
        GetWindowRect(hwnd_, &r);
        return {r.right - r.left, r.bottom - r.top};
    }
    DWORD ExStyle() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)); }

private:
    HWND hwnd_;
};

TEST(WindowAttributeWindowTest, SizeResizesOnlyBeforeARootIsAttached) {
    CTestWindow window;
    ASSERT_TRUE(window.Get());
    CWindowManagerUI manager;
    manager.AttachWindow(window.Get());
    manager.SetWindowAttribute(L"size", L"300,200");
    EXPECT_EQ(300, window.Size().cx);
    EXPECT_EQ(200, window.Size().cy);

    ASSERT_TRUE(manager.AttachRoot(new CControlUI));
    manager.SetWindowAttribute(L"size", L"480,390");
    EXPECT_EQ(480, manager.GetInitialSize().cx);
    EXPECT_EQ(300, window.Size().cx);
    EXPECT_EQ(200, window.Size().cy);
}

TEST(WindowAttributeWindowTest, LayeredImageModeAndOpacity) {
    CTestWindow window;
    CWindowManagerUI manager;
    manager.AttachWindow(window.Get());
    manager.SetWindowAttribute(L"layeredimage", L"color='#80000000'");
    EXPECT_TRUE(manager.IsLayered());
    EXPECT_TRUE(window.ExStyle() & WS_EX_LAYERED);
    EXPECT_STREQ(L"color='#80000000'", manager.GetLayeredImage().text.Data());
    EXPECT_NE(nullptr, manager.GetLayeredImage().image);
    // Its timer runs: killing it succeeds.
    EXPECT_TRUE(KillTimer(window.Get(), 0x2000));
    SetTimer(window.Get(), 0x2000, 10, nullptr);

    // "opacity" ends layered-image mode but keeps the window layered, with the new alpha.
    manager.SetWindowAttribute(L"opacity", L"200");
    EXPECT_FALSE(manager.IsLayered());
    EXPECT_EQ(200, manager.GetOpacity());
    EXPECT_TRUE(window.ExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(KillTimer(window.Get(), 0x2000));
    BYTE alpha = 0;
    DWORD flags = 0;
    if (GetLayeredWindowAttributes(window.Get(), nullptr, &alpha, &flags)) {
        EXPECT_EQ(200, alpha);
        EXPECT_TRUE(flags & LWA_ALPHA);
    }
}

TEST(WindowAttributeWindowTest, ChildWindowsStayOutOfLayeredImageMode) {
    CTestWindow parent;
    CTestWindow child(WS_CHILD, parent.Get());
    ASSERT_TRUE(child.Get());
    CWindowManagerUI manager;
    manager.AttachWindow(child.Get());
    manager.SetWindowAttribute(L"layeredimage", L"bk.png");
    EXPECT_FALSE(manager.IsLayered());
    EXPECT_FALSE(child.ExStyle() & WS_EX_LAYERED);
}

TEST_F(ImageTableTest, ColourShiftRecoloursOnlyRecolourableImages) {
    CTestWindow window;
    CWindowManagerUI manager;
    manager.AttachWindow(window.Get());
    TImageData* plain = manager.AddImage(L"b.png");
    TImageData* recolourable = manager.AddImage(L"a.png", nullptr, 0, true);
    ASSERT_TRUE(plain && recolourable);
    const DWORD& pixel = *reinterpret_cast<const DWORD*>(recolourable->bits);

    // A third of the circle on: magenta becomes yellow.
    CWindowManagerUI::SetHSL(300, 100, 100);
    EXPECT_TRUE(PixelNear(pixel, 0xFFFFFF00));
    EXPECT_EQ(0xFF00FF00u, *reinterpret_cast<const DWORD*>(plain->bits));
    CWindowManagerUI::SetHSL(180, 100, 100);
    EXPECT_EQ(0xFFFF00FFu, pixel);
    short hue = 0, saturation = 0, lightness = 0;
    CWindowManagerUI::GetHSL(&hue, &saturation, &lightness);
    EXPECT_EQ(180, hue);
    EXPECT_EQ(100, saturation);
    EXPECT_EQ(100, lightness);
}

}  // namespace
