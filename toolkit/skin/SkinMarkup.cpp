#include "toolkit/skin/SkinMarkup.h"

#include <windows.h>

#include <limits.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>

#include "toolkit/ground/ReadOnlyFile.h"
#include "toolkit/ground/SkinPath.h"
#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr uint32_t kFirstTableCapacity = 500;
constexpr int kErrorTextCapacity = 100;
constexpr int kErrorContextCapacity = 50;

// Grows a malloc'ed table of records to hold at least wanted of them; false when memory is out.
template <class Table>
bool ReserveRecords(Table& table, uint32_t& capacity, uint32_t wanted) {
    using Record = typename Table::element_type;
    if (wanted <= capacity)
        return true;
    if (wanted > SIZE_MAX / sizeof(Record))
        return false;
    void* const grown = realloc(table.get(), wanted * sizeof(Record));
    if (!grown)
        return false;
    table.release();
    table.reset(static_cast<Record*>(grown));
    capacity = wanted;
    return true;
}

// Scanning ---
// Every scan stops at the terminating zero, and every look-ahead of one character follows a
// test that the current character is not the terminator, so no scan leaves the text.

// Character classes of ASCII, looked up in one table; above ASCII only letters and digits
// belong to names, and the C library knows which those are.
enum : uint8_t {
    kNameClass = 1,
    kValueStopClass = 2,  // ends the plain run of a value: terminator, `"` or `&`
    kDataStopClass = 4,   // ends the plain run of character data: terminator, `<` or `&`
};

struct TCharClasses {
    uint8_t of[128];
    constexpr TCharClasses() : of() {
        for (int c = '0'; c <= '9'; ++c)
            of[c] = kNameClass;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = of[c - 'A' + 'a'] = kNameClass;
        of['_'] = of[':'] = kNameClass;
        of[0] = of['&'] = kValueStopClass | kDataStopClass;
        of['"'] = kValueStopClass;
        of['<'] = kDataStopClass;
    }
};
constexpr TCharClasses kClasses;

inline bool IsNameChar(wchar_t c) {
    return c < 128 ? (kClasses.of[c] & kNameClass) != 0 : iswalnum(c) != 0;
}

template <uint8_t Class>
inline bool IsIn(wchar_t c) {
    return c < 128 && (kClasses.of[c] & Class) != 0;
}

// Whitespace is every code from 1 to 0x20; 0 ends the text.
inline bool IsWhitespace(wchar_t c) {
    return static_cast<unsigned>(c) - 1u < 0x20u;
}

inline wchar_t* SkipWhitespace(wchar_t* p) {
    while (IsWhitespace(*p))
        ++p;
    return p;
}

inline wchar_t* SkipName(wchar_t* p) {
    while (IsNameChar(*p))
        ++p;
    return p;
}

// Skips `<!...->` or `<?...?>` from the `!` or `?`; an unterminated construct runs to the end.
wchar_t* SkipDeclaration(wchar_t* p) {
    const wchar_t last = *p == L'!' ? L'-' : L'?';
    for (; *p; ++p) {
        if (p[0] == last && p[1] == L'>')
            return p + 2;
    }
    return p;
}

// Decodes the entity at p (just after `&`) into out; returns the characters it used, 0 if none.
// Each comparison stops at the first differing character, so the terminator is never passed.
int DecodeEntity(const wchar_t* p, wchar_t& out) {
    struct Entity {
        const wchar_t* name;
        int length;
        wchar_t ch;
    } static const kEntities[] = {
        {L"amp;", 4, L'&'}, {L"lt;", 3, L'<'}, {L"gt;", 3, L'>'}, {L"quot;", 5, L'"'}, {L"apos;", 5, L'\''},
    };
    for (const Entity& entity : kEntities) {
        int i = 0;
        while (i < entity.length && p[i] == entity.name[i])
            ++i;
        if (i == entity.length) {
            out = entity.ch;
            return entity.length;
        }
    }
    return 0;
}

struct TDecoded {
    wchar_t* stop;  // the stop character or the terminator
    wchar_t* end;   // just after the last decoded character
};

