/*
 * Checks that huge, malformed or self-referring input is refused or cut short, and does not cost
 * endless time or memory. Most image tests build a small file in memory, some with patched size
 * fields, write it to a temporary folder and load it through CSkinImageFiles under a location
 * scope. The rest call the drawing engine directly, for resampling, markup text, language
 * references and tiling. Cases come in pairs around a limit where one exists, so that ordinary
 * input is shown to keep working next to what is refused.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <set>
#include <string>

#include "DrawTestSupport.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKit;
using namespace SkinKitTest;

namespace {

struct ImageDeleter {
    // The caller owns what the loader and the resampler return. Passing true frees the record as
    // well as its pixels.
    void operator()(TImageData* image) const { CDrawEngine::ReleaseSkinImage(image, true); }
};
using ImagePtr = std::unique_ptr<TImageData, ImageDeleter>;

// Stores the low byte first, as ZIP and GIF do: 0x1234 becomes 34 12. Both bytes must already
// exist in the buffer, since nothing here grows it.
void PutU16At(Bytes& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void PutU32At(Bytes& bytes, size_t at, uint32_t value) {
    // The low half goes first, so 0x04010001 is stored as 01 00 01 04.
    PutU16At(bytes, at, value & 0xFFFF);
    PutU16At(bytes, at + 2, value >> 16);
}

// Every place where the four bytes of signature start, little-endian.
std::vector<size_t> FindSignatures(const Bytes& bytes, uint32_t signature) {
    std::vector<size_t> found;
    // Adding to i, and not subtracting 4 from the size, keeps a buffer shorter than 4 bytes from
    // wrapping the unsigned bound.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        // The top byte is made unsigned before the shift, because 0x80 or more shifted by 24 would
        // reach the sign bit of an int. The search looks at raw bytes, so a match inside stored
        // item data would be reported too.
        const uint32_t word =
            bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
        if (word == signature)
            found.push_back(i);
    }
    return found;
}

// A GIF whose logical screen is width x height, holding one black 1 x 1 frame at its corner.
Bytes TinyGif(unsigned width, unsigned height) {
    Bytes gif = {'G',  'I',  'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0,    0,    0,    0,    0,    0xFF, 0xFF,
                 0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The screen size is a 16-bit number per side at offsets 6 and 8, so 65535 is the largest that
    // fits. The frame stays 1 x 1, which lets a tiny file declare an enormous picture.
    PutU16At(gif, 6, width);
    PutU16At(gif, 8, height);
    return gif;
}

class ImageLimitsTest : public ::testing::Test {
protected:
    // The fixture sets no skin location; tests that load from this folder open their own scope for
    // it.
    CTempFolder folder_;
};

// Sizes and formats -------------------------------------------------------------------------------

TEST_F(ImageLimitsTest, ArchiveItemsDeclaringHugeSizesAreMissing) {
    const Bytes png = EncodePng(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    const Bytes zip = EncodeStoredZip({{"a.png", png}});
    folder_.Write(L"good.zip", zip);
    {
        CSkinLocationScope skin(folder_.Path(), L"good.zip");
        // The archive must load before it is patched. Otherwise the failures below could have
        // another cause.
        ASSERT_TRUE(ImagePtr(CSkinImageFiles::Load(L"a.png", nullptr, 0)));
    }
    // Sizes that threw from the buffer's resize, failed to allocate, or were allocated and
    // zero-filled before anything was inflated.
    for (const uint32_t declared : {0xFFFFFFFFu, 0x60000000u, 0x40000000u, 0x04010001u}) {
        Bytes patched = zip;
        // A ZIP holds an item's unpacked size twice: at offset 22 of its local header and at
        // offset 24 of its directory entry. Both get the same value, so the refusal cannot come
        // from the two disagreeing.
        for (const size_t at : FindSignatures(patched, 0x04034b50))
            PutU32At(patched, at + 22, declared);
        for (const size_t at : FindSignatures(patched, 0x02014b50))
            PutU32At(patched, at + 24, declared);
        folder_.Write(L"patched.zip", patched);
        CSkinLocationScope skin(folder_.Path(), L"patched.zip");
        EXPECT_FALSE(ImagePtr(CSkinImageFiles::Load(L"a.png", nullptr, 0))) << std::hex << declared;
    }
}

// Entries that claim the largest extra field and comment: minizip walks them a byte at a time on
// every lookup. The archive is still read, and the lookups end.
TEST_F(ImageLimitsTest, ArchiveEntriesWithEndlessExtraFieldsEndTheLookup) {
    const Bytes png = EncodePng(1, 1, {0xFFFF0000});
    Bytes zip = EncodeStoredZip({{"a.png", png}, {"b.png", png}, {"c.png", png}});
    // This is the signature of a directory entry, and there is one for each item, in the order
    // they were added. The count also rules out a chance match in the image data.
    const std::vector<size_t> entries = FindSignatures(zip, 0x02014b50);
    ASSERT_EQ(3u, entries.size());
    // In a directory entry, offset 30 holds the length of the extra field and 32 that of the
    // comment. The middle entry, b.png, is changed, so a.png lies ahead of it and must still load.
    PutU16At(zip, entries[1] + 30, 0xFFFF);
    PutU16At(zip, entries[1] + 32, 0xFFFF);
    folder_.Write(L"extra.zip", zip);
    CSkinLocationScope skin(folder_.Path(), L"extra.zip");
    EXPECT_TRUE(ImagePtr(CSkinImageFiles::Load(L"a.png", nullptr, 0)));
    // What these loads return is left open; the test is that they come back. Fifty rounds multiply
    // the cost of a slow lookup until it shows.
    for (const wchar_t* name : {L"b.png", L"c.png", L"missing.png"}) {
        for (int i = 0; i < 50; ++i)
            ImagePtr(CSkinImageFiles::Load(name, nullptr, 0));
    }
}

TEST_F(ImageLimitsTest, OnlyTheSkinFormatsAreDecoded) {
    // A truncated Radiance file: the HDR decoder never returned from it.
    const char hdr[] = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n\x02\x02\x00\x08";
    // The length comes from sizeof less the closing zero, since the data has a zero byte of its
    // own at which a string length would stop.
    folder_.Write(L"hang.png", Bytes(hdr, hdr + sizeof(hdr) - 1));
    // A 1 x 1 TGA, which the decoder would read.
    folder_.Write(L"dot.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 1, 2, 3, 255});
    folder_.Write(L"dot.gif", TinyGif(1, 1));
    CSkinLocationScope skin(folder_.Path(), L"");
    EXPECT_FALSE(ImagePtr(CSkinImageFiles::Load(L"hang.png", nullptr, 0)));
    EXPECT_FALSE(ImagePtr(CSkinImageFiles::Load(L"dot.tga", nullptr, 0)));
    const ImagePtr gif(CSkinImageFiles::Load(L"dot.gif", nullptr, 0));
    // The GIF shows that the folder is set up properly, so the two refusals above are about the
    // format.
    ASSERT_TRUE(gif);
    EXPECT_EQ(1, gif->width);
}

TEST_F(ImageLimitsTest, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    struct TCase {
        unsigned width, height;
        // The cap is on the area and not on a side: 4096 x 4096 = 16,777,216 pixels still load,
        // 4097 x 4096 is 4,096 more and does not. A width of 65535 is fine at height 1, while at
        // 257 it makes 16,842,495.
        bool loads;
    } const cases[] = {
        {2, 2, true},        {4096, 4096, true}, {16384, 16384, false},
        {4097, 4096, false}, {65535, 1, true},   {65535, 257, false},
    };
    for (const TCase& c : cases) {
        folder_.Write(L"big.gif", TinyGif(c.width, c.height));
        CSkinLocationScope skin(folder_.Path(), L"");
        const ImagePtr image(CSkinImageFiles::Load(L"big.gif", nullptr, 0));
        EXPECT_EQ(c.loads, image != nullptr) << c.width << " x " << c.height;
    }
}

TEST(ImageScalingLimits, AResampledImageStaysWithinThePixelCap) {
    // A 4096 x 4096 image at twice the scale took seconds and a quarter of a gigabyte.
    const int side = 4096;
    const std::vector<BYTE> pixels(static_cast<size_t>(side) * side * 4, 0x80);
    // The size asked for is what counts. 6144 x 2730 = 16,773,120 is just under the cap and is
    // made, although it is wider than the source; one more column on 4096 x 4096 is refused.
    const struct {
        int width, height;
        bool made;
    } cases[] = {
        {side, side, true}, {side + 1, side, false}, {2 * side, 2 * side, false}, {6144, 2730, true}};
    for (const auto& c : cases) {
        TImageData* const scaled =
            CDrawEngine::ResampleSkinImage(pixels.data(), side, side, c.width, c.height);
        EXPECT_EQ(scaled != nullptr, c.made) << c.width << " x " << c.height;
        if (scaled)
            CDrawEngine::ReleaseSkinImage(scaled, true);
    }
}

TEST_F(ImageLimitsTest, AFailedMarkupImageIsNotLoadedAgain) {
    CSkinLocationScope skin(folder_.Path(), L"");
    CCanvas canvas(80, 30);
    CWindowManagerUI manager;
    // The manager is a parameter because the memory of a failed image belongs to it, as the draws
    // below show.
    const auto draw = [&canvas](CWindowManagerUI& onto) {
        RECT rect = {0, 0, 80, 30};
        int links = 0;
        CDrawEngine::DrawMarkupText(canvas.Dc(), &onto, rect, L"a{i late.png}b", 0xFF000000, nullptr, nullptr,
                                    links, -1, DT_SINGLELINE);
    };
    draw(manager);
    folder_.Write(L"late.png", EncodePng(1, 1, {0xFFFF0000}));
    draw(manager);
    // FindImage looks up without loading, so null here means the second draw made no new attempt
    // although the file now exists.
    EXPECT_EQ(nullptr, manager.FindImage(L"late.png"));
    // Descriptors keep their own record and another window tries afresh.
    CWindowManagerUI other;
    draw(other);
    EXPECT_NE(nullptr, other.FindImage(L"late.png"));
    // The remembered failure holds back markup drawing only: asking this manager directly still
    // loads the file.
    EXPECT_NE(nullptr, manager.FindOrLoadImage(L"late.png"));
}

// Language texts ----------------------------------------------------------------------------------

TEST(LanguageTextLimits, SelfReferencesStopGrowing) {
    // The first text doubles its references with each round, the second wraps itself in one more
    // pair of brackets, and the third refers to a text that refers to nothing, so it ends by
    // itself.
    CWindowManagerUI::AddLanguageText(9107, L"%{9107}%{9107}");
    CWindowManagerUI::AddLanguageText(9108, L"<%{9108}>");
    CWindowManagerUI::AddLanguageText(9109, L"a%{9110}");
    CWindowManagerUI::AddLanguageText(9110, L"b");
    for (const wchar_t* text : {L"%{9107}", L"x%{9107}y%{9107}", L"%{9108}"}) {
        CUIString expanded(text);
        CDrawEngine::ExpandLanguageRefs(expanded, CWindowManagerUI());
        // The upper bound is the cap on growth. The lower one shows that expansion did take place
        // and the text was not just left alone.
        EXPECT_LE(expanded.Length(), 32768) << text;
        EXPECT_GT(expanded.Length(), static_cast<int>(wcslen(text))) << text;
    }
    CUIString chained(L"%{9109}!");
    // Expanded in two steps: %{9109}! becomes a%{9110}! and then ab!.
    CDrawEngine::ExpandLanguageRefs(chained, CWindowManagerUI());
    EXPECT_STREQ(L"ab!", chained.Data());
}

TEST(LanguageTextLimits, ReplaceAllReplacesEveryOccurrenceOnce) {
    CUIString text(std::wstring(100000, L'a').c_str());
    // The replacement contains the text searched for, so the search has to go on behind what it
    // inserted. From 100,000 letters come 100,000 replacements and twice the length.
    EXPECT_EQ(100000, text.ReplaceAll(L"a", L"ba"));
    EXPECT_EQ(200000, text.Length());
    EXPECT_EQ(0, text.FindText(L"bab"));
    CUIString none(L"abc");
    EXPECT_EQ(0, none.ReplaceAll(L"x", L"y"));
    EXPECT_STREQ(L"abc", none.Data());
}

// Tiling ----------------------------------------------------------------------------------------

TEST(TileSpanLimits, OnlyVisibleSpansAreMade) {
    // An offset counts from start, and a length is cut at end but not at the visible edges. With
    // tiles of 4 over 0 to 10, seeing 5 to 8 gives the whole tile at 4, and seeing from 9 gives
    // the tile at 8, cut to 2. Ranges that merely touch, such as 10 to 20, give nothing. Starting
    // at -2,000,000,000, position 8 has offset 2,000,000,008, which still fits an int.
    struct TCase {
        int start, end, tile, visibleStart, visibleEnd;
        std::vector<std::pair<int, int>> spans;
    } const cases[] = {
        {0, 2000000000, 1, 100, 103, {{100, 1}, {101, 1}, {102, 1}}},
        {-2000000000, 10, 1, 8, 20, {{2000000008, 1}, {2000000009, 1}}},
        {0, 10, 4, 5, 8, {{4, 4}}},
        {0, 10, 4, 9, 100, {{8, 2}}},
        {0, 10, 4, 10, 20, {}},
        {0, 10, 4, -5, 0, {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::pair<int, int>> spans;
        for (const TTileSpan& span : ComputeTileSpans(c.start, c.end, c.tile, c.visibleStart, c.visibleEnd))
            spans.push_back({span.offset, span.length});
        EXPECT_EQ(c.spans, spans) << c.start << ".." << c.end << " seen " << c.visibleStart << ".."
                                  << c.visibleEnd;
    }
}

class TilingLimitsTest : public ImageLimitsTest {
protected:
    bool Draw(CCanvas& canvas, const wchar_t* text, const RECT& item, const RECT& paint) {
        TImageDescriptor descriptor;
        descriptor.text = text;
        return CDrawEngine::DrawImageDescriptor(canvas.Dc(), &manager_, item, paint, descriptor);
    }

    // The folder belongs to the base class, so it exists before this scope takes its path.
    CSkinLocationScope skin_{folder_.Path(), L""};
    CWindowManagerUI manager_;
};

TEST_F(TilingLimitsTest, AHugeTiledTargetDrawsOnlyInsideTheControl) {
    folder_.Write(L"dot.png", EncodePng(1, 1, {0xFFFF0000}));
    CCanvas canvas(60, 40);
    // The dest values count from the control at 20, 10 and span up to two billion tiles of one
    // pixel per axis. The pixel checked, 25, 15, lies inside all three targets, so a draw that
    // gave up early would leave it white.
    for (const wchar_t* text :
         {L"file='dot.png' ytiled='true' dest='0,-2000000000,10,10'",
          L"file='dot.png' xtiled='true' ytiled='true' dest='-2000000000,-2000000000,10,10'",
          L"file='dot.png' xtiled='true' ytiled='true' dest='0,0,2000000000,2000000000'"}) {
        canvas.Fill(0xFFFFFFFF);
        ASSERT_TRUE(Draw(canvas, text, {20, 10, 50, 30}, {20, 10, 50, 30})) << text;
        EXPECT_EQ(0xFFFF0000u, canvas.At(25, 15)) << text;
    }
}

// Many tiles are drawn from a pre-tiled strip: the pixels must be those of one blit per tile,
// which drawing in small pieces of paint area gives.
TEST_F(TilingLimitsTest, ManyTilesDrawLikeOneBlitPerTile) {
    std::vector<DWORD> opaque, translucent;
    // Six different colours, or six alphas from 0x30 to 0xD0, make a tile that is shifted by one
    // pixel differ from the right one.
    for (int i = 0; i < 6; ++i) {
        opaque.push_back(0xFF000000 | (i * 40) << 16 | (255 - i * 30) << 8 | i * 7);
        translucent.push_back(static_cast<DWORD>(0x30 + i * 0x20) << 24 | 0x00C08040);
    }
    folder_.Write(L"opaque.png", EncodePng(3, 2, opaque));
    folder_.Write(L"soft.png", EncodePng(3, 2, translucent));
    // An area of 300 x 200 takes 100 x 100 tiles of 3 x 2, enough to count as many, while a piece
    // of 8 x 8 meets only a few.
    const RECT item = {3, 5, 303, 205};
    for (const wchar_t* text :
         {L"file='opaque.png' xtiled='true' ytiled='true'", L"file='soft.png' xtiled='true' ytiled='true'",
          L"file='opaque.png' xtiled='true'", L"file='soft.png' ytiled='true' fade='200'",
          L"file='opaque.png' xtiled='true' ytiled='true' corner='1,0,1,1' dest='-7,-9,290,190'"}) {
        CCanvas whole(310, 210), pieces(310, 210);
        // The last text has a target that starts at 3 - 7 = -4 and 5 - 9 = -4, outside the
        // control. The clip keeps both canvases to the same area.
        IntersectClipRect(whole.Dc(), item.left, item.top, item.right, item.bottom);
        ASSERT_TRUE(Draw(whole, text, item, item)) << text;
        for (int y = item.top; y < item.bottom; y += 8) {
            for (int x = item.left; x < item.right; x += 8) {
                // Steps of 8 are no multiple of the tile width of 3, so pieces also begin in the
                // middle of a tile. The last piece in a row is cut to the control's edge.
                const RECT paint = {x, y, std::min<int>(x + 8, item.right),
                                    std::min<int>(y + 8, item.bottom)};
                // As in a real paint, the device is clipped to the area being painted.
                const int saved = SaveDC(pieces.Dc());
                // Intersecting can only shrink the clip. Without the restore after the draw, the
                // second piece would meet the first one's area and be left with nothing.
                IntersectClipRect(pieces.Dc(), paint.left, paint.top, paint.right, paint.bottom);
                ASSERT_TRUE(Draw(pieces, text, item, paint)) << text;
                RestoreDC(pieces.Dc(), saved);
            }
        }
        int differing = 0;
        std::set<DWORD> colours;
        for (int y = 0; y < 210; ++y) {
            for (int x = 0; x < 310; ++x) {
                differing += whole.At(x, y) != pieces.At(x, y);
                colours.insert(whole.At(x, y));
            }
        }
        EXPECT_EQ(0, differing) << text;
        // Two blank canvases would be equal as well; several colours show that the tiles were
        // really drawn.
        EXPECT_GT(colours.size(), 3u) << text;
    }
}

}  // namespace
