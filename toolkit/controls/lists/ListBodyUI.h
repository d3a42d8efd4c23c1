#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/controls/layout/VerticalLayoutUI.h"

namespace SkinKit {

class CListUI;

// The scrolling part of a list under its header. Rows are stacked top to bottom, but only the
// rows that meet the visible part are placed, painted and hit-tested; every other row keeps an
// empty rectangle. So scrolling and painting cost the same for ten rows or a hundred thousand.
// In virtual mode the body holds no element per row: a small pool of text elements is bound to
// the row indexes on screen and rebound as it scrolls.
class CListBodyUI : public CVerticalLayoutUI {
public:
    explicit CListBodyUI(CListUI& list);
    ~CListBodyUI() override;

    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;

    // Rows --------------------------------------------------------------------------------------
    int GetRowCount() const;
    // Offsets from the top of the first row, unscrolled; -1 outside the rows.
    int GetRowTop(int index) const;
    int GetRowBottom(int index) const;
    // The height of the part that shows rows.
    int GetViewHeight() const;
    // The element showing row index now, or null when the row is not on screen.
    CControlUI* GetRowControl(int index) const;
    // Scrolls the least that brings the whole row into view; waits for the next layout when the
    // rows were not laid out since they changed.
    void EnsureRowVisible(int index);
    // count < 0 leaves virtual mode. Entering or leaving it drops every element.
    void SetVirtualRowCount(int count);
    int GetVirtualRowCount() const { return virtualCount_; }
    bool IsVirtual() const { return virtualCount_ >= 0; }
    // The elements a virtual body made so far.
    int GetPoolSize() const { return IsVirtual() ? items_.Count() : 0; }

    // Layout, scrolling, search and painting -----------------------------------------------------
    // rect in client coordinates. Measuring pass over every row's height (no control is asked
    // for more than its preset height), then the placing pass over the visible rows.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    void SetScrollOffset(int cx, int cy) override;
    CControlUI* FindControlIn(FindPredicate predicate, void* data, UINT flags) override;
    bool PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) override;
    // While a relayout is pending, its request already covers further rows: filling a shown
    // list costs no window-system call per row.
    bool InsertAt(CControlUI* control, int index) override;
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    void RemoveAllItems() override;

private:
    int RowHeightOf(CControlUI* row) const;
    void MeasureRows();
    // Places the rows that meet the view and empties the rectangles of those that left it.
    void PlaceRows();
    void PlaceVirtualRows(const CUIRect& content, const CUISize& offset, int rowLeft, int rowRight);
    void PlaceOrdinaryRows(const CUIRect& content, const CUISize& offset, int rowLeft, int rowRight);
    void GrowPool(int size);
    bool IsPlaced(CControlUI* control, const std::vector<CControlUI*>& placed) const;

    CListUI& list_;
    // Row i spans tops_[i] to tops_[i + 1]; hidden rows span nothing.
    std::vector<int> tops_;
    std::vector<CControlUI*> placed_;
    int virtualCount_ = -1;
    int virtualRowHeight_ = 0;
    int rowsWidth_ = 0;
    int pendingVisible_ = -1;
};

}  // namespace SkinKit
