#pragma once

#include <map>
#include <string>

namespace SkinKit {
class CControlUI;
class CSkinMarkupNode;
}  // namespace SkinKit

// Where a control of a built window came from in its markup.
struct TMarkupOrigin {
    std::wstring file;
    // Where the element starts, counted from 1.
    int line = 0;
    // The attributes of the element as written: name="value" name2="value2".
    std::wstring attributes;
};

// The elements of a window's document matched to the controls built from them: the document's
// control elements and the tree's controls are walked in the same order, the order in which the
// builder makes them, and a control the builder did not make from an element (a list's body, a
// scroll bar) is passed over.
class CMarkupOrigins {
public:
    // Reads file (from the skin location) and matches it to the tree under root, which must be
    // as the builder left it; no origins when the file cannot be read.
    void Match(const std::wstring& file, SkinKit::CControlUI* root);
    // The one source of a control's place: null for a control no element made.
    const TMarkupOrigin* Find(const SkinKit::CControlUI* control) const;
    // "file:line", the markup position the explorer copies; empty for no origin.
    std::wstring PlaceText(const SkinKit::CControlUI* control) const;

private:
    TMarkupOrigin OriginOf(const SkinKit::CSkinMarkupNode& element, const std::wstring& file) const;

    std::map<const SkinKit::CControlUI*, TMarkupOrigin> origins_;
};
