#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// The largest character height a skin's font is made with, in pixels at the window's scale:
// glyphs far larger took a second or more to draw at every paint, and no screen shows them whole.
constexpr int kMaxFontPixels = 500;

// The font height that stays within kMaxFontPixels, whatever size a skin asked for.
inline int CappedFontPixels(int size) {
    if (size < -kMaxFontPixels || size > kMaxFontPixels)
        return kMaxFontPixels;
    return size < 0 ? -size : size;
}

// One font of a window manager's font table; the table owns the handle.
struct TFontData {
    HFONT font = nullptr;
    CUIString faceName;
    int size = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    // The DPI the handle was made for (size, in 96-DPI units, scaled to it); the system's DPI for
    // the stock font.
    int dpi = 0;
    // Measured with the window's paint device the first time they are asked for.
    bool measured = false;
    TEXTMETRICW metrics = {};
};

}  // namespace SkinKit
