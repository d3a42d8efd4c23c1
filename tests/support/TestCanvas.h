#pragma once

#include <windows.h>

namespace SkinKitTest {

// A 32-bit top-down DIB section with its own memory device context; pixels read as 0xAARRGGBB.
class CCanvas {
public:
    CCanvas(int width, int height, DWORD fill = 0xFFFFFFFF);
    ~CCanvas();
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    HDC Dc() const { return dc_; }
    DWORD At(int x, int y) const;
    void Fill(DWORD pixel);
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

}  // namespace SkinKitTest
