#pragma once

#include <windows.h>

#include "toolkit/core/UIString.h"

namespace SkinKit {

class CSkinArchive;

// The per-window control host. The module and skin location are process-wide and shared by
// every window manager; the entry point sets them once before any window is created.
class CWindowManagerUI {
public:
    // Module and skin location ---------------------------------------------------------------
    static void SetModuleInstance(HINSTANCE instance);
    static HINSTANCE GetResourceInstance();
    static CUIString GetModuleFolder();
    static void SetSkinFolder(const wchar_t* path);
    static CUIString GetSkinFolder();
    static void SetSkinArchive(const wchar_t* name, bool keepOpen);
    static CUIString GetSkinArchive();
    static bool IsSkinArchiveKept();
    static CSkinArchive* GetKeptSkinArchive();
};

}  // namespace SkinKit
