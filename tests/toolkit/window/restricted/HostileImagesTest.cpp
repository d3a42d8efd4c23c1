#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "HostileSkinFixture.h"
#include "toolkit/controls/basic/GifAnimUI.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKitTest;

namespace {

std::wstring ImageSkin(const std::wstring& hostile) {
    return L"<Window><HorizontalLayout>"
           L"<Control name=\"good\" width=\"40\" bkimage=\"ok.png\" />"
           L"<Control name=\"bad\" width=\"40\" bkimage=\"" +
           hostile +
           L"\" />"
           L"<Button name=\"button\" text=\"ok\" />"
           L"</HorizontalLayout></Window>";
}

}  // namespace

// Each hostile image name leaves the window built and painted, its own image drawn, and a
// refusal that names the image; an ordinary window still reads an absolute path as a path.
TEST_F(HostileSkin, ImageNamesOutsideTheSkin) {
    const std::wstring absolute = OutsidePath(L"outside.png");
    std::wstring forward = absolute;
    for (wchar_t& c : forward)
        c = c == L'\\' ? L'/' : c;
    struct Case {
        std::wstring name;
        bool ordinaryLoads;
    } const cases[] = {
        {absolute, true},
        {OutsideStep(L"outside.png"), true},
        {L"\\\\127.0.0.1\\share\\outside.png", false},
        {L"\\\\?\\" + absolute, false},
        {L"\\\\.\\" + absolute, false},
        {L"\\??\\" + absolute, false},
        {L"//?/" + forward, false},
    };
    for (const Case& c : cases) {
        for (const bool restricted : {false, true}) {
            const bool loads = c.ordinaryLoads && !restricted;
            SCOPED_TRACE((restricted ? L"restricted " : L"ordinary ") + c.name);
            ASSERT_NE(nullptr, Build(ImageSkin(c.name), restricted));
            EXPECT_NE(nullptr, Find(L"button"));
            EXPECT_EQ(kGreen, PixelAt(20, 30));
            EXPECT_EQ(loads, PixelAt(60, 30) == kRed);
            EXPECT_EQ(!loads, WasRefused(c.name));
        }
    }
}

// Images a document declares and those of text markup take the same road.
TEST_F(HostileSkin, DeclaredAndMarkupImagesOfARestrictedSkin) {
    const std::wstring absolute = OutsidePath(L"outside.png");
    const std::wstring skin = L"<Window><Image name=\"" + absolute +
                              L"\" /><HorizontalLayout>"
                              L"<Label name=\"marked\" showhtml=\"true\" text=\"{i " +
                              absolute + L"}\" /></HorizontalLayout></Window>";
    ASSERT_NE(nullptr, Build(skin, true));
    EXPECT_EQ(nullptr, Manager().FindImage(absolute.c_str()));
    EXPECT_EQ(0, [&] {
        int red = 0;
        for (int x = 0; x < 160; x += 2)
            red += PixelAt(x, 30) == kRed;
        return red;
    }());
    EXPECT_TRUE(WasRefused(absolute));
    // Asked for by the document, the markup and every layout, the refusal is reported once.
    window_->PaintAt(160, 60);
    window_->PaintAt(120, 60);
    int refusals = 0;
    for (const SkinKit::TSkinError& error : Manager().SkinErrors().Errors())
        refusals += std::wstring(error.text.Data()).find(L"restricted window") != std::wstring::npos;
    EXPECT_EQ(1, refusals);
}

TEST_F(HostileSkin, AnimationsOfARestrictedSkin) {
    const std::wstring absolute = OutsidePath(L"outside.png");
    for (const bool restricted : {false, true}) {
        Build(L"<Window><VBox><GifAnim name=\"gif\" bkimage=\"" + absolute + L"\" /></VBox></Window>",
              restricted);
        auto* const gif = static_cast<SkinKit::CGifAnimUI*>(Find(L"gif"));
        ASSERT_NE(nullptr, gif);
        EXPECT_EQ(restricted ? 0 : 1, gif->GetFrameCount()) << restricted;
        EXPECT_EQ(restricted, WasRefused(absolute));
    }
}

// In an archive skin a name not in the archive is tried as a path of its own, but not by a
// restricted window.
TEST_F(HostileSkin, AnArchiveSkinReadsNoPathWhenRestricted) {
    std::vector<DWORD> green(64, 0xFF000000 | kGreen);
    skin_.Write(L"skin.zip", EncodeStoredZip({{"ok.png", EncodePng(8, 8, green)}}));
    SkinKit::CWindowManagerUI::SetSkinArchive(L"skin.zip", false);
    const std::wstring absolute = OutsidePath(L"outside.png");
    for (const bool restricted : {false, true}) {
        ASSERT_NE(nullptr, Build(ImageSkin(absolute), restricted));
        EXPECT_EQ(kGreen, PixelAt(20, 30));
        EXPECT_EQ(!restricted, PixelAt(60, 30) == kRed) << restricted;
    }
}
