#pragma once

#include <windows.h>

// The verb the installer is started with: elevation through "runas" everywhere but on Windows XP
// (NT 5.1), where the empty verb selects the file's default action.
inline const char* LaunchVerb(DWORD platformId, DWORD major, DWORD minor) {
    return platformId == VER_PLATFORM_WIN32_NT && major == 5 && minor == 1 ? "" : "runas";
}
