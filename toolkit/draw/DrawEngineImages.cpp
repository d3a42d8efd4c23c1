#include <stb_image.h>
#include <stdlib.h>

#include <exception>
#include <memory>
#include <vector>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ValueText.h"

namespace SkinKit {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr long long kMaxImagePixels = CDrawEngine::kMaxSkinImagePixels;
constexpr size_t kMaxImageBytes = CDrawEngine::kMaxSkinImageBytes;

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using DecodedPixels = std::unique_ptr<stbi_uc, StbFree>;

// RGBA in, premultiplied BGRA out; returns whether any pixel is not opaque or met the mask.
bool ConvertPixels(const unsigned char* rgba, size_t count, DWORD mask, DWORD* out) {
    bool hasAlpha = false;
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        DWORD red = rgba[0], green = rgba[1], blue = rgba[2];
        const DWORD alpha = rgba[3];
        if (alpha < 255) {
            red = red * alpha / 255;
            green = green * alpha / 255;
            blue = blue * alpha / 255;
            hasAlpha = true;
        }
        DWORD pixel = (alpha << 24) | (red << 16) | (green << 8) | blue;
        if (pixel == mask) {
            pixel = 0;
            hasAlpha = true;
        }
        out[i] = pixel;
    }
    return hasAlpha;
}

TImageData* MakeImage(const unsigned char* rgba, int width, int height, DWORD mask) {
    void* bits = nullptr;
    CBitmapHandle bitmap(CreateTopDownSection(nullptr, width, height, &bits));
    if (!bitmap || !bits)
        return nullptr;
    auto* image = new TImageData;
    image->bitmap = bitmap.Release();
    image->bits = static_cast<BYTE*>(bits);
    image->width = width;
    image->height = height;
    image->hasAlpha =
        ConvertPixels(rgba, static_cast<size_t>(width) * height, mask, static_cast<DWORD*>(bits));
    return image;
}

// The size the header declares, read without decoding; false for an image that is too large.
bool HasAcceptableSize(const Bytes& bytes) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return false;
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxImagePixels;
}

TImageData* DecodeImage(const Bytes& bytes, DWORD mask) {
    if (bytes.empty() || bytes.size() > kMaxImageBytes || !HasAcceptableSize(bytes))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    DecodedPixels pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!pixels || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxImagePixels)
        return nullptr;
    return MakeImage(pixels.get(), width, height, mask);
}

}  // namespace

TImageData* CDrawEngine::DecodeSkinImage(const std::vector<unsigned char>& bytes, DWORD mask) {
    // An image that cannot be held is a missing image, never the end of the process.
    try {
        return DecodeImage(bytes, mask);
    } catch (const std::exception&) {
        return nullptr;
    }
}

TImageData* CDrawEngine::MakeColorImage(const wchar_t* colorName, DWORD mask) {
    if (!colorName)
        return nullptr;
    const DWORD color = ReadHexColor(colorName);
    const unsigned char rgba[4] = {static_cast<unsigned char>(color >> 16),
                                   static_cast<unsigned char>(color >> 8), static_cast<unsigned char>(color),
                                   static_cast<unsigned char>(color >> 24)};
    return MakeImage(rgba, 1, 1, mask);
}

void CDrawEngine::ReleaseSkinImage(TImageData* image, bool deleteRecord) {
    if (!image)
        return;
    if (image->bitmap)
        DeleteObject(image->bitmap);
    image->bitmap = nullptr;
    image->bits = nullptr;
    delete[] image->loadedPixels;
    image->loadedPixels = nullptr;
    if (deleteRecord)
        delete image;
}

TImageData* CDrawEngine::MakeSkinImage(const unsigned char* rgba, int width, int height, DWORD mask) {
    if (!rgba || width <= 0 || height <= 0)
        return nullptr;
    return MakeImage(rgba, width, height, mask);
}

}  // namespace SkinKit
