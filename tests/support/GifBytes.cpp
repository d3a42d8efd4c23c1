#include "GifBytes.h"

#include <string.h>

namespace SkinKitTest {

namespace {

// With 128 palette entries every LZW code takes 8 bits; a clear code before the code table
// would grow keeps them that size, so each byte of the image data is one code.
constexpr int kCodeSize = 7;
constexpr unsigned char kClear = 128;
constexpr unsigned char kEnd = 129;
constexpr int kCodesPerClear = 100;

void Put16(std::vector<unsigned char>& out, int value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutSubBlocks(std::vector<unsigned char>& out, const std::vector<unsigned char>& data) {
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t size = data.size() - at < 255 ? data.size() - at : 255;
        out.push_back(static_cast<unsigned char>(size));
        out.insert(out.end(), data.begin() + at, data.begin() + at + size);
    }
    out.push_back(0);
}

std::vector<unsigned char> SolidCodes(int pixels, unsigned char index) {
    std::vector<unsigned char> codes;
    for (int i = 0; i < pixels; ++i) {
        if (i % kCodesPerClear == 0)
            codes.push_back(kClear);
        codes.push_back(index);
    }
    codes.push_back(kEnd);
    return codes;
}

}  // namespace

std::vector<unsigned char> SolidGif(int width, int height, const std::vector<TGifFrame>& frames, int loops) {
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, width);
    Put16(out, height);
    out.push_back(0x80 | 0x70 | (kCodeSize - 1));
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 128; ++i) {
        const DWORD rgb = i < static_cast<int>(frames.size()) ? frames[i].rgb : 0;
        out.push_back(static_cast<unsigned char>(rgb >> 16));
        out.push_back(static_cast<unsigned char>(rgb >> 8));
        out.push_back(static_cast<unsigned char>(rgb));
    }
    if (loops >= 0) {
        out.insert(out.end(), {0x21, 0xFF, 0x0B});
        const char* const name = "NETSCAPE2.0";
        out.insert(out.end(), name, name + 11);
        out.insert(out.end(), {0x03, 0x01});
        Put16(out, loops);
        out.push_back(0);
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        // Graphic control: keep the frame (disposal 1), its own index transparent when asked.
        const bool transparent = frames[i].transparent;
        out.insert(out.end(), {0x21, 0xF9, 0x04, static_cast<unsigned char>(transparent ? 0x05 : 0x04)});
        Put16(out, frames[i].delay);
        out.insert(out.end(), {static_cast<unsigned char>(transparent ? i : 0), 0x00});
        out.push_back(0x2C);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, width);
        Put16(out, height);
        out.push_back(0);
        out.push_back(kCodeSize);
        PutSubBlocks(out, SolidCodes(width * height, static_cast<unsigned char>(i)));
    }
    out.push_back(0x3B);
    return out;
}

size_t GifFrameDataOffset(const std::vector<unsigned char>& gif, int index) {
    int seen = -1;
    for (size_t at = 13 + 128 * 3; at + 10 < gif.size(); ++at) {
        // An image descriptor at the origin of the logical screen, as SolidGif writes it.
        if (gif[at] == 0x2C && gif[at + 1] == 0 && gif[at + 2] == 0 && gif[at + 3] == 0 && gif[at + 4] == 0 &&
            ++seen == index)
            return at + 10;
    }
    return 0;
}

}  // namespace SkinKitTest
