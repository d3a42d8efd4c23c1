#pragma once

#include <windows.h>

#include "toolkit/controls/ListElementBase.h"

namespace SkinKit {

// A list row of one text over the whole row, drawn in its owner's item look.
class CListLabelElementUI : public TListElementBase<CControlUI> {
public:
    CListLabelElementUI();
    ~CListLabelElementUI() override;

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // Painting: the look's background, the text layer (overridden by the column elements) and
    // the grid under the row.
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;
    void PaintOutline(HDC dc) override;

protected:
    // The owner's look, or a plain one for an element that has no owner yet.
    TListItemLook& Look() const;
};

}  // namespace SkinKit
