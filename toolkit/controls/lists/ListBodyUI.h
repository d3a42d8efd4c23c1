#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/controls/layout/VerticalLayoutUI.h"

namespace SkinKit {

class CControlUI;
class IListOwnerUI;

// What a list body needs of the control whose rows it shows: a list, or a combo box's drop-down.
class IListBodyOwnerUI {
public:
    virtual int GetRowCount() const = 0;
    // Rows without a preset height of their own are this high.
    virtual int GetRowHeight() const = 0;
    // The width the rows need side by side; 0 when they take the body's width.
    virtual int GetColumnsWidth() const = 0;
    // True while a layout that places the body again is pending.
    virtual bool IsLayoutPending() const = 0;
    // Called by the body after its rows scrolled sideways.
    virtual void OnRowsScrolledSideways() = 0;
    // The owner the body's pooled elements reach.
    virtual IListOwnerUI& GetPoolOwner() = 0;
    // A new list element for the pool, owned by the body from then on.
    virtual CControlUI* NewPoolElement() = 0;

protected:
    ~IListBodyOwnerUI() = default;
};

// The scrolling part of a list under its header, and the list of an open combo box. Rows are stacked top to
// bottom, but only the rows that meet the visible part are placed, painted and hit-tested; every other row
// keeps an empty rectangle. So scrolling and painting cost the same for ten rows or a hundred thousand. While
// the list shows a model the body holds no element per row: a small pool of text elements is bound to the
// rows on screen and rebound as it scrolls. Rows are the list's; pool slots are the body's own and never
// leave it.
class CListBodyUI : public CVerticalLayoutUI {
public:
    explicit CListBodyUI(IListBodyOwnerUI& owner);
    ~CListBodyUI() override;

    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;

    // Rows --------------------------------------------------------------------------------------
    int GetRowCount() const;
    // Offsets from the top of the first row, unscrolled; -1 outside the rows.
    int GetRowTop(int index) const;
    int GetRowBottom(int index) const;
    // Measures every row again; the height of them all.
    int MeasureRowsHeight();
    // The height of the part that shows rows.
    int GetViewHeight() const;
    // The element showing row now: the row's own element, or the pooled one while the row is on
    // screen; else null.
    CControlUI* GetRowControl(int row) const;
    // Scrolls the least that brings the whole row into view; waits for the next layout when the
    // rows were not laid out since they changed.
    void EnsureRowVisible(int index);
    // Called by the list when it starts or stops showing a model; either drops every element.
    void SetPooled(bool pooled);
    // The elements a pooled body made so far.
    int GetPoolSize() const { return pooled_ ? items_.Count() : 0; }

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
    void PlacePooledRows(const CUIRect& content, const CUISize& offset, int rowLeft, int rowRight);
    CUIRect ShownContent(const CUIRect& content) const;
    int PooledEdge(int index) const;
    void PlaceOrdinaryRows(const CUIRect& content, const CUISize& offset, int rowLeft, int rowRight);
    void GrowPool(int size);
    bool IsPlaced(CControlUI* control, const std::vector<CControlUI*>& placed) const;

    IListBodyOwnerUI& owner_;
    // Row i spans tops_[i] to tops_[i + 1]; hidden rows span nothing.
    std::vector<int> tops_;
    std::vector<CControlUI*> placed_;
    bool pooled_ = false;
    int pooledRowHeight_ = 0;
    int rowsWidth_ = 0;
    int pendingVisible_ = -1;
};

}  // namespace SkinKit
