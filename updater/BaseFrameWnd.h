#pragma once

#include <windows.h>

#include "toolkit/SkinKit.h"

// The updater's frame: the toolkit's frame window under the updater's window class, with the
// fallback skin built into the program. Frames are created with new; their creator must not
// delete them.
class CBaseFrameWnd : public SkinKit::CFrameWindowUI {
protected:
    const wchar_t* WindowClassName() const override { return L"UIBaseFrameWnd"; }
    // The update window has no control that takes a double click.
    UINT ClassStyle() const override { return CS_HREDRAW | CS_VREDRAW; }
    void OnControlsReady() override = 0;
    LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override = 0;
    // Builds the control tree from skin; when that gives no tree and fallbackType is given, from
    // the module resource fallback of that type instead.
    LRESULT BuildFromSkin(SkinKit::CNameOrId skin,
                          SkinKit::CNameOrId fallback = 0u,
                          const wchar_t* fallbackType = nullptr);
};