// Steps over characters that are not in the stop class, four at a time; the stop classes hold
// the terminator, so each look-ahead follows a character that is not the end of the text.
template <uint8_t StopClass>
inline wchar_t* SkipPlainRun(wchar_t* p) {
    for (;; p += 4) {
        if (IsIn<StopClass>(p[0]))
            return p;
        if (IsIn<StopClass>(p[1]))
            return p + 1;
        if (IsIn<StopClass>(p[2]))
            return p + 2;
        if (IsIn<StopClass>(p[3]))
            return p + 3;
    }
}

// Decodes character data or a value in place, up to its stop character or the end of the text.
// Decoding never lengthens the text, so the output always trails the input.
template <uint8_t StopClass>
TDecoded DecodeInPlace(wchar_t* p) {
    p = SkipPlainRun<StopClass>(p);
    wchar_t* out = p;
    while (*p == L'&') {
        wchar_t decoded = L'&';
        const int used = DecodeEntity(p + 1, decoded);
        *out++ = decoded;
        p += used + 1;
        wchar_t* const run = SkipPlainRun<StopClass>(p);
        wmemmove(out, p, static_cast<size_t>(run - p));
        out += run - p;
        p = run;
    }
    return {p, out};
}

void CopyTruncated(wchar_t* target, int capacity, const wchar_t* source) {
    int i = 0;
    for (; i < capacity - 1 && source[i]; ++i)
        target[i] = source[i];
    target[i] = L'\0';
}

}  // namespace

// CSkinMarkupNode ---

CSkinMarkupNode CSkinMarkupNode::At(const CSkinMarkup* document, uint32_t element) {
    return element ? CSkinMarkupNode(document, element) : CSkinMarkupNode();
}

const TSkinElement& CSkinMarkupNode::Element() const {
    return document_->elements_.get()[element_];
}

const wchar_t* CSkinMarkupNode::TextAt(uint32_t position) const {
    return document_->text_.get() + position;
}

const wchar_t* CSkinMarkupNode::TagName() const {
    return Exists() ? TextAt(Element().namePosition) : nullptr;
}

CSkinMarkupNode CSkinMarkupNode::FirstChild() const {
    return Exists() ? At(document_, Element().firstChild) : CSkinMarkupNode();
}

CSkinMarkupNode CSkinMarkupNode::NextSibling() const {
    return Exists() ? At(document_, Element().nextSibling) : CSkinMarkupNode();
}

bool CSkinMarkupNode::HasChildElements() const {
    return Exists() && Element().firstChild != 0;
}

TSkinPlace CSkinMarkupNode::Place() const {
    return Exists() ? document_->PlaceAt(Element().namePosition) : TSkinPlace();
}

int CSkinMarkupNode::AttributeCount() const {
    if (!Exists())
        return 0;
    const uint32_t count = Element().attributeCount;
    return count < static_cast<uint32_t>(kMaxAttributes) ? static_cast<int>(count) : kMaxAttributes;
}

const TSkinAttribute& CSkinMarkupNode::AttributeAt(int index) const {
    return document_->attributes_.get()[Element().firstAttribute + static_cast<uint32_t>(index)];
}

const wchar_t* CSkinMarkupNode::AttributeNameAt(int index) const {
    if (!Exists())
        return nullptr;
    return index >= 0 && index < AttributeCount() ? TextAt(AttributeAt(index).name) : L"";
}

const wchar_t* CSkinMarkupNode::AttributeValueAt(int index) const {
    if (!Exists())
        return nullptr;
    return index >= 0 && index < AttributeCount() ? TextAt(AttributeAt(index).value) : L"";
}

TSkinPlace CSkinMarkupNode::AttributePlaceAt(int index) const {
    if (!Exists() || index < 0 || index >= AttributeCount())
        return TSkinPlace();
    return document_->PlaceAt(AttributeAt(index).name);
}

TSkinPlace CSkinMarkupNode::AttributeValuePlaceAt(int index) const {
    if (!Exists() || index < 0 || index >= AttributeCount())
        return TSkinPlace();
    return document_->PlaceAt(AttributeAt(index).value);
}

