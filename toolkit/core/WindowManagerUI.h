#pragma once

#include <windows.h>

#include "toolkit/core/UIString.h"

namespace SkinKit {

class CControlUI;
class CSkinArchive;

// The per-window control host: binds to one native window, owns its control tree, turns window
// messages into control events and paints the tree. The module and skin location are
// process-wide and shared by every window manager.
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

    // Control host core ----------------------------------------------------------------------
    HWND GetPaintWindow() const { return hwnd_; }
    HDC GetPaintDC() const { return paintDC_; }
    CControlUI* GetRoot() const { return root_; }

    // Message loop and pre-translation -------------------------------------------------------

    // Window message handling and painting ---------------------------------------------------

    // Shared resources and window attributes -------------------------------------------------

private:
    // Control host state ---------------------------------------------------------------------
    HWND hwnd_ = nullptr;
    HDC paintDC_ = nullptr;
    CControlUI* root_ = nullptr;

    // Shared resources state -----------------------------------------------------------------
};

}  // namespace SkinKit
