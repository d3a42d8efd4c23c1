/*
 * Reads the quoted key and value pairs of an image descriptor into drawing options, and manages
 * the cached descriptor that holds such a text. Parsing walks the text once: ReadPair cuts out a
 * pair, ApplyPair stores it, and TNaming remembers which keys named the image, which settles the
 * name and type at the end. The functions that set a text only clear the cached state and do not
 * parse.
 */
#include "toolkit/draw/ImageDescriptor.h"

#include <stdlib.h>
#include <string.h>

#include "toolkit/draw/ValueText.h"
#include "toolkit/ground/SkinValueWatch.h"

namespace SkinKit {

namespace {

bool IsBlank(wchar_t ch) {
    return ch != L'\0' && ch <= 0x20;
}

const wchar_t* SkipBlanks(const wchar_t* p) {
    while (IsBlank(*p))
        ++p;
    return p;
}

// Applied to each number of dest, source and corner, so 20000000 becomes 16777216 and -20000000
// becomes -16777216.
int Bounded(int value) {
    return value < -kMaxDescriptorNumber  ? -kMaxDescriptorNumber
           : value > kMaxDescriptorNumber ? kMaxDescriptorNumber
                                          : value;
}

void ReadRect(const wchar_t* text, RECT& rect) {
    int values[4];
    ReadIntegerList(text, values, 4);
    rect = {Bounded(values[0]), Bounded(values[1]), Bounded(values[2]), Bounded(values[3])};
}

// Which of the keys that decide the image were given.
struct TNaming {
    bool named = false;
    bool resource = false;
    bool color = false;
};

void ApplyPair(const CUIString& key,
               const CUIString& value,
               TParsedImageDescriptor& parsed,
               TNaming& naming) {
    const wchar_t* const v = value.Data();
    if (key == L"file") {
        parsed.name = value;
        naming.named = true;
    } else if (key == L"res") {
        parsed.name = value;
        naming.named = naming.resource = true;
    } else if (key == L"restype") {
        // The type is stored whatever the order of the keys; ParseImageDescriptor drops it again
        // unless a res or color pair turns up as well.
        parsed.type = value;
    } else if (key == L"color") {
        parsed.name = value;
        parsed.type = L"*COLOR*";
        naming.named = naming.color = true;
    } else if (key == L"dest") {
        ReadRect(v, parsed.dest);
    } else if (key == L"source") {
        ReadRect(v, parsed.source);
    } else if (key == L"corner" || key == L"scale9") {
        ReadRect(v, parsed.corner);
    } else if (key == L"mask") {
        parsed.mask = ReadHexColor(v);
    } else if (key == L"fade") {
        parsed.fade = static_cast<BYTE>(wcstol(v, nullptr, 10));
    } else if (key == L"hole") {
        parsed.hole = value == L"true";
    } else if (key == L"xtiled") {
        parsed.xtiled = value == L"true";
    } else if (key == L"ytiled") {
        parsed.ytiled = value == L"true";
    } else if (key == L"hsl") {
        parsed.recolourable = value == L"true";
    }
}

// Reads one key='value' pair at p; null when the list ends here.
const wchar_t* ReadPair(const wchar_t* p, CUIString& key, CUIString& value) {
    // Blanks may stand before the key and on both sides of the equals sign. An empty key, a
    // missing sign or a missing quote returns null.
    p = SkipBlanks(p);
    const wchar_t* const keyStart = p;
    while (*p && *p != L'=' && !IsBlank(*p))
        ++p;
    if (p == keyStart)
        return nullptr;
    key.Assign(keyStart, static_cast<int>(p - keyStart));
    p = SkipBlanks(p);
    if (*p != L'=')
        return nullptr;
    p = SkipBlanks(p + 1);
    if (*p != L'\'')
        return nullptr;
    const wchar_t* const valueStart = ++p;
    while (*p && *p != L'\'')
        ++p;
    if (*p != L'\'')
        return nullptr;
    value.Assign(valueStart, static_cast<int>(p - valueStart));
    return p + 1;
}

}  // namespace

void ResetImageDescriptor(TImageDescriptor& descriptor) {
    descriptor = TImageDescriptor();
}

bool ReplaceImageDescriptor(TImageDescriptor& descriptor, const wchar_t* text) {
    // The same text still counts as a change while no image is loaded, so giving it again clears
    // the tried flag along with the other cached state.
    if (descriptor.text == (text ? text : L"") && descriptor.image)
        return false;
    AssignImageDescriptor(descriptor, text);
    return true;
}

void AssignImageDescriptor(TImageDescriptor& descriptor, const wchar_t* text) {
    ResetImageDescriptor(descriptor);
    descriptor.text = text;
    ISkinValueWatchUI* const watch = CSkinValueWatchScope::Current();
    if (watch && !descriptor.text.IsEmpty())
        watch->OnImageDescriptor(descriptor.text.Data());
}

TParsedImageDescriptor ParseImageDescriptor(const wchar_t* text) {
    TParsedImageDescriptor parsed;
    if (!text)
        return parsed;
    TNaming naming;
    CUIString key, value;
    const wchar_t* p = text;
    while ((p = ReadPair(p, key, value)) != nullptr) {
        // A pair with an empty value is passed over, so the option keeps its default and the pair
        // does not count as naming the image.
        if (!value.IsEmpty())
            ApplyPair(key, value, parsed, naming);
        // Pairs are separated by exactly one space; anything else ends the list.
        if (*p != L' ')
            break;
        ++p;
    }
    // A plain name such as back.png has no equals sign, so ReadPair returns null at once and the
    // whole text becomes the name.
    if (!naming.named)
        parsed.name = text;
    parsed.hasType = naming.resource || naming.color;
    if (!parsed.hasType)
        parsed.type.Clear();
    return parsed;
}

}  // namespace SkinKit