bool CSkinMarkupNode::FindAttribute(const wchar_t* name, wchar_t* buffer, int capacity) const {
    if (!name || !buffer)
        return false;
    const int count = AttributeCount();
    for (int i = 0; i < count; ++i) {
        if (wcscmp(TextAt(AttributeAt(i).name), name) != 0)
            continue;
        CopyTruncated(buffer, (capacity > 0 ? capacity : 0) + 1, TextAt(AttributeAt(i).value));
        return true;
    }
    return false;
}

// CSkinMarkup: loading ---

CSkinMarkup::CSkinMarkup(const wchar_t* text) {
    if (text)
        ParseText(text);
}

CSkinMarkup::~CSkinMarkup() {
    Reset();
}

void CSkinMarkup::Reset() {
    loaded_ = false;
    elementCount_ = 0;
    text_.reset();
    textCapacity_ = 0;
    elements_.reset();
    elementCapacity_ = 0;
    attributeCount_ = 0;
    attributes_.reset();
    attributeCapacity_ = 0;
    lineStarts_.clear();
}

void CSkinMarkup::Discard() {
    loaded_ = false;
    elementCount_ = 0;
    attributeCount_ = 0;
    lineStarts_.clear();
    errorText_[0] = errorContext_[0] = L'\0';
    errorPlace_ = TSkinPlace();
    errorPath_.Clear();
}

CSkinMarkupNode CSkinMarkup::RootNode() const {
    return loaded_ && elementCount_ > 1 ? CSkinMarkupNode(this, 1) : CSkinMarkupNode();
}

bool CSkinMarkup::ParseText(const wchar_t* text) {
    return ParseText(text, text ? wcslen(text) : 0);
}

bool CSkinMarkup::ParseText(const wchar_t* text, size_t length) {
    Discard();
    if (!text)
        length = 0;
    if (!AllocateText(length))
        return false;
    // The text may be a string of this very document, which the reused buffer still holds.
    wmemmove(text_.get(), text, length);
    text_.get()[length] = L'\0';
    return ParseLoadedText();
}

bool CSkinMarkup::ParseBytes(const void* bytes, size_t size, MarkupEncoding encoding) {
    Discard();
    return ParseConvertedBytes(bytes, size, encoding);
}

bool CSkinMarkup::ParseConvertedBytes(const void* bytes, size_t size, MarkupEncoding encoding) {
    if (!ConvertBytes(static_cast<const unsigned char*>(bytes), bytes ? size : 0, encoding))
        return false;
    return ParseLoadedText();
}

bool CSkinMarkup::ParseSkinFile(const wchar_t* name, MarkupEncoding encoding) {
    Discard();
    std::vector<unsigned char> bytes;
    if (!ReadSkinDocument(name ? name : L"", bytes))
        return false;
    return ParseConvertedBytes(bytes.data(), bytes.size(), encoding);
}

bool CSkinMarkup::ParseLoadedText() {
    IndexLines();
    loaded_ = ParseDocument();
    if (loaded_)
        return true;
    Reset();
    return false;
}

void CSkinMarkup::IndexLines() {
    lineStarts_.assign(1, 0);
    const wchar_t* const text = text_.get();
    for (const wchar_t* p = text;
         (p = wmemchr(p, L'\n', textLength_ - static_cast<size_t>(p - text))) != nullptr;) {
        ++p;
        lineStarts_.push_back(static_cast<uint32_t>(p - text));
    }
}

TSkinPlace CSkinMarkup::PlaceAt(uint32_t position) const {
    if (lineStarts_.empty())
        return TSkinPlace();
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    const uint32_t lineStart = *(next - 1);
    return {static_cast<int>(next - lineStarts_.begin()), static_cast<int>(position - lineStart) + 1};
}

CUIString CSkinMarkup::ErrorSummary() const {
    CUIString summary(errorText_);
    if (!errorPath_.IsEmpty())
        return summary + L": " + errorPath_;
    if (errorContext_[0] == L'\0')
        return summary;
    // Only the context's first line: the rest would break a one-line report.
    const wchar_t* const context = errorContext_;
    const size_t length = wcscspn(context, L"\r\n");
    return summary + L" at \"" + CUIString(context, static_cast<int>(length)) + L"\"";
}

