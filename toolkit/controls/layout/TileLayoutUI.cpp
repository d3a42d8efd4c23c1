#include "toolkit/controls/layout/TileLayoutUI.h"

#include <wchar.h>

#include <algorithm>
#include <vector>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ScrollBarUI.h"

namespace SkinKit {

CTileLayoutUI::CTileLayoutUI() = default;

CTileLayoutUI::~CTileLayoutUI() = default;

const wchar_t* CTileLayoutUI::GetControlClass() const {
    return L"TileLayout";
}

void* CTileLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"TileLayout") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

// Grid -------------------------------------------------------------------------------------------

void CTileLayoutUI::SetCellSize(int width, int height) {
    const CUISize size(std::max(width, 0), std::max(height, 0));
    if (size.cx == cellSize_.cx && size.cy == cellSize_.cy)
        return;
    cellSize_ = size;
    RequestRelayout();
}

void CTileLayoutUI::SetColumns(int columns) {
    columns = std::max(columns, 0);
    if (columns_ == columns)
        return;
    columns_ = columns;
    RequestRelayout();
}

CTileLayoutUI::TColumns CTileLayoutUI::ColumnsFor(int contentWidth) const {
    if (columns_ > 0)
        return {columns_, std::max(0, (contentWidth - childSpacing_ * (columns_ - 1)) / columns_)};
    if (cellSize_.cx > 0)
        return {std::max(1, (contentWidth + childSpacing_) / static_cast<int>(cellSize_.cx + childSpacing_)),
                static_cast<int>(cellSize_.cx)};
    return {1, std::max(contentWidth, 0)};
}

int CTileLayoutUI::MeasuredHeightOf(CControlUI* child, int cellWidth) {
    const CUIRect pad = child->GetLayoutPadding();
    const int height = child->GetPresetHeight() < 1 ? child->GetMaximumHeight() : child->GetPresetHeight();
    const SIZE size = child->MeasureSize({cellWidth - pad.left - pad.right, height});
    return Clamp(size.cy, child->GetMinimumHeight(), child->GetMaximumHeight());
}

void CTileLayoutUI::PlaceInCell(CControlUI* child, const CUIRect& cell) {
    const CUIRect pad = child->GetLayoutPadding();
    const int width =
        Clamp(cell.Width() - pad.left - pad.right, child->GetMinimumWidth(), child->GetMaximumWidth());
    const int height =
        Clamp(cell.Height() - pad.top - pad.bottom, child->GetMinimumHeight(), child->GetMaximumHeight());
    const int left = cell.left + pad.left;
    const int top = cell.top + pad.top;
    child->SetItemRect(CUIRect(left, top, left + width, top + height), false);
}

// Layout -----------------------------------------------------------------------------------------

void CTileLayoutUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    const CUIRect content = CContainerUI::GetContentRect();
    const TColumns columns = ColumnsFor(content.Width());
    laidOutColumns_ = columns.count;

    // Pass 1: the children that take a cell; floating children are placed on their own.
    std::vector<CControlUI*> tiles;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown())
            continue;
        if (child->IsFloating())
            PlaceFloatingChild(i);
        else
            tiles.push_back(child);
    }

    // Pass 2: row by row, each as high as the cell height or as its tallest child.
    const int left = content.left - (IsBarShown(horizontalBar_) ? horizontalBar_->GetScrollPos() : 0);
    int y = content.top - (IsBarShown(verticalBar_) ? verticalBar_->GetScrollPos() : 0);
    int neededHeight = 0;
    const int count = static_cast<int>(tiles.size());
    for (int first = 0; first < count; first += columns.count) {
        const int last = std::min(first + columns.count, count);
        int rowHeight = cellSize_.cy;
        std::vector<int> heights(last - first, 0);
        if (cellSize_.cy == 0) {
            for (int i = first; i < last; ++i) {
                const CUIRect pad = tiles[i]->GetLayoutPadding();
                const int measured = MeasuredHeightOf(tiles[i], columns.width);
                // A child that measures nothing takes the row's height.
                heights[i - first] = measured > 0 ? measured + pad.top + pad.bottom : 0;
                rowHeight = std::max(rowHeight, heights[i - first]);
            }
        }
        // Pass 3: the cells of the row; in a shared width the last column takes the rest.
        int x = left;
        for (int i = first; i < last; ++i) {
            const int column = i - first;
            const bool lastShared = columns_ > 0 && column == columns.count - 1;
            const int width = lastShared ? content.right - x : columns.width;
            const int height = heights[column] > 0 ? heights[column] : rowHeight;
            PlaceInCell(tiles[i], CUIRect(x, y, x + width, y + height));
            x += width + childSpacing_;
        }
        y += rowHeight + childSpacing_;
        neededHeight += rowHeight + (first > 0 ? childSpacing_ : 0);
    }
    const int neededWidth =
        columns_ > 0 ? content.Width() : columns.count * columns.width + childSpacing_ * (columns.count - 1);
    UpdateScrollBars(content, neededWidth, neededHeight);
}

// Attributes -------------------------------------------------------------------------------------

const TAttributeRule<CTileLayoutUI> kTileLayoutAttributes[] = {
    {L"cellsize",
     [](CTileLayoutUI& control, const wchar_t* value) {
         const CUISize size = ParseSizeValue(value);
         control.SetCellSize(size.cx, size.cy);
     }},
    {L"columns",
     [](CTileLayoutUI& control, const wchar_t* value) { control.SetColumns(ParseIntValue(value)); }},
};

void CTileLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kTileLayoutAttributes, *this, name, value))
        CContainerUI::ApplyAttribute(name, value);
}

}  // namespace SkinKit
