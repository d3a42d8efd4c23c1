#include "TestCanvas.h"

namespace SkinKitTest {

CCanvas::CCanvas(int width, int height, DWORD fill) : width_(width), height_(height) {
    void* bits = nullptr;
    bitmap_.Reset(SkinKit::CreateTopDownSection(nullptr, width, height, &bits));
    bits_ = static_cast<DWORD*>(bits);
    selection_.emplace(dc_.Get(), bitmap_.Get());
    Fill(fill);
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
