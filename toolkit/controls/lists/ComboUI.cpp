#include "toolkit/controls/lists/ComboUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/lists/ComboDropWnd.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CComboUI::CComboUI() = default;

CComboUI::~CComboUI() {
    CloseDropDown();
    if (filterHost_)
        filterHost_->RemoveWindowFilter(this);
}

// Identity ---------------------------------------------------------------------------------------

const wchar_t* CComboUI::GetControlClass() const {
    return L"Combo";
}

void* CComboUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Combo") == 0)
        return this;
    if (name && wcscmp(name, L"List") == 0)
        return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterfaceOf(name);
}

UINT CComboUI::GetBehaviourFlags() const {
    return AcceptsKeyboard() ? static_cast<UINT>(UIFLAG_TABSTOP) : 0u;
}

bool CComboUI::TryActivate() {
    if (!CControlUI::TryActivate())
        return false;
    if (!drop_)
        return OpenDropDown();
    CloseDropDown();
    return true;
}

// Items ------------------------------------------------------------------------------------------

IListItemUI* CComboUI::ListItemAt(int index) const {
    CControlUI* const item = ItemAt(index);
    return item ? static_cast<IListItemUI*>(item->GetInterfaceOf(L"IListItem")) : nullptr;
}

void CComboUI::FollowRowChange(const TRowChange& change) {
    RenumberListElements(*this, 0);
    curSel_ = RowAfter(curSel_, change);
    hotItem_ = -1;
}

bool CComboUI::MoveItemTo(CControlUI* control, int index) {
    return MoveItemsTo(control, 1, index);
}

bool CComboUI::MoveItemsTo(CControlUI* first, int count, int index) {
    CloseDropDown();
    const int from = IndexOfItem(first);
    if (from < 0 || !CContainerUI::MoveItemsTo(first, count, index))
        return false;
    FollowRowChange(TRowChange{TRowChange::Moved, from, count, index});
    RequestRepaint();
    return true;
}

bool CComboUI::InsertAt(CControlUI* control, int index) {
    CloseDropDown();
    if (!CContainerUI::InsertAt(control, index))
        return false;
    IListItemUI* const item = ListItemAt(index);
    if (item)
        item->SetListOwner(this);
    FollowRowChange(TRowChange{TRowChange::Inserted, index, 1, 0});
    if (item && item->TakeSkinSelection())
        SelectItem(index);
    return true;
}

bool CComboUI::RemoveItem(CControlUI* control, bool keep) {
    const int index = IndexOfItem(control);
    if (index < 0)
        return false;
    CloseDropDown();
    if (IListItemUI* const item = ListItemAt(index))
        item->SetListOwner(nullptr);
    CContainerUI::RemoveItem(control, keep);
    FollowRowChange(TRowChange{TRowChange::Removed, index, 1, 0});
    RequestRepaint();
    return true;
}

void CComboUI::RemoveAllItems() {
    CloseDropDown();
    for (int i = 0; i < items_.Count(); ++i) {
        if (IListItemUI* const item = ListItemAt(i))
            item->SetListOwner(nullptr);
    }
    CContainerUI::RemoveAllItems();
    curSel_ = -1;
    hotItem_ = -1;
    RequestRepaint();
}

// Tree and state ---------------------------------------------------------------------------------

void CComboUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    // The items are lent to the pop-up while it is open; they come back before the tree changes.
    CloseDropDown();
    if (manager != filterHost_) {
        if (filterHost_)
            filterHost_->RemoveWindowFilter(this);
        filterHost_ = manager;
        if (manager)
            manager->AddWindowFilter(this);
    }
    CContainerUI::AttachToManager(manager, parent, initialize);
}

void CComboUI::SetShown(bool shown) {
    if (!shown)
        CloseDropDown();
    CContainerUI::SetShown(shown);
}

void CComboUI::SetShownByParent(bool shown) {
    if (!shown)
        CloseDropDown();
    CContainerUI::SetShownByParent(shown);
}

