#include "toolkit/controls/lists/ListTextElementUI.h"

#include <wchar.h>

#include "toolkit/controls/lists/ListModelUI.h"
#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

CListTextElementUI::CListTextElementUI() = default;

CListTextElementUI::~CListTextElementUI() = default;

const wchar_t* CListTextElementUI::GetControlClass() const {
    return L"ListTextElement";
}

void* CListTextElementUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ListTextElement") == 0)
        return this;
    return CListLabelElementUI::GetInterfaceOf(name);
}

void CListTextElementUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name || wcscmp(name, L"texts") != 0) {
        CListLabelElementUI::ApplyAttribute(name, value);
        return;
    }
    const wchar_t* start = value ? value : L"";
    for (int column = 0;; ++column) {
        const wchar_t* const end = wcschr(start, L'|');
        const CUIString text(start, end ? static_cast<int>(end - start) : -1);
        SetColumnText(column, text.Data());
        if (!end)
            return;
        start = end + 1;
    }
}

CUIString CListTextElementUI::GetDisplayText() const {
    return GetColumnText(0);
}

CUIString CListTextElementUI::GetColumnText(int column) const {
    const IListModelUI* const source = owner_ ? owner_->GetCellSource() : nullptr;
    if (source)
        return index_ >= 0 ? source->GetCellText(index_, column) : CUIString();
    if (column == 0)
        return text_;
    if (column < 1 || column > static_cast<int>(moreTexts_.size()))
        return CUIString();
    return moreTexts_[column - 1];
}

void CListTextElementUI::SetColumnText(int column, const wchar_t* text) {
    if (column < 0)
        return;
    if (column == 0) {
        SetDisplayText(text);
        return;
    }
    if (static_cast<int>(moreTexts_.size()) < column)
        moreTexts_.resize(column);
    moreTexts_[column - 1] = text;
    RequestRepaint();
}

void CListTextElementUI::PaintTextLayer(HDC dc) {
    TListItemLook& look = Look();
    const TListItemState state = ItemState();
    const int columns = owner_ ? owner_->GetColumnCount() : 0;
    if (columns == 0) {
        PaintListItemText(dc, manager_, look, itemRect_, GetColumnText(0).Data(), state);
        return;
    }
    for (int column = 0; column < columns; ++column) {
        const TColumnSpan span = owner_->GetColumnSpan(column);
        if (span.right <= paintRect_.left || span.left >= paintRect_.right)
            continue;
        const RECT cell = {span.left, itemRect_.top, span.right, itemRect_.bottom};
        PaintListItemText(dc, manager_, look, cell, GetColumnText(column).Data(), state);
        PaintListItemColumnLine(dc, itemRect_, span.right, look);
    }
}

// Accessibility --------------------------------------------------------------------------------

void CListTextElementUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CListLabelElementUI::DescribeForAccessibility(info);
    if (GetAccessibleName().IsEmpty())
        info.name = GetColumnText(0);
}

}  // namespace SkinKit
