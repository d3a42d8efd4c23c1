#include "toolkit/controls/lists/ListUI.h"

#include <wchar.h>

#include <algorithm>
#include <iterator>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListHeaderUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

IListItemUI* ListItemOf(CControlUI* control) {
    return control ? static_cast<IListItemUI*>(control->GetInterfaceOf(L"IListItem")) : nullptr;
}

bool Is(const wchar_t* name, const wchar_t* expected) {
    return wcscmp(name, expected) == 0;
}

}  // namespace

CListUI::CListUI()
    : header_(new CListHeaderUI),
      body_(new CListBodyUI(static_cast<IListBodyOwnerUI&>(*this))),
      elementRows_(*body_),
      callbackRows_(*this),
      model_(&elementRows_) {
    CContainerUI::InsertAt(header_, 0);
    CContainerUI::InsertAt(body_, 1);
    elementRows_.SetModelListener(this);
}

CListUI::~CListUI() {
    model_->SetModelListener(nullptr);
}

// Identity ---------------------------------------------------------------------------------------

const wchar_t* CListUI::GetControlClass() const {
    return L"List";
}

void* CListUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"List") == 0)
        return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterfaceOf(name);
}

UINT CListUI::GetBehaviourFlags() const {
    return AcceptsKeyboard() ? static_cast<UINT>(UIFLAG_TABSTOP) : 0u;
}

// Elements ---------------------------------------------------------------------------------------

CControlUI* CListUI::ItemAt(int index) const {
    return ShowsModel() ? body_->GetRowControl(index) : body_->ItemAt(index);
}

int CListUI::IndexOfItem(CControlUI* control) const {
    if (!ShowsModel())
        return body_->IndexOfItem(control);
    IListItemUI* const item = ListItemOf(control);
    return item && body_->IndexOfItem(control) >= 0 ? item->GetItemIndex() : -1;
}

bool CListUI::MoveItemTo(CControlUI* control, int index) {
    return MoveItemsTo(control, 1, index);
}

bool CListUI::MoveItemsTo(CControlUI* first, int count, int index) {
    const int from = ShowsModel() ? -1 : body_->IndexOfItem(first);
    if (from < 0 || !body_->MoveItemsTo(first, count, index))
        return false;
    RenumberListElements(*body_, 0);
    ApplyRowChange(TRowChange{TRowChange::Moved, from, count, index});
    body_->RequestRepaint();
    return true;
}

int CListUI::ItemCount() const {
    return model_->GetRowCount();
}

bool CListUI::Add(CControlUI* control) {
    return InsertAt(control, body_->ItemCount());
}

bool CListUI::InsertAt(CControlUI* control, int index) {
    if (!control)
        return false;
    if (control->GetInterfaceOf(L"ListHeader")) {
        CContainerUI::RemoveItem(header_);
        header_ = static_cast<CListHeaderUI*>(control->GetInterfaceOf(L"ListHeader"));
        return CContainerUI::InsertAt(header_, 0);
    }
    if (control->GetInterfaceOf(L"ListHeaderItem"))
        return header_->Add(control);
    if (ShowsModel() || !body_->InsertAt(control, index))
        return false;
    IListItemUI* const item = ListItemOf(control);
    if (item)
        item->SetListOwner(this);
    RenumberListElements(*body_, index);
    elementRows_.ElementsInserted(index, 1);
    if (item && item->TakeSkinSelection())
        SelectItem(index);
    return true;
}

bool CListUI::RemoveItem(CControlUI* control, bool keep) {
    const int index = ShowsModel() ? -1 : body_->IndexOfItem(control);
    if (index < 0)
        return false;
    if (keep) {
        if (IListItemUI* const item = ListItemOf(control))
            item->SetListOwner(nullptr);
    }
    body_->RemoveItem(control, keep);
    RenumberListElements(*body_, index);
    elementRows_.ElementsRemoved(index, 1);
    return true;
}

bool CListUI::RemoveItemAt(int index, bool keep) {
    return !ShowsModel() && RemoveItem(body_->ItemAt(index), keep);
}

void CListUI::RemoveAllItems() {
    if (!ShowsModel())
        body_->RemoveAllItems();
    ClearRows();
}

