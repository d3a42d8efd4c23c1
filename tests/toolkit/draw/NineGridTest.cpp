#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/draw/NineGrid.h"

using namespace SkinKit;

namespace {

::testing::AssertionResult Is(const RECT& r, int l, int t, int rr, int b) {
    if (r.left == l && r.top == t && r.right == rr && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

const RECT kEverywhere = {-10000, -10000, 10000, 10000};

TEST(NineGridTest, CornersStayUnscaledAndTheRestStretches) {
    // A 20 x 20 image with 4-pixel corners into a 100 x 30 control.
    const auto pieces =
        ComputeGridPieces({0, 0, 100, 30}, kEverywhere, {0, 0, 20, 20}, {4, 4, 4, 4}, false, false, false);
    ASSERT_EQ(9u, pieces.size());
    const struct {
        RECT target, source;
    } expected[] = {
        {{4, 4, 96, 26}, {4, 4, 16, 16}},     // middle: 12 x 12 to 92 x 22
        {{0, 0, 4, 4}, {0, 0, 4, 4}},         // top-left
        {{4, 0, 96, 4}, {4, 0, 16, 4}},       // top: 92 x 4
        {{96, 0, 100, 4}, {16, 0, 20, 4}},    // top-right
        {{0, 4, 4, 26}, {0, 4, 4, 16}},       // left: 4 x 22
        {{96, 4, 100, 26}, {16, 4, 20, 16}},  // right
        {{0, 26, 4, 30}, {0, 16, 4, 20}},     // bottom-left
        {{4, 26, 96, 30}, {4, 16, 16, 20}},   // bottom
        {{96, 26, 100, 30}, {16, 16, 20, 20}},
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        const RECT& t = expected[i].target;
        const RECT& s = expected[i].source;
        EXPECT_TRUE(Is(pieces[i].target, t.left, t.top, t.right, t.bottom)) << "piece " << i;
        EXPECT_TRUE(Is(pieces[i].source, s.left, s.top, s.right, s.bottom)) << "piece " << i;
    }
}

TEST(NineGridTest, HoleLeavesTheMiddleOutAndThePaintAreaCullsPieces) {
    const auto frame =
        ComputeGridPieces({0, 0, 50, 50}, kEverywhere, {0, 0, 10, 10}, {2, 2, 2, 2}, true, false, false);
    ASSERT_EQ(8u, frame.size());
    EXPECT_TRUE(Is(frame[0].target, 0, 0, 2, 2));

    // Only the pieces that touch the top-left 3 x 3 pixels are kept.
    const auto culled =
        ComputeGridPieces({0, 0, 50, 50}, {0, 0, 3, 3}, {0, 0, 10, 10}, {2, 2, 2, 2}, false, false, false);
    ASSERT_EQ(4u, culled.size());
    EXPECT_TRUE(Is(culled[0].target, 2, 2, 48, 48));
    EXPECT_TRUE(Is(culled[1].target, 0, 0, 2, 2));
    EXPECT_TRUE(Is(culled[2].target, 2, 0, 48, 2));
    EXPECT_TRUE(Is(culled[3].target, 0, 2, 2, 48));

    // Only a top inset: no side or corner pieces.
    const auto topOnly =
        ComputeGridPieces({0, 0, 50, 50}, kEverywhere, {0, 0, 10, 10}, {0, 3, 0, 0}, false, false, false);
    ASSERT_EQ(2u, topOnly.size());
    EXPECT_TRUE(Is(topOnly[1].target, 0, 0, 50, 3));
}

TEST(NineGridTest, TileSpansCutTheLastTile) {
    const struct {
        int start, end, tile;
        std::vector<std::pair<int, int>> spans;
    } cases[] = {
        {0, 10, 4, {{0, 4}, {4, 4}, {8, 2}}},
        {5, 13, 4, {{0, 4}, {4, 4}}},
        {0, 3, 4, {{0, 3}}},
        {0, 10, 0, {}},
        {0, 10, -2, {}},
        {10, 10, 4, {}},
    };
    for (const auto& c : cases) {
        const auto spans = ComputeTileSpans(c.start, c.end, c.tile);
        ASSERT_EQ(c.spans.size(), spans.size()) << c.start << ".." << c.end << " by " << c.tile;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(c.spans[i].first, spans[i].offset);
            EXPECT_EQ(c.spans[i].second, spans[i].length);
        }
    }
}

TEST(NineGridTest, XTiledMiddleSpansTheWholeHeight) {
    // A control whose top is not 0; a 4 x 2 image tiled across 10 pixels.
    const auto pieces =
        ComputeGridPieces({20, 30, 30, 50}, kEverywhere, {0, 0, 4, 2}, {0, 0, 0, 0}, false, true, false);
    ASSERT_EQ(3u, pieces.size());
    EXPECT_TRUE(Is(pieces[0].target, 20, 30, 24, 50));
    EXPECT_TRUE(Is(pieces[0].source, 0, 0, 4, 2));
    EXPECT_TRUE(Is(pieces[2].target, 28, 30, 30, 50));
    EXPECT_TRUE(Is(pieces[2].source, 0, 0, 2, 2));
}

TEST(NineGridTest, YTiledAndBothTiledMiddles) {
    const auto rows =
        ComputeGridPieces({0, 0, 8, 10}, kEverywhere, {0, 0, 2, 4}, {0, 0, 0, 0}, false, false, true);
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(Is(rows[2].target, 0, 8, 8, 10));
    EXPECT_TRUE(Is(rows[2].source, 0, 0, 2, 2));

    // A 3 x 2 middle tiled over 8 x 5: 3 columns by 3 rows, laid row by row from the top-left and
    // cut at the right and bottom edges with the same cut from the source.
    const RECT dest = {0, 0, 10, 7};
    const RECT source = {1, 1, 6, 5};
    const RECT corner = {1, 1, 1, 1};
    EXPECT_EQ(8u, ComputeGridPieces(dest, kEverywhere, source, corner, true, true, true).size());
    const auto tiles = ComputeGridPieces(dest, kEverywhere, source, corner, false, true, true);
    ASSERT_EQ(9u + 8u, tiles.size());
    EXPECT_TRUE(Is(tiles[0].target, 1, 1, 4, 3));
    EXPECT_TRUE(Is(tiles[0].source, 2, 2, 5, 4));
    EXPECT_TRUE(Is(tiles[1].target, 4, 1, 7, 3));
    EXPECT_TRUE(Is(tiles[2].target, 7, 1, 9, 3));
    EXPECT_TRUE(Is(tiles[2].source, 2, 2, 4, 4));
    EXPECT_TRUE(Is(tiles[3].target, 1, 3, 4, 5));
    EXPECT_TRUE(Is(tiles[8].target, 7, 5, 9, 6));
    EXPECT_TRUE(Is(tiles[8].source, 2, 2, 4, 3));
    // The edges stay stretched along their length.
    EXPECT_TRUE(Is(tiles[10].target, 1, 0, 9, 1));
    EXPECT_TRUE(Is(tiles[10].source, 2, 1, 5, 2));
}

TEST(NineGridTest, EmptyPiecesAreNotDrawn) {
    // A control 0 pixels wide has nothing to draw.
    EXPECT_TRUE(
        ComputeGridPieces({10, 0, 10, 30}, kEverywhere, {0, 0, 20, 20}, {0, 0, 0, 0}, false, false, false)
            .empty());
    // Corners larger than the image leave no middle and no edges.
    const auto pieces =
        ComputeGridPieces({0, 0, 20, 20}, kEverywhere, {0, 0, 6, 6}, {3, 3, 3, 3}, false, false, false);
    EXPECT_EQ(4u, pieces.size());
}

}  // namespace
