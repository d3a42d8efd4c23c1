#pragma once

#include <windows.h>

#include <vector>

namespace SkinKit {

// One solid band of a gradient drawn without GradientFill.
struct TGradientBand {
    RECT rect;
    // 0x00BBGGRR, ready for a brush.
    COLORREF color;
};

// 2 to 64 bands: the number doubles with every power of two that steps reaches, from 4 up to 64.
int GradientBandCount(int steps);

// The bands of a gradient from first to second over rect: band 0 lies at the bottom (vertical) or
// right edge in second, and the bands move linearly towards first. Empty bands are left out.
std::vector<TGradientBand> ComputeGradientBands(const RECT& rect,
                                                DWORD first,
                                                DWORD second,
                                                bool vertical,
                                                int steps);

}  // namespace SkinKit
