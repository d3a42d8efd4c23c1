/*
 * Turns the bytes of an image file into one tall bitmap strip with a delay for each frame.
 * DecodeSkinAnimation picks the path by signature: a GIF is first walked block by block by
 * CGifReader, which counts frames and plays without touching pixels, and a still image only has
 * its header read. Both paths check the size against the pixel budget before stb_image decodes
 * anything, then hand the RGBA pixels to MakeAnimation and fill in the delays. The GIF walk has to
 * come before decoding because it may rewrite the bytes the decoder reads.
 */
#include "toolkit/draw/AnimationData.h"

#include <stb_image.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/draw/DrawEngine.h"

namespace SkinKit {

namespace {

using Bytes = std::vector<unsigned char>;

// Browsers show frames that ask for less than this for the fallback delay instead.
constexpr UINT kShortestDelay = 20;
constexpr UINT kFallbackDelay = 100;

// What the block structure of a GIF says, read without decoding any pixels.
struct TGifLayout {
    int width = 0;
    int height = 0;
    int frames = 0;
    // A GIF without a loop extension keeps this and plays once.
    int plays = 1;
};

class CGifReader {
public:
    // Keeps a reference, so Read changes the caller's own buffer.
    explicit CGifReader(Bytes& bytes) : bytes_(bytes) {}

    // False when the structure is damaged. Frames that dispose by restoring the previous frame
    // are rewritten to keep theirs: the decoder reads outside its buffer for those.
    bool Read(TGifLayout& layout) {
        // 13 bytes are the 6-byte signature and the 7-byte screen descriptor. Only "GIF8" is
        // compared, so both 87a and 89a pass.
        if (!Has(13) || memcmp(&bytes_[0], "GIF8", 4) != 0)
            return false;
        // Sizes are little-endian: bytes 0x40 0x01 give 320.
        layout.width = bytes_[6] | (bytes_[7] << 8);
        layout.height = bytes_[8] | (bytes_[9] << 8);
        const unsigned char flags = bytes_[10];
        at_ = 13;
        if ((flags & 0x80) && !Skip(ColorTableSize(flags)))
            return false;
        // Running out of bytes between blocks ends the walk just as the trailer 0x3B does; running
        // out inside a block is damage.
        while (at_ < bytes_.size()) {
            const unsigned char introducer = bytes_[at_++];
            if (introducer == 0x3B)
                break;
            if (introducer == 0x21 && !ReadExtension(layout))
                return false;
            if (introducer == 0x2C && !ReadImage(layout))
                return false;
            if (introducer != 0x21 && introducer != 0x2C)
                return false;
        }
        return layout.frames > 0 && layout.width > 0 && layout.height > 0;
    }

private:
    // Three bytes per colour, 2 to 256 colours: low bits 0 give 6 bytes, 7 give 768.
    static size_t ColorTableSize(unsigned char flags) { return 3u << ((flags & 7) + 1); }

    bool Has(size_t count) const { return at_ + count <= bytes_.size(); }
    bool Skip(size_t count) {
        if (!Has(count))
            return false;
        at_ += count;
        return true;
    }
    // Data comes as runs of a length byte and that many bytes, closed by a zero length. False when
    // the bytes end before that zero.
    bool SkipSubBlocks() {
        while (Has(1)) {
            const unsigned char size = bytes_[at_++];
            if (size == 0)
                return true;
            if (!Skip(size))
                return false;
        }
        return false;
    }

    bool ReadExtension(TGifLayout& layout) {
        if (!Has(1))
            return false;
        const unsigned char label = bytes_[at_++];
        // at_ is on the block's size byte and the flags follow it, with the disposal method in
        // bits 2 to 4. Method 3 becomes 1 and the other bits stay: 0x0D turns into 0x05. at_ does
        // not move, so SkipSubBlocks below still starts at the size byte.
        if (label == 0xF9 && Has(2) && bytes_[at_] >= 1 && ((bytes_[at_ + 1] >> 2) & 7) == 3)
            bytes_[at_ + 1] = static_cast<unsigned char>((bytes_[at_ + 1] & ~0x1C) | (1 << 2));
        if (label == 0xFF)
            ReadLoopCount(layout);
        return SkipSubBlocks();
    }

    // NETSCAPE2.0 (or its older ANIMEXTS1.0 twin) gives the number of repeats after the first
    // play, 0 meaning for ever.
    void ReadLoopCount(TGifLayout& layout) const {
        // 16 bytes are the size byte, 11 of name, then a sub-block of size 3, id 1 and a two-byte
        // count. A block of another shape leaves plays alone and is simply skipped by the caller.
        if (!Has(16) || bytes_[at_] != 11)
            return;
        const char* const name = reinterpret_cast<const char*>(&bytes_[at_ + 1]);
        if (memcmp(name, "NETSCAPE2.0", 11) != 0 && memcmp(name, "ANIMEXTS1.0", 11) != 0)
            return;
        if (bytes_[at_ + 12] != 3 || bytes_[at_ + 13] != 1)
            return;
        const int repeats = bytes_[at_ + 14] | (bytes_[at_ + 15] << 8);
        // Two repeats make three plays, while 0 passes through as the mark for endless.
        layout.plays = repeats == 0 ? 0 : repeats + 1;
    }

