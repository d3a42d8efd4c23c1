#pragma once

#include <windows.h>

namespace SkinKit {

// AlphaBlend and GradientFill of msimg32.dll, looked up once at run time. Where the library or a
// function is missing, AlphaBlend falls back to a software blend with the same result and
// GradientFill reports that it did nothing.
class CMsimg32 {
public:
    static bool AlphaBlend(HDC target,
                           int x,
                           int y,
                           int width,
                           int height,
                           HDC source,
                           int sx,
                           int sy,
                           int sourceWidth,
                           int sourceHeight,
                           BLENDFUNCTION blend);
    static bool HasGradientFill();
    static bool GradientFill(HDC target,
                             TRIVERTEX* vertices,
                             ULONG vertexCount,
                             void* mesh,
                             ULONG meshCount,
                             ULONG mode);

    // Makes both functions act as if msimg32 were missing; for tests of the fallback paths.
    static void ForceMissing(bool missing);
};

}  // namespace SkinKit
