#include <initializer_list>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/draw/ClipScope.h"

namespace SkinKit {

// Painting ---------------------------------------------------------------------------------------

bool CContainerUI::PaintChildren(HDC dc, const RECT& dirty, CControlUI* stop, const CUIRect& content) {
    CUIRect clip;
    IntersectRect(&clip, &dirty, &content);
    CClipScope contentClip;
    CClipScope::ClipToRect(dc, clip, contentClip);
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child == stop)
            return false;
        if (!child->IsShown() || !RectsMeet(child->GetItemRect(), dirty))
            continue;
        if (!child->IsFloating()) {
            if (RectsMeet(child->GetItemRect(), content) && !child->PaintInto(dc, dirty, stop))
                return false;
            continue;
        }
        if (!RectsMeet(child->GetItemRect(), itemRect_))
            continue;
        // A floating child may cover the inset: it paints under the container's own clip.
        CClipScope::SelectOldClip(dc, contentClip);
        const bool goOn = child->PaintInto(dc, dirty, stop);
        CClipScope::SelectNewClip(dc, contentClip);
        if (!goOn)
            return false;
    }
    return true;
}

bool CContainerUI::PaintFloatingChildren(HDC dc, const RECT& dirty, CControlUI* stop) {
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child == stop)
            return false;
        if (!child->IsShown() || !child->IsFloating())
            continue;
        if (!RectsMeet(child->GetItemRect(), dirty) || !RectsMeet(child->GetItemRect(), itemRect_))
            continue;
        if (!child->PaintInto(dc, dirty, stop))
            return false;
    }
    return true;
}

bool CContainerUI::PaintBars(HDC dc, const RECT& dirty, CControlUI* stop) {
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (!bar)
            continue;
        if (bar == stop)
            return false;
        if (bar->IsShown() && RectsMeet(bar->GetItemRect(), dirty) && !bar->PaintInto(dc, dirty, stop))
            return false;
    }
    return true;
}

bool CContainerUI::PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) {
    CUIRect area;
    if (!IntersectRect(&area, &dirty, &itemRect_))
        return true;
    CClipScope outerClip;
    CClipScope::ClipToRect(dc, area, outerClip);
    CControlUI::PaintSelf(dc, dirty, stop);
    if (!items_.IsEmpty()) {
        const CUIRect content = GetContentRect();
        const bool goOn = RectsMeet(dirty, content) ? PaintChildren(dc, dirty, stop, content)
                                                    : PaintFloatingChildren(dc, dirty, stop);
        if (!goOn)
            return false;
    }
    return PaintBars(dc, dirty, stop);
}

}  // namespace SkinKit
