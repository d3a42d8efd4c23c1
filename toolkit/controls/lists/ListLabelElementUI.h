#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListElementBase.h"

namespace SkinKit {

// A list row of one text over the whole row, drawn in its owner's item look.
class CListLabelElementUI : public TListElementBase<CControlUI> {
public:
    CListLabelElementUI();
    ~CListLabelElementUI() override;

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // The text over the whole row; the column elements draw one per column.
    void PaintTextLayer(HDC dc) override;
};

}  // namespace SkinKit
