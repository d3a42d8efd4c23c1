#pragma once

#include <windows.h>

#include <stdlib.h>

#include <string>

#include "toolkit/ground/TextConvert.h"

// The built updater.exe started as a user starts it, from the test program under the same Wine.
inline std::wstring BuiltUpdater() {
    const char* exe = getenv("SKINKIT_UPDATER_EXE");
    return exe ? L"Z:" + SkinKit::ToWide(exe) : std::wstring();
}

// A started updater.exe, ended when the test is done with it.
class UpdaterProcess {
public:
    explicit UpdaterProcess(const std::wstring& arguments, const std::wstring& exe = BuiltUpdater()) {
        if (exe.empty())
            return;
        std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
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
    // Returns once the program waits for input: its window is created and painted.
    void WaitUntilIdle() const { WaitForInputIdle(info_.hProcess, 20000); }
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

inline HWND WaitForUpdateWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (const HWND hwnd = FindWindowW(L"UIMainFrame", nullptr))
            return hwnd;
        if (GetTickCount() - start > timeoutMs)
            return nullptr;
        Sleep(50);
    }
}