// Rows -------------------------------------------------------------------------------------------

void CListUI::ApplyRowChange(const TRowChange& change) {
    RowsAfter(selection_, change);
    for (int* row : {&curSel_, &anchor_, &hot_, &pressed_})
        *row = RowAfter(*row, change);
}

void CListUI::ClearRows() {
    selection_.clear();
    curSel_ = anchor_ = hot_ = pressed_ = -1;
}

void CListUI::OnRowsInserted(int first, int count) {
    ApplyRowChange(TRowChange{TRowChange::Inserted, first, count, 0});
    RelayoutRows();
}

void CListUI::OnRowsRemoved(int first, int count) {
    ApplyRowChange(TRowChange{TRowChange::Removed, first, count, 0});
    RelayoutRows();
}

// A pending request covers further changes: filling a shown list costs no window-system call per
// row.
void CListUI::RelayoutRows() {
    if (!body_->NeedsRelayout())
        body_->RequestRelayout();
}

void CListUI::OnRowsChanged(int, int) {
    body_->RequestRepaint();
}

void CListUI::OnRowsReset() {
    ClearRows();
    RelayoutRows();
}

// Selection --------------------------------------------------------------------------------------

bool CListUI::IsRowSelectable(int index) const {
    if (index < 0 || index >= ItemCount())
        return false;
    if (ShowsModel())
        return true;
    CControlUI* const row = body_->ItemAt(index);
    return ListItemOf(row) && row->IsShown() && row->IsInteractive();
}

bool CListUI::IsItemSelected(int index) const {
    return std::binary_search(selection_.begin(), selection_.end(), index);
}

void CListUI::ChangeSelection(std::vector<int> selection, int focused) {
    const int old = curSel_;
    if (selection == selection_ && focused == curSel_)
        return;
    selection_.swap(selection);
    curSel_ = focused;
    body_->RequestRepaint();
    AnnounceSelection(selection);
    if (manager_)
        manager_->RaiseNotification(this, L"selectionchanged", curSel_, old, false, true);
}

bool CListUI::SelectItem(int index) {
    if (index == -1) {
        anchor_ = -1;
        ChangeSelection({}, -1);
        return true;
    }
    if (!IsRowSelectable(index))
        return false;
    anchor_ = index;
    ChangeSelection({index}, index);
    return true;
}

void CListUI::SetMultiSelect(bool multi) {
    multiSelect_ = multi;
    if (!multi && selection_.size() > 1)
        ChangeSelection(curSel_ >= 0 ? std::vector<int>{curSel_} : std::vector<int>{}, curSel_);
}

std::vector<int> CListUI::SelectableRange(int anchor, int index) const {
    std::vector<int> range;
    for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i) {
        if (IsRowSelectable(i))
            range.push_back(i);
    }
    return range;
}

void CListUI::EnsureVisible(int index) {
    body_->EnsureRowVisible(index);
}

// Mouse and keys ---------------------------------------------------------------------------------

void CListUI::ClickItem(int index, WORD keyState) {
    if (!IsRowSelectable(index))
        return;
    pressed_ = index;
    if (multiSelect_ && (keyState & KEYSTATE_CONTROL)) {
        std::vector<int> selection = selection_;
        const auto at = std::lower_bound(selection.begin(), selection.end(), index);
        if (at != selection.end() && *at == index)
            selection.erase(at);
        else
            selection.insert(at, index);
        anchor_ = index;
        ChangeSelection(std::move(selection), index);
    } else if (multiSelect_ && (keyState & KEYSTATE_SHIFT) && anchor_ >= 0) {
        ChangeSelection(SelectableRange(anchor_, index), index);
    } else {
        SelectItem(index);
    }
}

void CListUI::ReleaseItem(int index) {
    const bool wasPressed = pressed_ == index;
    pressed_ = -1;
    if (!wasPressed)
        return;
    if (manager_)
        manager_->RaiseNotification(this, L"itemclicked", index, 0, false, true);
    // Scrolling waits for the release: a virtual list rebinds its elements as it scrolls, and the
    // element pressed must still show the row pressed.
    EnsureVisible(index);
}

