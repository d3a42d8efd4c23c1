#include "toolkit/controls/base/AttributeValue.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

namespace SkinKit {

namespace {

// Reads count numbers with read(position, end) into out, stepping over one separator after each.
template <typename T, typename Read>
void ReadSeparated(const wchar_t* text, T* out, int count, Read read) {
    const wchar_t* position = text ? text : L"";
    for (int i = 0; i < count; ++i) {
        if (!*position) {
            out[i] = 0;
            continue;
        }
        wchar_t* end = nullptr;
        out[i] = read(position, &end);
        position = end;
        if (*position)
            ++position;
    }
}

}  // namespace

DWORD ParseColorValue(const wchar_t* text, bool skipBlanks) {
    if (!text)
        return 0;
    if (skipBlanks) {
        while (*text && *text <= L' ')
            ++text;
    }
    if (*text == L'#')
        ++text;
    return static_cast<DWORD>(wcstoul(text, nullptr, 16));
}

int ParseIntValue(const wchar_t* text) {
    return text ? static_cast<int>(wcstol(text, nullptr, 10)) : 0;
}

bool ParseBoolValue(const wchar_t* text) {
    return text && wcscmp(text, L"true") == 0;
}

CUIRect ParseRectValue(const wchar_t* text) {
    LONG values[4];
    ReadSeparated(text, values, 4, [](const wchar_t* p, wchar_t** end) { return wcstol(p, end, 10); });
    return CUIRect(values[0], values[1], values[2], values[3]);
}

CUISize ParseSizeValue(const wchar_t* text) {
    LONG values[2];
    ReadSeparated(text, values, 2, [](const wchar_t* p, wchar_t** end) { return wcstol(p, end, 10); });
    return CUISize(values[0], values[1]);
}

TFloatAnchors ParseFractionsValue(const wchar_t* text) {
    double values[4];
    ReadSeparated(text, values, 4, [](const wchar_t* p, wchar_t** end) { return wcstod(p, end); });
    TFloatAnchors anchors;
    anchors.left = values[0];
    anchors.top = values[1];
    anchors.right = values[2];
    anchors.bottom = values[3];
    return anchors;
}

namespace {

// Kept sorted, so that a name is easy to find and to add.
constexpr const wchar_t* kLengthAttributes[] = {
    L"borderround",    L"bordersize",      L"cellsize",    L"childpadding", L"dropheight",
    L"gradientlength", L"gripwidth",       L"height",      L"indent",       L"inset",
    L"itemheight",     L"itemtextpadding", L"linesize",    L"maxheight",    L"maxwidth",
    L"minheight",      L"minwidth",        L"padding",     L"pos",          L"sepheight",
    L"sepwidth",       L"shadowoffset",    L"textpadding", L"thumbsize",    L"width",
};

}  // namespace

bool IsLengthAttribute(const wchar_t* name) {
    if (!name)
        return false;
    for (const wchar_t* known : kLengthAttributes) {
        if (wcscmp(known, name) == 0)
            return true;
    }
    return false;
}

}  // namespace SkinKit
