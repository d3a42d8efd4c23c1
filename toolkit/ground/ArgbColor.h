#pragma once

#include <windows.h>

namespace SkinKit {

// A skin colour, 0xAARRGGBB, as the COLORREF GDI takes: the alpha is dropped.
constexpr COLORREF ToColorRef(DWORD argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace SkinKit
