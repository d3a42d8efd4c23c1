// A stand-in for a DLL planted beside a program under a system DLL's name. It exports nothing
// the real one has; it only records, in the process's environment, that it was loaded and from
// where, so that a test can tell.
#include <windows.h>

#include <wchar.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(instance, path, MAX_PATH);
    wchar_t seen[4096] = {};
    GetEnvironmentVariableW(L"SKINKIT_PLANTED_LOADED", seen, 4096);
    if (wcslen(seen) + wcslen(path) + 2 < 4096) {
        wcscat(seen, path);
        wcscat(seen, L";");
    }
    SetEnvironmentVariableW(L"SKINKIT_PLANTED_LOADED", seen);
    return TRUE;
}
