#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/controls/lists/ListLabelElementUI.h"

namespace SkinKit {

// A list row of one text per column. Its texts are its own unless the owner has a cell source
// (a model, or a list callback): that is then asked for every cell at paint time, so a row
// stores nothing.
// Column 0's own text is the control's text.
class CListTextElementUI : public CListLabelElementUI {
public:
    CListTextElementUI();
    ~CListTextElementUI() override;

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // "texts": the texts of the columns from 0 on, separated by "|".
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // Named by its first column, also when a list callback gives the texts.
    void DescribeForAccessibility(TAccessibleInfo& info) override;

    // Column 0's text.
    CUIString GetDisplayText() const override;
    // The text shown in column: the cell source's when the owner has one, else the element's own.
    CUIString GetColumnText(int column) const;
    void SetColumnText(int column, const wchar_t* text);

    // Each column's text in its cell, with the grid line at each column's right edge.
    void PaintTextLayer(HDC dc) override;

private:
    // Columns 1 and on; column 0 is text_.
    std::vector<CUIString> moreTexts_;
};

}  // namespace SkinKit
