#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// How ParseBytes and ParseSkinFile turn bytes into UTF-16.
enum MarkupEncoding {
    MARKUP_ENC_UTF8 = 0,   // optional EF BB BF, then UTF-8
    MARKUP_ENC_UTF16 = 1,  // FF FE (little-endian) or FE FF (big-endian) required
    MARKUP_ENC_ANSI = 2,   // the system ANSI code page
};

// One element of a loaded document. Links are indices into the element table; 0 means none,
// because record 0 is reserved.
struct TSkinElement {
    uint32_t namePosition;
    uint32_t firstChild;
    uint32_t nextSibling;
    uint32_t parent;
    // Just after the start tag's `>`, or at the `/` of an empty-element tag.
    uint32_t contentPosition;
    // The element's attributes: a run of the document's attribute table.
    uint32_t firstAttribute;
    uint32_t attributeCount;
};

// Where one attribute's terminated name and value start in the document's text.
struct TSkinAttribute {
    uint32_t name;
    uint32_t value;
};

// A place in a document's text as an editor shows it: line and column count from 1, the column
// in UTF-16 units with a tab as one; both are 0 when the place is not known.
struct TSkinPlace {
    int line = 0;
    int column = 0;
};

class CSkinMarkup;

// A light handle on one element of a loaded document. It is only valid while its document stays
// loaded and unchanged; every string it returns points into the document's text.
class CSkinMarkupNode {
public:
    static constexpr int kMaxAttributes = 64;

    CSkinMarkupNode() {}

    // Tree ---
    bool Exists() const { return document_ != nullptr; }
    const wchar_t* TagName() const;
    CSkinMarkupNode FirstChild() const;
    CSkinMarkupNode NextSibling() const;
    bool HasChildElements() const;
    // Where the element's name starts.
    TSkinPlace Place() const;

    // Attributes ---
    // Only the first kMaxAttributes attributes of an element are seen.
    bool HasAnyAttributes() const { return AttributeCount() > 0; }
    int AttributeCount() const;
    const wchar_t* AttributeNameAt(int index) const;
    const wchar_t* AttributeValueAt(int index) const;
    // Where the attribute's name, and the first character of its value, start.
    TSkinPlace AttributePlaceAt(int index) const;
    TSkinPlace AttributeValuePlaceAt(int index) const;
    // Exact (case-sensitive) match on the name; the value is cut to capacity characters and
    // terminated, so buffer must hold capacity + 1 characters.
    bool FindAttribute(const wchar_t* name, wchar_t* buffer, int capacity) const;

private:
    friend class CSkinMarkup;

    CSkinMarkupNode(const CSkinMarkup* document, uint32_t element) : document_(document), element_(element) {}
    static CSkinMarkupNode At(const CSkinMarkup* document, uint32_t element);
    const TSkinElement& Element() const;
    const wchar_t* TextAt(uint32_t position) const;
    const TSkinAttribute& AttributeAt(int index) const;

    const CSkinMarkup* document_ = nullptr;
    uint32_t element_ = 0;
};

// A skin document held as one UTF-16 text, rewritten in place so that names and values become
// terminated strings inside it, and one flat table of elements in document order.
class CSkinMarkup {
public:
    // Largest document ParseSkinFile reads, in bytes.
    static constexpr size_t kMaxDocumentBytes = 4194304;

    explicit CSkinMarkup(const wchar_t* text = nullptr);
    ~CSkinMarkup();
    CSkinMarkup(const CSkinMarkup&) = delete;
    CSkinMarkup& operator=(const CSkinMarkup&) = delete;

    // Loading ---
    // Each parse discards the loaded document first (keeping its memory for reuse); on failure the document
    // stays empty and ErrorText / ErrorContext say what went wrong and where.
    bool ParseText(const wchar_t* text);
    // The same for a text whose length the caller knows (it need not be terminated).
    bool ParseText(const wchar_t* text, size_t length);
    bool ParseBytes(const void* bytes, size_t size, MarkupEncoding encoding = MARKUP_ENC_UTF8);
    // Reads name from the skin folder or, when the window manager names a skin archive, from it.
    bool ParseSkinFile(const wchar_t* name, MarkupEncoding encoding = MARKUP_ENC_UTF8);
    // Frees the text and the element table.
    void Reset();

    // State ---
    bool IsLoaded() const { return loaded_; }
    CSkinMarkupNode RootNode() const;
    const wchar_t* ErrorText() const { return errorText_; }
    const wchar_t* ErrorContext() const { return errorContext_; }
    // Where a syntax error was found; 0 for failures before parsing.
    TSkinPlace ErrorPlace() const { return errorPlace_; }
    // The path that a failed ParseSkinFile tried to read (the archive's, followed by the item's
    // name, for an archive item); empty for other failures.
    const CUIString& ErrorPath() const { return errorPath_; }
    // The last failure as one line: ErrorText followed by the path or by the text found there.
    CUIString ErrorSummary() const;

private:
    friend class CSkinMarkupNode;
    struct FreeDeleter {
        void operator()(void* block) const { free(block); }
    };

    // Starts a parse: forgets the document and the last failure, keeps the memory.
    void Discard();
    bool ConvertBytes(const unsigned char* bytes, size_t size, MarkupEncoding encoding);
    bool ConvertMultiByte(unsigned codePage, const unsigned char* bytes, size_t size);
    bool ConvertUtf16(const unsigned char* bytes, size_t size);
    bool AllocateText(size_t length);
    bool ReadSkinFolderFile(const wchar_t* name, std::vector<unsigned char>& bytes);
    bool ReadSkinDocument(const wchar_t* name, std::vector<unsigned char>& bytes);
    bool ReadSkinArchiveItem(const wchar_t* name, std::vector<unsigned char>& bytes);
    bool ParseLoadedText();
    bool ParseConvertedBytes(const void* bytes, size_t size, MarkupEncoding encoding);
    void IndexLines();
    TSkinPlace PlaceAt(uint32_t position) const;
    bool FailReading(const wchar_t* message, const CUIString& path);

    // Parsing ---
    bool ParseDocument();
    bool AppendElement(wchar_t* name, uint32_t parent, uint32_t previousSibling);
    bool AppendAttribute(const wchar_t* name, const wchar_t* value);
    wchar_t* ParseAttributes(wchar_t* nameEnd);
    wchar_t* ParseEndTag(uint32_t element, wchar_t* position);
    // context is where ErrorContext's text starts; place, where the fault is when not there.
    bool Fail(const wchar_t* message, const wchar_t* context = nullptr, const wchar_t* place = nullptr);

    bool loaded_ = false;
    std::unique_ptr<wchar_t, FreeDeleter> text_;
    size_t textCapacity_ = 0;
    size_t textLength_ = 0;
    std::unique_ptr<TSkinElement, FreeDeleter> elements_;
    uint32_t elementCount_ = 0;
    uint32_t elementCapacity_ = 0;
    // Recorded while parsing, so reading an element's attributes never walks the text again.
    std::unique_ptr<TSkinAttribute, FreeDeleter> attributes_;
    uint32_t attributeCount_ = 0;
    uint32_t attributeCapacity_ = 0;
    // Where each line of the text starts, taken before the text is rewritten.
    std::vector<uint32_t> lineStarts_;
    wchar_t errorText_[100] = {};
    wchar_t errorContext_[50] = {};
    TSkinPlace errorPlace_;
    CUIString errorPath_;
};

}  // namespace SkinKit
