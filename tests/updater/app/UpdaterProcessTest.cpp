#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "toolkit/core/TextConvert.h"

namespace {

// A started updater.exe, ended when the test is done with it.
class UpdaterProcess {
public:
    explicit UpdaterProcess(const std::wstring& arguments) {
        const char* exe = getenv("SKINKIT_UPDATER_EXE");
        if (!exe)
            return;
        std::wstring commandLine = L"\"Z:" + SkinKit::ToWide(exe) + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &info_))
            CloseHandle(info_.hThread);
        else
            info_.hProcess = nullptr;
    }
    ~UpdaterProcess() {
        if (!info_.hProcess)
            return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hProcess);
    }
    UpdaterProcess(const UpdaterProcess&) = delete;
    UpdaterProcess& operator=(const UpdaterProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    // The exit code, or STILL_ACTIVE when the process runs after the wait.
    DWORD ExitCodeAfter(DWORD waitMs) const {
        WaitForSingleObject(info_.hProcess, waitMs);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_ = {};
};

HWND WaitForUpdateWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (const HWND hwnd = FindWindowW(L"UIMainFrame", nullptr))
            return hwnd;
        if (GetTickCount() - start > timeoutMs)
            return nullptr;
        Sleep(50);
    }
}

}  // namespace

TEST(UpdaterProcess, ArgumentsWithoutAnAddressStartNothing) {
    for (const wchar_t* arguments : {L"", L"--URL=x", L"-url=x", L"--url=", L"word --url=x"}) {
        const UpdaterProcess updater(arguments);
        ASSERT_TRUE(updater.Started());
        EXPECT_EQ(updater.ExitCodeAfter(20000), 0u) << arguments;
    }
    EXPECT_EQ(FindWindowW(L"UIMainFrame", nullptr), nullptr);
}

TEST(UpdaterProcess, OneInstanceAtATimeAndClosingEndsTheProgram) {
    const UpdaterProcess first(L"--url=http://127.0.0.1:9/update.exe");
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

    const UpdaterProcess second(L"--url=http://127.0.0.1:9/update.exe");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.ExitCodeAfter(20000), 183u);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCodeAfter(20000), 0u);
}
