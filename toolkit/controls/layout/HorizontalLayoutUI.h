#pragma once

#include <windows.h>

#include "toolkit/controls/layout/BoxLayoutUI.h"

namespace SkinKit {

// Lines its children up from left to right. Children with a "width" that measure a width of
// their own get it; every other child shares the rest, whatever it would measure, and the last
// of those takes what the integer division left over. With "sepwidth" the layout is also a
// splitter: a band along its right (positive) or left (negative) edge that the user drags to
// change the layout's width.
class CHorizontalLayoutUI : public CBoxLayoutUI {
public:
    CHorizontalLayoutUI();
    ~CHorizontalLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

protected:
    // Children without a "width" share the row unmeasured, whatever they would measure.
    bool MeasuresChildrenWithoutLength() const override;
    bool KeepsMeasuredLength() const override;
};

}  // namespace SkinKit
