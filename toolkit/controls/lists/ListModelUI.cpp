#include "toolkit/controls/lists/ListModelUI.h"

namespace SkinKit {

void CListModelUI::RowsInserted(int first, int count) const {
    if (listener_ && count > 0)
        listener_->OnRowsInserted(first, count);
}

void CListModelUI::RowsRemoved(int first, int count) const {
    if (listener_ && count > 0)
        listener_->OnRowsRemoved(first, count);
}

void CListModelUI::RowsChanged(int first, int count) const {
    if (listener_ && count > 0)
        listener_->OnRowsChanged(first, count);
}

void CListModelUI::RowsReset() const {
    if (listener_)
        listener_->OnRowsReset();
}

}  // namespace SkinKit
