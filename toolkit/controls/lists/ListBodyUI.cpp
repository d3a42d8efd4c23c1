/*
 * Shows a list's rows in a scrolling view, giving screen rectangles just to the rows in sight.
 * SetItemRect measures first, filling tops_ with row edges or, in pooled mode, noting one common
 * row height; PlaceRows then turns those and the scroll offset into rectangles and records the
 * rows it placed in placed_. Painting and hit testing walk placed_, while scrolling and moving
 * rerun the placing step alone and so rely on an earlier measurement. In pooled mode items_ holds
 * reusable slots, so a position in items_ is not a row number.
 */
#include "toolkit/controls/lists/ListBodyUI.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/lists/ListOwnerUI.h"
#include "toolkit/draw/ClipScope.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// Callers in this file use the result unchecked, so what NewPoolElement returns must answer to
// "IListItem".
IListItemUI* ListItemOf(CControlUI* element) {
    return static_cast<IListItemUI*>(element->GetInterfaceOf(L"IListItem"));
}

}  // namespace

// The owner is kept by reference and asked for counts and sizes throughout, so it must outlive the
// body.
CListBodyUI::CListBodyUI(IListBodyOwnerUI& owner) : owner_(owner) {
    SetScrollBarsEnabled(true, true);
}

CListBodyUI::~CListBodyUI() = default;

const wchar_t* CListBodyUI::GetControlClass() const {
    return L"ListBody";
}

// Rows -------------------------------------------------------------------------------------------

int CListBodyUI::GetRowCount() const {
    return owner_.GetRowCount();
}

int CListBodyUI::GetRowTop(int index) const {
    if (index < 0 || index >= GetRowCount())
        return -1;
    if (pooled_)
        return PooledEdge(index);
    // tops_ has one entry more than the rows it measured, so a row is known only if the entry
    // after it exists. Rows added since the last measurement give -1.
    return index + 1 < static_cast<int>(tops_.size()) ? tops_[index] : -1;
}

int CListBodyUI::GetRowBottom(int index) const {
    if (index < 0 || index >= GetRowCount())
        return -1;
    // A row ends where the next begins: at a height of 20, row 4 runs from 80 to 100.
    if (pooled_)
        return PooledEdge(index + 1);
    return index + 1 < static_cast<int>(tops_.size()) ? tops_[index + 1] : -1;
}

// The top of pooled row index, where rows are laid out no further than an int reaches.
int CListBodyUI::PooledEdge(int index) const {
    return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(index) * pooledRowHeight_));
}

int CListBodyUI::GetViewHeight() const {
    return GetContentRect().Height();
}

CControlUI* CListBodyUI::GetRowControl(int row) const {
    if (row < 0)
        return nullptr;
    if (!pooled_)
        return ItemAt(row);
    // A slot's position says nothing about its row, so the search compares the index each placed
    // element is bound to.
    for (CControlUI* element : placed_) {
        auto* const item = static_cast<IListItemUI*>(element->GetInterfaceOf(L"IListItem"));
        if (item && item->GetItemIndex() == row)
            return element;
    }
    return nullptr;
}

void CListBodyUI::EnsureRowVisible(int index) {
    if (index < 0 || index >= GetRowCount())
        return;
    // Row edges may be out of date here, so the request is stored for SetItemRect to carry out
    // after placing. A later request replaces an earlier one.
    if (NeedsRelayout() || owner_.IsLayoutPending() || !manager_) {
        pendingVisible_ = index;
        return;
    }
    const int top = GetRowTop(index);
    const int bottom = GetRowBottom(index);
    const CUISize offset = GetScrollOffset();
    const int view = GetViewHeight();
    if (top < 0 || (top >= offset.cy && bottom <= offset.cy + view))
        return;
    // A row above the view is aligned to its top, one below to its bottom. With a view of 100 at
    // offset 0, a row from 120 to 140 scrolls to 40.
    SetScrollOffset(offset.cx, top < offset.cy ? top : bottom - view);
}

void CListBodyUI::SetPooled(bool pooled) {
    if (pooled == pooled_)
        return;
    pooled_ = pooled;
    // Elements of one mode mean nothing in the other. With tops_ empty as well, PlaceRows leaves
    // ordinary rows alone until they are measured, since it expects one entry more than there are
    // items.
    RemoveAllItems();
    tops_.clear();
    RequestRelayout();
}

int CListBodyUI::RowHeightOf(CControlUI* row) const {
    // A height of 0 keeps the row's entry in tops_, so indexes still match items_, while the
    // placing step passes over it.
    if (!row->IsShown() || row->IsFloating())
        return 0;
    return row->GetPresetHeight() > 0 ? row->GetPresetHeight() : owner_.GetRowHeight();
}

void CListBodyUI::GrowPool(int size) {
    // The pool grows but does not shrink here; PlacePooledRows unbinds the slots it has no row
    // for.
    while (items_.Count() < size) {
        CControlUI* const element = owner_.NewPoolElement();
        ListItemOf(element)->SetListOwner(&owner_.GetPoolOwner());
        element->AttachToManager(manager_, this, manager_ != nullptr);
        items_.Add(element);
    }
}

