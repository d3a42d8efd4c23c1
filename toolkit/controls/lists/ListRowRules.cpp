#include "toolkit/controls/lists/ListRowRules.h"

#include <algorithm>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/lists/ListOwnerUI.h"

namespace SkinKit {

namespace {

int MovedRowAfter(int row, const TRowChange& change) {
    const int end = change.first + change.count;
    if (row >= change.first && row < end)
        return change.to + row - change.first;
    // The rest close the gap, then make room at to.
    const int closed = row >= end ? row - change.count : row;
    return closed >= change.to ? closed + change.count : closed;
}

}  // namespace

int RowAfter(int row, const TRowChange& change) {
    if (row < 0)
        return -1;
    switch (change.kind) {
        case TRowChange::Inserted:
            return row >= change.first ? row + change.count : row;
        case TRowChange::Removed:
            if (row < change.first)
                return row;
            return row < change.first + change.count ? -1 : row - change.count;
        case TRowChange::Moved:
            return MovedRowAfter(row, change);
    }
    return row;
}

void RowsAfter(std::vector<int>& rows, const TRowChange& change) {
    std::vector<int> after;
    after.reserve(rows.size());
    for (int row : rows) {
        const int moved = RowAfter(row, change);
        if (moved >= 0)
            after.push_back(moved);
    }
    std::sort(after.begin(), after.end());
    rows.swap(after);
}

int FindSelectableRow(const IListRowsUI& rows, int row, bool forward) {
    const int step = forward ? 1 : -1;
    for (int i = row; i >= 0 && i < rows.GetRowCount(); i += step) {
        if (rows.IsRowSelectable(i))
            return i;
    }
    return -1;
}

bool RowForMovementKey(const IListRowsUI& rows, WORD key, int current, int pageRows, int& target) {
    const int last = rows.GetRowCount() - 1;
    if (current < 0 && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT))
        key = VK_HOME;
    switch (key) {
        case VK_UP:
            target = FindSelectableRow(rows, current - 1, false);
            return true;
        case VK_DOWN:
            target = FindSelectableRow(rows, current + 1, true);
            return true;
        case VK_HOME:
            target = FindSelectableRow(rows, 0, true);
            return true;
        case VK_END:
            target = FindSelectableRow(rows, last, false);
            return true;
        case VK_PRIOR:
            target = FindSelectableRow(rows, std::max(current - pageRows, 0), true);
            return true;
        case VK_NEXT:
            target = FindSelectableRow(rows, std::min(current + pageRows, last), false);
            return true;
        default:
            return false;
    }
}

void RenumberListElements(const CContainerUI& container, int from) {
    for (int i = std::max(from, 0); i < container.ItemCount(); ++i) {
        CControlUI* const element = container.ItemAt(i);
        if (auto* const item = static_cast<IListItemUI*>(element->GetInterfaceOf(L"IListItem")))
            item->SetItemIndex(i);
    }
}

}  // namespace SkinKit
