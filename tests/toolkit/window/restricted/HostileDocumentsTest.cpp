#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "HostileSkinFixture.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKitTest;

namespace {

// A skin that pulls in its own document and one named by hostile, through tag.
std::wstring DocumentSkin(const wchar_t* tag, const std::wstring& hostile) {
    return std::wstring(L"<Window><VBox><Button name=\"button\" text=\"ok\" />") + L"<" + tag +
           L" source=\"inside.xml\" /><" + tag + L" source=\"" + hostile + L"\" /></VBox></Window>";
}

}  // namespace

// Includes and pages read their documents from the skin folder only when restricted; the
// skin's own document is read either way, and the window is built around the refusal.
TEST_F(HostileSkin, IncludesAndPagesOutsideTheSkin) {
    for (const wchar_t* tag : {L"Include", L"ChildLayout"}) {
        for (const bool restricted : {false, true}) {
            const std::wstring hostile = OutsideStep(L"outside.xml");
            SCOPED_TRACE(std::wstring(tag) + (restricted ? L" restricted" : L" ordinary"));
            ASSERT_NE(nullptr, Build(DocumentSkin(tag, hostile), restricted));
            EXPECT_NE(nullptr, Find(L"button"));
            EXPECT_NE(nullptr, Find(L"insider"));
            EXPECT_EQ(!restricted, Find(L"intruder") != nullptr);
            EXPECT_EQ(restricted, WasRefused(hostile));
        }
    }
}

// Without a skin folder a document name is a path of its own: never a device or share path.
TEST_F(HostileSkin, DocumentsFromDeviceOrSharePathsInEveryMode) {
    SkinKit::CWindowManagerUI::SetSkinFolder(L"");
    const std::wstring absolute = OutsidePath(L"outside.xml");
    const std::wstring inside = skin_.Path() + L"inside.xml";
    for (const std::wstring& hostile : {L"\\\\?\\" + absolute, L"\\\\.\\" + absolute, L"\\??\\" + absolute,
                                        std::wstring(L"\\\\127.0.0.1\\share\\outside.xml")}) {
        SCOPED_TRACE(hostile);
        const std::wstring skin = L"<Window><VBox><Button name=\"button\" /><Include source=\"" + inside +
                                  L"\" /><Include source=\"" + hostile + L"\" /></VBox></Window>";
        ASSERT_NE(nullptr, Build(skin, false));
        EXPECT_NE(nullptr, Find(L"insider"));
        EXPECT_EQ(nullptr, Find(L"intruder"));
        EXPECT_TRUE(WasRefused(hostile));
    }
}

// The application's own top document is held to the same rules in a restricted window.
TEST_F(HostileSkin, ARestrictedWindowBuildsNoDocumentFromOutside) {
    EXPECT_EQ(nullptr, Build(OutsidePath(L"outside.xml"), true));
    EXPECT_TRUE(WasRefused(OutsidePath(L"outside.xml")));
    EXPECT_NE(nullptr, Build(L"inside.xml", true));
    EXPECT_NE(nullptr, Find(L"insider"));
}
