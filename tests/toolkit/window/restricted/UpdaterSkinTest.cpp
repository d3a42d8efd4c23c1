/*
 * Builds the updater's skin out of update.zip with restricted mode on, then looks for its close
 * button, one of its images and any sign of a refusal in the error log. Without
 * SKINKIT_UPDATE_SKIN_FOLDER there is no test here at all.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "SkinHostWindow.h"
#include "toolkit/window/WindowManagerUI.h"

#ifdef SKINKIT_UPDATE_SKIN_FOLDER

using SkinKit::CWindowManagerUI;

// The updater builds its own skin in restricted mode: the skin needs nothing the mode refuses.
TEST(UpdaterSkin, BuildsWholeInRestrictedMode) {
    // Turns /a/b into Z:\a\b, Z: being the drive where Wine shows the Unix root by default.
    // Characters are widened one by one, so the path has to be ASCII.
    std::wstring folder = L"Z:";
    for (const char* c = SKINKIT_UPDATE_SKIN_FOLDER; *c; ++c)
        folder += static_cast<wchar_t>(*c == '/' ? '\\' : *c);
    CWindowManagerUI::SetSkinFolder(folder.c_str());
    CWindowManagerUI::SetSkinArchive(L"update.zip", false);
    {
        SkinKitTest::CSkinHostWindow window(480, 390);
        window.Manager().RestrictedMode().Enable();
        ASSERT_NE(nullptr, window.Build(L"mainframe.xml"));
        window.PaintAt(480, 390);
        EXPECT_NE(nullptr, window.Manager().FindControlByName(L"button_close"));
        // Only refusals fail the test; other skin errors are let through.
        for (const SkinKit::TSkinError& error : window.Manager().SkinErrors().Errors()) {
            const std::wstring text = error.text.Data();
            EXPECT_EQ(std::wstring::npos, text.find(L"restricted")) << text;
            EXPECT_EQ(std::wstring::npos, text.find(L"network")) << text;
        }
        EXPECT_NE(nullptr, window.Manager().FindImage(L"progress_bk.png"));
    }
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI::SetSkinFolder(L"");
}

#endif
