#include "toolkit/controls/lists/ListLabelElementUI.h"

#include <wchar.h>

namespace SkinKit {

CListLabelElementUI::CListLabelElementUI() = default;

CListLabelElementUI::~CListLabelElementUI() = default;

const wchar_t* CListLabelElementUI::GetControlClass() const {
    return L"ListLabelElement";
}

void* CListLabelElementUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListLabelElement") == 0)
        return this;
    return TListElementBase<CControlUI>::GetInterfaceOf(name);
}

void CListLabelElementUI::PaintTextLayer(HDC dc) {
    PaintListItemText(dc, manager_, Look(), itemRect_, text_.Data(), ItemState());
}

}  // namespace SkinKit
