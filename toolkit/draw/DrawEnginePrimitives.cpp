#include <algorithm>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/GradientBands.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/draw/RoundCorner.h"
#include "toolkit/ground/ArgbColor.h"

namespace SkinKit {

namespace {

BYTE AlphaOf(DWORD argb) {
    return static_cast<BYTE>(argb >> 24);
}

// AlphaBlend expects premultiplied pixels.
DWORD Premultiplied(DWORD argb) {
    const DWORD alpha = AlphaOf(argb);
    const DWORD red = ((argb >> 16) & 0xFF) * alpha / 255;
    const DWORD green = ((argb >> 8) & 0xFF) * alpha / 255;
    const DWORD blue = (argb & 0xFF) * alpha / 255;
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Within the 16-bit range every version of GDI takes coordinates as they are.
bool IsAddressable(const RECT& rect) {
    constexpr LONG kLow = -32768;
    constexpr LONG kHigh = 32767;
    return rect.left >= kLow && rect.top >= kLow && rect.right <= kHigh && rect.bottom <= kHigh;
}

// Solid pens wider than one pixel are centred on the outline; PS_INSIDEFRAME keeps them within
// the rectangle. Dashed styles exist only for one-pixel pens, which stay inside anyway.
int FramePenStyle(int width, int penStyle) {
    const int style = penStyle & PS_STYLE_MASK;
    if (style == PS_NULL || (style != PS_SOLID && style != PS_INSIDEFRAME && width <= 1))
        return penStyle;
    return (penStyle & ~PS_STYLE_MASK) | PS_INSIDEFRAME;
}

// A frame drawn inside the rectangle fills it once its pen is as wide as the rectangle's smaller
// side; a wider pen only costs time (seconds for millions of pixels).
int FrameWidth(const RECT& rect, int width) {
    const int room = std::max<int>(1, std::min<int>(rect.right - rect.left, rect.bottom - rect.top));
    return std::min(width, room);
}

// A brush sets the same pixels as an opaque ExtTextOutW, which costs Wine some 4 us even for one
// pixel, three times the brush; the text call stays for when no brush can be had.
void FillOpaque(HDC dc, const RECT& rect, COLORREF color) {
    const CBrushHandle brush(CreateSolidBrush(color));
    if (brush) {
        FillRect(dc, &rect, brush.Get());
        return;
    }
    const COLORREF previous = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void FillGradient(HDC dc, const RECT& rect, DWORD first, DWORD second, bool vertical, int steps) {
    if (CMsimg32::HasGradientFill()) {
        auto wide = [](DWORD argb, int shift) { return static_cast<COLOR16>(((argb >> shift) & 0xFF) << 8); };
        TRIVERTEX vertices[2] = {
            {rect.left, rect.top, wide(first, 16), wide(first, 8), wide(first, 0), 0xFF00},
            {rect.right, rect.bottom, wide(second, 16), wide(second, 8), wide(second, 0), 0xFF00},
        };
        GRADIENT_RECT mesh = {0, 1};
        CMsimg32::GradientFill(dc, vertices, 2, &mesh, 1,
                               vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
        return;
    }
    for (const TGradientBand& band : ComputeGradientBands(rect, first, second, vertical, steps))
        FillOpaque(dc, band.rect, band.color);
}

// Draws with a pen of its own, put back and deleted afterwards; hollow shapes are not filled.
template <typename Draw>
void StrokeShape(HDC dc, int width, DWORD color, int penStyle, bool hollow, Draw draw) {
    const CPenHandle pen(CreatePen(penStyle, width, ToColorRef(color)));
    if (!pen)
        return;
    const CSelectScope selectedPen(dc, pen.Get());
    const CSelectScope selectedBrush(dc, hollow ? GetStockObject(NULL_BRUSH) : nullptr);
    draw();
}

}  // namespace

void CDrawEngine::DrawColor(HDC dc, const RECT& area, DWORD color) {
    if (AlphaOf(color) == 0)
        return;
    // A fill is the same wherever it is cut, so a rectangle beyond what GDI can address is cut
    // to what the device can show: a control may be far larger than any screen.
    RECT rect = area;
    if (!IsAddressable(area)) {
        RECT visible;
        const int clip = GetClipBox(dc, &visible);
        if (clip == NULLREGION || (clip != ERROR && !IntersectRect(&rect, &area, &visible)))
            return;
    }
    if (AlphaOf(color) == 255) {
        FillOpaque(dc, rect, ToColorRef(color));
        return;
    }
    BYTE* bits = nullptr;
    const CBitmapHandle pixel(CreateARGBBitmap(dc, 1, 1, &bits));
    if (!pixel || !bits)
        return;
    *reinterpret_cast<DWORD*>(bits) = Premultiplied(color);
    DrawImageGrid(dc, pixel.Get(), rect, rect, RECT{0, 0, 1, 1}, RECT{0, 0, 0, 0}, true, 255, false, false,
                  false);
}

void CDrawEngine::DrawGradient(HDC dc,
                               const RECT& rect,
                               DWORD first,
                               DWORD second,
                               bool vertical,
                               int steps) {
    const BYTE alpha = static_cast<BYTE>((AlphaOf(first) + AlphaOf(second)) / 2);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (alpha == 0 || width <= 0 || height <= 0)
        return;
    if (alpha == 255) {
        FillGradient(dc, rect, first, second, vertical, steps);
        return;
    }
    const CMemoryDC memory(dc);
    BYTE* bits = nullptr;
    const CBitmapHandle buffer(CreateARGBBitmap(dc, width, height, &bits));
    if (!memory || !buffer || !bits)
        return;
    const CSelectScope selected(memory.Get(), buffer.Get());
    FillGradient(memory.Get(), RECT{0, 0, width, height}, first, second, vertical, steps);
    GdiFlush();
    // GDI leaves the alpha bytes of what it fills undefined; the gradient is opaque until the
    // constant alpha blends it.
    for (size_t i = 0, count = static_cast<size_t>(width) * height; i < count; ++i)
        bits[i * 4 + 3] = 0xFF;
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    CMsimg32::AlphaBlend(dc, rect.left, rect.top, width, height, memory.Get(), 0, 0, width, height, blend);
}

void CDrawEngine::DrawLine(HDC dc, const RECT& rect, int width, DWORD color, int penStyle) {
    StrokeShape(dc, width, color, penStyle, false, [&] {
        MoveToEx(dc, rect.left, rect.top, nullptr);
        LineTo(dc, rect.right, rect.bottom);
    });
}

void CDrawEngine::DrawRect(HDC dc, const RECT& rect, int width, DWORD color, int penStyle) {
    width = FrameWidth(rect, width);
    StrokeShape(dc, width, color, FramePenStyle(width, penStyle), true,
                [&] { Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom); });
}

void CDrawEngine::DrawRoundRect(HDC dc,
                                const RECT& rect,
                                int width,
                                int ellipseWidth,
                                int ellipseHeight,
                                DWORD color,
                                int penStyle) {
    width = FrameWidth(rect, width);
    const TRoundCorner corner = FitRoundCorner(rect, ellipseWidth, ellipseHeight);
    StrokeShape(dc, width, color, FramePenStyle(width, penStyle), true, [&] {
        RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner.width, corner.height);
    });
}

HBITMAP CDrawEngine::CreateARGBBitmap(HDC dc, int width, int height, BYTE** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = bitmap ? static_cast<BYTE*>(pixels) : nullptr;
    return bitmap;
}

}  // namespace SkinKit
