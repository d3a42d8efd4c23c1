#pragma once

#include <windows.h>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// Told by a list model of changes to its rows; rows are counted from 0. A list keeps its
// selection, focused row and hot row on the same rows across insertions and removals; only a
// reset clears them.
class IListModelListenerUI {
public:
    // count rows now stand at first, first + 1, ...; the rows that stood there moved down.
    virtual void OnRowsInserted(int first, int count) = 0;
    // The count rows from first are gone; the rows after them moved up.
    virtual void OnRowsRemoved(int first, int count) = 0;
    // The texts of the count rows from first changed.
    virtual void OnRowsChanged(int first, int count) = 0;
    // Anything may have changed, the row count too.
    virtual void OnRowsReset() = 0;

protected:
    ~IListModelListenerUI() = default;
};

// The rows a list shows, read by the list only for the rows on screen: a model of a million rows
// costs the list no more than one of ten. The list is the model's one listener while it shows
// it (SetModelListener with the list, then with null when it lets go); the model outlives that.
//
//     class CFiles : public CListModelUI {
//         int GetRowCount() const override { return int(names.size()); }
//         CUIString GetCellText(int row, int column) const override { ... }
//         void Append(const wchar_t* name) { names.push_back(name); RowsInserted(GetRowCount() - 1, 1); }
//     };
//     list->SetModel(&files);
class IListModelUI {
public:
    virtual int GetRowCount() const = 0;
    virtual CUIString GetCellText(int row, int column) const = 0;
    virtual void SetModelListener(IListModelListenerUI* listener) = 0;

protected:
    ~IListModelUI() = default;
};

// A model that keeps its listener and tells it of changes: derive from it and call the
// RowsInserted ... RowsReset below after each change of the rows.
class CListModelUI : public IListModelUI {
public:
    void SetModelListener(IListModelListenerUI* listener) override { listener_ = listener; }

protected:
    ~CListModelUI() = default;

    void RowsInserted(int first, int count) const;
    void RowsRemoved(int first, int count) const;
    void RowsChanged(int first, int count) const;
    void RowsReset() const;

private:
    IListModelListenerUI* listener_ = nullptr;
};

}  // namespace SkinKit
