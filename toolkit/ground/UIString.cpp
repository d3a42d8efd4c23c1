/*
 * Implements a string that keeps short texts in a buffer inside the object and longer ones in a
 * heap block. text_ points at whichever is in use, and comparing it with inline_ is the sole
 * record of which, so a block is freed only when they differ. Assign and Append carry the growth
 * and the switching between the two; the appending and replacing operations go through them. The
 * length is not stored but found by scanning for the terminator.
 */
#include "toolkit/ground/UIString.h"

#include <windows.h>

#include <shlwapi.h>
#include <stdarg.h>
#include <stdlib.h>

#include <string>

namespace SkinKit {

namespace {

constexpr const wchar_t* kEmpty = L"";

wchar_t* AllocateBlock(wchar_t* old, int characters) {
    return static_cast<wchar_t*>(realloc(old, static_cast<size_t>(characters) * sizeof(wchar_t)));
}

}  // namespace

// The other constructors delegate here first, because Assign reads text_ and needs a valid,
// terminated string in place.
CUIString::CUIString() : text_(inline_) {
    inline_[0] = L'\0';
}

CUIString::CUIString(const wchar_t* text, int count) : CUIString() {
    Assign(text, count);
}

CUIString::CUIString(const CUIString& other) : CUIString() {
    Assign(other.text_);
}

CUIString::CUIString(wchar_t ch) : CUIString() {
    inline_[0] = ch;
    inline_[1] = L'\0';
}

CUIString::~CUIString() {
    if (!IsInline())
        free(text_);
}

CUIString& CUIString::operator=(const CUIString& other) {
    if (this != &other)
        Assign(other.text_);
    return *this;
}

CUIString& CUIString::operator=(const wchar_t* text) {
    if (!text) {
        Clear();
        return *this;
    }
    Assign(text);
    return *this;
}

bool CUIString::Overlaps(const wchar_t* text) const {
    // The terminator counts as part of the range, so a pointer to the end of this text is caught
    // as well.
    const wchar_t* end = text_ + wcslen(text_) + 1;
    return text >= text_ && text < end;
}

void CUIString::UseInline() {
    if (IsInline())
        return;
    free(text_);
    text_ = inline_;
}

void CUIString::Assign(const wchar_t* text, int count) {
    if (!text)
        text = kEmpty;
    if (Overlaps(text)) {
        // The source would move or be freed under our feet: copy it out first.
        const CUIString copy(text, count);
        Assign(copy.text_, count < 0 ? -1 : count);
        return;
    }
    if (count < 0)
        count = static_cast<int>(wcslen(text));

    if (count <= kMaxInlineLength) {
        UseInline();
    } else if (IsInline() || count > Length()) {
        // A block is enlarged only when the new text is longer than the present one; a text of 80
        // over one of 100 reuses the block. The null makes realloc allocate afresh, since inline_
        // must never be passed to it. If memory runs out, the old text stays.
        wchar_t* block = AllocateBlock(IsInline() ? nullptr : text_, count + 1);
        if (!block)
            return;
        text_ = block;
    }
    wcsncpy(text_, text, static_cast<size_t>(count));
    text_[count] = L'\0';
}

void CUIString::Append(const wchar_t* text) {
    if (!text)
        return;
    if (Overlaps(text)) {
        const CUIString copy(text);
        Append(copy.text_);
        return;
    }
    const int length = Length();
    const int newLength = length + static_cast<int>(wcslen(text));
    // 60 characters plus 3 give 63, one over the inline limit, so a block of 64 is allocated,
    // terminator included.
    if (newLength > kMaxInlineLength) {
        if (IsInline()) {
            wchar_t* block = AllocateBlock(nullptr, newLength + 1);
            if (!block)
                return;
            wcscpy(block, inline_);
            text_ = block;
        } else {
            wchar_t* block = AllocateBlock(text_, newLength + 1);
            if (!block)
                return;
            text_ = block;
        }
    } else if (!IsInline()) {
        // A block can hold a short text: Assign(L"ab", 70) pads the block with zeros, so Length()
        // is 2. Appending one character gives 3, and the text moves back inline.
        wcscpy(inline_, text_);
        free(text_);
        text_ = inline_;
    }
    wcscpy(text_ + length, text);
}

void CUIString::Clear() {
    UseInline();
    inline_[0] = L'\0';
}

CUIString CUIString::operator+(const wchar_t* text) const {
    CUIString result(*this);
    if (text)
        result.Append(text);
    return result;
}

CUIString& CUIString::operator+=(const CUIString& other) {
    Append(other.text_);
    return *this;
}

CUIString& CUIString::operator+=(const wchar_t* text) {
    Append(text);
    return *this;
}

CUIString& CUIString::operator+=(wchar_t ch) {
    const wchar_t text[2] = {ch, L'\0'};
    Append(text);
    return *this;
}

int CUIString::CompareExact(const wchar_t* text) const {
    return wcscmp(text_, text ? text : kEmpty);
}

int CUIString::CompareIgnoreCase(const wchar_t* text) const {
    return _wcsicmp(text_, text ? text : kEmpty);
}

void CUIString::ToLower() {
    // The C locale's lower-casing: A to Z only, whatever the user's locale says.
    for (wchar_t* p = text_; *p; ++p) {
        if (*p >= L'A' && *p <= L'Z')
            *p = static_cast<wchar_t>(*p - L'A' + L'a');
    }
}

CUIString CUIString::LeftPart(int count) const {
    const int length = Length();
    if (count < 0)
        count = 0;
    if (count > length)
        count = length;
    return CUIString(text_, count);
}

CUIString CUIString::SubString(int start, int count) const {
    // The characters left from start; at or past the end the result is empty. For a length of 10
    // and a start of 7 this is 3, and a count of 5 or -1 becomes 3.
    const int rest = Length() - start;
    if (rest <= 0)
        return CUIString();
    if (count < 0 || count > rest)
        count = rest;
    return CUIString(text_ + start, count);
}

int CUIString::FindText(const wchar_t* text, int start) const {
    if (start != 0 && (start < 0 || start > Length()))
        return -1;
    // An empty or null text counts as found at start, and start may equal the length.
    if (!text || !*text)
        return start;
    const wchar_t* found = wcsstr(text_ + start, text);
    return found ? static_cast<int>(found - text_) : -1;
}

int CUIString::FindChar(wchar_t ch, int start) const {
    if (start < 0 || start >= Length())
        return -1;
    const wchar_t* found = wcschr(text_ + start, ch);
    return found ? static_cast<int>(found - text_) : -1;
}

int CUIString::FindLastChar(wchar_t ch) const {
    const wchar_t* found = wcsrchr(text_, ch);
    return found ? static_cast<int>(found - text_) : -1;
}

int CUIString::ReplaceAll(const wchar_t* from, const wchar_t* to) {
    if (!from || !*from)
        return 0;
    // A null replacement becomes an empty text here, so the matches are deleted.
    const CUIString replacement(to);
    const size_t fromLength = wcslen(from);
    // One pass into a new text: rebuilding the string per occurrence is quadratic.
    std::wstring result;
    int replaced = 0;
    const wchar_t* rest = text_;
    for (const wchar_t* found = wcsstr(rest, from); found; found = wcsstr(rest, from)) {
        result.append(rest, found);
        result.append(replacement.Data(), static_cast<size_t>(replacement.Length()));
        // The search resumes behind the match in the old text, so inserted text is not searched
        // again: replacing "a" with "aa" in "aba" gives "aabaa" and returns 2.
        rest = found + fromLength;
        ++replaced;
    }
    if (replaced == 0)
        return 0;
    result.append(rest);
    Assign(result.c_str(), static_cast<int>(result.size()));
    return replaced;
}

int FormatText(CUIString& out, const wchar_t* format, ...) {
    wchar_t buffer[CUIString::kInlineCapacity] = {};
    va_list args;
    va_start(args, format);
    // wvnsprintfW speaks wvsprintfW's format language but never writes past the buffer.
    wvnsprintfW(buffer, CUIString::kInlineCapacity, format, args);
    va_end(args);
    buffer[CUIString::kInlineCapacity - 1] = L'\0';
    out = buffer;
    return out.Length();
}

}  // namespace SkinKit
