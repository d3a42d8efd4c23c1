/*
 * Turns a nine-grid drawing into a list of target and source rectangle pairs and leaves the
 * blitting to the caller. The middle and the borders are computed separately, each collecting its
 * pieces in a list that drops what the painted area cannot show. A tiled middle is first cut into
 * spans along each axis, and the spans are then combined into rectangles. Nothing is kept between
 * calls, so the result depends on the arguments alone.
 */
#include "toolkit/draw/NineGrid.h"

namespace SkinKit {

namespace {

// Inverted rectangles count as empty too. They arise when the corners need more room than there
// is: a width of 10 with corners of 6 and 6 leaves a middle from 6 to 4.
bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

class CPieceList {
public:
    explicit CPieceList(const RECT& paint) : paint_(paint) {}

    // Pieces that cannot show anything, or lie outside the painted area, are not drawn at all.
    void Add(const RECT& target, const RECT& source) {
        // A piece that meets the painted area is kept whole, not clipped to it, because trimming
        // only the target would change the stretch ratio.
        if (IsEmptyRect(target) || IsEmptyRect(source) || !RectsMeet(target, paint_))
            return;
        pieces_.push_back({target, source});
    }

    const RECT& Paint() const { return paint_; }
    // Moves the pieces out, so call it last.
    std::vector<TGridPiece> Take() { return std::move(pieces_); }

private:
    RECT paint_;
    std::vector<TGridPiece> pieces_;
};

void AddMiddle(CPieceList& pieces, const RECT& m, const RECT& s, bool xtiled, bool ytiled) {
    const int sw = s.right - s.left;
    const int sh = s.bottom - s.top;
    if (!xtiled && !ytiled) {
        pieces.Add(m, s);
        return;
    }
    // A direction that is not tiled gets one span over the whole middle, stretched from the source.
    // Only the tiles that meet the painted area are made: the middle may reach far beyond it.
    const RECT& paint = pieces.Paint();
    // Offsets count from m.left, not from the painted area. An empty source gives a tiled
    // direction no spans, and so no pieces.
    const std::vector<TTileSpan> columns =
        xtiled ? ComputeTileSpans(m.left, m.right, sw, paint.left, paint.right)
               : std::vector<TTileSpan>{{0, m.right - m.left}};
    const std::vector<TTileSpan> rows = ytiled
                                            ? ComputeTileSpans(m.top, m.bottom, sh, paint.top, paint.bottom)
                                            : std::vector<TTileSpan>{{0, m.bottom - m.top}};
    for (const TTileSpan& row : rows) {
        for (const TTileSpan& column : columns) {
            const RECT target = {m.left + column.offset, m.top + row.offset,
                                 m.left + column.offset + column.length, m.top + row.offset + row.length};
            // A cut tile reads only as much source as it covers, so it is cropped and not
            // squeezed. With a source 10 wide and a middle 25 wide, the third tile is 5 wide and
            // reads the first 5 columns.
            const RECT source = {s.left, s.top, xtiled ? s.left + column.length : s.right,
                                 ytiled ? s.top + row.length : s.bottom};
            pieces.Add(target, source);
        }
    }
}

// The fields of c are border thicknesses, not coordinates. Corners keep their size, while edges
// stretch along their length, even where the middle is tiled.
void AddBorders(CPieceList& pieces, const RECT& d, const RECT& s, const RECT& c) {
    const int sw = s.right - s.left - c.left - c.right;
    const int sh = s.bottom - s.top - c.top - c.bottom;
    auto add = [&pieces](const RECT& target, int sx, int sy, int width, int height) {
        pieces.Add(target, RECT{sx, sy, sx + width, sy + height});
    };
    if (c.left > 0 && c.top > 0)
        add({d.left, d.top, d.left + c.left, d.top + c.top}, s.left, s.top, c.left, c.top);
    if (c.top > 0)
        add({d.left + c.left, d.top, d.right - c.right, d.top + c.top}, s.left + c.left, s.top, sw, c.top);
    if (c.right > 0 && c.top > 0)
        add({d.right - c.right, d.top, d.right, d.top + c.top}, s.right - c.right, s.top, c.right, c.top);
    if (c.left > 0)
        add({d.left, d.top + c.top, d.left + c.left, d.bottom - c.bottom}, s.left, s.top + c.top, c.left, sh);
    if (c.right > 0)
        add({d.right - c.right, d.top + c.top, d.right, d.bottom - c.bottom}, s.right - c.right,
            s.top + c.top, c.right, sh);
    if (c.left > 0 && c.bottom > 0)
        add({d.left, d.bottom - c.bottom, d.left + c.left, d.bottom}, s.left, s.bottom - c.bottom, c.left,
            c.bottom);
    if (c.bottom > 0)
        add({d.left + c.left, d.bottom - c.bottom, d.right - c.right, d.bottom}, s.left + c.left,
            s.bottom - c.bottom, sw, c.bottom);
    if (c.right > 0 && c.bottom > 0)
        add({d.right - c.right, d.bottom - c.bottom, d.right, d.bottom}, s.right - c.right,
            s.bottom - c.bottom, c.right, c.bottom);
}

}  // namespace

// Right and bottom are exclusive, so rectangles that merely touch do not meet, and an empty one
// meets nothing.
bool RectsMeet(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

std::vector<TTileSpan> ComputeTileSpans(int start, int end, int tile, int visibleStart, int visibleEnd) {
    std::vector<TTileSpan> spans;
    // Also keeps a zero tile from reaching the division below.
    if (tile <= 0 || visibleStart >= end)
        return spans;
    // 64-bit steps: start and end may lie anywhere in the int range.
    const long long last = end < visibleEnd ? end : visibleEnd;
    // Skips whole tiles only, so the pattern stays anchored at start whatever part is repainted.
    // With start 0, tile 10 and a visible range of 25 to 45, two tiles are skipped and the offsets
    // are 20, 30 and 40.
    const long long skipped =
        visibleStart > start ? (static_cast<long long>(visibleStart) - start) / tile : 0;
    for (long long offset = skipped * tile; start + offset < last; offset += tile) {
        const long long room = static_cast<long long>(end) - start - offset;
        spans.push_back({static_cast<int>(offset), static_cast<int>(tile < room ? tile : room)});
    }
    return spans;
}

// The result may be inverted when the corners exceed rect; callers here rely on the later
// emptiness checks.
RECT MiddleOf(const RECT& rect, const RECT& corner) {
    return {rect.left + corner.left, rect.top + corner.top, rect.right - corner.right,
            rect.bottom - corner.bottom};
}

std::vector<TGridPiece> ComputeMiddlePieces(const RECT& middle,
                                            const RECT& paint,
                                            const RECT& middleSource,
                                            bool xtiled,
                                            bool ytiled) {
    CPieceList pieces(paint);
    // Avoids computing spans for a middle that is empty or outside the painted area.
    if (RectsMeet(middle, paint))
        AddMiddle(pieces, middle, middleSource, xtiled, ytiled);
    return pieces.Take();
}

std::vector<TGridPiece> ComputeBorderPieces(const RECT& dest,
                                            const RECT& paint,
                                            const RECT& source,
                                            const RECT& corner) {
    CPieceList pieces(paint);
    AddBorders(pieces, dest, source, corner);
    return pieces.Take();
}

std::vector<TGridPiece> ComputeGridPieces(const RECT& dest,
                                          const RECT& paint,
                                          const RECT& source,
                                          const RECT& corner,
                                          bool hole,
                                          bool xtiled,
                                          bool ytiled) {
    std::vector<TGridPiece> pieces;
    // A hole leaves out only the middle; the borders are still made.
    if (!hole)
        pieces = ComputeMiddlePieces(MiddleOf(dest, corner), paint, MiddleOf(source, corner), xtiled, ytiled);
    const std::vector<TGridPiece> borders = ComputeBorderPieces(dest, paint, source, corner);
    pieces.insert(pieces.end(), borders.begin(), borders.end());
    return pieces;
}

}  // namespace SkinKit
