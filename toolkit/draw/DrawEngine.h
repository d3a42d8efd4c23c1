#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/draw/ImageData.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

class IDrawResourcesUI;

// The static drawing routines of the toolkit. Colours are 0xAARRGGBB; rectangles are in the
// coordinates of the device context they are drawn into.
class CDrawEngine {
public:
    // Images ---------------------------------------------------------------------------------
    // Skin images are small. A larger one is refused before its pixels are decoded, however few
    // bytes declare it, and its bytes are never read: the largest image the pixel cap admits,
    // stored uncompressed, plus room for its headers.
    static constexpr long long kMaxSkinImagePixels = 4096LL * 4096;
    static constexpr size_t kMaxSkinImageBytes = static_cast<size_t>(kMaxSkinImagePixels * 4 + 65536);
    // Decodes and converts the bytes of an image file (PNG, JPEG, BMP, GIF and the other formats
    // stb_image reads). mask is 0xAARRGGBB, 0 for none. The caller owns the result; null when the
    // image is damaged or too large. Where skin files are found is the window layer's
    // (CSkinImageFiles).
    static TImageData* DecodeSkinImage(const std::vector<unsigned char>& bytes, DWORD mask);
    // A one-pixel image of the colour colorName ("#AARRGGBB" or "AARRGGBB").
    static TImageData* MakeColorImage(const wchar_t* colorName, DWORD mask);
    // Frees the bitmap and the loaded pixels copy, and the record too when deleteRecord is set.
    static void ReleaseSkinImage(TImageData* image, bool deleteRecord);
    // A record from width * height RGBA pixels, premultiplied and masked as DecodeSkinImage does.
    static TImageData* MakeSkinImage(const unsigned char* rgba, int width, int height, DWORD mask);
    // Matching positions along one axis of a resampling, in source and in target pixels, that
    // no filter reaches across: nine-grid parts and sprite frames do not bleed into each other.
    struct TResampleCuts {
        std::vector<int> source;
        std::vector<int> target;
    };
    // A new record of width * height pixels resampled smoothly from pixels, sourceWidth *
    // sourceHeight premultiplied BGRA pixels (TImageData's layout). The caller owns the result;
    // null when the bitmap cannot be made or would hold more than kMaxSkinImagePixels: a 4096 x 4096
    // image at twice the scale took seconds and a quarter of a gigabyte, and is drawn stretched
    // from its own pixels instead.
    static TImageData* ResampleSkinImage(const BYTE* pixels,
                                         int sourceWidth,
                                         int sourceHeight,
                                         int width,
                                         int height,
                                         const TResampleCuts& across = TResampleCuts(),
                                         const TResampleCuts& down = TResampleCuts());

    // Image drawing --------------------------------------------------------------------------
    // Resolves descriptor through manager (once) and draws it into itemRect. hdc may be null to
    // resolve only. False when the descriptor is empty or its image cannot be had.
    static bool DrawImageDescriptor(HDC hdc,
                                    IDrawResourcesUI* manager,
                                    const RECT& itemRect,
                                    const RECT& paintRect,
                                    TImageDescriptor& descriptor);
    // Draws part source of bitmap into dest as a nine-grid with the insets corner.
    static void DrawImageGrid(HDC hdc,
                              HBITMAP bitmap,
                              const RECT& dest,
                              const RECT& paintRect,
                              const RECT& source,
                              const RECT& corner,
                              bool hasAlpha,
                              BYTE fade,
                              bool hole,
                              bool xtiled,
                              bool ytiled);

    // Primitives -----------------------------------------------------------------------------
    static void DrawColor(HDC dc, const RECT& rect, DWORD color);
    static void DrawGradient(HDC dc, const RECT& rect, DWORD first, DWORD second, bool vertical, int steps);
    // From the rectangle's left-top to its right-bottom corner.
    static void DrawLine(HDC dc, const RECT& rect, int width, DWORD color, int penStyle = PS_SOLID);
    // The outline stays inside rect.
    static void DrawRect(HDC dc, const RECT& rect, int width, DWORD color, int penStyle = PS_SOLID);
    static void DrawRoundRect(HDC dc,
                              const RECT& rect,
                              int width,
                              int ellipseWidth,
                              int ellipseHeight,
                              DWORD color,
                              int penStyle = PS_SOLID);
    // A bottom-up 32-bit section bitmap; its pixels are returned through bits.
    static HBITMAP CreateARGBBitmap(HDC dc, int width, int height, BYTE** bits);

    // Colour shift ---------------------------------------------------------------------------
    // hue in degrees (neutral 180), saturation and lightness in percent (neutral 100 each).
    static DWORD ShiftColor(DWORD color, short hue, short saturation, short lightness);
    // Recolours image from its kept loaded pixels; images without that copy stay as they are.
    static void ShiftPixels(TImageData* image, short hue, short saturation, short lightness);

    // Text -----------------------------------------------------------------------------------
    // Replaces each reference %{n} by language text n where that text exists.
    static void ExpandLanguageRefs(CUIString& text, const IDrawResourcesUI& resources);
    // Draws as DrawTextW does, with the manager's font fontIndex, never taking & as a prefix. With
    // DT_CALCRECT in format, rect becomes the size the text needs and nothing is drawn.
    static void DrawPlainText(HDC dc,
                              IDrawResourcesUI* manager,
                              RECT& rect,
                              const wchar_t* text,
                              DWORD color,
                              int fontIndex,
                              UINT format);
    // Text with inline markup. linkCount holds the capacity of linkRects and linkTexts on entry
    // (null arrays record nothing) and the number of links recorded on return.
    static void DrawMarkupText(HDC dc,
                               IDrawResourcesUI* manager,
                               RECT& rect,
                               const wchar_t* text,
                               DWORD color,
                               RECT* linkRects,
                               CUIString* linkTexts,
                               int& linkCount,
                               int fontIndex,
                               UINT format);
};

}  // namespace SkinKit
