#pragma once

#include <windows.h>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/ground/UIGeometry.h"

namespace SkinKit {

// Lays its children out in a grid of cells, left to right and then top to bottom, with
// "childpadding" between cells both ways. "columns" fixes the number of columns and shares the
// width among them (the last column takes what the division leaves); otherwise "cellsize"
// fixes the cell width and as many columns as fit are made (at least one). Without either there
// is one column. A cell height of 0 makes each row as high as its tallest child. Each child
// fills its cell's width, less its padding; its height is the cell's in fixed rows and its own
// in rows as high as their tallest child. Hidden and floating children take no cell. With
// "vscrollbar" the rows that do not fit scroll.
class CTileLayoutUI : public CContainerUI {
public:
    CTileLayoutUI();
    ~CTileLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // Grid -------------------------------------------------------------------------------------
    const CUISize& GetCellSize() const { return cellSize_; }
    // Negative sizes count as 0.
    void SetCellSize(int width, int height);
    // 0 derives the columns from the cell width.
    int GetColumns() const { return columns_; }
    void SetColumns(int columns);
    // The number of columns laid out at the last SetItemRect.
    int GetLaidOutColumns() const { return laidOutColumns_; }

    // Layout and attributes --------------------------------------------------------------------
    // rect is in client coordinates (relative to the parent for a floating layout).
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

private:
    struct TColumns {
        int count;
        int width;
    };
    TColumns ColumnsFor(int contentWidth) const;
    // The height a child measures in a row of free height, its padding not included.
    int MeasuredHeightOf(CControlUI* child, int cellWidth);
    void PlaceInCell(CControlUI* child, const CUIRect& cell);

    CUISize cellSize_;
    int columns_ = 0;
    int laidOutColumns_ = 0;
};

}  // namespace SkinKit