bool CSkinMarkup::AllocateText(size_t length) {
    if (length >= SIZE_MAX / sizeof(wchar_t) - 1)
        return Fail(L"Out of memory");
    textLength_ = length;
    // A reloaded document reuses the memory of the one before when it fits.
    if (length >= textCapacity_) {
        text_.reset(static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t))));
        textCapacity_ = text_ ? length + 1 : 0;
        if (!text_)
            return Fail(L"Out of memory");
    }
    return true;
}

bool CSkinMarkup::ConvertBytes(const unsigned char* bytes, size_t size, MarkupEncoding encoding) {
    switch (encoding) {
        case MARKUP_ENC_UTF8:
            if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
                return ConvertMultiByte(CP_UTF8, bytes + 3, size - 3);
            return ConvertMultiByte(CP_UTF8, bytes, size);
        case MARKUP_ENC_UTF16:
            return ConvertUtf16(bytes, size);
        case MARKUP_ENC_ANSI:
            return ConvertMultiByte(CP_ACP, bytes, size);
    }
    return Fail(L"Unknown encoding");
}

bool CSkinMarkup::ConvertMultiByte(unsigned codePage, const unsigned char* bytes, size_t size) {
    if (size > INT_MAX)
        return Fail(L"Out of memory");
    const char* const source = reinterpret_cast<const char*>(bytes);
    const int byteCount = static_cast<int>(size);
    const int length = byteCount ? MultiByteToWideChar(codePage, 0, source, byteCount, nullptr, 0) : 0;
    if (!AllocateText(static_cast<size_t>(length)))
        return false;
    if (length)
        MultiByteToWideChar(codePage, 0, source, byteCount, text_.get(), length);
    text_.get()[length] = L'\0';
    return true;
}

bool CSkinMarkup::ConvertUtf16(const unsigned char* bytes, size_t size) {
    const bool littleEndian = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool bigEndian = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (!littleEndian && !bigEndian)
        return Fail(L"Expected byte-order mark");
    const size_t length = size / 2 - 1;
    if (!AllocateText(length))
        return false;
    const unsigned char* unit = bytes + 2;
    wchar_t* const text = text_.get();
    const int high = bigEndian ? 0 : 1;
    for (size_t i = 0; i < length; ++i, unit += 2)
        text[i] = static_cast<wchar_t>(unit[high] << 8 | unit[1 - high]);
    text[length] = L'\0';
    return true;
}

bool CSkinMarkup::ReadSkinDocument(const wchar_t* name, std::vector<unsigned char>& bytes) {
    if (CWindowManagerUI::GetSkinArchive().IsEmpty())
        return ReadSkinFolderFile(name, bytes);
    return ReadSkinArchiveItem(name, bytes);
}

bool CSkinMarkup::ReadSkinFolderFile(const wchar_t* name, std::vector<unsigned char>& bytes) {
    const CUIString path = CWindowManagerUI::GetSkinFolder() + name;
    if (IsNetworkOrDevicePath(path.Data()))
        return FailReading(L"Network or device path", path);
    const CReadOnlyFile file(path.Data());
    ULONGLONG size = 0;
    if (!file.IsOpen() || !file.Size(size))
        return FailReading(L"Error opening file", path);
    if (size == 0)
        return FailReading(L"File is empty", path);
    if (size > kMaxDocumentBytes)
        return FailReading(L"File too large", path);
    bytes.resize(static_cast<size_t>(size));
    if (!file.ReadAll(bytes.data(), static_cast<DWORD>(size)))
        return FailReading(L"Could not read file", path);
    return true;
}

