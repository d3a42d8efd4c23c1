#pragma once

#include <windows.h>

#include "toolkit/controls/layout/HorizontalLayoutUI.h"
#include "toolkit/controls/lists/ListElementBase.h"

namespace SkinKit {

// A list row that holds any controls, lined up as a horizontal layout over the owner's item
// look. Clicks on the row's own area select it; its child controls keep their own clicks.
class CListContainerElementUI : public TListElementBase<CHorizontalLayoutUI> {
public:
    CListContainerElementUI();
    ~CListContainerElementUI() override;

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;
};

}  // namespace SkinKit
