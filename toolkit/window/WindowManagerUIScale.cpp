#include <stdlib.h>
#include <wchar.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/WindowManagerUI.h"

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

// The inner edges of a nine-grid drawn from part of an image, in 1x pixels, ascending.
std::vector<int> GridCuts(int length, std::initializer_list<LONG> edges) {
    std::vector<int> cuts;
    for (const LONG edge : edges) {
        if (edge > 0 && edge < length && (cuts.empty() || edge > cuts.back()))
            cuts.push_back(static_cast<int>(edge));
    }
    return cuts;
}

// Cuts at 1x pixels as positions in a source of sourceLength pixels and in the scaled target.
CDrawEngine::TResampleCuts Cuts(const std::vector<int>& cuts,
                                int length,
                                int sourceLength,
                                const CDpiScale& scale) {
    CDrawEngine::TResampleCuts out;
    for (const int cut : cuts) {
        out.source.push_back(MulDiv(cut, sourceLength, length));
        out.target.push_back(scale.Length(cut));
    }
    return out;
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
    CTextMeasureCache::ForgetAll();
    ApplyWindowLengths();
    RescaleFonts(fonts_);
    RescaleFonts(defaultFont_);
    RescaleTree();
}

// "1" keeps the skin at its own pixels whatever the screen; another factor from 0.5 to 4 fixes
// that scale; anything else follows the window's DPI.
void CWindowManagerUI::SetFixedScale(const wchar_t* value) {
    const double factor = wcstod(value, nullptr);
    const bool wasFixed = scaleFixed_;
    scaleFixed_ = false;
    if (factor < 0.5 || factor > 4) {
        if (wasFixed)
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
    // Laid out and painted now, not when the queue is next idle: an open native field already
    // draws with its new font and is to stand at its new place with it.
    UpdateWindow(hwnd_);
}

// Scaled images -------------------------------------------------------------------------------

TImageData* CWindowManagerUI::GetScaledImage(const wchar_t* name,
                                             TImageData* image,
                                             const RECT& source,
                                             const RECT& corner) {
    if (scale_.IsIdentity() || !image || !image->bits || !name || !*name || image->resourceType == L"*COLOR*")
        return image;
    const std::vector<int> across = GridCuts(
        image->width, {source.left, source.left + corner.left, source.right - corner.right, source.right});
    const std::vector<int> down = GridCuts(
        image->height, {source.top, source.top + corner.top, source.bottom - corner.bottom, source.bottom});
    CUIString key;
    FormatText(key, L"@%d", scale_.Dpi());
    for (const std::vector<int>* cuts : {&across, &down}) {
        for (int cut : *cuts) {
            CUIString number;
            FormatText(number, L",%d", cut);
            key += number;
        }
        key += L';';
    }
    key += name;
    if (TImageData* cached = scaledImages_.Find(key.Data()))
        return cached;
    TImageData* const scaled = MakeScaledImage(name, *image, across, down);
    return scaledImages_.Put(key.Data(), scaled) ? scaled : image;
}

TImageData* CWindowManagerUI::MakeScaledImage(const wchar_t* name,
                                              const TImageData& image,
                                              const std::vector<int>& cutsAcross,
                                              const std::vector<int>& cutsDown) const {
    const int width = scale_.Length(image.width);
    const int height = scale_.Length(image.height);
    auto resample = [&](const BYTE* pixels, int sourceWidth, int sourceHeight) {
        return CDrawEngine::ResampleSkinImage(pixels, sourceWidth, sourceHeight, width, height,
                                              Cuts(cutsAcross, image.width, sourceWidth, scale_),
                                              Cuts(cutsDown, image.height, sourceHeight, scale_));
    };
    // A recolourable image is resampled from its pixels as loaded and then follows the colour
    // shift like its 1x image.
    if (image.recolourable) {
        TImageData* scaled = resample(image.loadedPixels, image.width, image.height);
        if (scaled)
            MakeRecolourable(*scaled);
        return scaled;
    }
    if (image.resourceType.IsEmpty()) {
        for (const TVariant& variant : kImageVariants) {
            if (variant.dpi < scale_.Dpi())
                continue;
            std::unique_ptr<TImageData, void (*)(TImageData*)> loaded(
                CSkinImageFiles::Load(VariantName(name, variant.suffix).Data(), nullptr, image.mask,
                                      restrictedMode_.Reach()),
                &CWindowManagerUI::FreeImage);
            if (!loaded)
                continue;
            if (loaded->width == width && loaded->height == height)
                return loaded.release();
            return resample(loaded->bits, loaded->width, loaded->height);
        }
    }
    return resample(image.bits, image.width, image.height);
}

}  // namespace SkinKit