bool CListBodyUI::IsPlaced(CControlUI* control, const std::vector<CControlUI*>& placed) const {
    return std::find(placed.begin(), placed.end(), control) != placed.end();
}

// Layout -----------------------------------------------------------------------------------------

void CListBodyUI::MeasureRows() {
    pooledRowHeight_ = owner_.GetRowHeight();
    if (pooled_) {
        tops_.clear();
        return;
    }
    // The extra last entry is the total height: rows of 20, 0 and 30 give 0, 20, 20, 50.
    tops_.resize(items_.Count() + 1);
    int y = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        tops_[i] = y;
        y += RowHeightOf(Child(i));
    }
    tops_[items_.Count()] = y;
}

int CListBodyUI::MeasureRowsHeight() {
    MeasureRows();
    // Even without rows, MeasureRows leaves a single 0 in tops_, so back() has an entry to read.
    return pooled_ ? PooledEdge(GetRowCount()) : tops_.back();
}

void CListBodyUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    // Measuring pass.
    const int rowsHeight = MeasureRowsHeight();
    rowsWidth_ = owner_.GetColumnsWidth();
    // Placing pass.
    PlaceRows();
    UpdateScrollBars(CContainerUI::GetContentRect(), rowsWidth_, rowsHeight);
    if (pendingVisible_ >= 0) {
        const int index = pendingVisible_;
        // Cleared before the call, because EnsureRowVisible may store the row again if another
        // layout is pending.
        pendingVisible_ = -1;
        EnsureRowVisible(index);
    }
}

void CListBodyUI::PlaceRows() {
    // Rows not measured since they changed (or never) wait for the layout that measures them.
    if (!pooled_ && tops_.size() != static_cast<size_t>(items_.Count()) + 1)
        return;
    const CUIRect content = CContainerUI::GetContentRect();
    const CUISize offset = GetScrollOffset();
    const int rowLeft = content.left - offset.cx;
    // Rows take the wider of view and columns. With the content 300 wide from 0, columns of 500
    // and an offset of 40, they run from -40 to 460.
    const int rowRight = rowLeft + std::max<int>(content.Width(), rowsWidth_);
    if (pooled_)
        PlacePooledRows(content, offset, rowLeft, rowRight);
    else
        PlaceOrdinaryRows(content, offset, rowLeft, rowRight);
}

void CListBodyUI::PlaceOrdinaryRows(const CUIRect& content,
                                    const CUISize& offset,
                                    int rowLeft,
                                    int rowRight) {
    std::vector<CControlUI*> placed;
    const int count = items_.Count();
    // The first row whose bottom lies below the top of the view.
    const auto firstBelow = std::upper_bound(tops_.begin() + 1, tops_.end(), offset.cy);
    // The search covers bottoms, hence the start at the second entry and the step back by one.
    // With tops_ 0, 20, 40, 60 and offset 20 it finds 40, the bottom of row 1. An offset past the
    // last bottom gives count, and the loop does not run.
    for (int i = static_cast<int>(firstBelow - tops_.begin()) - 1; i < count; ++i) {
        if (tops_[i] >= offset.cy + content.Height())
            break;
        CControlUI* const row = Child(i);
        if (tops_[i + 1] == tops_[i])
            continue;
        const int top = content.top + tops_[i] - offset.cy;
        row->SetItemRect(CUIRect(rowLeft, top, rowRight, top + tops_[i + 1] - tops_[i]), false);
        placed.push_back(row);
    }
    // Rows placed last time but not now get an empty rectangle, so no old position lingers on
    // them.
    for (CControlUI* row : placed_) {
        if (!IsPlaced(row, placed))
            row->SetItemRect(CUIRect(), false);
    }
    placed_.swap(placed);
}

// The part of the content the window can show: slots are made for the rows there alone, however
// tall the body is laid out.
CUIRect CListBodyUI::ShownContent(const CUIRect& content) const {
    RECT client;
    if (!manager_ || !GetClientRect(manager_->GetPaintWindow(), &client))
        return content;
    CUIRect shown = content;
    shown.top = std::max(content.top, client.top);
    // Never above shown.top, so a body wholly outside the window gives a height of 0 and not a
    // negative one.
    shown.bottom = std::max(shown.top, std::min(content.bottom, client.bottom));
    return shown;
}

// Pool slot k shows row first + k; slots past the last row on screen show none. Positions are
// worked out in 64 bits, since rows times their height may pass what an int holds.
void CListBodyUI::PlacePooledRows(const CUIRect& content, const CUISize& offset, int rowLeft, int rowRight) {
    // At least 1, since the height divides below.
    const long long height = std::max(pooledRowHeight_, 1);
    const CUIRect shown = ShownContent(content);
    const long long shownTop = static_cast<long long>(offset.cy) + (shown.top - content.top);
    const int first = static_cast<int>(std::min<long long>(GetRowCount(), shownTop / height));
    // Rounded up so that a row cut by the lower edge counts. With height 20, offset 50 and 100
    // shown, first is 2 and last is 169 / 20 = 8, giving rows 2 to 7.
    const int last = static_cast<int>(
        std::min<long long>(GetRowCount(), (shownTop + shown.Height() + height - 1) / height));
    GrowPool(std::max(last - first, 0));
    placed_.clear();
    for (int slot = 0; slot < items_.Count(); ++slot) {
        CControlUI* const element = Child(slot);
        const int row = first + slot;
        if (row >= last) {
            ListItemOf(element)->SetItemIndex(-1);
            element->SetItemRect(CUIRect(), false);
            continue;
        }
        ListItemOf(element)->SetItemIndex(row);
        const int top = static_cast<int>(content.top + row * height - offset.cy);
        element->SetItemRect(CUIRect(rowLeft, top, rowRight, static_cast<int>(top + height)), false);
        placed_.push_back(element);
    }
}

