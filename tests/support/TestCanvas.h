#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/draw/GdiHandles.h"

namespace SkinKitTest {

// A 32-bit top-down DIB section with its own memory device context, for tests that paint and
// read pixels back: At gives 0xAARRGGBB, Rgb the colour without its alpha byte.
class CCanvas {
public:
    CCanvas(int width, int height, DWORD fill = 0xFFFFFFFF);
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    HDC Dc() const { return dc_.Get(); }
    DWORD At(int x, int y) const;
    DWORD Rgb(int x, int y) const { return At(x, y) & 0x00FFFFFF; }
    void Fill(DWORD pixel);
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    // In this order, so that the section is selected out before it and the context go.
    SkinKit::CMemoryDC dc_{nullptr};
    SkinKit::CBitmapHandle bitmap_;
    std::optional<SkinKit::CSelectScope> selection_;
    DWORD* bits_ = nullptr;
};

}  // namespace SkinKitTest
