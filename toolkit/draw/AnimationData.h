#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/draw/ImageData.h"

namespace SkinKit {

// Frames of an animation above this many bytes of pixels (4 per pixel) are never decoded.
constexpr unsigned long long kMaxAnimationPixelBytes = 64ull * 1024 * 1024;

// The frames of an animated skin image, decoded once: one section bitmap holds every frame,
// stacked from the top, premultiplied like every skin image. A still image is one frame.
struct TAnimationData {
    TAnimationData() = default;
    ~TAnimationData();
    TAnimationData(const TAnimationData&) = delete;
    TAnimationData& operator=(const TAnimationData&) = delete;

    // Frame index's part of the strip, in the strip's pixels.
    RECT FrameRect(int index) const;

    // Owned; frameCount frames of frameWidth x frameHeight, one under the other.
    TImageData* strip = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 0;
    // How long each frame is shown, in milliseconds.
    std::vector<UINT> delays;
    // How often the whole animation is played; 0 for ever.
    int plays = 1;
};

// Decodes the bytes of an animated or still image file; a GIF's may be rewritten on the way. Null
// when they are damaged or larger than kMaxAnimationPixelBytes.
std::unique_ptr<TAnimationData> DecodeSkinAnimation(std::vector<unsigned char>& bytes, DWORD mask);

}  // namespace SkinKit
