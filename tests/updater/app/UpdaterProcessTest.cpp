#include <windows.h>

#include <shlwapi.h>
#include <stdlib.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/updater/app/UpdaterProcess.h"
#include "toolkit/ground/TextConvert.h"

TEST(UpdaterProcess, ArgumentsWithoutAnAddressStartNothing) {
    for (const wchar_t* arguments : {L"", L"--URL=x", L"-url=x", L"--url=", L"word --url=x"}) {
        const UpdaterProcess updater(arguments);
        ASSERT_TRUE(updater.Started());
        EXPECT_EQ(updater.ExitCodeAfter(20000), 0u) << arguments;
    }
    EXPECT_EQ(FindWindowW(L"UIMainFrame", nullptr), nullptr);
}

TEST(UpdaterProcess, OneInstanceAtATimeAndClosingEndsTheProgram) {
    const UpdaterProcess first(L"--url=https://127.0.0.1:9/update.exe");
    ASSERT_TRUE(first.Started());
    const HWND window = WaitForUpdateWindow(20000);
    ASSERT_NE(window, nullptr);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 480);
    EXPECT_EQ(rect.bottom - rect.top, 390);
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    EXPECT_STREQ(title, L"升级");

    const UpdaterProcess second(L"--url=https://127.0.0.1:9/update.exe");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.ExitCodeAfter(20000), 183u);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCodeAfter(20000), 0u);
}

namespace {

std::wstring FromEnvironment(const char* name) {
    const char* value = getenv(name);
    return value ? SkinKit::ToWide(value) : std::wstring();
}

bool ReadKestrovaValue(const wchar_t* name, std::wstring& value) {
    wchar_t text[MAX_PATH] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Kestrova", name, RRF_RT_ANY | RRF_NOEXPAND, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return false;
    value = text;
    return true;
}

bool ReadInstFinish(std::wstring& value) {
    return ReadKestrovaValue(L"InstFinish", value);
}

// The colour on screen at a client point of the window.
COLORREF ScreenPixel(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    const HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool Bluish(COLORREF c) {
    return GetBValue(c) > 180 && GetRValue(c) < 120;
}

bool TrackGrey(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200 && GetBValue(c) - GetRValue(c) < 30;
}

void ClickClient(HWND window, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

LRESULT HitTest(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

// updater.exe and its library copied to a folder of their own, without the skin beside them.
std::wstring UpdaterWithoutSkin() {
    const std::wstring built = BuiltUpdater();
    if (built.empty())
        return built;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"updater-without-skin\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring builtFolder = built.substr(0, built.find_last_of(L'/') + 1);
    CopyFileW(built.c_str(), (folder + L"updater.exe").c_str(), FALSE);
    CopyFileW((builtFolder + L"Fetchwell.dll").c_str(), (folder + L"Fetchwell.dll").c_str(), FALSE);
    return folder + L"updater.exe";
}

}  // namespace

// Without its skin the program shows the skin built into it, which can be closed; before, the
// window was blank and had no close button.
TEST(UpdaterProcess, WithoutItsSkinTheBuiltInSkinShowsAndCloses) {
    const std::wstring exe = UpdaterWithoutSkin();
    ASSERT_FALSE(exe.empty());
    const UpdaterProcess updater(L"--url=https://127.0.0.1:9/update.exe", exe);
    ASSERT_TRUE(updater.Started());
    updater.WaitUntilIdle();
    const HWND window = WaitForUpdateWindow(20000);
    ASSERT_NE(window, nullptr);
    // The built-in title band, and its close button at the right end.
    Sleep(1000);
    EXPECT_TRUE(Bluish(ScreenPixel(window, 100, 20)));
    ClickClient(window, 460, 20);
    EXPECT_EQ(updater.ExitCodeAfter(20000), 0u);
}

// The shipped skin's geometry: the progress bar spans x 44..436 at y 262..272, the action button
// is centred at (240, 343), the title sits in the caption band and the close button at its right.
TEST(UpdaterProcess, WholeUpdateFromTheCommandLine) {
    const std::wstring base = FromEnvironment("UPDATER_APP_HTTPS");
    ASSERT_FALSE(base.empty()) << "run under run_app_tests.py";
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova");
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring mark = std::wstring(temp) + L"kestrova-started.txt";
    DeleteFileW(mark.c_str());
    // Where the installer used to land, a DLL an elevated installer would load.
    const std::wstring planted = std::wstring(temp) + L"version.dll";
    ASSERT_TRUE(CopyFileW(BuiltUpdater().c_str(), planted.c_str(), FALSE));

    const UpdaterProcess updater(L"--url=" + base + L"/paced/6/kestrova-setup.exe");
    ASSERT_TRUE(updater.Started());
    updater.WaitUntilIdle();
    const HWND window = WaitForUpdateWindow(20000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(HitTest(window, 100, 20), HTCAPTION);
    EXPECT_EQ(HitTest(window, 452, 22), HTCLIENT);

    // Mid-download the fill has started on the left and not yet reached the right.
    Sleep(3000);
    EXPECT_TRUE(Bluish(ScreenPixel(window, 48, 267)));
    EXPECT_TRUE(TrackGrey(ScreenPixel(window, 430, 267)));

    std::wstring finish;
    const DWORD start = GetTickCount();
    while (!(ReadInstFinish(finish) && finish == L"1") && GetTickCount() - start < 120000)
        Sleep(250);
    ASSERT_EQ(finish, L"1");
    // The window notices on its next tick and shows the action button.
    Sleep(1500);
    ClickClient(window, 240, 343);
    EXPECT_EQ(updater.ExitCodeAfter(20000), 0u);
    EXPECT_NE(GetFileAttributesW(mark.c_str()), INVALID_FILE_ATTRIBUTES);
    // The installer ran from a folder of its own, without the DLL, and that folder is gone.
    std::wstring ranFrom;
    std::wstring besideIt;
    ASSERT_TRUE(ReadKestrovaValue(L"InstallerFolder", ranFrom));
    EXPECT_NE(_wcsicmp((ranFrom + L"\\").c_str(), temp), 0) << ranFrom;
    EXPECT_TRUE(ReadKestrovaValue(L"PlantedDllBeside", besideIt) && besideIt == L"0");
    EXPECT_EQ(GetFileAttributesW(ranFrom.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(planted.c_str());
}
