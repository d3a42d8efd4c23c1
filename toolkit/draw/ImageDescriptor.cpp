#include "toolkit/draw/ImageDescriptor.h"

#include <stdlib.h>
#include <string.h>

#include "toolkit/draw/ValueText.h"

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

void ReadRect(const wchar_t* text, RECT& rect) {
    int values[4];
    ReadIntegerList(text, values, 4);
    rect = {values[0], values[1], values[2], values[3]};
}

// Which of the keys that decide the image were given.
struct TNaming {
    bool named = false;
    bool resource = false;
    bool color = false;
};

void ApplyPair(const CUIString& key, const CUIString& value, TImageDescriptorSpec& spec, TNaming& naming) {
    const wchar_t* const v = value.Data();
    if (key == L"file") {
        spec.name = value;
        naming.named = true;
    } else if (key == L"res") {
        spec.name = value;
        naming.named = naming.resource = true;
    } else if (key == L"restype") {
        spec.type = value;
    } else if (key == L"color") {
        spec.name = value;
        spec.type = L"*COLOR*";
        naming.named = naming.color = true;
    } else if (key == L"dest") {
        ReadRect(v, spec.dest);
    } else if (key == L"source") {
        ReadRect(v, spec.source);
    } else if (key == L"corner" || key == L"scale9") {
        ReadRect(v, spec.corner);
    } else if (key == L"mask") {
        spec.mask = ReadHexColor(v);
    } else if (key == L"fade") {
        spec.fade = static_cast<BYTE>(wcstol(v, nullptr, 10));
    } else if (key == L"hole") {
        spec.hole = value == L"true";
    } else if (key == L"xtiled") {
        spec.xtiled = value == L"true";
    } else if (key == L"ytiled") {
        spec.ytiled = value == L"true";
    } else if (key == L"hsl") {
        spec.recolourable = value == L"true";
    }
}

// Reads one key='value' pair at p; null when the list ends here.
const wchar_t* ReadPair(const wchar_t* p, CUIString& key, CUIString& value) {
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

TImageDescriptorSpec ParseImageDescriptor(const wchar_t* text) {
    TImageDescriptorSpec spec;
    if (!text)
        return spec;
    TNaming naming;
    CUIString key, value;
    const wchar_t* p = text;
    while ((p = ReadPair(p, key, value)) != nullptr) {
        if (!value.IsEmpty())
            ApplyPair(key, value, spec, naming);
        // Pairs are separated by exactly one space; anything else ends the list.
        if (*p != L' ')
            break;
        ++p;
    }
    if (!naming.named)
        spec.name = text;
    spec.hasType = naming.resource || naming.color;
    if (!spec.hasType)
        spec.type.Clear();
    return spec;
}

}  // namespace SkinKit
