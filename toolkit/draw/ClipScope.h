#pragma once

#include <windows.h>

#include "toolkit/draw/GdiHandles.h"

namespace SkinKit {

// A clip region installed for the lifetime of the scope: a control paints under one, and leaving
// the scope selects the clip that was in force before.
class CClipScope {
public:
    CClipScope() = default;
    ~CClipScope();
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

    // Clips dc to rect intersected with its current clip box.
    static void ClipToRect(HDC dc, const RECT& rect, CClipScope& scope);
    // Clips dc to rect, the round rectangle on cornerRect and the current clip box together.
    static void ClipToRoundRect(HDC dc,
                                const RECT& rect,
                                const RECT& cornerRect,
                                int ellipseWidth,
                                int ellipseHeight,
                                CClipScope& scope);
    // Switch between the clip in force before the scope and the scope's own clip.
    static void SelectOldClip(HDC dc, CClipScope& scope);
    static void SelectNewClip(HDC dc, CClipScope& scope);

    const RECT& Rect() const { return rect_; }

private:
    // box: dc's clip box as it is before the scope.
    void Begin(HDC dc, const RECT& rect, const RECT& box);
    void Restore();
    void IntersectNew(HRGN region);

    RECT rect_ = {0, 0, 0, 0};
    HDC dc_ = nullptr;
    CRegionHandle newRegion_;
    CRegionHandle oldRegion_;
};

}  // namespace SkinKit