void CComboUI::SetInteractive(bool interactive) {
    if (!interactive) {
        CloseDropDown();
        hot_ = false;
        pressed_ = false;
    }
    CContainerUI::SetInteractive(interactive);
}

// Layout and search ------------------------------------------------------------------------------

void CComboUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
}

void CComboUI::MoveBy(int dx, int dy, bool invalidate) {
    CControlUI::MoveBy(dx, dy, invalidate);
}

CControlUI* CComboUI::FindControlIn(FindPredicate predicate, void* data, UINT flags) {
    // The items are never shown in the host window: only walks over every control (the name
    // map's) reach them.
    if (flags & (FINDF_SHOWN | FINDF_AT_POINT | FINDF_INTERACTIVE))
        return CControlUI::FindControlIn(predicate, data, flags);
    return CContainerUI::FindControlIn(predicate, data, flags);
}

// Drop-down --------------------------------------------------------------------------------------

bool CComboUI::OpenDropDown() {
    if (drop_)
        return true;
    if (!manager_ || !IsShown() || !IsInteractive() || items_.IsEmpty())
        return false;
    hotItem_ = curSel_;
    drop_ = CComboDropWnd::Open(*this, *this);
    if (!drop_) {
        hotItem_ = -1;
        return false;
    }
    pressed_ = false;
    RequestRepaint();
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
    manager_->RaiseNotification(this, L"dropdown");
    return true;
}

void CComboUI::CloseDropDown() {
    if (!drop_)
        return;
    CComboDropWnd* const drop = drop_;
    drop_ = nullptr;
    drop->Close();
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
}

void CComboUI::OnDropItemsReturned() {
    for (int i = 0; i < items_.Count(); ++i)
        Child(i)->AttachToManager(manager_, this, false);
    hotItem_ = -1;
    RequestRepaint();
}

HWND CComboUI::GetDropDownWindow() const {
    return drop_ ? drop_->GetNativeHandle() : nullptr;
}

void CComboUI::SetDropHeight(int height) {
    dropHeight_ = height > 0 ? height : kDefaultDropHeight;
}

int CComboUI::GetRowHeight() const {
    if (rowHeight_ > 0 || !manager_)
        return rowHeight_ > 0 ? rowHeight_ : kDefaultRowHeight;
    return manager_->GetFontData(itemLook_.fontIndex)->metrics.tmHeight + 8;
}

void CComboUI::SetRowHeight(int height) {
    rowHeight_ = std::max(height, 0);
}

int CComboUI::RowHeightOf(const CControlUI& item) const {
    return item.GetPresetHeight() > 0 ? item.GetPresetHeight() : GetRowHeight();
}

// Selection --------------------------------------------------------------------------------------

bool CComboUI::IsRowSelectable(int row) const {
    CControlUI* const item = row >= 0 && row < items_.Count() ? Child(row) : nullptr;
    return item && item->GetInterfaceOf(L"IListItem") && item->IsShown() && item->IsInteractive();
}

int CComboUI::RowForKey(WORD key, int row, int pageRows) const {
    int target = -1;
    RowForMovementKey(*this, key, row, pageRows, target);
    return target;
}

void CComboUI::RepaintItem(int index) {
    if (CControlUI* const item = ItemAt(index))
        item->RequestRepaint();
}

bool CComboUI::SelectItem(int index) {
    if (index < 0)
        index = -1;
    if (index == curSel_)
        return true;
    if (index >= 0 && !IsRowSelectable(index))
        return false;
    const int old = curSel_;
    curSel_ = index;
    RepaintItem(old);
    RepaintItem(index);
    RequestRepaint();
    NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
    if (manager_)
        manager_->RaiseNotification(this, L"selectionchanged", static_cast<WPARAM>(index), old);
    return true;
}

void CComboUI::SetHotItem(int index) {
    // The pointer leaving a row keeps it hot: Return then still chooses what the user last saw.
    if (index < 0 && drop_)
        return;
    if (index == hotItem_)
        return;
    const int old = hotItem_;
    hotItem_ = index;
    RepaintItem(old);
    RepaintItem(index);
}

