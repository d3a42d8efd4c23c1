#include <algorithm>
#include <memory>
#include <optional>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/DrawResources.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ImageSourceContext.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/draw/NineGrid.h"

namespace SkinKit {

namespace {

// Beyond this many tiles in the painted area, the tile is first repeated into a strip of at least
// kStripExtent pixels in each tiled direction, so that a tiny tile over a large window costs a
// few blits instead of one per tile.
constexpr long long kMaxTileBlits = 64;
constexpr int kStripExtent = 256;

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
bool ResolveDescriptor(IDrawResourcesUI& manager, TImageDescriptor& descriptor) {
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

// GDI's coordinate space on Windows NT: 27 bits and a sign.
constexpr LONG kMaxGdiCoordinate = (1 << 27) - 1;

bool IsAddressable(const RECT& r) {
    const auto within = [](LONG v) { return v >= -kMaxGdiCoordinate && v <= kMaxGdiCoordinate; };
    return within(r.left) && within(r.top) && within(r.right) && within(r.bottom);
}

class CGridBlitter {
public:
    CGridBlitter(HDC target, HDC source, bool blend, BYTE fade)
        : target_(target), source_(source), blend_(blend) {
        function_ = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
    }

    void Blit(const RECT& to, const RECT& from) const {
        // Beyond the coordinates GDI can address Windows refuses the blit and Wine's blend fails
        // outright; such a piece cannot be seen anyway.
        if (!IsAddressable(to))
            return;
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

// How many tiles of the middle meet the painted area.
long long VisibleTiles(const RECT& middle, const RECT& paint, int sw, int sh, bool xtiled, bool ytiled) {
    RECT visible;
    if (!IntersectRect(&visible, &middle, &paint))
        return 0;
    const long long columns = xtiled && sw > 0 ? (Width(visible) + 2LL * sw - 1) / sw : 1;
    const long long rows = ytiled && sh > 0 ? (Height(visible) + 2LL * sh - 1) / sh : 1;
    return columns * rows;
}

// The middle tile repeated a whole number of times along each tiled direction, in a 32-bit
// section like the image's own, so that its pixels (alpha included) are copied unchanged.
// Tiling with the strip lays exactly the pixels that tiling with the tile would.
class CTiledStrip {
public:
    CTiledStrip(HDC reference, HDC image, const RECT& tile, bool xtiled, bool ytiled)
        : width_(Repeated(Width(tile), xtiled)), height_(Repeated(Height(tile), ytiled)), dc_(reference) {
        void* bits = nullptr;
        bitmap_.Reset(CreateTopDownSection(nullptr, width_, height_, &bits));
        if (!bitmap_ || !dc_)
            return;
        selected_ = std::make_unique<CSelectScope>(dc_.Get(), bitmap_.Get());
        BitBlt(dc_.Get(), 0, 0, Width(tile), Height(tile), image, tile.left, tile.top, SRCCOPY);
        // Doubling what is there already: a handful of blits whatever the count of tiles.
        for (int filled = Width(tile); filled < width_; filled *= 2)
            BitBlt(dc_.Get(), filled, 0, std::min(filled, width_ - filled), Height(tile), dc_.Get(), 0, 0,
                   SRCCOPY);
        for (int filled = Height(tile); filled < height_; filled *= 2)
            BitBlt(dc_.Get(), 0, filled, width_, std::min(filled, height_ - filled), dc_.Get(), 0, 0,
                   SRCCOPY);
        ready_ = true;
    }

    bool IsReady() const { return ready_; }
    HDC Get() const { return dc_.Get(); }
    RECT Source() const { return {0, 0, width_, height_}; }

private:
    static int Repeated(int length, bool tiled) {
        if (!tiled || length <= 0 || length >= kStripExtent)
            return length;
        return (kStripExtent + length - 1) / length * length;
    }

    int width_;
    int height_;
    CBitmapHandle bitmap_;
    CMemoryDC dc_;
    std::unique_ptr<CSelectScope> selected_;
    bool ready_ = false;
};

void DrawMiddle(HDC hdc,
                HDC image,
                const RECT& middle,
                const RECT& paintRect,
                const RECT& middleSource,
                bool blend,
                BYTE fade,
                bool xtiled,
                bool ytiled) {
    const int sw = Width(middleSource);
    const int sh = Height(middleSource);
    if ((xtiled || ytiled) && sw > 0 && sh > 0 &&
        VisibleTiles(middle, paintRect, sw, sh, xtiled, ytiled) > kMaxTileBlits) {
        const CTiledStrip strip(hdc, image, middleSource, xtiled, ytiled);
        if (strip.IsReady()) {
            const CGridBlitter blitter(hdc, strip.Get(), blend, fade);
            for (const TGridPiece& piece :
                 ComputeMiddlePieces(middle, paintRect, strip.Source(), xtiled, ytiled))
                blitter.Blit(piece.target, piece.source);
            return;
        }
    }
    const CGridBlitter blitter(hdc, image, blend, fade);
    for (const TGridPiece& piece : ComputeMiddlePieces(middle, paintRect, middleSource, xtiled, ytiled))
        blitter.Blit(piece.target, piece.source);
}

}  // namespace

bool CDrawEngine::DrawImageDescriptor(HDC hdc,
                                      IDrawResourcesUI* manager,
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
    // An image kept at 1x (too large to resample, say) is drawn from its own pixels.
    CUIRect scaledSource = image == descriptor.image ? CUIRect(source) : scale.Rect(source);
    scaledSource.right = std::min<LONG>(scaledSource.right, image->width);
    scaledSource.bottom = std::min<LONG>(scaledSource.bottom, image->height);
    const RECT target =
        TargetOf(itemRect, descriptor.destInPixels ? descriptor.dest : scale.Rect(descriptor.dest));
    if (RectsMeet(target, itemRect) && RectsMeet(target, paintRect) &&
        manager->PaintBudget().Spend(target, paintRect)) {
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
    // Every image is a section, so one context compatible with the screen serves every target.
    std::optional<CMemoryDC> own;
    HDC image = CImageSourceContext::Current();
    if (!image) {
        // Nothing on this thread keeps a context: a caller drawing without a window.
        own.emplace(nullptr);
        image = own->Get();
    }
    if (!image)
        return;
    const CSelectScope selected(image, bitmap);
    SetStretchBltMode(hdc, COLORONCOLOR);
    const bool blend = hasAlpha || fade < 255;
    const CGridBlitter blitter(hdc, image, blend, fade);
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
    if (!hole) {
        DrawMiddle(hdc, image, MiddleOf(dest, corner), paintRect, MiddleOf(source, corner), blend, fade,
                   xtiled, ytiled);
    }
    for (const TGridPiece& piece : ComputeBorderPieces(dest, paintRect, source, corner))
        blitter.Blit(piece.target, piece.source);
}

}  // namespace SkinKit
