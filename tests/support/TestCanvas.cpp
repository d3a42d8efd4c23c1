#include "TestCanvas.h"

namespace SkinKitTest {

CCanvas::CCanvas(int width, int height, DWORD fill) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<DWORD*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
}

CCanvas::~CCanvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

// Pixels drawn by GDI may still wait in its batch.
DWORD CCanvas::At(int x, int y) const {
    GdiFlush();
    return bits_[y * width_ + x];
}

void CCanvas::Fill(DWORD pixel) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i)
        bits_[i] = pixel;
}

}  // namespace SkinKitTest
