#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// What a text measures to in a box, remembered for the texts a window measures most: copies made
// by includes and list rows carry the same text in the same font and width, and a wrapped text
// can cost milliseconds to measure. A window's fonts keep their handles while the window lives,
// so a handle names one font. What else a measure depends on (language texts, the fonts and
// images markup names, the scale) changes rarely, and every such change forgets all.
class CTextMeasureCache {
public:
    struct TKey {
        const wchar_t* text;
        HFONT font;
        UINT format;
        LONG width;
        LONG height;
        bool markup;
    };

    bool Find(const TKey& key, SIZE& size);
    void Put(const TKey& key, SIZE size);

    // Every cache forgets what it holds.
    static void ForgetAll();

private:
    struct TEntry {
        CUIString text;
        HFONT font;
        UINT format;
        LONG width;
        LONG height;
        bool markup;
        SIZE size;
    };

    static constexpr size_t kCapacity = 64;

    static bool Matches(const TEntry& entry, const TKey& key);
    void ForgetIfStale();

    std::vector<TEntry> entries_;
    size_t next_ = 0;
    unsigned generation_ = 0;
};

}  // namespace SkinKit
