#pragma once

#include <windows.h>

#include "toolkit/ground/UIGeometry.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

// Turns lengths written for a 96-DPI screen into pixels of a window at its own DPI. Every length
// of a skin goes through here, with one rounding rule: a length L becomes L * dpi / 96 rounded to
// the nearest pixel, halves away from zero (MulDiv's rule). A rectangle's edges are scaled each on
// its own, so rectangles that touched at 96 DPI still touch.
class CDpiScale {
public:
    static constexpr int kBaseDpi = 96;

    explicit CDpiScale(int dpi = kBaseDpi) : dpi_(dpi > 0 ? dpi : kBaseDpi) {}

    int Dpi() const { return dpi_; }
    bool IsIdentity() const { return dpi_ == kBaseDpi; }
    int Length(int length) const { return IsIdentity() ? length : MulDiv(length, dpi_, kBaseDpi); }
    CUISize Size(const SIZE& size) const { return CUISize(Length(size.cx), Length(size.cy)); }
    CUIRect Rect(const RECT& rect) const {
        return CUIRect(Length(rect.left), Length(rect.top), Length(rect.right), Length(rect.bottom));
    }
    // Every integer of an attribute value scaled, everything between them kept: "18,0,8,0" at
    // 144 DPI is "27,0,12,0".
    CUIString LengthList(const wchar_t* value) const;

    // The DPI a window is shown at: GetDpiForWindow where the system has it (Windows 10 1607 and
    // later), else the system DPI.
    static int WindowDpi(HWND window);
    // The system DPI, the screen's LOGPIXELSX: what the system's own fonts are made for, whatever
    // the monitor of a window.
    static int SystemDpi();

private:
    int dpi_;
};

}  // namespace SkinKit
