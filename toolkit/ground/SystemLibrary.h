#pragma once

#include <windows.h>

namespace SkinKit {

// Loads a DLL of the system folder, never one planted beside the program or in the current
// folder; null when it is missing. For the libraries the toolkit needs only on some paths, so
// that a program does not pay for them at start-up. The module stays loaded for the process.
HMODULE LoadSystemLibrary(const wchar_t* name);

// Loads the DLL at a full path, with its own imports found beside it or in the system folder
// only, never in the current folder or on PATH; null when it cannot be loaded.
HMODULE LoadLibraryAt(const wchar_t* path);

// A function of a loaded module as its own type, null when it is missing. The detour through
// void* keeps GCC from warning about the cast between function types.
template <typename Function>
Function LookupFunction(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

}  // namespace SkinKit
