#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/draw/GdiHandles.h"

namespace SkinKit {

// The window manager's off-screen painting surface: a memory device context with a bitmap of
// the client size selected into it, kept from one paint to the next.
class COffscreenBuffer {
public:
    COffscreenBuffer() = default;
    ~COffscreenBuffer() = default;
    COffscreenBuffer(const COffscreenBuffer&) = delete;
    COffscreenBuffer& operator=(const COffscreenBuffer&) = delete;

    // A 32-bit top-down section with its pixels when argb is set, else a bitmap compatible
    // with reference. False (and nothing kept) when either cannot be made.
    bool Create(HDC reference, int width, int height, bool argb);
    void Reset();
    // Limits drawing to area until the next call. A paint clips here once, so that the clips of
    // the tree's containers find the area in place and need no regions of their own.
    void ClipTo(const RECT& area);

    bool IsReady() const { return dc_.has_value(); }
    HDC Dc() const { return dc_ ? dc_->Get() : nullptr; }
    // Blue, green, red, alpha, top row first; null for a compatible bitmap.
    BYTE* Bits() const { return bits_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // In this order, so that the bitmap is selected out before it and the context go.
    std::optional<CMemoryDC> dc_;
    CBitmapHandle bitmap_;
    std::optional<CSelectScope> selection_;
    CRegionHandle clip_;
    BYTE* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace SkinKit
