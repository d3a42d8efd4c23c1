#pragma once

#include <windows.h>

#include "toolkit/draw/ImageData.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

// The cached state of one image attribute of a control: the descriptor text as written and,
// once resolved, the image and the drawing options read from the text.
struct TImageDescriptor {
    CUIString text;
    CUIString imageName;
    bool tried = false;
    // Not owned: the image belongs to a window manager's image table.
    TImageData* image = nullptr;
    // Relative to the control's top-left corner; all 0 means the whole control. In 96-DPI units
    // as a skin writes it, or in pixels when a control computes it while painting.
    RECT dest = {0, 0, 0, 0};
    bool destInPixels = false;
    // All 0 means the whole image.
    RECT source = {0, 0, 0, 0};
    RECT corner = {0, 0, 0, 0};
    BYTE fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

// Empties both texts and forgets the image and every option read from the old text.
void ResetImageDescriptor(TImageDescriptor& descriptor);
// Resets descriptor and gives it text, unless text is its text already and the image is loaded;
// true when it changed.
bool ReplaceImageDescriptor(TImageDescriptor& descriptor, const wchar_t* text);
// Resets descriptor and gives it text even when it is the same: the image loads again when the
// descriptor is next drawn. Every image attribute of a control is given through one of the two,
// so that a watching skin builder can check the image (SkinValueWatch.h).
void AssignImageDescriptor(TImageDescriptor& descriptor, const wchar_t* text);

// The numbers of dest, source and corner are cut to this either way: far beyond any window, yet
// small enough that sums with control coordinates cannot overflow.
constexpr int kMaxDescriptorNumber = 1 << 24;

// What a descriptor text says, before any image is looked up.
struct TParsedImageDescriptor {
    CUIString name;
    // "*COLOR*" for colour images; meaningful only when hasType is true.
    CUIString type;
    bool hasType = false;
    DWORD mask = 0;
    bool recolourable = false;
    RECT dest = {0, 0, 0, 0};
    RECT source = {0, 0, 0, 0};
    RECT corner = {0, 0, 0, 0};
    BYTE fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

// Reads the pairs of a descriptor text; a text without a naming pair is itself the image name.
// Malformed input ends the list and the pairs read before it stand.
TParsedImageDescriptor ParseImageDescriptor(const wchar_t* text);

}  // namespace SkinKit
