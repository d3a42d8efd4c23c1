#pragma once

#include <string>
#include <vector>

#include "toolkit/skin/SkinMarkup.h"

namespace SkinMarkupTest {

// Writes the tree below and after node as `Name{a=1 b=2}[Child Child]`, siblings separated by a
// space. Iterative, so that it also serves for very deep documents.
inline std::wstring DumpTree(SkinKit::CSkinMarkupNode node) {
    std::wstring out;
    std::vector<SkinKit::CSkinMarkupNode> open;
    bool first = true;
    for (;;) {
        while (!node.Exists() && !open.empty()) {
            out += L']';
            node = open.back().NextSibling();
            open.pop_back();
        }
        if (!node.Exists())
            return out;
        if (!first)
            out += L' ';
        first = false;
        out += node.TagName();
        if (node.HasAnyAttributes()) {
            out += L'{';
            for (int i = 0; i < node.AttributeCount(); ++i) {
                out += (i ? L" " : L"");
                out += node.AttributeNameAt(i);
                out += L'=';
                out += node.AttributeValueAt(i);
            }
            out += L'}';
        }
        if (node.HasChildElements()) {
            out += L'[';
            first = true;
            open.push_back(node);
            node = node.FirstChild();
        } else {
            node = node.NextSibling();
        }
    }
}

inline std::wstring DumpDocument(const SkinKit::CSkinMarkup& markup) {
    return DumpTree(markup.RootNode());
}

}  // namespace SkinMarkupTest
