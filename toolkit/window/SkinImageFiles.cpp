#include "toolkit/window/SkinImageFiles.h"

#include <wchar.h>

#include <exception>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/ground/ReadOnlyFile.h"
#include "toolkit/ground/SkinPath.h"
#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

using Bytes = std::vector<unsigned char>;

// An empty file or one that cannot be read whole counts as missing.
bool ReadWholeFile(const wchar_t* path, Bytes& out) {
    if (IsNetworkOrDevicePath(path))
        return false;
    const CReadOnlyFile file(path);
    ULONGLONG size = 0;
    if (!file.IsOpen() || !file.Size(size) || size == 0 || size > CDrawEngine::kMaxSkinImageBytes)
        return false;
    out.resize(static_cast<size_t>(size));
    if (!file.ReadAll(out.data(), static_cast<DWORD>(size))) {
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
    if (!data || size == 0 || size > CDrawEngine::kMaxSkinImageBytes)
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
    const bool read =
        archive->ReadItem(name, CDrawEngine::kMaxSkinImageBytes, out) == CSkinArchive::ReadResult::Ok;
    return read && !out.empty();
}

bool FindImageBytes(CNameOrId source, const wchar_t* type, ImageReach reach, Bytes& out) {
    if (reach == ImageReach::SkinOnly && !type && !source.IsId() && !IsNameInsideSkin(source.Name()))
        return false;
    const bool found =
        type ? ReadResource(source, type, out) : !source.IsId() && ReadSkinFile(source.Name(), out);
    if (found)
        return true;
    // A name is tried once more as a path of its own; a resource number never is.
    return reach == ImageReach::SkinOrPath && !source.IsId() && ReadWholeFile(source.Name(), out);
}

}  // namespace

TImageData* CSkinImageFiles::Load(CNameOrId source, const wchar_t* type, DWORD mask, ImageReach reach) {
    if (type && wcscmp(type, L"*COLOR*") == 0)
        return source.IsId() ? nullptr : CDrawEngine::MakeColorImage(source.Name(), mask);
    Bytes bytes;
    if (!ReadBytes(source, type, bytes, reach))
        return nullptr;
    return CDrawEngine::DecodeSkinImage(bytes, mask);
}

std::unique_ptr<TAnimationData> CSkinImageFiles::LoadAnimation(CNameOrId source,
                                                               const wchar_t* type,
                                                               DWORD mask,
                                                               ImageReach reach) {
    Bytes bytes;
    if (!ReadBytes(source, type, bytes, reach))
        return nullptr;
    return DecodeSkinAnimation(bytes, mask);
}

bool CSkinImageFiles::ReadBytes(CNameOrId source, const wchar_t* type, Bytes& bytes, ImageReach reach) {
    if (!source.IsId() && !source.Name())
        return false;
    // An image that cannot be held is a missing image, never the end of the process.
    try {
        return FindImageBytes(source, type, reach, bytes);
    } catch (const std::exception&) {
        bytes.clear();
        return false;
    }
}

}  // namespace SkinKit
