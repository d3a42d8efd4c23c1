#include "toolkit/controls/lists/ListRowSourcesUI.h"

#include <algorithm>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"

namespace SkinKit {

int CListElementRowsUI::GetRowCount() const {
    return elements_.ItemCount();
}

CUIString CListElementRowsUI::GetCellText(int row, int column) const {
    CControlUI* const element = elements_.ItemAt(row);
    if (!element)
        return CUIString();
    if (auto* const text = static_cast<CListTextElementUI*>(element->GetInterfaceOf(L"ListTextElement")))
        return text->GetColumnText(column);
    return column == 0 ? element->GetDisplayText() : CUIString();
}

CUIString CListCallbackRowsUI::GetCellText(int row, int column) const {
    return callback_ ? callback_->GetCellText(&list_, row, column) : CUIString();
}

void CListCallbackRowsUI::SetCallback(IListCallbackUI* callback) {
    callback_ = callback;
    RowsChanged(0, count_);
}

void CListCallbackRowsUI::SetRowCount(int count) {
    count_ = std::max(count, 0);
    RowsReset();
}

}  // namespace SkinKit
