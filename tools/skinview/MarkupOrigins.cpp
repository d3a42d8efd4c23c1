#include "MarkupOrigins.h"

#include <windows.h>

#include <vector>

#include "ControlWalk.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;
using SkinKit::CSkinMarkupNode;

namespace {

// How far ahead of the tree's walk an element's control may lie: past the builder's own parts of
// a control, never so far that one unmatched custom control throws the rest out of step.
constexpr size_t kLookAhead = 8;

// The tags the builder makes no control of, or whose control is made elsewhere.
bool IsResourceOrInclude(const wchar_t* tag) {
    for (const wchar_t* skipped : {L"Font", L"Image", L"Default", L"MultiLanguage", L"Include"}) {
        if (lstrcmpiW(tag, skipped) == 0)
            return true;
    }
    return false;
}

// The class the builder gives a tag: the tag itself but for the short and long aliases.
bool TagMakesClass(const wchar_t* tag, const wchar_t* controlClass) {
    static const struct {
        const wchar_t* tag;
        const wchar_t* controlClass;
    } kAliases[] = {{L"VBox", L"VerticalLayout"},
                    {L"HBox", L"HorizontalLayout"},
                    {L"Tree", L"TreeView"},
                    {L"ComboBox", L"Combo"}};
    for (const auto& alias : kAliases) {
        if (lstrcmpiW(tag, alias.tag) == 0)
            return lstrcmpW(controlClass, alias.controlClass) == 0;
    }
    return lstrcmpiW(tag, controlClass) == 0;
}

// The document's control elements in document order, each before its children.
void CollectElements(const CSkinMarkupNode& parent, std::vector<CSkinMarkupNode>& elements) {
    for (CSkinMarkupNode node = parent.FirstChild(); node.Exists(); node = node.NextSibling()) {
        if (IsResourceOrInclude(node.TagName()))
            continue;
        elements.push_back(node);
        CollectElements(node, elements);
    }
}

}  // namespace

void CMarkupOrigins::Match(const std::wstring& file, CControlUI* root) {
    origins_.clear();
    SkinKit::CSkinMarkup document;
    if (!root || !document.ParseSkinFile(file.c_str()))
        return;
    std::vector<CSkinMarkupNode> elements;
    CollectElements(document.RootNode(), elements);
    const std::vector<CControlUI*> controls = ControlsUnder(root);
    size_t next = 0;
    for (const CSkinMarkupNode& element : elements) {
        for (size_t ahead = next; ahead < controls.size() && ahead < next + kLookAhead; ++ahead) {
            if (!TagMakesClass(element.TagName(), controls[ahead]->GetControlClass()))
                continue;
            origins_[controls[ahead]] = OriginOf(element, file);
            next = ahead + 1;
            break;
        }
    }
}

TMarkupOrigin CMarkupOrigins::OriginOf(const CSkinMarkupNode& element, const std::wstring& file) const {
    TMarkupOrigin origin;
    origin.file = file;
    origin.line = element.Place().line;
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (!origin.attributes.empty())
            origin.attributes += L' ';
        origin.attributes += element.AttributeNameAt(i);
        origin.attributes += L"=\"";
        origin.attributes += element.AttributeValueAt(i);
        origin.attributes += L'"';
    }
    return origin;
}

const TMarkupOrigin* CMarkupOrigins::Find(const CControlUI* control) const {
    const auto found = origins_.find(control);
    return found == origins_.end() ? nullptr : &found->second;
}

std::wstring CMarkupOrigins::PlaceText(const CControlUI* control) const {
    const TMarkupOrigin* const origin = Find(control);
    return origin ? origin->file + L":" + std::to_wstring(origin->line) : std::wstring();
}
