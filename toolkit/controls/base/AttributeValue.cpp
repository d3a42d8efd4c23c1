#include "toolkit/controls/base/AttributeValue.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>

#include "toolkit/ground/SkinValueWatch.h"

namespace SkinKit {

namespace {

// What a value must look like; checked only while somebody watches, since the reading itself
// accepts anything.
bool IsBlankChar(wchar_t c) {
    return c != L'\0' && c <= L' ';
}

const wchar_t* SkipBlanks(const wchar_t* p) {
    while (IsBlankChar(*p))
        ++p;
    return p;
}

// Steps over one decimal integer with optional blanks and sign before it; null when there is none.
const wchar_t* SkipInteger(const wchar_t* p) {
    p = SkipBlanks(p);
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!iswdigit(*p))
        return nullptr;
    while (iswdigit(*p))
        ++p;
    return p;
}

bool IsColourText(const wchar_t* p, bool skipBlanks) {
    if (skipBlanks)
        p = SkipBlanks(p);
    if (*p == L'#')
        ++p;
    else if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X'))
        p += 2;
    int digits = 0;
    for (; iswxdigit(*p); ++p)
        ++digits;
    return digits >= 1 && digits <= 8 && *SkipBlanks(p) == L'\0';
}

bool IsIntegerText(const wchar_t* p) {
    p = SkipInteger(p);
    return p && *SkipBlanks(p) == L'\0';
}

// One to count integers, each but the last followed by one separator.
bool IsIntegerListText(const wchar_t* p, int count) {
    for (int i = 0; i < count; ++i) {
        p = SkipInteger(p);
        if (!p)
            return false;
        p = SkipBlanks(p);
        if (*p == L'\0')
            return true;
        ++p;
    }
    return false;
}

void Expect(bool valid, const wchar_t* text, const wchar_t* expected) {
    if (!valid && CSkinValueWatchScope::Current())
        CSkinValueWatchScope::BadValue(text, expected);
}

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
    Expect(IsColourText(text, skipBlanks), text, L"a colour (#AARRGGBB)");
    if (skipBlanks) {
        while (*text && *text <= L' ')
            ++text;
    }
    if (*text == L'#')
        ++text;
    return static_cast<DWORD>(wcstoul(text, nullptr, 16));
}

int ParseIntValue(const wchar_t* text) {
    if (!text)
        return 0;
    Expect(IsIntegerText(text), text, L"a number");
    return static_cast<int>(wcstol(text, nullptr, 10));
}

int ParseFontValue(const wchar_t* text) {
    const int id = ParseIntValue(text);
    if (ISkinValueWatchUI* const watch = CSkinValueWatchScope::Current())
        watch->OnFontNumber(id);
    return id;
}

bool ParseBoolValue(const wchar_t* text) {
    if (!text)
        return false;
    Expect(wcscmp(text, L"true") == 0 || wcscmp(text, L"false") == 0, text, L"\"true\" or \"false\"");
    return wcscmp(text, L"true") == 0;
}

void ExpectWordsValue(const wchar_t* text,
                      std::initializer_list<const wchar_t*> words,
                      const wchar_t* expected) {
    if (!text || !CSkinValueWatchScope::Current())
        return;
    const wchar_t* p = text;
    while (*(p += wcsspn(p, L" \t,|"))) {
        const size_t length = wcscspn(p, L" \t,|");
        const bool known = std::any_of(words.begin(), words.end(), [p, length](const wchar_t* word) {
            return wcslen(word) == length && wcsncmp(word, p, length) == 0;
        });
        if (!known) {
            CSkinValueWatchScope::BadValue(text, expected);
            return;
        }
        p += length;
    }
}

CUIRect ParseRectValue(const wchar_t* text) {
    if (text)
        Expect(IsIntegerListText(text, 4), text, L"a rectangle (left,top,right,bottom)");
    LONG values[4];
    ReadSeparated(text, values, 4, [](const wchar_t* p, wchar_t** end) { return wcstol(p, end, 10); });
    return CUIRect(values[0], values[1], values[2], values[3]);
}

CUISize ParseSizeValue(const wchar_t* text) {
    if (text)
        Expect(IsIntegerListText(text, 2), text, L"a size (width,height)");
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
