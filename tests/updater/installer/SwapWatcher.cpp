#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

// The attacker of the installer tests: a local program that, once the updater holds the installer
// file, keeps trying to rename it away and put another file in its place.
//
// swap_watcher TARGET REPLACEMENT MILLISECONDS
// Waits up to 30 s for TARGET to be held, then tries for MILLISECONDS. The exit code is the number
// of times the swap went through (0: every try was refused); 100 + n for a usage or set-up error.

namespace {

bool IsHeld(const wchar_t* path) {
    const HANDLE probe = CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool WaitUntilHeld(const wchar_t* path, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!IsHeld(path)) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(1);
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4)
        return 101;
    const wchar_t* target = argv[1];
    const wchar_t* replacement = argv[2];
    const DWORD attackMs = static_cast<DWORD>(_wtoi(argv[3]));
    wchar_t movedAway[MAX_PATH + 16];
    if (lstrlenW(target) >= MAX_PATH)
        return 102;
    lstrcpyW(movedAway, target);
    lstrcatW(movedAway, L".moved");
    if (!WaitUntilHeld(target, 30000))
        return 103;

    int swaps = 0;
    const ULONGLONG end = GetTickCount64() + attackMs;
    while (GetTickCount64() < end) {
        if (MoveFileExW(target, movedAway, MOVEFILE_REPLACE_EXISTING)) {
            ++swaps;
            CopyFileW(replacement, target, FALSE);
        }
        Sleep(2);
    }
    printf("swap_watcher: %d swaps\n", swaps);
    return swaps;
}
