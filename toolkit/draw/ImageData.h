#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// Where an image file named by a skin is looked for: in the skin (its folder or archive) and then
// as a path of its own, or, for a skin that is not trusted, in the skin only.
enum class ImageReach { SkinOrPath, SkinOnly };

// One decoded skin image: a 32-bit top-down section bitmap whose pixels are stored as blue, green,
// red, alpha with the colours premultiplied by alpha. Created by CDrawEngine::LoadSkinImage and
// owned by the image table that registered it; controls and descriptors only point at it.
struct TImageData {
    HBITMAP bitmap = nullptr;
    // The section's pixels, width * height of them, top row first; they go with the bitmap.
    BYTE* bits = nullptr;
    // The pixels as loaded, kept only for recolourable images so that recolouring can start over.
    BYTE* loadedPixels = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool recolourable = false;
    // Empty for files; set by the table that loaded the image.
    CUIString resourceType;
    DWORD mask = 0;
};

}  // namespace SkinKit
