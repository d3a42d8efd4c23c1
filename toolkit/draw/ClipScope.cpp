/*
 * Narrows the clip of a device context and puts the saved one back when the scope ends. Begin
 * stores the clip box as oldRegion_, the static functions build newRegion_ by intersecting shapes
 * with it, and SelectNewClip installs the result. A scope without regions has changed nothing, and
 * its switching and restoring do nothing.
 */
#include "toolkit/draw/ClipScope.h"

#include "toolkit/draw/RoundCorner.h"

namespace SkinKit {

namespace {

// Whether rect holds all of box; an empty box is held by any rectangle.
bool Holds(const RECT& rect, const RECT& box) {
    return IsRectEmpty(&box) || (box.left >= rect.left && box.top >= rect.top && box.right <= rect.right &&
                                 box.bottom <= rect.bottom);
}

}  // namespace

CClipScope::~CClipScope() {
    Restore();
}

// Sets the two members Restore depends on and leaves newRegion_ empty for the caller to build.
void CClipScope::Begin(HDC dc, const RECT& rect, const RECT& box) {
    Restore();
    dc_ = dc;
    rect_ = rect;
    oldRegion_.Reset(CreateRectRgnIndirect(&box));
}

// Clearing dc_ makes a second call harmless, such as the destructor's after an earlier restore.
// The regions can be freed at once because SelectClipRgn works with a copy.
void CClipScope::Restore() {
    if (dc_ && oldRegion_)
        SelectClipRgn(dc_, oldRegion_.Get());
    newRegion_.Reset();
    oldRegion_.Reset();
    dc_ = nullptr;
}

void CClipScope::IntersectNew(HRGN region) {
    if (newRegion_ && region)
        CombineRgn(newRegion_.Get(), newRegion_.Get(), region, RGN_AND);
}

void CClipScope::ClipToRect(HDC dc, const RECT& rect, CClipScope& scope) {
    // Nested controls mostly clip to what is clipped already; a region costs six GDI calls.
    RECT box = {};
    // A clip box of 10 to 50 inside a rect of 0 to 100 would not shrink, so no regions are made
    // and only rect_ is recorded.
    if (GetClipBox(dc, &box) != ERROR && Holds(rect, box)) {
        scope.Restore();
        scope.rect_ = rect;
        return;
    }
    scope.Begin(dc, rect, box);
    scope.newRegion_.Reset(CreateRectRgnIndirect(&rect));
    scope.IntersectNew(scope.oldRegion_.Get());
    SelectNewClip(dc, scope);
}

void CClipScope::ClipToRoundRect(HDC dc,
                                 const RECT& rect,
                                 const RECT& cornerRect,
                                 int ellipseWidth,
                                 int ellipseHeight,
                                 CClipScope& scope) {
    RECT box = {};
    GetClipBox(dc, &box);
    scope.Begin(dc, rect, box);
    scope.newRegion_.Reset(CreateRectRgnIndirect(&rect));
    const TRoundCorner corner = FitRoundCorner(cornerRect, ellipseWidth, ellipseHeight);
    // Needed only until it is combined below. Were it null, IntersectNew would skip it and the
    // corners would stay square.
    const CRegionHandle round(CreateRoundRectRgn(cornerRect.left, cornerRect.top, OnePast(cornerRect.right),
                                                 OnePast(cornerRect.bottom), corner.width, corner.height));
    scope.IntersectNew(round.Get());
    scope.IntersectNew(scope.oldRegion_.Get());
    SelectNewClip(dc, scope);
}

// Both regions are kept, so a caller can switch back with SelectNewClip before the scope ends.
void CClipScope::SelectOldClip(HDC dc, CClipScope& scope) {
    if (scope.oldRegion_)
        SelectClipRgn(dc, scope.oldRegion_.Get());
}

void CClipScope::SelectNewClip(HDC dc, CClipScope& scope) {
    // The check matters: selecting a null region would remove the clip altogether.
    if (scope.newRegion_)
        SelectClipRgn(dc, scope.newRegion_.Get());
}

}  // namespace SkinKit
