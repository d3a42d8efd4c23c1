#pragma once

#include <windows.h>

#include "toolkit/controls/layout/BoxLayoutUI.h"

namespace SkinKit {

// Stacks its children from top to bottom. Children with a height of their own get it, the
// children that measure a height of 0 share the rest, and the last of those takes what the
// integer division left over. With "sepheight" the layout is also a splitter: a band along its
// bottom (positive) or top (negative) edge that the user drags to change the layout's height.
class CVerticalLayoutUI : public CBoxLayoutUI {
public:
    CVerticalLayoutUI();
    ~CVerticalLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;
};

}  // namespace SkinKit
