/*
 * Turns text into integers or a colour with the C library's parsers; null text gives zeros.
 */
#include "toolkit/draw/ValueText.h"

#include <stdlib.h>

namespace SkinKit {

void ReadIntegerList(const wchar_t* text, int* values, int count) {
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    if (!text)
        return;
    for (int i = 0; i < count && *text; ++i) {
        wchar_t* end = nullptr;
        values[i] = static_cast<int>(wcstol(text, &end, 10));
        text = end;
        // For "3,-4" and a count of 3, this steps over the comma and the values become 3, -4 and
        // 0.
        if (*text)
            ++text;
    }
}

DWORD ReadHexColor(const wchar_t* text) {
    if (!text)
        return 0;
    if (*text == L'#')
        ++text;
    return static_cast<DWORD>(wcstoul(text, nullptr, 16));
}

}  // namespace SkinKit
