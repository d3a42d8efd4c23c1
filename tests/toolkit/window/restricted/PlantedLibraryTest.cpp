#include <windows.h>

#include <gdiplus.h>
#include <oleacc.h>

#include <gtest/gtest.h>
#include <string>

#include "SkinHostWindow.h"
#include "TestCanvas.h"
#include "toolkit/controls/fields/RichEditUI.h"
#include "toolkit/draw/Msimg32.h"

using namespace SkinKitTest;

namespace {

// The build puts the planted DLL beside this program under each of these names.
const wchar_t* const kPlantedNames[] = {L"msftedit.dll", L"riched20.dll", L"msimg32.dll",
                                        L"gdiplus.dll",  L"oleacc.dll",   L"uxtheme.dll"};

std::wstring FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring text = path;
    return text.substr(0, text.rfind(L'\\') + 1);
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return std::wstring(path) + L"\\";
}

std::wstring PlantedLoads() {
    wchar_t seen[4096] = {};
    GetEnvironmentVariableW(L"SKINKIT_PLANTED_LOADED", seen, 4096);
    return seen;
}

}  // namespace

// Everything the toolkit loads at run time comes from the system folder, never from a DLL of the
// same name beside the program: a rich edit, blended images, label effects, the system's look of
// an unskinned check box and screen readers each make it load one.
TEST(PlantedLibrary, TheToolkitLoadsSystemDllsFromTheSystemFolderOnly) {
    for (const wchar_t* name : kPlantedNames) {
        const std::wstring planted = FolderOf(nullptr) + name;
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(planted.c_str())) << planted;
    }
    CoInitialize(nullptr);
    {
        CSkinHostWindow window(200, 80);
        auto* const rich = window.Build(
            L"<Window><VBox><RichEdit name=\"rich\" text=\"hello\" /><CheckBox text=\"plain\" "
            L"/></VBox></Window>");
        ASSERT_NE(nullptr, rich);
        window.PaintAt(200, 80);
        auto* const edit = static_cast<SkinKit::CRichEditUI*>(window.Manager().FindControlByName(L"rich"));
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ(SkinKit::CUIString(L"hello"), edit->GetDisplayText());

        // A screen reader asks for the window's object.
        SendMessageW(window.Hwnd(), WM_GETOBJECT, 0, OBJID_CLIENT);

        CCanvas source(4, 4, 0x80FF0000);
        CCanvas target(4, 4, 0);
        SkinKit::CMsimg32::AlphaBlend(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 4, 4,
                                      BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok)
            Gdiplus::GdiplusShutdown(token);
    }
    CoUninitialize();

    EXPECT_EQ(L"", PlantedLoads());
    // riched20 and uxtheme are left out here: Wine's own msftedit and user32 load them by name,
    // and Wine names such a module by the file beside the program while it runs its builtin code.
    // The planted code never runs, as the record above shows.
    for (const wchar_t* name : {L"msftedit.dll", L"msimg32.dll", L"gdiplus.dll", L"oleacc.dll"}) {
        const HMODULE loaded = GetModuleHandleW(name);
        if (loaded) {
            EXPECT_EQ(SystemFolder(), FolderOf(loaded)) << name;
        }
    }
    EXPECT_NE(nullptr, GetModuleHandleW(L"oleacc.dll"));
}
