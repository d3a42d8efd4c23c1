#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace SkinKit {

// The corner ellipse of a round rectangle, made safe for GDI: never larger than the rectangle,
// and never more than kMaxRoundCorner, far beyond any skin's corner. GDI walks the ellipse row
// by row, and Wine sizes a buffer by its height in 32 bits: a corner two billion pixels high
// overflows that buffer and corrupts the heap.
constexpr int kMaxRoundCorner = 8192;

struct TRoundCorner {
    int width;
    int height;
};

inline TRoundCorner FitRoundCorner(const RECT& rect, int width, int height) {
    const long long rectWidth = static_cast<long long>(rect.right) - rect.left;
    const long long rectHeight = static_cast<long long>(rect.bottom) - rect.top;
    const auto fit = [](int length, long long room) {
        const long long magnitude = std::llabs(static_cast<long long>(length));
        return static_cast<int>(std::min<long long>({magnitude, std::max(room, 0LL), kMaxRoundCorner}));
    };
    return {fit(width, rectWidth), fit(height, rectHeight)};
}

// One past a rectangle's edge, as region functions that exclude the right and bottom edges want
// it, without passing the largest coordinate.
inline LONG OnePast(LONG edge) {
    return edge < LONG_MAX ? edge + 1 : edge;
}

}  // namespace SkinKit