void CComboUI::MoveHotItem(int index) {
    if (index < 0 || !drop_)
        return;
    SetHotItem(index);
    // The drop-down may end while it paints: a control in it may take the capture.
    if (!drop_->ScrollItemIntoView(index) || !drop_)
        return;
    drop_->Refresh();
}

void CComboUI::CommitHotItem() {
    const int chosen = hotItem_;
    // Closed first, so that whoever hears of the selection finds the combo settled.
    CloseDropDown();
    if (chosen >= 0)
        SelectItem(chosen);
}

void CComboUI::ClickItem(int index, WORD) {
    SetHotItem(index);
}

void CComboUI::ReleaseItem(int index) {
    if (!IsRowSelectable(index))
        return;
    SetHotItem(index);
    CommitHotItem();
}

void CComboUI::ActivateItem(int index) {
    ReleaseItem(index);
}

bool CComboUI::HandleItemKey(const TUIEvent&) {
    // The pop-up never has the keyboard; keys reach the combo through its host window.
    return false;
}

TColumnSpan CComboUI::GetColumnSpan(int) const {
    return TColumnSpan{};
}

// Keys -------------------------------------------------------------------------------------------

bool CComboUI::HandleClosedKey(WORD key) {
    switch (key) {
        case VK_F4:
            OpenDropDown();
            return true;
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END: {
            const int next = RowForKey(key, curSel_, 1);
            if (next >= 0)
                SelectItem(next);
            return true;
        }
        default:
            return false;
    }
}

bool CComboUI::HandleOpenKey(WORD key) {
    switch (key) {
        case VK_ESCAPE:
            CloseDropDown();
            return true;
        case VK_RETURN:
        case VK_F4:
            CommitHotItem();
            return true;
        case VK_TAB:
            CloseDropDown();
            return false;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            MoveHotItem(RowForKey(key, hotItem_, drop_->PageRows()));
            return true;
        default:
            // The host window's other controls do not see keys typed at an open drop-down.
            return true;
    }
}

// Window filter ----------------------------------------------------------------------------------

LRESULT CComboUI::FilterMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (drop_) {
        handled = FilterOpenMessage(message, wParam);
        return 0;
    }
    // Alt+Down and Alt+Up arrive as system keys, which the manager does not hand to controls.
    // They go on to the window procedure all the same: it has to see a key between Alt's press
    // and release, or the release opens the window's menu, which would close the drop-down.
    const bool altArrow = message == WM_SYSKEYDOWN && (wParam == VK_DOWN || wParam == VK_UP);
    if (altArrow && manager_ && manager_->GetFocusedControl() == this)
        OpenDropDown();
    return 0;
}

// True when the message is used up by the open drop-down.
bool CComboUI::FilterOpenMessage(UINT message, WPARAM wParam) {
    // A click the pop-up's capture did not catch: it closes without being acted on.
    if (IsButtonDownMessage(message) || message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN) {
        CloseDropDown();
        return true;
    }
    switch (message) {
        case WM_KEYDOWN:
            return HandleOpenKey(static_cast<WORD>(wParam));
        case WM_SYSKEYDOWN:
            // Handed on either way, as when opening.
            if (wParam == VK_DOWN || wParam == VK_UP)
                CommitHotItem();
            else
                CloseDropDown();
            return false;
        case WM_CHAR:
            return true;
        case WM_MOUSEWHEEL:
            drop_->ScrollByWheel(GET_WHEEL_DELTA_WPARAM(wParam) < 0);
            return true;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE)
                CloseDropDown();
            return false;
        case WM_ACTIVATEAPP:
            if (!wParam)
                CloseDropDown();
            return false;
        case WM_ENABLE:
            if (!wParam)
                CloseDropDown();
            return false;
        case WM_KILLFOCUS:
        case WM_CANCELMODE:
        case WM_MOVE:
        case WM_SIZE:
        case WM_SYSCOMMAND:
        case WM_CLOSE:
        case WM_DESTROY:
            CloseDropDown();
            return false;
        default:
            return false;
    }
}

