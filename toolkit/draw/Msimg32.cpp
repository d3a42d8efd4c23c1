#include "toolkit/draw/Msimg32.h"

#include <optional>

#include "toolkit/draw/GdiHandles.h"
#include "toolkit/ground/SystemLibrary.h"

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
        const HMODULE library = LoadSystemLibrary(L"msimg32.dll");
        found.alphaBlend = LookupFunction<AlphaBlendFn>(library, "AlphaBlend");
        found.gradientFill = LookupFunction<GradientFillFn>(library, "GradientFill");
        return found;
    }();
    return points;
}

bool forcedMissing = false;

// The functions to call: none while a test forces msimg32 to be missing.
const TEntryPoints& UsableEntryPoints() {
    static const TEntryPoints none;
    return forcedMissing ? none : EntryPoints();
}

// AlphaBlend's arguments as one value, so that the software blend need not list them again.
struct TBlendCall {
    HDC target;
    int x, y, width, height;
    HDC source;
    int sx, sy, sourceWidth, sourceHeight;
    BLENDFUNCTION blend;
};

// A top-down 32-bit section of our own with a device context to copy pixels in and out.
class CPixelBuffer {
public:
    CPixelBuffer(HDC compatibleWith, int width, int height) : dc_(compatibleWith), width_(width) {
        void* bits = nullptr;
        bitmap_.Reset(CreateTopDownSection(compatibleWith, width, height, &bits));
        bits_ = static_cast<DWORD*>(bits);
        if (bitmap_ && dc_)
            selection_.emplace(dc_.Get(), bitmap_.Get());
    }
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;

    explicit operator bool() const { return selection_ && bits_; }
    HDC Dc() const { return dc_.Get(); }
    DWORD& At(int x, int y) { return bits_[static_cast<size_t>(y) * width_ + x]; }

private:
    // In this order, so that the section is selected out before it and the context go.
    CMemoryDC dc_;
    CBitmapHandle bitmap_;
    std::optional<CSelectScope> selection_;
    DWORD* bits_ = nullptr;
    int width_;
};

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
int SampleAt(int index, int targetLength, int sourceLength) {
    return static_cast<int>((2LL * index + 1) * sourceLength / (2LL * targetLength));
}

// Source-over of premultiplied 32-bit pixels with a constant alpha, stretched by nearest pixel.
bool SoftwareAlphaBlend(const TBlendCall& call) {
    if (call.width <= 0 || call.height <= 0 || call.sourceWidth <= 0 || call.sourceHeight <= 0)
        return false;
    // Both sides are copied into sections of our own, blended there and written back, so that the
    // target's clip region limits what changes. A copy between 32-bit sections keeps the alpha.
    CPixelBuffer from(call.source, call.sourceWidth, call.sourceHeight);
    CPixelBuffer to(call.target, call.width, call.height);
    if (!from || !to)
        return false;
    BitBlt(from.Dc(), 0, 0, call.sourceWidth, call.sourceHeight, call.source, call.sx, call.sy, SRCCOPY);
    BitBlt(to.Dc(), 0, 0, call.width, call.height, call.target, call.x, call.y, SRCCOPY);
    GdiFlush();
    const bool perPixel = (call.blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    for (int row = 0; row < call.height; ++row) {
        const int sourceRow = SampleAt(row, call.height, call.sourceHeight);
        for (int column = 0; column < call.width; ++column) {
            DWORD& slot = to.At(column, row);
            slot = BlendPixel(from.At(SampleAt(column, call.width, call.sourceWidth), sourceRow), slot,
                              call.blend.SourceConstantAlpha, perPixel);
        }
    }
    BitBlt(call.target, call.x, call.y, call.width, call.height, to.Dc(), 0, 0, SRCCOPY);
    return true;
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
    if (const AlphaBlendFn system = UsableEntryPoints().alphaBlend)
        return system(target, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, blend) != FALSE;
    return SoftwareAlphaBlend(
        {target, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, blend});
}

bool CMsimg32::HasGradientFill() {
    return UsableEntryPoints().gradientFill != nullptr;
}

bool CMsimg32::GradientFill(HDC target,
                            TRIVERTEX* vertices,
                            ULONG vertexCount,
                            void* mesh,
                            ULONG meshCount,
                            ULONG mode) {
    const GradientFillFn system = UsableEntryPoints().gradientFill;
    if (!system)
        return false;
    return system(target, vertices, vertexCount, mesh, meshCount, mode) != FALSE;
}

void CMsimg32::ForceMissing(bool missing) {
    forcedMissing = missing;
}

}  // namespace SkinKit