void CListBodyUI::MoveBy(int dx, int dy, bool invalidate) {
    CControlUI::MoveBy(dx, dy, invalidate);
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (IsBarShown(bar))
            bar->MoveBy(dx, dy, false);
    }
    // Rows are placed afresh from the moved content rectangle. In pooled mode the move can also
    // change which rows fall inside the window.
    PlaceRows();
}

void CListBodyUI::SetScrollOffset(int cx, int cy) {
    const CUISize moved = MoveScrollBarsTo(cx, cy);
    if (moved.cx == 0 && moved.cy == 0)
        return;
    // Placing comes before the owner is told, so the owner finds the rows at their new positions.
    PlaceRows();
    RequestRepaint();
    if (moved.cx != 0)
        owner_.OnRowsScrolledSideways();
}

// Search and painting ----------------------------------------------------------------------------

CControlUI* CListBodyUI::FindControlIn(FindPredicate predicate, void* data, UINT flags) {
    // Only a search by point carries a POINT in data; other searches go through the base class.
    if (!(flags & FINDF_AT_POINT))
        return CVerticalLayoutUI::FindControlIn(predicate, data, flags);
    // Hit testing looks at the placed rows only: the others have no room on screen.
    const POINT point = *static_cast<const POINT*>(data);
    if ((flags & FINDF_SHOWN) && !IsShown())
        return nullptr;
    if ((flags & FINDF_INTERACTIVE) && !IsInteractive())
        return nullptr;
    if (!PtInRect(&itemRect_, point) || ((flags & FINDF_EXCLUDE_MATCH) && predicate(this, data)))
        return nullptr;
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        CControlUI* const found =
            bar && AcceptsMouse() ? bar->FindControlIn(predicate, data, flags) : nullptr;
        if (found)
            return found;
    }
    const CUIRect content = GetContentRect();
    // A row partly scrolled out reaches beyond the content, and this test keeps that part from
    // being hit.
    if (childrenAcceptMouse_ && PtInRect(&content, point)) {
        for (CControlUI* row : placed_) {
            CControlUI* const found = row->FindControlIn(predicate, data, flags);
            if (found)
                return found;
        }
    }
    return AcceptsMouse() ? predicate(this, data) : nullptr;
}

bool CListBodyUI::PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) {
    CUIRect area;
    if (!IntersectRect(&area, &dirty, &itemRect_))
        return true;
    CClipScope outerClip;
    CClipScope::ClipToRect(dc, area, outerClip);
    CControlUI::PaintSelf(dc, dirty, stop);
    const CUIRect content = GetContentRect();
    CUIRect clip;
    if (IntersectRect(&clip, &dirty, &content)) {
        CClipScope contentClip;
        // Rows cut by the edge of the view would otherwise paint outside the content. A false
        // result means stop was reached and ends the painting at once.
        CClipScope::ClipToRect(dc, clip, contentClip);
        for (CControlUI* row : placed_) {
            if (row == stop)
                return false;
            if (row->IsShown() && RectsMeet(row->GetItemRect(), clip) && !row->PaintInto(dc, dirty, stop))
                return false;
        }
    }
    return PaintBars(dc, dirty, stop);
}

// Children ---------------------------------------------------------------------------------------

bool CListBodyUI::InsertAt(CControlUI* control, int index) {
    if (!NeedsRelayout() || !manager_ || !IsShown())
        return CVerticalLayoutUI::InsertAt(control, index);
    // Checked before the manager adopts the control, so a refused control is left untouched. An
    // index equal to the count appends.
    if (!control || index < 0 || index > items_.Count())
        return false;
    manager_->AdoptControl(control, this);
    return items_.InsertAt(index, control);
}

bool CListBodyUI::RemoveItem(CControlUI* control, bool keep) {
    // Dropped from placed_ first, so painting and hit testing cannot reach a control that is no
    // longer a child.
    placed_.erase(std::remove(placed_.begin(), placed_.end(), control), placed_.end());
    return CVerticalLayoutUI::RemoveItem(control, keep);
}

void CListBodyUI::RemoveAllItems() {
    placed_.clear();
    CVerticalLayoutUI::RemoveAllItems();
}

// Accessibility --------------------------------------------------------------------------------

// The rows read as the list's own children.
void CListBodyUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CVerticalLayoutUI::DescribeForAccessibility(info);
    info.exposed = false;
}

}  // namespace SkinKit