    bool ReadImage(TGifLayout& layout) {
        if (!Has(9))
            return false;
        const unsigned char flags = bytes_[at_ + 8];
        at_ += 9;
        if ((flags & 0x80) && !Skip(ColorTableSize(flags)))
            return false;
        // The byte before the pixel data is the LZW code size, not a sub-block length, so it is
        // stepped over separately.
        if (!Skip(1))
            return false;
        ++layout.frames;
        return SkipSubBlocks();
    }

    Bytes& bytes_;
    size_t at_ = 0;
};

// Divides the budget by the frames instead of multiplying the pixels by them, which could
// overflow. With 10 frames each may take 6710886 bytes: 1000 x 1000 needs 4000000 and fits, 1300 x
// 1300 needs 6760000 and does not.
bool FitsBudget(long long width, long long height, long long frames) {
    return width > 0 && height > 0 && frames > 0 &&
           static_cast<unsigned long long>(width * height) * 4 <= kMaxAnimationPixelBytes / frames;
}

// rgba holds the frames one after another, which is the same layout as a single image height *
// frames tall. Callers check FitsBudget first, which also keeps that product within an int. The
// delays and plays are left for the caller to set.
std::unique_ptr<TAnimationData> MakeAnimation(const unsigned char* rgba,
                                              int width,
                                              int height,
                                              int frames,
                                              DWORD mask) {
    auto animation = std::make_unique<TAnimationData>();
    animation->strip = CDrawEngine::MakeSkinImage(rgba, width, height * frames, mask);
    if (!animation->strip)
        return nullptr;
    animation->frameWidth = width;
    animation->frameHeight = height;
    animation->frameCount = frames;
    return animation;
}

std::unique_ptr<TAnimationData> DecodeGif(Bytes& bytes, DWORD mask) {
    TGifLayout layout;
    if (!CGifReader(bytes).Read(layout) || !FitsBudget(layout.width, layout.height, layout.frames))
        return nullptr;
    int* delays = nullptr;
    int width = 0, height = 0, frames = 0, channels = 0;
    stbi_uc* const pixels = stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()), &delays,
                                                      &width, &height, &frames, &channels, 4);
    std::unique_ptr<TAnimationData> animation;
    // The decoder ends quietly at the first damaged frame; an animation cut short is damaged too.
    if (pixels && frames == layout.frames && width == layout.width && height == layout.height)
        animation = MakeAnimation(pixels, width, height, frames, mask);
    if (animation) {
        animation->plays = layout.plays;
        // Gives one delay per frame, in milliseconds: 10 becomes 100, 20 stays 20, and zero or a
        // negative value becomes 100.
        for (int i = 0; i < frames; ++i) {
            const UINT delay = delays[i] > 0 ? static_cast<UINT>(delays[i]) : 0;
            animation->delays.push_back(delay < kShortestDelay ? kFallbackDelay : delay);
        }
    }
    stbi_image_free(pixels);
    free(delays);
    return animation;
}

std::unique_ptr<TAnimationData> DecodeStill(const Bytes& bytes, DWORD mask) {
    int width = 0, height = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    // Reads the size from the header alone, so an oversized image is refused before memory is
    // taken for its pixels.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        !FitsBudget(width, height, 1))
        return nullptr;
    // The 4 asks for RGBA whatever the file holds; channels reports the file's own count and is
    // not used.
    stbi_uc* const pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    std::unique_ptr<TAnimationData> animation;
    if (pixels)
        animation = MakeAnimation(pixels, width, height, 1, mask);
    stbi_image_free(pixels);
    // One entry keeps delays as long as frameCount. A still image has no next frame, so the GIF
    // fallback delay is not applied.
    if (animation)
        animation->delays.push_back(0);
    return animation;
}

}  // namespace

// Also runs with a null strip, when MakeAnimation drops a record whose bitmap could not be made.
TAnimationData::~TAnimationData() {
    CDrawEngine::ReleaseSkinImage(strip, true);
}

// With frames 32 high, index 2 gives top 64 and bottom 96. The index is not checked against
// frameCount.
RECT TAnimationData::FrameRect(int index) const {
    return RECT{0, index * frameHeight, frameWidth, (index + 1) * frameHeight};
}

std::unique_ptr<TAnimationData> DecodeSkinAnimation(Bytes& bytes, DWORD mask) {
    // stb_image takes the length as an int, hence the upper limit.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF)
        return nullptr;
    // A GIF of one frame goes this way too, and one that fails here is not tried again as a still
    // image.
    if (bytes.size() >= 4 && memcmp(bytes.data(), "GIF8", 4) == 0)
        return DecodeGif(bytes, mask);
    return DecodeStill(bytes, mask);
}

}  // namespace SkinKit
