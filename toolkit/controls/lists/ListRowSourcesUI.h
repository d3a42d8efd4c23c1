#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListModelUI.h"

namespace SkinKit {

class CContainerUI;
class CControlUI;
class IListCallbackUI;

// The model of a list built from elements (markup or Add): one row per element of the body, in
// order, with the elements' own texts. The list tells it of every element it adds, moves out
// or takes away, and the model tells the list, so that elements and application rows take the
// same way.
class CListElementRowsUI final : public CListModelUI {
public:
    explicit CListElementRowsUI(const CContainerUI& elements) : elements_(elements) {}

    int GetRowCount() const override;
    // Column 0 is the element's text; a text element gives every column.
    CUIString GetCellText(int row, int column) const override;

    void ElementsInserted(int first, int count) const { RowsInserted(first, count); }
    void ElementsRemoved(int first, int count) const { RowsRemoved(first, count); }

private:
    const CContainerUI& elements_;
};

// The thin model behind SetVirtualRowCount: a count of rows whose cells the list callback gives.
class CListCallbackRowsUI final : public CListModelUI {
public:
    explicit CListCallbackRowsUI(CControlUI& list) : list_(list) {}

    int GetRowCount() const override { return count_; }
    // Empty without a callback.
    CUIString GetCellText(int row, int column) const override;

    IListCallbackUI* GetCallback() const { return callback_; }
    void SetCallback(IListCallbackUI* callback);
    // A new count is a reset: the rows are others now.
    void SetRowCount(int count);

private:
    CControlUI& list_;
    IListCallbackUI* callback_ = nullptr;
    int count_ = 0;
};

}  // namespace SkinKit