void CListUI::ActivateItem(int index) {
    if (IsRowSelectable(index) && manager_)
        manager_->RaiseNotification(this, L"itemactivated", index, 0, false, true);
}

void CListUI::SetHotItem(int index) {
    if (index == hot_)
        return;
    for (int row : {hot_, index}) {
        if (CControlUI* const control = body_->GetRowControl(row))
            control->RequestRepaint();
    }
    hot_ = index;
}

bool CListUI::HandleItemKey(const TUIEvent& event) {
    return event.type == UIEVT_KEYDOWN && HandleListKey(event.keyCode, event.keyState);
}

void CListUI::HandleEvent(TUIEvent& event) {
    if (event.type == UIEVT_KEYDOWN && IsInteractive() && HandleListKey(event.keyCode, event.keyState))
        return;
    CVerticalLayoutUI::HandleEvent(event);
}

int CListUI::RowsPerPage() const {
    const int index = std::max(curSel_, 0);
    const int height = std::max(body_->GetRowBottom(index) - body_->GetRowTop(index), 1);
    return std::max(body_->GetViewHeight() / height, 1);
}

bool CListUI::HandleListKey(WORD key, WORD keyState) {
    if (key == VK_RETURN) {
        if (curSel_ >= 0)
            ActivateItem(curSel_);
        return true;
    }
    int target = -1;
    if (!RowForMovementKey(*this, key, curSel_, RowsPerPage(), target))
        return false;
    // At either end, or with nothing selectable, the selection stays where it is.
    if (target >= 0)
        MoveSelectionTo(target, keyState);
    return true;
}

void CListUI::MoveSelectionTo(int target, WORD keyState) {
    if (multiSelect_ && (keyState & KEYSTATE_SHIFT) && anchor_ >= 0)
        ChangeSelection(SelectableRange(anchor_, target), target);
    else
        SelectItem(target);
    EnsureVisible(target);
}

// Models -----------------------------------------------------------------------------------------

void CListUI::SetModel(IListModelUI* model) {
    IListModelUI* const next = model ? model : &elementRows_;
    if (next == model_) {
        OnRowsReset();
        return;
    }
    // Elements, or a pool made for another model's rows.
    body_->RemoveAllItems();
    model_->SetModelListener(nullptr);
    model_ = next;
    model_->SetModelListener(this);
    body_->SetPooled(ShowsModel());
    OnRowsReset();
}

void CListUI::SetVirtualRowCount(int count) {
    if (count < 0) {
        SetModel(nullptr);
        return;
    }
    if (model_ != &callbackRows_)
        SetModel(&callbackRows_);
    callbackRows_.SetRowCount(count);
}

int CListUI::GetVirtualRowCount() const {
    return ShowsModel() ? model_->GetRowCount() : -1;
}

void CListUI::SetListCallback(IListCallbackUI* callback) {
    callbackRows_.SetCallback(callback);
    body_->RequestRepaint();
}

CControlUI* CListUI::MakePoolElement() {
    return new CListTextElementUI;
}

const IListModelUI* CListUI::GetCellSource() const {
    if (ShowsModel())
        return model_;
    return callbackRows_.GetCallback() ? &callbackRows_ : nullptr;
}

int CListUI::GetRowHeight() const {
    if (rowHeight_ > 0 || !manager_)
        return rowHeight_ > 0 ? rowHeight_ : CListHeaderUI::kDefaultHeight;
    return manager_->GetFontData(look_.fontIndex)->metrics.tmHeight + ScaledLength(8);
}

void CListUI::SetRowHeight(int height) {
    rowHeight_ = std::max(height, 0);
    body_->RequestRelayout();
}

// Columns ----------------------------------------------------------------------------------------

int CListUI::GetColumnCount() const {
    return header_->GetColumnCount();
}

TColumnSpan CListUI::GetColumnSpan(int column) const {
    CControlUI* const item = header_->GetColumn(column);
    if (!item)
        return TColumnSpan{};
    return TColumnSpan{item->GetItemRect().left, item->GetItemRect().right};
}

void CListUI::SetHeaderHidden(bool hidden) {
    headerHidden_ = hidden;
    RequestRelayout();
}