bool CSkinMarkup::ReadSkinArchiveItem(const wchar_t* name, std::vector<unsigned char>& bytes) {
    const CUIString archivePath = CWindowManagerUI::GetSkinFolder() + CWindowManagerUI::GetSkinArchive();
    const CSkinArchive::Access archive = CSkinArchive::ForSkinRead();
    if (!archive)
        return FailReading(L"Error opening zip file", archivePath);
    const CUIString path = archivePath + L"\\" + name;
    switch (archive->ReadItem(name, kMaxDocumentBytes, bytes)) {
        case CSkinArchive::ReadResult::Ok:
            return true;
        case CSkinArchive::ReadResult::NotFound:
            return FailReading(L"Could not find ziped file", path);
        case CSkinArchive::ReadResult::Empty:
            return FailReading(L"File is empty", path);
        case CSkinArchive::ReadResult::TooLarge:
            return FailReading(L"File too large", path);
        case CSkinArchive::ReadResult::InflateFailed:
            break;
    }
    return FailReading(L"Could not unzip file", path);
}

// CSkinMarkup: parsing ---

bool CSkinMarkup::Fail(const wchar_t* message, const wchar_t* context, const wchar_t* place) {
    CopyTruncated(errorText_, kErrorTextCapacity, message);
    CopyTruncated(errorContext_, kErrorContextCapacity, context ? context : L"");
    if (!place)
        place = context;
    if (place && text_)
        errorPlace_ = PlaceAt(static_cast<uint32_t>(place - text_.get()));
    return false;
}

bool CSkinMarkup::FailReading(const wchar_t* message, const CUIString& path) {
    errorPath_ = path;
    return Fail(message);
}

bool CSkinMarkup::AppendElement(wchar_t* name, uint32_t parent, uint32_t previousSibling) {
    if (elementCount_ == elementCapacity_ &&
        !ReserveRecords(elements_, elementCapacity_,
                        elementCapacity_ + elementCapacity_ / 2 + kFirstTableCapacity))
        return Fail(L"Out of memory");
    TSkinElement* const table = elements_.get();
    const uint32_t index = elementCount_++;
    table[index] = {static_cast<uint32_t>(name - text_.get()), 0, 0, parent, 0, attributeCount_, 0};
    if (previousSibling)
        table[previousSibling].nextSibling = index;
    else if (parent)
        table[parent].firstChild = index;
    return true;
}

bool CSkinMarkup::AppendAttribute(const wchar_t* name, const wchar_t* value) {
    if (attributeCount_ == attributeCapacity_ &&
        !ReserveRecords(attributes_, attributeCapacity_,
                        attributeCapacity_ + attributeCapacity_ / 2 + kFirstTableCapacity))
        return Fail(L"Out of memory");
    const wchar_t* const text = text_.get();
    attributes_.get()[attributeCount_++] = {static_cast<uint32_t>(name - text),
                                            static_cast<uint32_t>(value - text)};
    return true;
}

