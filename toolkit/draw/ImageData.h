#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// One decoded skin image: a 32-bit top-down section bitmap whose pixels are stored as blue, green,
// red, alpha with the colours premultiplied by alpha. Created by CDrawEngine::DecodeSkinImage and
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
