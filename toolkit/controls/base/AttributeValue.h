#pragma once

#include <windows.h>

#include <initializer_list>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/UIGeometry.h"

namespace SkinKit {

// The value syntaxes shared by the attributes of every control. Each reading accepts any text; while
// a skin builder watches (SkinValueWatch.h), a text not written in the syntax is reported to it.

// 0xAARRGGBB in hexadecimal with an optional leading "#", read like strtoul in base 16: it stops
// at the first non-digit, gives 0 for no digits and 0xFFFFFFFF when the value does not fit.
// skipBlanks also skips characters up to 0x20 before the "#".
DWORD ParseColorValue(const wchar_t* text, bool skipBlanks);
// A signed decimal integer; leading white space and a sign are accepted, no digits give 0.
int ParseIntValue(const wchar_t* text);
// A font number: ParseIntValue, and the value watch is told of the number.
int ParseFontValue(const wchar_t* text);
// True exactly for "true".
bool ParseBoolValue(const wchar_t* text);
// Nothing is read: each word of text (separated by blanks, commas or "|") should be one of words,
// and the watch is told when one is not. Controls call it beside their own reading of the words.
void ExpectWordsValue(const wchar_t* text,
                      std::initializer_list<const wchar_t*> words,
                      const wchar_t* expected);
// Four integers, each read from the character after the one that ended the previous number, so
// any single character separates them; missing numbers are 0.
CUIRect ParseRectValue(const wchar_t* text);
CUISize ParseSizeValue(const wchar_t* text);
TFloatAnchors ParseFractionsValue(const wchar_t* text);

// True for the attributes, of any control, whose value is one or more lengths in 96-DPI units:
// CControlUI::ApplySkinAttribute scales them to the window's DPI. A control class with a new
// length attribute adds its name to the table.
bool IsLengthAttribute(const wchar_t* name);

}  // namespace SkinKit
