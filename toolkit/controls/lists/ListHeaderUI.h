#pragma once

#include <windows.h>

#include "toolkit/controls/layout/HorizontalLayoutUI.h"

namespace SkinKit {

// The row of column items at the top of a list. Each shown item is one column; the list's rows
// take their column edges from the items' rectangles, so resizing an item moves every row.
class CListHeaderUI : public CHorizontalLayoutUI {
public:
    static constexpr int kDefaultHeight = 24;

    CListHeaderUI();
    ~CListHeaderUI() override;

    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // Its preset height, or kDefaultHeight; 0 while it has no shown column.
    SIZE MeasureSize(SIZE available) override;

    // Shown items only, in order.
    int GetColumnCount() const;
    // Null outside 0..count-1.
    CControlUI* GetColumn(int column) const;
    // The index of a shown item among the columns, -1 for anything else.
    int ColumnIndexOf(const CControlUI* item) const;
    // The width the columns need side by side.
    int GetColumnsWidth() const;
    // Called by an item whose width the user changed: the list lays itself and its rows out
    // again.
    void ColumnsChanged();
};

}  // namespace SkinKit
