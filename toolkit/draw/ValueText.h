#pragma once

#include <windows.h>

namespace SkinKit {

// Reads up to count decimal integers, each optionally signed and followed by one separator
// character of any kind. Numbers that are not given, or stop early, read as 0 where they stop.
void ReadIntegerList(const wchar_t* text, int* values, int count);

// A colour written as hexadecimal AARRGGBB with an optional leading `#`; 0 when unreadable.
DWORD ReadHexColor(const wchar_t* text);

}  // namespace SkinKit
