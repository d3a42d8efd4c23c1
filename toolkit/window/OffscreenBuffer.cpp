#include "toolkit/window/OffscreenBuffer.h"

namespace SkinKit {

bool COffscreenBuffer::Create(HDC reference, int width, int height, bool argb) {
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    void* bits = nullptr;
    bitmap_.Reset(argb ? CreateTopDownSection(reference, width, height, &bits)
                       : CreateCompatibleBitmap(reference, width, height));
    if (!bitmap_)
        return false;
    dc_.emplace(reference);
    if (!*dc_) {
        Reset();
        return false;
    }
    selection_.emplace(dc_->Get(), bitmap_.Get());
    bits_ = static_cast<BYTE*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

void COffscreenBuffer::ClipTo(const RECT& area) {
    if (!dc_)
        return;
    if (!clip_)
        clip_.Reset(CreateRectRgnIndirect(&area));
    else
        SetRectRgn(clip_.Get(), area.left, area.top, area.right, area.bottom);
    // The device context keeps a copy: the region can be set again for the next paint.
    SelectClipRgn(dc_->Get(), clip_.Get());
}

void COffscreenBuffer::Reset() {
    selection_.reset();
    bitmap_.Reset();
    dc_.reset();
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

}  // namespace SkinKit
