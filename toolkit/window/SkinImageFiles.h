#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/draw/AnimationData.h"
#include "toolkit/draw/ImageData.h"
#include "toolkit/ground/NameOrId.h"

namespace SkinKit {

// Where an image file named by a skin is looked for: in the skin (its folder or archive) and then
// as a path of its own, or, for a skin that is not trusted, in the skin only.
enum class ImageReach { SkinOrPath, SkinOnly };

// Finds the images a skin names: in the program's resources, the skin folder or the skin archive,
// or as a path of their own. Network and device paths are never read.
class CSkinImageFiles {
public:
    // type is a resource type, "*COLOR*" for a one-pixel colour image named by source, or null for
    // a skin file. mask is 0xAARRGGBB, 0 for none. The caller owns the result; null when the image
    // cannot be had.
    static TImageData* Load(CNameOrId source,
                            const wchar_t* type,
                            DWORD mask,
                            ImageReach reach = ImageReach::SkinOrPath);
    // The frames of an animated (or still) image, found as Load finds it.
    static std::unique_ptr<TAnimationData> LoadAnimation(CNameOrId source,
                                                         const wchar_t* type,
                                                         DWORD mask,
                                                         ImageReach reach = ImageReach::SkinOrPath);
    // The undecoded bytes of an image, found where Load looks; false when none.
    static bool ReadBytes(CNameOrId source,
                          const wchar_t* type,
                          std::vector<unsigned char>& bytes,
                          ImageReach reach = ImageReach::SkinOrPath);
};

}  // namespace SkinKit
