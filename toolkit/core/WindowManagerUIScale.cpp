#include <stdlib.h>
#include <wchar.h>

#include <memory>

#include "toolkit/controls/ControlUI.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/draw/DrawEngine.h"

namespace SkinKit {

namespace {

struct TVariant {
    const wchar_t* suffix;
    int dpi;
};

// Smallest first: the first at or above the scale is the closest.
constexpr TVariant kImageVariants[] = {{L"@1.5x", 144}, {L"@2x", 192}};

// "images/logo.png" with "@2x" is "images/logo@2x.png".
CUIString VariantName(const wchar_t* name, const wchar_t* suffix) {
    const wchar_t* const dot = wcsrchr(name, L'.');
    const wchar_t* const slash = wcspbrk(dot ? dot : name, L"/\\");
    if (!dot || slash)
        return CUIString(name) + suffix;
    return CUIString(name, static_cast<int>(dot - name)) + suffix + dot;
}

CControlUI* ApplyScaleTo(CControlUI* control, void*) {
    control->ApplyScale();
    return nullptr;
}

}  // namespace

void CWindowManagerUI::SetDpi(int dpi) {
    if (scaleFixed_ || dpi <= 0 || dpi == scale_.Dpi())
        return;
    scale_ = CDpiScale(dpi);
    ApplyWindowLengths();
    RescaleFonts(fonts_);
    RescaleFonts(defaultFont_);
    RescaleTree();
}

// "1" keeps the skin at its own pixels whatever the screen; another factor from 0.5 to 4 fixes
// that scale; anything else follows the window's DPI.
void CWindowManagerUI::SetFixedScale(const wchar_t* value) {
    const double factor = wcstod(value, nullptr);
    scaleFixed_ = false;
    if (factor < 0.5 || factor > 4) {
        SetDpi(CDpiScale::WindowDpi(hwnd_));
        return;
    }
    SetDpi(static_cast<int>(factor * CDpiScale::kBaseDpi + 0.5));
    scaleFixed_ = true;
}

void CWindowManagerUI::ApplyWindowLengths() {
    initialSize_ = scale_.Size(skinLengths_.size);
    sizeBox_ = scale_.Rect(skinLengths_.sizeBox);
    captionBand_ = scale_.Rect(skinLengths_.caption);
    cornerSize_ = scale_.Size(skinLengths_.corner);
    minTrackSize_ = scale_.Size(skinLengths_.minTrack);
    maxTrackSize_ = scale_.Size(skinLengths_.maxTrack);
    // Before the tree is attached the window still takes the skin's size; later the window's
    // size is the user's or, for a new DPI, the system's.
    if (!root_ && hwnd_ && (initialSize_.cx > 0 || initialSize_.cy > 0))
        SetWindowPos(hwnd_, nullptr, 0, 0, initialSize_.cx, initialSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowManagerUI::RescaleTree() {
    if (!root_)
        return;
    root_->FindControlIn(ApplyScaleTo, nullptr, FINDF_ALL);
    root_->RequestRelayout();
    RequestLayoutUpdate();
    InvalidateWholeWindow();
}

// A skin that fixed its scale keeps its size in pixels too.
void CWindowManagerUI::OnDpiChanged(int dpi, const RECT* suggested) {
    if (scaleFixed_)
        return;
    SetDpi(dpi);
    if (!suggested || !hwnd_)
        return;
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Scaled images -------------------------------------------------------------------------------

TImageData* CWindowManagerUI::GetScaledImage(const wchar_t* name, TImageData* image) {
    if (scale_.IsIdentity() || !image || !image->bits || !name || !*name || image->resourceType == L"*COLOR*")
        return image;
    CUIString key;
    FormatText(key, L"@%d:", scale_.Dpi());
    key += name;
    if (TImageData* cached = scaledImages_.Find(key.Data()))
        return cached;
    TImageData* const scaled = MakeScaledImage(name, *image);
    return scaledImages_.Put(key.Data(), scaled) ? scaled : image;
}

TImageData* CWindowManagerUI::MakeScaledImage(const wchar_t* name, const TImageData& image) const {
    const int width = scale_.Length(image.width);
    const int height = scale_.Length(image.height);
    // A recolourable image is resampled from its pixels as loaded and then follows the colour
    // shift like its 1x image.
    if (image.recolourable) {
        TImageData* scaled =
            CDrawEngine::ResampleSkinImage(image.loadedPixels, image.width, image.height, width, height);
        if (scaled)
            MakeRecolourable(*scaled);
        return scaled;
    }
    if (image.resourceType.IsEmpty()) {
        for (const TVariant& variant : kImageVariants) {
            if (variant.dpi < scale_.Dpi())
                continue;
            std::unique_ptr<TImageData, void (*)(TImageData*)> loaded(
                CDrawEngine::LoadSkinImage(VariantName(name, variant.suffix).Data(), nullptr, image.mask),
                &CWindowManagerUI::FreeImage);
            if (!loaded)
                continue;
            if (loaded->width == width && loaded->height == height)
                return loaded.release();
            return CDrawEngine::ResampleSkinImage(loaded->bits, loaded->width, loaded->height, width, height);
        }
    }
    return CDrawEngine::ResampleSkinImage(image.bits, image.width, image.height, width, height);
}

}  // namespace SkinKit
