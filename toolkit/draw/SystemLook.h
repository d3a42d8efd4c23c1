#pragma once

#include <windows.h>

namespace SkinKit {

// The system's own look for the parts of a control that a skin gave no image for: the visual
// style's part while themes are on (uxtheme, loaded on first need), the classic frame controls
// otherwise. Rectangles are in the coordinates of dc; window names the window whose theme is
// drawn and may be null, and dpi is that window's.
class CSystemLook {
public:
    enum class Mark { CheckBox, RadioButton };
    struct TPartState {
        bool checked = false;
        bool hot = false;
        bool pushed = false;
        bool disabled = false;
    };

    // The side of a check box or radio button mark at dpi, as the system draws it at 96 DPI.
    static int MarkSize(int dpi);
    static void DrawMark(HDC dc, HWND window, int dpi, const RECT& box, Mark mark, const TPartState& state);
    // The arrow that tells a field drops a list or a calendar down, filling button.
    static void DrawDropArrow(HDC dc, HWND window, int dpi, const RECT& button, const TPartState& state);
    // The whole bar's track, then the thumb over it.
    static void DrawScrollTrack(HDC dc, HWND window, int dpi, const RECT& track, bool horizontal);
    static void DrawScrollThumb(HDC dc,
                                HWND window,
                                int dpi,
                                const RECT& thumb,
                                bool horizontal,
                                const TPartState& state);
};

}  // namespace SkinKit
