#include "toolkit/controls/layout/HorizontalLayoutUI.h"

#include <wchar.h>

namespace SkinKit {

CHorizontalLayoutUI::CHorizontalLayoutUI() : CBoxLayoutUI(Axis::Horizontal) {}

CHorizontalLayoutUI::~CHorizontalLayoutUI() = default;

const wchar_t* CHorizontalLayoutUI::GetControlClass() const {
    return L"HorizontalLayout";
}

void* CHorizontalLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"HorizontalLayout") == 0)
        return this;
    return CBoxLayoutUI::GetInterfaceOf(name);
}

// Layout -----------------------------------------------------------------------------------------

bool CHorizontalLayoutUI::MeasuresChildrenWithoutLength() const {
    return false;
}

bool CHorizontalLayoutUI::KeepsMeasuredLength() const {
    return false;
}

}  // namespace SkinKit
