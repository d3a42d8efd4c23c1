#include <math.h>

#include <algorithm>
#include <vector>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"

namespace SkinKit {

namespace {

// The source pixels one target pixel takes and their weights, in 1/65536ths that add up to one.
struct TTaps {
    int first = 0;
    std::vector<int> weights;
};

// Taps for target pixels [targetFirst, targetEnd) from source pixels [sourceFirst, sourceEnd): a
// tent filter centred on the target pixel's centre mapped into the source, as wide as one source
// pixel when enlarging and one target pixel when reducing, so that reducing averages.
void ComputeSegmentTaps(int sourceFirst,
                        int sourceEnd,
                        int targetFirst,
                        int targetEnd,
                        std::vector<TTaps>& taps) {
    const double ratio = static_cast<double>(sourceEnd - sourceFirst) / (targetEnd - targetFirst);
    const double radius = std::max(1.0, ratio);
    for (int i = targetFirst; i < targetEnd; ++i) {
        const double centre = sourceFirst + (i - targetFirst + 0.5) * ratio - 0.5;
        const int first = std::max(sourceFirst, static_cast<int>(ceil(centre - radius)));
        const int last = std::min(sourceEnd - 1, static_cast<int>(floor(centre + radius)));
        std::vector<double> raw;
        double total = 0;
        for (int s = first; s <= last; ++s) {
            const double weight = std::max(0.0, 1.0 - fabs(s - centre) / radius);
            raw.push_back(weight);
            total += weight;
        }
        if (total <= 0) {
            // The centre fell just past an edge: that edge's pixel alone.
            taps[i].first = std::min(std::max(sourceFirst, static_cast<int>(centre + 0.5)), sourceEnd - 1);
            taps[i].weights = {65536};
            continue;
        }
        taps[i].first = first;
        int given = 0;
        for (double weight : raw) {
            const int fixed = static_cast<int>(weight / total * 65536 + 0.5);
            taps[i].weights.push_back(fixed);
            given += fixed;
        }
        // Rounding leftovers go to the largest weight, so that flat areas stay exactly flat.
        *std::max_element(taps[i].weights.begin(), taps[i].weights.end()) += 65536 - given;
    }
}

// The axis cut into segments at the cuts; each segment is resampled on its own.
std::vector<TTaps> ComputeTaps(int sourceLength, int targetLength, const CDrawEngine::TResampleCuts& cuts) {
    std::vector<TTaps> taps(static_cast<size_t>(targetLength));
    int sourceFirst = 0;
    int targetFirst = 0;
    const size_t count = std::min(cuts.source.size(), cuts.target.size());
    for (size_t k = 0; k <= count; ++k) {
        const int sourceEnd = k < count ? cuts.source[k] : sourceLength;
        const int targetEnd = k < count ? cuts.target[k] : targetLength;
        if (targetEnd <= targetFirst || targetEnd > targetLength || sourceEnd > sourceLength)
            continue;
        // A segment with no source pixels borrows the one just before it.
        const int from = sourceEnd > sourceFirst ? sourceFirst : std::max(0, sourceFirst - 1);
        const int to = std::max(sourceEnd, from + 1);
        ComputeSegmentTaps(from, to, targetFirst, targetEnd, taps);
        sourceFirst = std::max(sourceFirst, sourceEnd);
        targetFirst = targetEnd;
    }
    return taps;
}

// One channel-wise weighted sum of four-byte pixels, step bytes apart, in 1/65536ths.
void Accumulate(const BYTE* from, int step, const TTaps& taps, unsigned (&sum)[4]) {
    for (size_t k = 0; k < taps.weights.size(); ++k) {
        const BYTE* pixel = from + (taps.first + static_cast<int>(k)) * step;
        for (int c = 0; c < 4; ++c)
            sum[c] += pixel[c] * static_cast<unsigned>(taps.weights[k]);
    }
}

}  // namespace

TImageData* CDrawEngine::ResampleSkinImage(const BYTE* pixels,
                                           int sourceWidth,
                                           int sourceHeight,
                                           int width,
                                           int height,
                                           const TResampleCuts& across,
                                           const TResampleCuts& down) {
    if (!pixels || sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > kMaxSkinImagePixels)
        return nullptr;
    void* bits = nullptr;
    CBitmapHandle bitmap(CreateTopDownSection(nullptr, width, height, &bits));
    if (!bitmap || !bits)
        return nullptr;
    const std::vector<TTaps> acrossTaps = ComputeTaps(sourceWidth, width, across);
    const std::vector<TTaps> downTaps = ComputeTaps(sourceHeight, height, down);

    // Pass 1: every source row resampled to the target width.
    std::vector<BYTE> rows(static_cast<size_t>(width) * sourceHeight * 4);
    for (int y = 0; y < sourceHeight; ++y) {
        const BYTE* row = pixels + static_cast<size_t>(y) * sourceWidth * 4;
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {32768, 32768, 32768, 32768};
            Accumulate(row, 4, acrossTaps[x], sum);
            BYTE* out = &rows[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<BYTE>(sum[c] >> 16);
        }
    }

    // Pass 2: the columns of pass 1 resampled to the target height. Premultiplied channels mixed
    // with one set of weights never exceed their alpha.
    auto* target = static_cast<BYTE*>(bits);
    bool hasAlpha = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {32768, 32768, 32768, 32768};
            Accumulate(&rows[static_cast<size_t>(x) * 4], width * 4, downTaps[y], sum);
            BYTE* out = target + (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<BYTE>(sum[c] >> 16);
            hasAlpha = hasAlpha || out[3] < 255;
        }
    }
    auto* image = new TImageData;
    image->bitmap = bitmap.Release();
    image->bits = target;
    image->width = width;
    image->height = height;
    image->hasAlpha = hasAlpha;
    return image;
}

}  // namespace SkinKit
