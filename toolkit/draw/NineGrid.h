#pragma once

#include <windows.h>

#include <limits.h>

#include <vector>

namespace SkinKit {

// One blit of a nine-grid drawing: the part of the image that is stretched (or copied) into the
// target.
struct TGridPiece {
    RECT target;
    RECT source;
};

// The pieces of a nine-grid drawing of source into dest, in drawing order: the middle (stretched,
// tiled or left out), then the eight border pieces from top-left to bottom-right. Pieces whose
// target misses paint are left out. Pure geometry; nothing is drawn.
std::vector<TGridPiece> ComputeGridPieces(const RECT& dest,
                                          const RECT& paint,
                                          const RECT& source,
                                          const RECT& corner,
                                          bool hole,
                                          bool xtiled,
                                          bool ytiled);

// The middle alone (stretched or tiled), then the eight border pieces alone; together they are
// ComputeGridPieces. middle and middleSource are dest and source less the corners (MiddleOf).
std::vector<TGridPiece> ComputeMiddlePieces(const RECT& middle,
                                            const RECT& paint,
                                            const RECT& middleSource,
                                            bool xtiled,
                                            bool ytiled);
std::vector<TGridPiece> ComputeBorderPieces(const RECT& dest,
                                            const RECT& paint,
                                            const RECT& source,
                                            const RECT& corner);
RECT MiddleOf(const RECT& rect, const RECT& corner);

// The spans of tiles of length tile laid from start up to end; the last one is cut at end.
// Each span is (offset from start, length). Only the spans that meet visibleStart..visibleEnd are
// made. Nothing when tile or the room is 0 or less.
struct TTileSpan {
    int offset;
    int length;
};
std::vector<TTileSpan> ComputeTileSpans(int start,
                                        int end,
                                        int tile,
                                        int visibleStart = INT_MIN,
                                        int visibleEnd = INT_MAX);

// Whether two rectangles share at least one pixel.
bool RectsMeet(const RECT& a, const RECT& b);

}  // namespace SkinKit
