#include "toolkit/core/OffscreenBuffer.h"

namespace SkinKit {

namespace {

HBITMAP CreateTopDownSection(HDC reference, int width, int height, BYTE** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<BYTE*>(pixels);
    return bitmap;
}

}  // namespace

bool COffscreenBuffer::Create(HDC reference, int width, int height, bool argb) {
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    BYTE* bits = nullptr;
    HBITMAP bitmap = argb ? CreateTopDownSection(reference, width, height, &bits)
                          : CreateCompatibleBitmap(reference, width, height);
    if (!bitmap)
        return false;
    HDC dc = CreateCompatibleDC(reference);
    if (!dc) {
        DeleteObject(bitmap);
        return false;
    }
    dc_ = dc;
    bitmap_ = bitmap;
    oldBitmap_ = SelectObject(dc, bitmap);
    bits_ = bits;
    width_ = width;
    height_ = height;
    return true;
}

void COffscreenBuffer::Reset() {
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    oldBitmap_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

}  // namespace SkinKit
