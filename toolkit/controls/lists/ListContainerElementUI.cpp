/*
 * Gives the horizontal-layout list row its class name and answers to its own interface name; other
 * names, or null, go on to TListElementBase, which knows "IListItem" and "ListElement".
 */
#include "toolkit/controls/lists/ListContainerElementUI.h"

#include <wchar.h>

namespace SkinKit {

CListContainerElementUI::CListContainerElementUI() = default;

CListContainerElementUI::~CListContainerElementUI() = default;

const wchar_t* CListContainerElementUI::GetControlClass() const {
    return L"ListContainerElement";
}

void* CListContainerElementUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListContainerElement") == 0)
        return this;
    return TListElementBase<CHorizontalLayoutUI>::GetInterfaceOf(name);
}

}  // namespace SkinKit
