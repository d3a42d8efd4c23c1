#include "toolkit/draw/Msimg32.h"

#include "toolkit/draw/GdiHandles.h"

namespace SkinKit {

namespace {

using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

struct TEntryPoints {
    AlphaBlendFn alphaBlend = nullptr;
    GradientFillFn gradientFill = nullptr;
};

// Looked up once; C++ makes the first use of a local static safe against concurrent callers.
const TEntryPoints& EntryPoints() {
    static const TEntryPoints points = [] {
        TEntryPoints found;
        // The library stays loaded for the life of the process, as the functions are kept.
        if (HMODULE library = LoadLibraryW(L"msimg32.dll")) {
            found.alphaBlend = reinterpret_cast<AlphaBlendFn>(
                reinterpret_cast<void*>(GetProcAddress(library, "AlphaBlend")));
            found.gradientFill = reinterpret_cast<GradientFillFn>(
                reinterpret_cast<void*>(GetProcAddress(library, "GradientFill")));
        }
        return found;
    }();
    return points;
}

bool forcedMissing = false;

// A 32-bit section's pixels with its row order.
struct TPixels {
    const DWORD* bits = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;

    DWORD At(int x, int y) const {
        return bits[static_cast<size_t>(topDown ? y : height - 1 - y) * width + x];
    }
};

bool SectionPixels(HDC dc, TPixels& out) {
    DIBSECTION section = {};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != sizeof(section))
        return false;
    if (!section.dsBm.bmBits || section.dsBmih.biBitCount != 32)
        return false;
    out.bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    out.width = section.dsBmih.biWidth;
    out.height = section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight : section.dsBmih.biHeight;
    out.topDown = section.dsBmih.biHeight < 0;
    return true;
}

BYTE Scale(DWORD value, DWORD factor) {
    return static_cast<BYTE>((value * factor + 127) / 255);
}

// Source-over of a premultiplied pixel, first scaled by the constant alpha.
DWORD BlendPixel(DWORD source, DWORD target, BYTE constantAlpha, bool perPixel) {
    BYTE s[4], t[4], out[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = Scale((source >> (8 * i)) & 0xFF, constantAlpha);
        t[i] = static_cast<BYTE>(target >> (8 * i));
    }
    const DWORD coverage = perPixel ? s[3] : constantAlpha;
    for (int i = 0; i < 4; ++i) {
        const DWORD sum = s[i] + Scale(t[i], 255 - coverage);
        out[i] = static_cast<BYTE>(sum > 255 ? 255 : sum);
    }
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<DWORD>(out[3]) << 24);
}

// Nearest source pixel for each target pixel, sampled at the target pixel's centre.
int SampleAt(int index, int targetLength, int sourceStart, int sourceLength) {
    return sourceStart + static_cast<int>((2LL * index + 1) * sourceLength / (2LL * targetLength));
}

}  // namespace

bool CMsimg32::AlphaBlend(HDC target,
                          int x,
                          int y,
                          int width,
                          int height,
                          HDC source,
                          int sx,
                          int sy,
                          int sourceWidth,
                          int sourceHeight,
                          BLENDFUNCTION blend) {
    const AlphaBlendFn system = forcedMissing ? nullptr : EntryPoints().alphaBlend;
    if (system)
        return system(target, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, blend) != FALSE;
    return SoftwareAlphaBlend(target, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, blend);
}

bool CMsimg32::HasGradientFill() {
    return !forcedMissing && EntryPoints().gradientFill;
}

bool CMsimg32::GradientFill(HDC target,
                            TRIVERTEX* vertices,
                            ULONG vertexCount,
                            void* mesh,
                            ULONG meshCount,
                            ULONG mode) {
    if (!HasGradientFill())
        return false;
    return EntryPoints().gradientFill(target, vertices, vertexCount, mesh, meshCount, mode) != FALSE;
}

void CMsimg32::ForceMissing(bool missing) {
    forcedMissing = missing;
}

bool CMsimg32::SoftwareAlphaBlend(HDC target,
                                  int x,
                                  int y,
                                  int width,
                                  int height,
                                  HDC source,
                                  int sx,
                                  int sy,
                                  int sourceWidth,
                                  int sourceHeight,
                                  BLENDFUNCTION blend) {
    TPixels pixels;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || !SectionPixels(source, pixels))
        return false;
    if (sx < 0 || sy < 0 || sx + sourceWidth > pixels.width || sy + sourceHeight > pixels.height)
        return false;
    // The target's pixels are read into a section of our own, blended there and written back, so
    // that the target's clip region limits what changes.
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const CBitmapHandle work(CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CMemoryDC workDC(target);
    if (!work || !bits || !workDC)
        return false;
    const CSelectScope selected(workDC.Get(), work.Get());
    BitBlt(workDC.Get(), 0, 0, width, height, target, x, y, SRCCOPY);
    GdiFlush();
    auto* out = static_cast<DWORD*>(bits);
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    for (int row = 0; row < height; ++row) {
        const int sourceRow = SampleAt(row, height, sy, sourceHeight);
        for (int column = 0; column < width; ++column) {
            const DWORD pixel = pixels.At(SampleAt(column, width, sx, sourceWidth), sourceRow);
            DWORD& slot = out[static_cast<size_t>(row) * width + column];
            slot = BlendPixel(pixel, slot, blend.SourceConstantAlpha, perPixel);
        }
    }
    BitBlt(target, x, y, width, height, workDC.Get(), 0, 0, SRCCOPY);
    return true;
}

}  // namespace SkinKit
