#include <stb_image.h>
#include <stdlib.h>
#include <string.h>

#include <exception>
#include <memory>
#include <vector>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ValueText.h"
#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

using Bytes = std::vector<unsigned char>;

// Skin images are small. A larger one is refused before its pixels are decoded, however few
// bytes declare it, and its bytes are never read: the largest image the pixel cap admits,
// stored uncompressed, plus room for its headers.
constexpr long long kMaxImagePixels = CDrawEngine::kMaxImagePixels;
constexpr size_t kMaxImageBytes = static_cast<size_t>(kMaxImagePixels * 4 + 65536);

class CFile {
public:
    explicit CFile(const wchar_t* path)
        : handle_(CreateFileW(path,
                              GENERIC_READ,
                              FILE_SHARE_READ,
                              nullptr,
                              OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL,
                              nullptr)) {}
    ~CFile() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using DecodedPixels = std::unique_ptr<stbi_uc, StbFree>;

// An empty file or one that cannot be read whole counts as missing.
bool ReadWholeFile(const wchar_t* path, Bytes& out) {
    const CFile file(path);
    if (file.Get() == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        size.QuadPart > static_cast<LONGLONG>(kMaxImageBytes))
        return false;
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.Get(), out.data(), static_cast<DWORD>(out.size()), &read, nullptr) ||
        read != out.size()) {
        out.clear();
        return false;
    }
    return true;
}

bool ReadResource(CNameOrId source, const wchar_t* type, Bytes& out) {
    const HINSTANCE module = CWindowManagerUI::GetResourceInstance();
    HRSRC resource = FindResourceW(module, source.ResourceName(), type);
    if (!resource)
        return false;
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0 || size > kMaxImageBytes)
        return false;
    const auto* first = static_cast<const unsigned char*>(data);
    out.assign(first, first + size);
    return true;
}

bool ReadSkinFile(const wchar_t* name, Bytes& out) {
    const CUIString folder = CWindowManagerUI::GetSkinFolder();
    if (CWindowManagerUI::GetSkinArchive().IsEmpty())
        return ReadWholeFile((folder + name).Data(), out);
    CSkinArchive::Access archive = CSkinArchive::ForSkinRead();
    if (!archive)
        return false;
    // The declared size is checked before anything is allocated: an item may lie about it.
    const bool read = archive->ReadItem(name, kMaxImageBytes, out) == CSkinArchive::ReadResult::Ok;
    return read && !out.empty();
}

bool FindImageBytes(CNameOrId source, const wchar_t* type, Bytes& out) {
    const bool found =
        type ? ReadResource(source, type, out) : !source.IsId() && ReadSkinFile(source.Name(), out);
    if (found)
        return true;
    // A name is tried once more as a path of its own; a resource number never is.
    return !source.IsId() && ReadWholeFile(source.Name(), out);
}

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

TImageData* MakeColorImage(const wchar_t* colorName, DWORD mask) {
    const DWORD color = ReadHexColor(colorName);
    const unsigned char rgba[4] = {static_cast<unsigned char>(color >> 16),
                                   static_cast<unsigned char>(color >> 8), static_cast<unsigned char>(color),
                                   static_cast<unsigned char>(color >> 24)};
    return MakeImage(rgba, 1, 1, mask);
}

// The size the header declares, read without decoding; false for an image that is too large.
bool HasAcceptableSize(const Bytes& bytes) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return false;
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxImagePixels;
}

TImageData* DecodeImage(CNameOrId source, const wchar_t* type, DWORD mask) {
    Bytes bytes;
    if (!FindImageBytes(source, type, bytes) || bytes.size() > kMaxImageBytes || !HasAcceptableSize(bytes))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    DecodedPixels pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    Bytes().swap(bytes);
    if (!pixels || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxImagePixels)
        return nullptr;
    return MakeImage(pixels.get(), width, height, mask);
}

}  // namespace

TImageData* CDrawEngine::LoadSkinImage(CNameOrId source, const wchar_t* type, DWORD mask) {
    if (type && wcscmp(type, L"*COLOR*") == 0)
        return source.IsId() ? nullptr : MakeColorImage(source.Name(), mask);
    if (!source.IsId() && !source.Name())
        return nullptr;
    // An image that cannot be held is a missing image, never the end of the process.
    try {
        return DecodeImage(source, type, mask);
    } catch (const std::exception&) {
        return nullptr;
    }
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

bool CDrawEngine::ReadSkinImageBytes(CNameOrId source,
                                     const wchar_t* type,
                                     std::vector<unsigned char>& bytes) {
    if (!source.IsId() && !source.Name())
        return false;
    return FindImageBytes(source, type, bytes);
}

TImageData* CDrawEngine::MakeSkinImage(const unsigned char* rgba, int width, int height, DWORD mask) {
    if (!rgba || width <= 0 || height <= 0)
        return nullptr;
    return MakeImage(rgba, width, height, mask);
}

}  // namespace SkinKit