// The document is read by one loop rather than one call per nesting level, so that deep nesting
// cannot exhaust the stack. The loop's state is the parent of the sequence being read and the
// element last added to it; entering an element's content makes it the parent, and its end tag
// gives the parent back through the table's parent link.
bool CSkinMarkup::ParseDocument() {
    wchar_t* const text = text_.get();
    elementCount_ = 0;
    // Sized from the text once, so a large document in fresh memory is not copied on every growth;
    // skins hold about one element per 120 characters and one attribute per 30.
    const uint32_t elements = static_cast<uint32_t>(std::min<size_t>(textLength_ / 120, UINT32_MAX / 2));
    const uint32_t attributes = static_cast<uint32_t>(std::min<size_t>(textLength_ / 30, UINT32_MAX / 2));
    if (!ReserveRecords(elements_, elementCapacity_, elements) ||
        !ReserveRecords(attributes_, attributeCapacity_, attributes))
        return Fail(L"Out of memory");
    if (!AppendElement(text, 0, 0))
        return false;
    uint32_t parent = 0;
    uint32_t lastAdded = 0;
    wchar_t* p = text;
    for (;;) {
        p = SkipWhitespace(p);
        // The text may stop short of open end tags only at the top level and among the root's
        // children.
        if (*p == L'\0' && parent <= 1)
            return true;
        if (*p != L'<')
            return Fail(L"Expected start tag", p);
        if (p[1] == L'/') {
            // An end tag at the top level ends the document; the rest of the text is not read.
            if (parent == 0)
                return true;
            p = ParseEndTag(parent, p + 2);
            if (!p)
                return false;
            lastAdded = parent;
            parent = elements_.get()[parent].parent;
            continue;
        }
        p = SkipWhitespace(p + 1);
        if (*p == L'!' || *p == L'?') {
            p = SkipDeclaration(p);
            continue;
        }
        if (!AppendElement(p, parent, lastAdded))
            return false;
        const uint32_t element = lastAdded = elementCount_ - 1;
        wchar_t* const nameEnd = SkipName(p);
        if (*nameEnd == L'\0')
            return Fail(L"Error parsing element name", nameEnd);
        p = ParseAttributes(nameEnd);
        if (!p)
            return false;
        p = SkipWhitespace(p);
        if (p[0] == L'/' && p[1] == L'>') {
            elements_.get()[element].contentPosition = static_cast<uint32_t>(p - text);
            *p = L'\0';
            p += 2;
            continue;
        }
        if (*p != L'>')
            return Fail(L"Expected start-tag closing", p);
        ++p;
        elements_.get()[element].contentPosition = static_cast<uint32_t>(p - text);
        *nameEnd = L'\0';
        const TDecoded data = DecodeInPlace<kDataStopClass>(p);
        if (data.end < data.stop)
            *data.end = L'\0';
        p = data.stop;
        if (*p == L'\0') {
            if (parent <= 1)
                return true;
            return Fail(L"Expected end-tag start", p);
        }
        if (p[1] != L'/') {
            parent = element;
            lastAdded = 0;
            continue;
        }
        p = ParseEndTag(element, p + 2);
        if (!p)
            return false;
    }
}

// Reads the attributes after an element name; returns where they end, or null on a failure.
wchar_t* CSkinMarkup::ParseAttributes(wchar_t* nameEnd) {
    if (*nameEnd == L'>' || *nameEnd == L'/')
        return nameEnd;
    // Any one character separates the name from the attributes.
    *nameEnd = L'\0';
    wchar_t* p = SkipWhitespace(nameEnd + 1);
    while (*p && *p != L'>' && *p != L'/') {
        const wchar_t* const name = p;
        wchar_t* const attributeEnd = SkipName(p);
        p = SkipWhitespace(attributeEnd);
        if (*p != L'=') {
            Fail(L"Error while parsing attributes", p);
            return nullptr;
        }
        *attributeEnd = L'\0';
        p = SkipWhitespace(p + 1);
        if (*p != L'"') {
            Fail(L"Expected attribute value", *p ? p + 1 : p, p);
            return nullptr;
        }
        const wchar_t* const valueStart = p + 1;
        const TDecoded value = DecodeInPlace<kValueStopClass>(p + 1);
        if (*value.stop == L'\0') {
            Fail(L"Error while parsing attribute string", value.stop);
            return nullptr;
        }
        *value.end = L'\0';
        if (!AppendAttribute(name, valueStart))
            return nullptr;
        p = SkipWhitespace(value.stop + 1);
    }
    TSkinElement& element = elements_.get()[elementCount_ - 1];
    element.attributeCount = attributeCount_ - element.firstAttribute;
    return p;
}

// Reads an end tag from just after `</`; returns the position after its `>`, or null on a failure.
wchar_t* CSkinMarkup::ParseEndTag(uint32_t element, wchar_t* position) {
    wchar_t* p = SkipWhitespace(position);
    const wchar_t* name = text_.get() + elements_.get()[element].namePosition;
    wchar_t* const closingName = p;
    while (*name && *p == *name)
        ++p, ++name;
    if (*name) {
        Fail(L"Unmatched closing tag", closingName);
        return nullptr;
    }
    p = SkipWhitespace(p);
    if (*p != L'>') {
        Fail(L"Unmatched closing tag", *p ? p + 1 : p, p);
        return nullptr;
    }
    return p + 1;
}

}  // namespace SkinKit