int CListUI::GetColumnsWidth() const {
    return header_->GetColumnsWidth();
}

// Layout -----------------------------------------------------------------------------------------

void CListUI::PlaceHeader() {
    const CUIRect content = CContainerUI::GetContentRect();
    const bool shown = header_->IsShown() && !headerHidden_;
    const int height = shown ? header_->MeasureSize(SIZE{content.Width(), content.Height()}).cy : 0;
    const int left = content.left - body_->GetScrollOffset().cx;
    const int width = std::max<int>(content.Width(), GetColumnsWidth());
    header_->SetItemRect(CUIRect(left, content.top, left + width, content.top + height), true);
}

void CListUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    const LONG scrolled = body_->GetScrollOffset().cx;
    PlaceHeader();
    const CUIRect content = CContainerUI::GetContentRect();
    const int headerBottom = header_->IsShown() ? header_->GetItemRect().bottom : content.top;
    body_->SetItemRect(CUIRect(content.left, headerBottom, content.right, content.bottom), false);
    // The body's layout may have moved its sideways scroll position; the columns follow it. Only
    // then is the header placed again: a list in a header placed twice on every layout took
    // 2^depth layouts when lists nested there.
    if (body_->GetScrollOffset().cx == scrolled)
        return;
    const LONG headerLeft = header_->GetItemRect().left;
    PlaceHeader();
    if (header_->GetItemRect().left != headerLeft)
        body_->SetItemRect(body_->GetItemRect(), false);
}

// Attributes -------------------------------------------------------------------------------------

const TAttributeRule<CListUI> kListAttributes[] = {
    {L"multiselect", [](CListUI& list, const wchar_t* value) { list.SetMultiSelect(ParseBoolValue(value)); }},
    {L"itemheight", [](CListUI& list, const wchar_t* value) { list.SetRowHeight(ParseIntValue(value)); }},
    {L"virtualrows",
     [](CListUI& list, const wchar_t* value) { list.SetVirtualRowCount(ParseIntValue(value)); }},
    {L"header", [](CListUI& list, const wchar_t* value) { list.SetHeaderHidden(Is(value, L"hidden")); }},
};

void CListUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (name && (Is(name, L"vscrollbar") || Is(name, L"hscrollbar") || Is(name, L"vscrollbarstyle") ||
                 Is(name, L"hscrollbarstyle"))) {
        body_->ApplyAttribute(name, value);
        return;
    }
    if (ApplyListItemLookAttribute(look_, name, value)) {
        body_->RequestRepaint();
        return;
    }
    if (!ApplyAttributeRule(kListAttributes, *this, name, value))
        CVerticalLayoutUI::ApplyAttribute(name, value);
}

// Accessibility --------------------------------------------------------------------------------

void CListUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CVerticalLayoutUI::DescribeForAccessibility(info);
    // Also when empty: its rows are in a part that is left out.
    info.exposed = true;
    info.role = ROLE_SYSTEM_LIST;
    if (multiSelect_)
        info.state |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
}

void CListUI::ListAccessibleChildren(std::vector<CControlUI*>& children) {
    for (CControlUI* const part : {static_cast<CControlUI*>(header_), static_cast<CControlUI*>(body_)}) {
        if (part->IsShown() && !(part == header_ && headerHidden_))
            children.push_back(part);
    }
}

// Rows whose selection changed tell their new state; the focused row is announced as the list's
// selection, and as the focus while the list has it, as a native list box does. Only rows on
// screen have an element to speak for them.
void CListUI::AnnounceSelection(const std::vector<int>& before) {
    std::vector<int> changed;
    std::set_symmetric_difference(before.begin(), before.end(), selection_.begin(), selection_.end(),
                                  std::back_inserter(changed));
    for (int row : changed) {
        if (CControlUI* const shown = body_->GetRowControl(row))
            shown->NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    }
    CControlUI* const focused = body_->GetRowControl(curSel_);
    if (!focused)
        return;
    focused->NotifyAccessibility(EVENT_OBJECT_SELECTION);
    if (HasFocus())
        focused->NotifyAccessibility(EVENT_OBJECT_FOCUS);
}

}  // namespace SkinKit
