#include "toolkit/controls/layout/VerticalLayoutUI.h"

#include <wchar.h>

namespace SkinKit {

CVerticalLayoutUI::CVerticalLayoutUI() : CBoxLayoutUI(Axis::Vertical) {}

CVerticalLayoutUI::~CVerticalLayoutUI() = default;

const wchar_t* CVerticalLayoutUI::GetControlClass() const {
    return L"VerticalLayout";
}

void* CVerticalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"VerticalLayout") == 0)
        return this;
    return CBoxLayoutUI::GetInterfaceOf(name);
}

}  // namespace SkinKit
