// The toolkit draws with GDI+ only for label effects, so the program does not import gdiplus.dll
// at load time: these definitions of the flat functions that the GDI+ classes call take the place
// of the import library and bind to the system's gdiplus.dll on first use. Where it is missing,
// GdiplusStartup fails, and nothing past it is reached.
#include <windows.h>

#include <gdiplus.h>

#include "toolkit/ground/SystemLibrary.h"

namespace {

// The load is tried once, on first use; a null result is kept as well, so a failed load is not
// tried again for the rest of the process.
HMODULE GdiplusModule() {
    static const HMODULE module = SkinKit::LoadSystemLibrary(L"gdiplus.dll");
    return module;
}

// Function is the pointer type of the header's own declaration, so return type, arguments and
// calling convention follow the header. The result is null both when the DLL is missing and when
// it lacks this export.
template <typename Function>
Function Entry(const char* name) {
    return SkinKit::LookupFunction<Function>(GdiplusModule(), name);
}

}  // namespace

// Each function finds its entry point once and calls it with its own arguments.
#define SKINKIT_GDIPLUS_FORWARD(name, ...)                   \
    static const auto entry = Entry<decltype(&name)>(#name); \
    return entry ? entry(__VA_ARGS__) : Gdiplus::GdiplusNotInitialized

namespace Gdiplus {

extern "C" {

// The macro turns its first argument into the export's name, so that name must match the DLL's
// export exactly. With no entry the status is GdiplusNotInitialized, and token and output are left
// unwritten.
GpStatus WINGDIPAPI GdiplusStartup(ULONG_PTR* token,
                                   GDIPCONST GdiplusStartupInput* input,
                                   GdiplusStartupOutput* output) {
    SKINKIT_GDIPLUS_FORWARD(GdiplusStartup, token, input, output);
}

// Written out because the macro returns a status and this function has none to give; without an
// entry the call does nothing.
VOID WINGDIPAPI GdiplusShutdown(ULONG_PTR token) {
    static const auto entry = Entry<decltype(&GdiplusShutdown)>("GdiplusShutdown");
    if (entry)
        entry(token);
}

}  // extern "C"

namespace DllExports {

extern "C" {

// Returns a pointer instead of a status, so a missing entry shows as null, just as a failed
// allocation does. C linkage keeps the namespaces out of the symbol, so the name alone ties the
// headers' calls to this definition.
VOID* WINGDIPAPI GdipAlloc(size_t size) {
    static const auto entry = Entry<decltype(&GdipAlloc)>("GdipAlloc");
    return entry ? entry(size) : nullptr;
}

// Blocks from GdipAlloc must come back through here, since the memory belongs to the DLL's
// allocator and not to the program's.
VOID WINGDIPAPI GdipFree(VOID* memory) {
    static const auto entry = Entry<decltype(&GdipFree)>("GdipFree");
    if (entry)
        entry(memory);
}

// When the entry is missing, graphics is not written, so the status decides whether the pointer
// may be used; the same holds for the other creating calls below. A created object is given back
// with GdipDeleteGraphics.
GpStatus WINGDIPAPI GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateFromHDC, dc, graphics);
}

GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* graphics) {
    SKINKIT_GDIPLUS_FORWARD(GdipDeleteGraphics, graphics);
}

GpStatus WINGDIPAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    SKINKIT_GDIPLUS_FORWARD(GdipGetImageGraphicsContext, image, graphics);
}

GpStatus WINGDIPAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    SKINKIT_GDIPLUS_FORWARD(GdipGraphicsClear, graphics, color);
}

GpStatus WINGDIPAPI GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetCompositingQuality, graphics, quality);
}

GpStatus WINGDIPAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetInterpolationMode, graphics, mode);
}

GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetPixelOffsetMode, graphics, mode);
}

GpStatus WINGDIPAPI GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetTextRenderingHint, graphics, hint);
}

