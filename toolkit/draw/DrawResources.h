#pragma once

#include <windows.h>

#include "toolkit/draw/FontData.h"
#include "toolkit/draw/ImageData.h"
#include "toolkit/draw/PaintBudget.h"
#include "toolkit/ground/DpiScale.h"

namespace SkinKit {

// What drawing needs from the window it draws for: its fonts, images, scale, default colours and
// language texts. The window manager is one; the drawing routines know nothing else of it.
class IDrawResourcesUI {
public:
    // The window drawn into, for the pointer's position and the system's look; may be null.
    virtual HWND GetPaintWindow() const = 0;
    virtual const CDpiScale& GetScale() const = 0;

    // Fonts by number, at the window's scale; a negative or unknown number gives the default.
    virtual HFONT GetFont(int id) = 0;
    // Never null.
    virtual TFontData* GetFontData(int id) = 0;

    // type is a resource type, "*COLOR*" or null for a skin file; null when the image cannot be
    // had. The Once form does not try a name again once it failed.
    virtual TImageData* FindOrLoadImage(const wchar_t* name,
                                        const wchar_t* type = nullptr,
                                        DWORD mask = 0,
                                        bool recolourable = false) = 0;
    virtual TImageData* FindOrLoadImageOnce(const wchar_t* name,
                                            const wchar_t* type = nullptr,
                                            DWORD mask = 0,
                                            bool recolourable = false) = 0;
    // image's look at the window's scale, for the part source and the nine-grid insets corner
    // (1x pixels) a descriptor draws of it.
    virtual TImageData* GetScaledImage(const wchar_t* name,
                                       TImageData* image,
                                       const RECT& source,
                                       const RECT& corner) = 0;

    virtual DWORD GetLinkColor() const = 0;
    virtual DWORD GetLinkHoverColor() const = 0;
    virtual DWORD GetSelectedColor() const = 0;
    // The language text of id, null when there is none.
    virtual const wchar_t* LanguageText(int id) const = 0;
    // What the paint under way may still cover with backgrounds and images.
    virtual CPaintBudget& PaintBudget() = 0;

protected:
    ~IDrawResourcesUI() = default;
};

}  // namespace SkinKit