// Events -----------------------------------------------------------------------------------------

bool CComboUI::IsPointInside(POINT point) const {
    return PtInRect(&itemRect_, point) != FALSE;
}

void CComboUI::HandleEvent(TUIEvent& event) {
    switch (event.type) {
        case UIEVT_MOUSEENTER:
            if (IsInteractive() && !hot_) {
                hot_ = true;
                RequestRepaint();
            }
            return;
        case UIEVT_MOUSELEAVE:
            if (hot_) {
                hot_ = false;
                RequestRepaint();
            }
            return;
        case UIEVT_LBUTTONDOWN:
        case UIEVT_LBUTTONDBLCLK:
            if (IsInteractive() && IsPointInside(event.cursor)) {
                pressed_ = true;
                RequestRepaint();
            }
            return;
        case UIEVT_CAPTURELOST:
            if (!pressed_)
                return;
            pressed_ = false;
            RequestRepaint();
            return;
        case UIEVT_LBUTTONUP:
            if (!pressed_)
                return;
            pressed_ = false;
            RequestRepaint();
            // Opened on release, when the host window has let go of the mouse the pop-up takes.
            if (IsPointInside(event.cursor))
                TryActivate();
            return;
        case UIEVT_MOUSEMOVE:
        case UIEVT_MOUSEWHEEL:
            return;
        case UIEVT_KEYDOWN:
            if (IsInteractive() && HandleClosedKey(event.keyCode))
                return;
            break;
        case UIEVT_KILLFOCUS:
            CloseDropDown();
            break;
        default:
            break;
    }
    CControlUI::HandleEvent(event);
}

// Attributes -------------------------------------------------------------------------------------

void CComboUI::ReplaceFaceImage(TImageDescriptor& record, const wchar_t* descriptor) {
    AssignImageDescriptor(record, descriptor);
    RequestRepaint();
}

void CComboUI::SetNormalImage(const wchar_t* descriptor) {
    ReplaceFaceImage(normalImage_, descriptor);
}

void CComboUI::SetHotImage(const wchar_t* descriptor) {
    ReplaceFaceImage(hotImage_, descriptor);
}

void CComboUI::SetPushedImage(const wchar_t* descriptor) {
    ReplaceFaceImage(pushedImage_, descriptor);
}

void CComboUI::SetFocusedImage(const wchar_t* descriptor) {
    ReplaceFaceImage(focusedImage_, descriptor);
}

void CComboUI::SetDisabledImage(const wchar_t* descriptor) {
    ReplaceFaceImage(disabledImage_, descriptor);
}

void CComboUI::SetTextPadding(const RECT& padding) {
    textPadding_ = CUIRect(padding);
    RequestRepaint();
}

const TAttributeRule<CComboUI> kComboAttributes[] = {
    {L"normalimage", [](CComboUI& control, const wchar_t* value) { control.SetNormalImage(value); }},
    {L"hotimage", [](CComboUI& control, const wchar_t* value) { control.SetHotImage(value); }},
    {L"pushedimage", [](CComboUI& control, const wchar_t* value) { control.SetPushedImage(value); }},
    {L"focusedimage", [](CComboUI& control, const wchar_t* value) { control.SetFocusedImage(value); }},
    {L"disabledimage", [](CComboUI& control, const wchar_t* value) { control.SetDisabledImage(value); }},
    {L"textpadding",
     [](CComboUI& control, const wchar_t* value) { control.SetTextPadding(ParseRectValue(value)); }},
    {L"dropheight",
     [](CComboUI& control, const wchar_t* value) { control.SetDropHeight(ParseIntValue(value)); }},
    {L"itemheight",
     [](CComboUI& control, const wchar_t* value) { control.SetRowHeight(ParseIntValue(value)); }},
    {L"dropstyle", [](CComboUI& control, const wchar_t* value) { control.SetDropStyle(value); }},
};

void CComboUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (ApplyAttributeRule(kComboAttributes, *this, name, value))
        return;
    if (ApplyListItemLookAttribute(itemLook_, name, value ? value : L"")) {
        RequestRepaint();
        return;
    }
    CContainerUI::ApplyAttribute(name, value);
}

// Measuring and painting -------------------------------------------------------------------------

SIZE CComboUI::MeasureSize(SIZE available) {
    if (presetSize_.cy > 0 || !manager_)
        return CControlUI::MeasureSize(available);
    const int textHeight = manager_->GetFontData(itemLook_.fontIndex)->metrics.tmHeight;
    return SIZE{presetSize_.cx, textHeight + textPadding_.top + textPadding_.bottom + 8};
}

bool CComboUI::PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) {
    return CControlUI::PaintSelf(dc, dirty, stop);
}

void CComboUI::PaintStateImage(HDC dc) {
    if (normalImage_.text.IsEmpty()) {
        PaintDropArrow(dc);
        return;
    }
    const auto drawOrNormal = [this, dc](TImageDescriptor& record) {
        if (!DrawImageDescriptor(dc, record))
            DrawImageDescriptor(dc, normalImage_);
    };
    if (!IsInteractive())
        drawOrNormal(disabledImage_);
    else if (pressed_ || drop_)
        drawOrNormal(pushedImage_);
    else if (hot_)
        drawOrNormal(hotImage_);
    else if (HasFocus())
        drawOrNormal(focusedImage_);
    else
        DrawImageDescriptor(dc, normalImage_);
}

// Without a skinned face: a small down arrow centred in a square at the right end, in the item
// text colour.
void CComboUI::PaintDropArrow(HDC dc) {
    const int side = itemRect_.Height();
    const int left = itemRect_.right - side + (side - kArrowWidth) / 2;
    const int top = itemRect_.top + (side - (kArrowWidth + 1) / 2) / 2;
    TListItemState state;
    state.enabled = IsInteractive();
    const DWORD color = ListItemTextColor(manager_, itemLook_, state);
    for (int row = 0; row < (kArrowWidth + 1) / 2; ++row)
        CDrawEngine::DrawColor(dc, CUIRect(left + row, top + row, left + kArrowWidth - row, top + row + 1),
                               color);
}

void CComboUI::PaintTextLayer(HDC dc) {
    CControlUI* const selected = ItemAt(curSel_);
    if (!selected)
        return;
    const CUIString text = selected->GetDisplayText();
    const CUIRect cell(itemRect_.left + textPadding_.left, itemRect_.top + textPadding_.top,
                       itemRect_.right - textPadding_.right, itemRect_.bottom - textPadding_.bottom);
    TListItemState state;
    state.index = curSel_;
    state.enabled = IsInteractive();
    PaintListItemText(dc, manager_, itemLook_, cell, text.Data(), state);
}

// Accessibility --------------------------------------------------------------------------------

// Read as a native drop-down list: named by "accname" or its tooltip, its value the selected
// item.
void CComboUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CContainerUI::DescribeForAccessibility(info);
    info.exposed = true;
    info.role = ROLE_SYSTEM_COMBOBOX;
    info.name = !GetAccessibleName().IsEmpty() ? GetAccessibleName() : GetHintText();
    if (CControlUI* const selected = ItemAt(curSel_))
        info.value = CAccessibleTreeUI::Describe(selected).name;
    info.hasValue = true;
    info.state |= STATE_SYSTEM_HASPOPUP | (drop_ ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
    if (IsInteractive())
        info.defaultAction = drop_ ? L"Close" : L"Open";
}

bool CComboUI::DoAccessibleDefaultAction() {
    if (!IsInteractive())
        return false;
    if (drop_) {
        CloseDropDown();
        return true;
    }
    return OpenDropDown();
}

void CComboUI::ListAccessibleChildren(std::vector<CControlUI*>&) {}

}  // namespace SkinKit
