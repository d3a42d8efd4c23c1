#pragma once

#include <windows.h>

namespace SkinKit {

// Libraries of the system folder loaded when first needed rather than when the program starts,
// and their entry points looked up by name. A library stays loaded for the life of the process,
// since the functions found in it are kept.
class CSystemLibrary {
public:
    // Loads name from the system folder only, never from the program's folder or the path; null
    // when it cannot be loaded. A library redirected by the program's manifest (the common
    // controls) is still loaded as the manifest says.
    static HMODULE Load(const wchar_t* name);

    // The entry point called name, null when library is null or lacks it.
    template <typename Function>
    static Function Find(HMODULE library, const char* name) {
        if (!library)
            return nullptr;
        // GetProcAddress returns a generic pointer; the detour through void* keeps the compiler
        // from warning about the cast between function types.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }
};

}  // namespace SkinKit