// A bitmap made over the caller's pixels does not copy them, so the buffer has to outlive it. The
// bitmap is released as an image, through GdipDisposeImage.
GpStatus WINGDIPAPI GdipCreateBitmapFromScan0(INT width,
                                              INT height,
                                              INT stride,
                                              PixelFormat format,
                                              BYTE* pixels,
                                              GpBitmap** bitmap) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateBitmapFromScan0, width, height, stride, format, pixels, bitmap);
}

GpStatus WINGDIPAPI GdipCloneImage(GpImage* image, GpImage** clone) {
    SKINKIT_GDIPLUS_FORWARD(GdipCloneImage, image, clone);
}

GpStatus WINGDIPAPI GdipDisposeImage(GpImage* image) {
    SKINKIT_GDIPLUS_FORWARD(GdipDisposeImage, image);
}

GpStatus WINGDIPAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
    SKINKIT_GDIPLUS_FORWARD(GdipDrawImageI, graphics, image, x, y);
}

GpStatus WINGDIPAPI
GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
    SKINKIT_GDIPLUS_FORWARD(GdipDrawImageRect, graphics, image, x, y, width, height);
}

GpStatus WINGDIPAPI
GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    SKINKIT_GDIPLUS_FORWARD(GdipDrawImageRectI, graphics, image, x, y, width, height);
}

GpStatus WINGDIPAPI GdipCloneBrush(GpBrush* brush, GpBrush** clone) {
    SKINKIT_GDIPLUS_FORWARD(GdipCloneBrush, brush, clone);
}

GpStatus WINGDIPAPI GdipDeleteBrush(GpBrush* brush) {
    SKINKIT_GDIPLUS_FORWARD(GdipDeleteBrush, brush);
}

// The brush comes back as its derived type but is released through GdipDeleteBrush, as a cloned
// brush is.
GpStatus WINGDIPAPI GdipCreateLineBrush(GDIPCONST GpPointF* from,
                                        GDIPCONST GpPointF* to,
                                        ARGB first,
                                        ARGB second,
                                        GpWrapMode wrap,
                                        GpLineGradient** brush) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateLineBrush, from, to, first, second, wrap, brush);
}

GpStatus WINGDIPAPI GdipCreateFontFromDC(HDC dc, GpFont** font) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateFontFromDC, dc, font);
}

// The face name in LOGFONTA is in the ANSI code page, unlike the wide text GdipDrawString takes.
GpStatus WINGDIPAPI GdipCreateFontFromLogfontA(HDC dc, GDIPCONST LOGFONTA* logFont, GpFont** font) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateFontFromLogfontA, dc, logFont, font);
}

GpStatus WINGDIPAPI GdipDeleteFont(GpFont* font) {
    SKINKIT_GDIPLUS_FORWARD(GdipDeleteFont, font);
}

GpStatus WINGDIPAPI GdipCreateStringFormat(INT flags, LANGID language, GpStringFormat** format) {
    SKINKIT_GDIPLUS_FORWARD(GdipCreateStringFormat, flags, language, format);
}

GpStatus WINGDIPAPI GdipDeleteStringFormat(GpStringFormat* format) {
    SKINKIT_GDIPLUS_FORWARD(GdipDeleteStringFormat, format);
}

GpStatus WINGDIPAPI GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment alignment) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetStringFormatAlign, format, alignment);
}

GpStatus WINGDIPAPI GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment alignment) {
    SKINKIT_GDIPLUS_FORWARD(GdipSetStringFormatLineAlign, format, alignment);
}

// Arguments are passed on by position: box stands between font and format, and brush comes last. A
// length of -1 means that text ends at its null. Using a further GDI+ call means defining its flat
// function in this block too, since these definitions stand in for the import library.
GpStatus WINGDIPAPI GdipDrawString(GpGraphics* graphics,
                                   GDIPCONST WCHAR* text,
                                   INT length,
                                   GDIPCONST GpFont* font,
                                   GDIPCONST RectF* box,
                                   GDIPCONST GpStringFormat* format,
                                   GDIPCONST GpBrush* brush) {
    SKINKIT_GDIPLUS_FORWARD(GdipDrawString, graphics, text, length, font, box, format, brush);
}

}  // extern "C"

}  // namespace DllExports

}  // namespace Gdiplus
