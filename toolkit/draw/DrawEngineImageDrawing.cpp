#include <algorithm>

#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/draw/NineGrid.h"

namespace SkinKit {

namespace {

bool IsZeroRect(const RECT& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Parses the text and looks the image up; false leaves the record tried and without an image.
bool ResolveDescriptor(CWindowManagerUI& manager, TImageDescriptor& descriptor) {
    const TParsedImageDescriptor parsed = ParseImageDescriptor(descriptor.text.Data());
    descriptor.dest = parsed.dest;
    descriptor.source = parsed.source;
    descriptor.corner = parsed.corner;
    descriptor.fade = parsed.fade;
    descriptor.hole = parsed.hole;
    descriptor.xtiled = parsed.xtiled;
    descriptor.ytiled = parsed.ytiled;
    descriptor.imageName = parsed.name;
    TImageData* image = manager.FindOrLoadImage(
        parsed.name.Data(), parsed.hasType ? parsed.type.Data() : nullptr, parsed.mask, parsed.recolourable);
    if (!image)
        return false;
    descriptor.image = image;
    if (IsZeroRect(descriptor.source))
        descriptor.source = {0, 0, image->width, image->height};
    return true;
}

RECT TargetOf(const RECT& itemRect, const RECT& dest) {
    if (IsZeroRect(dest))
        return itemRect;
    const LONG right = itemRect.left + dest.right;
    const LONG bottom = itemRect.top + dest.bottom;
    return {itemRect.left + dest.left, itemRect.top + dest.top,
            right < itemRect.right ? right : itemRect.right,
            bottom < itemRect.bottom ? bottom : itemRect.bottom};
}

class CGridBlitter {
public:
    CGridBlitter(HDC target, HDC source, bool blend, BYTE fade)
        : target_(target), source_(source), blend_(blend) {
        function_ = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
    }

    void Blit(const RECT& to, const RECT& from) const {
        if (blend_) {
            CMsimg32::AlphaBlend(target_, to.left, to.top, Width(to), Height(to), source_, from.left,
                                 from.top, Width(from), Height(from), function_);
        } else if (Width(to) == Width(from) && Height(to) == Height(from)) {
            BitBlt(target_, to.left, to.top, Width(to), Height(to), source_, from.left, from.top, SRCCOPY);
        } else {
            StretchBlt(target_, to.left, to.top, Width(to), Height(to), source_, from.left, from.top,
                       Width(from), Height(from), SRCCOPY);
        }
    }

private:
    HDC target_;
    HDC source_;
    bool blend_;
    BLENDFUNCTION function_;
};

}  // namespace

bool CDrawEngine::DrawImageDescriptor(HDC hdc,
                                      CWindowManagerUI* manager,
                                      const RECT& itemRect,
                                      const RECT& paintRect,
                                      TImageDescriptor& descriptor) {
    if (!manager)
        return true;
    if (!descriptor.image) {
        // A failed record stays failed until it is reset with a new text.
        if (descriptor.tried)
            return false;
        descriptor.tried = true;
        if (descriptor.text.IsEmpty() || !ResolveDescriptor(*manager, descriptor))
            return false;
    }
    RECT& source = descriptor.source;
    if (source.right > descriptor.image->width)
        source.right = descriptor.image->width;
    if (source.bottom > descriptor.image->height)
        source.bottom = descriptor.image->height;
    if (!hdc)
        return true;
    // The descriptor's rectangles are in 96-DPI units of the 1x image; the scaled image is
    // the 1x image at the manager's scale, so all of them scale by the same rule.
    const CDpiScale& scale = manager->GetScale();
    const TImageData* const image =
        manager->GetScaledImage(descriptor.imageName.Data(), descriptor.image, source, descriptor.corner);
    CUIRect scaledSource = scale.Rect(source);
    scaledSource.right = std::min<LONG>(scaledSource.right, image->width);
    scaledSource.bottom = std::min<LONG>(scaledSource.bottom, image->height);
    const RECT target = TargetOf(itemRect, scale.Rect(descriptor.dest));
    if (RectsMeet(target, itemRect) && RectsMeet(target, paintRect)) {
        DrawImageGrid(hdc, image->bitmap, target, paintRect, scaledSource, scale.Rect(descriptor.corner),
                      image->hasAlpha, descriptor.fade, descriptor.hole, descriptor.xtiled,
                      descriptor.ytiled);
    }
    return true;
}

void CDrawEngine::DrawImageGrid(HDC hdc,
                                HBITMAP bitmap,
                                const RECT& dest,
                                const RECT& paintRect,
                                const RECT& source,
                                const RECT& corner,
                                bool hasAlpha,
                                BYTE fade,
                                bool hole,
                                bool xtiled,
                                bool ytiled) {
    if (!bitmap)
        return;
    const CMemoryDC memory(hdc);
    if (!memory)
        return;
    const CSelectScope selected(memory.Get(), bitmap);
    SetStretchBltMode(hdc, COLORONCOLOR);
    const bool blend = hasAlpha || fade < 255;
    const CGridBlitter blitter(hdc, memory.Get(), blend, fade);
    if (!blend && Width(dest) == Width(source) && Height(dest) == Height(source) && IsZeroRect(corner)) {
        // One to one: only the painted part is copied.
        RECT part;
        if (IntersectRect(&part, &dest, &paintRect)) {
            const LONG sx = source.left + part.left - dest.left;
            const LONG sy = source.top + part.top - dest.top;
            blitter.Blit(part, {sx, sy, sx + Width(part), sy + Height(part)});
        }
        return;
    }
    for (const TGridPiece& piece : ComputeGridPieces(dest, paintRect, source, corner, hole, xtiled, ytiled))
        blitter.Blit(piece.target, piece.source);
}

}  // namespace SkinKit
