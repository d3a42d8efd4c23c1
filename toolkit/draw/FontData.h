#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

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
