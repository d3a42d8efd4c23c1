// Prints the cost per call of drawing a nine-grid button face and a tiled background into a
// 480 x 390 section, next to one BitBlt of the whole section: the floor any painting pays to get
// its pixels onto the window. A 1 x 1 tile over the whole window is set beside a pattern-brush
// fill, what a Win32 developer would write for it, and beside one blit per tile.

#include <windows.h>

#include <stdio.h>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"

using namespace SkinKit;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 390;

// A window-sized 32-bit section with a memory device context.
class CSurface {
public:
    CSurface() : dc_(nullptr) {
        bitmap_.Reset(CDrawEngine::CreateARGBBitmap(nullptr, kWidth, kHeight, &bits_));
        selected_ = SelectObject(dc_.Get(), bitmap_.Get());
    }
    ~CSurface() { SelectObject(dc_.Get(), selected_); }

    HDC Dc() const { return dc_.Get(); }

private:
    CMemoryDC dc_;
    CBitmapHandle bitmap_;
    BYTE* bits_ = nullptr;
    HGDIOBJ selected_ = nullptr;
};

// A premultiplied image of the given size; translucent pixels along the edge when withAlpha.
TImageData MakeImage(int width, int height, bool withAlpha) {
    TImageData image;
    image.bitmap = CDrawEngine::CreateARGBBitmap(nullptr, width, height, &image.bits);
    image.width = width;
    image.height = height;
    image.hasAlpha = withAlpha;
    auto* pixels = reinterpret_cast<DWORD*>(image.bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            const DWORD alpha = withAlpha && edge ? 0x80 : 0xFF;
            const DWORD shade = (x * 255 / width) * alpha / 255;
            pixels[y * width + x] =
                (alpha << 24) | (shade << 16) | ((0x60 * alpha / 255) << 8) | (alpha - shade / 2);
        }
    }
    return image;
}

double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

// Microseconds per call, measured over at least half a second after a warm-up.
template <typename F>
double MicrosecondsPerCall(F draw) {
    for (int i = 0; i < 20; ++i)
        draw();
    GdiFlush();
    long calls = 0;
    const double start = Seconds();
    double elapsed = 0;
    while (elapsed < 0.5) {
        for (int i = 0; i < 50; ++i)
            draw();
        GdiFlush();
        calls += 50;
        elapsed = Seconds() - start;
    }
    return elapsed * 1e6 / calls;
}

}  // namespace

int main() {
    CSurface canvas;
    CSurface window;
    const RECT whole = {0, 0, kWidth, kHeight};
    TImageData button = MakeImage(60, 30, true);
    TImageData tile = MakeImage(32, 32, false);

    const double face = MicrosecondsPerCall([&] {
        CDrawEngine::DrawImageGrid(canvas.Dc(), button.bitmap, {180, 300, 300, 336}, whole, {0, 0, 60, 30},
                                   {6, 6, 6, 6}, true, 255, false, false, false);
    });
    const double background = MicrosecondsPerCall([&] {
        CDrawEngine::DrawImageGrid(canvas.Dc(), tile.bitmap, whole, whole, {0, 0, 32, 32}, {0, 0, 0, 0},
                                   false, 255, false, true, true);
    });
    const double copy =
        MicrosecondsPerCall([&] { BitBlt(window.Dc(), 0, 0, kWidth, kHeight, canvas.Dc(), 0, 0, SRCCOPY); });

    TImageData dot = MakeImage(1, 1, false);
    const double dotTiles = MicrosecondsPerCall([&] {
        CDrawEngine::DrawImageGrid(canvas.Dc(), dot.bitmap, whole, whole, {0, 0, 1, 1}, {0, 0, 0, 0}, false,
                                   255, false, true, true);
    });
    const CBrushHandle pattern(CreatePatternBrush(dot.bitmap));
    const double brush = MicrosecondsPerCall([&] { FillRect(canvas.Dc(), &whole, pattern.Get()); });
    // One call is long enough to time on its own.
    const double perTileStart = Seconds();
    {
        const CMemoryDC source(canvas.Dc());
        const CSelectScope selected(source.Get(), dot.bitmap);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                BitBlt(canvas.Dc(), x, y, 1, 1, source.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    const double perTile = (Seconds() - perTileStart) * 1e6;

    printf("Drawing into a %d x %d 32-bit section, per call:\n", kWidth, kHeight);
    printf("  nine-grid button face 120 x 36 (alpha, corners 6): %9.2f us  (%.2f x the full-window BitBlt)\n",
           face, face / copy);
    printf("  tiled background 32 x 32 over the whole window:    %9.2f us  (%.2f x the full-window BitBlt)\n",
           background, background / copy);
    printf("  full-window BitBlt (the floor):                     %9.2f us\n", copy);
    printf("  button face + background: %.2f x the floor\n", (face + background) / copy);
    printf(
        "  1 x 1 tile over the whole window:                   %9.2f us  (%.2f x a pattern-brush FillRect of "
        "%.2f us; one blit per tile: %.0f us)\n",
        dotTiles, dotTiles / brush, brush, perTile);
    CDrawEngine::ReleaseSkinImage(&dot, false);
    CDrawEngine::ReleaseSkinImage(&button, false);
    CDrawEngine::ReleaseSkinImage(&tile, false);
    return 0;
}
