#pragma once

#include <windows.h>

#include <wchar.h>

// commdlg.h maps FindText to FindTextW; the toolkit's string needs the plain name.
#ifdef FindText
#undef FindText
#endif

namespace SkinKit {

// A zero-terminated UTF-16 string. Up to 62 characters live in the object itself, so most control
// names, attribute values and captions never touch the heap; longer texts live in a malloc'd block
// of exactly length + 1 characters.
class CUIString {
public:
    static constexpr int kInlineCapacity = 64;
    static constexpr int kMaxInlineLength = 62;

    CUIString();
    CUIString(const wchar_t* text, int count = -1);
    CUIString(const CUIString& other);
    explicit CUIString(wchar_t ch);
    ~CUIString();

    CUIString& operator=(const CUIString& other);
    CUIString& operator=(const wchar_t* text);

    void Assign(const wchar_t* text, int count = -1);
    void Append(const wchar_t* text);
    void Clear();

    CUIString operator+(const wchar_t* text) const;
    CUIString operator+(const CUIString& other) const { return *this + other.Data(); }
    CUIString& operator+=(const CUIString& other);
    CUIString& operator+=(const wchar_t* text);
    CUIString& operator+=(wchar_t ch);

    bool operator==(const wchar_t* text) const { return CompareExact(text) == 0; }
    bool operator!=(const wchar_t* text) const { return CompareExact(text) != 0; }
    bool operator==(const CUIString& other) const { return CompareExact(other.Data()) == 0; }
    bool operator!=(const CUIString& other) const { return CompareExact(other.Data()) != 0; }
    int CompareExact(const wchar_t* text) const;
    int CompareIgnoreCase(const wchar_t* text) const;

    int Length() const { return static_cast<int>(wcslen(text_)); }
    bool IsEmpty() const { return text_[0] == L'\0'; }
    wchar_t CharAt(int index) const { return text_[index]; }
    const wchar_t* Data() const { return text_; }
    bool IsInline() const { return text_ == inline_; }

    void ToLower();
    CUIString LeftPart(int count) const;
    CUIString SubString(int start, int count = -1) const;
    int FindText(const wchar_t* text, int start = 0) const;
    int FindChar(wchar_t ch, int start = 0) const;
    int FindLastChar(wchar_t ch) const;
    int ReplaceAll(const wchar_t* from, const wchar_t* to);

private:
    bool Overlaps(const wchar_t* text) const;
    void UseInline();

    wchar_t* text_;
    wchar_t inline_[kInlineCapacity];
};

// Formats with wvsprintfW's syntax into a buffer of 64 characters and assigns the result to out.
// A longer result is cut to 63 characters; the return value is the number of characters stored.
int FormatText(CUIString& out, const wchar_t* format, ...);

}  // namespace SkinKit
