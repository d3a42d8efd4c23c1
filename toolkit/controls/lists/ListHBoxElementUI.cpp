/*
 * Lines up a row's child controls with its owner's columns and draws a line at each column's right
 * edge. Without an owner or columns, the row falls back to the plain horizontal layout.
 */
#include "toolkit/controls/lists/ListHBoxElementUI.h"

#include <wchar.h>

namespace SkinKit {

CListHBoxElementUI::CListHBoxElementUI() = default;

CListHBoxElementUI::~CListHBoxElementUI() = default;

const wchar_t* CListHBoxElementUI::GetControlClass() const {
    return L"ListHBoxElement";
}

void* CListHBoxElementUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListHBoxElement") == 0)
        return this;
    return CListContainerElementUI::GetInterfaceOf(name);
}

void CListHBoxElementUI::SetItemRect(const RECT& rect, bool invalidate) {
    const int columns = owner_ ? owner_->GetColumnCount() : 0;
    if (columns == 0) {
        CListContainerElementUI::SetItemRect(rect, invalidate);
        return;
    }
    // Sets the row's own rectangle alone; the loop below places the children in place of the
    // horizontal layout.
    CControlUI::SetItemRect(rect, invalidate);
    int column = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (!child->IsShown())
            continue;
        if (child->IsFloating()) {
            PlaceFloatingChild(i);
            continue;
        }
        // Children beyond the last column get an empty rectangle, so none keeps an old place.
        if (column >= columns) {
            child->SetItemRect(CUIRect(), false);
            continue;
        }
        // Hidden and floating children never get here and use up no column. A span from 100 to 180
        // with side paddings of 4 gives 104 to 176.
        const TColumnSpan span = owner_->GetColumnSpan(column++);
        const CUIRect pad = child->GetLayoutPadding();
        child->SetItemRect(CUIRect(span.left + pad.left, itemRect_.top + pad.top, span.right - pad.right,
                                   itemRect_.bottom - pad.bottom),
                           false);
    }
}

void CListHBoxElementUI::PaintOutline(HDC dc) {
    const int columns = owner_ ? owner_->GetColumnCount() : 0;
    for (int column = 0; column < columns; ++column)
        PaintListItemColumnLine(dc, itemRect_, owner_->GetColumnSpan(column).right, Look());
    CListContainerElementUI::PaintOutline(dc);
}

}  // namespace SkinKit
