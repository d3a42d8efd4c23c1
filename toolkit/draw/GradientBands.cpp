/*
 * Splits a rectangle into solid strips that approximate a gradient, with steps deciding how many.
 * One shift fixes both the band count and the edge positions, so the edges come from a multiply
 * and a shift, and the colours are interpolated channel by channel.
 */
#include "toolkit/draw/GradientBands.h"

namespace SkinKit {

namespace {

int BandShift(int steps) {
    if (steps < 4)
        return 1;
    if (steps < 8)
        return 2;
    if (steps < 16)
        return 3;
    if (steps < 32)
        return 4;
    if (steps < 64)
        return 5;
    return 6;
}

// The channel at bit position shift, moved linearly from `from` (k = 0) to `to` (k = last).
int Channel(DWORD from, DWORD to, int shift, int k, int last) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    return a + (b - a) * k / last;
}

}  // namespace

int GradientBandCount(int steps) {
    return 1 << BandShift(steps);
}

std::vector<TGradientBand> ComputeGradientBands(const RECT& rect,
                                                DWORD first,
                                                DWORD second,
                                                bool vertical,
                                                int steps) {
    const int shift = BandShift(steps);
    const int count = 1 << shift;
    const int size = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    std::vector<TGradientBand> bands;
    for (int k = 0; k < count; ++k) {
        // Both edges come from the full size, so neighbours meet without gap or overlap. With size
        // 10 and 16 bands, k = 0 spans 0 to 0 and is skipped, and k = 1 spans 0 to 1.
        const int nearEdge = (size * k) >> shift;
        const int farEdge = (size * (k + 1)) >> shift;
        if (farEdge <= nearEdge)
            continue;
        RECT band = rect;
        if (vertical) {
            band.bottom = rect.bottom - nearEdge;
            band.top = rect.bottom - farEdge;
        } else {
            band.right = rect.right - nearEdge;
            band.left = rect.right - farEdge;
        }
        // There are at least two bands, so the divisor count - 1 is never zero. Bits 16 to 23 of
        // the inputs become the red of the COLORREF.
        const COLORREF color =
            RGB(Channel(second, first, 16, k, count - 1), Channel(second, first, 8, k, count - 1),
                Channel(second, first, 0, k, count - 1));
        bands.push_back({band, color});
    }
    return bands;
}

}  // namespace SkinKit
