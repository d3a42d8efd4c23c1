#pragma once

#include <windows.h>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/lists/ComboDropWnd.h"
#include "toolkit/controls/lists/ListItemLook.h"
#include "toolkit/controls/lists/ListOwnerUI.h"
#include "toolkit/controls/lists/ListRowRules.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/window/UIListeners.h"

namespace SkinKit {

// A closed box that shows its selected item and opens a drop-down pop-up with all its items. The
// items are its children and stay owned by it; while the drop-down is open they are lent to the
// pop-up's list body, the one a list scrolls its rows in, and drawn there in the combo's item
// look. Its keys, selectable items and moves follow the list's rules (ListRowRules.h). Selection
// changes send "selectionchanged" (wParam the new index, lParam the old one), opening sends
// "dropdown".
class CComboUI : public CContainerUI,
                 public IListOwnerUI,
                 public IListRowsUI,
                 public IMessageFilterUI,
                 private IComboDropOwnerUI {
public:
    static constexpr int kDefaultDropHeight = 200;
    // The row height of a combo that has no window manager to measure its item font with.
    static constexpr int kDefaultRowHeight = 24;
    // The width of the arrow a face without images draws.
    static constexpr int kArrowWidth = 7;

    CComboUI();
    ~CComboUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    // "Combo" gives the control, "List" the IListOwnerUI its elements use.
    void* GetInterfaceOf(const wchar_t* name) override;
    UINT GetBehaviourFlags() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    // Opens or closes the drop-down.
    bool DoAccessibleDefaultAction() override;
    // None: its items read in the drop-down's own window while it is open.
    void ListAccessibleChildren(std::vector<CControlUI*>& children) override;
    // A click or a shortcut opens the drop-down, or closes an open one without a change.
    bool TryActivate() override;

    // Items (IContainerUI) ---------------------------------------------------------------------
    // Every change to the items closes an open drop-down first and keeps the selection on the
    // item it was on; removing the selected item leaves nothing selected.
    bool MoveItemTo(CControlUI* control, int index) override;
    bool MoveItemsTo(CControlUI* first, int count, int index) override;
    bool InsertAt(CControlUI* control, int index) override;
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    void RemoveAllItems() override;

    // Tree and state ---------------------------------------------------------------------------
    // The combo watches its host window's messages (through a window filter) for Alt+Down and,
    // while open, for the keys, clicks and activation changes that close the drop-down.
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    void SetShown(bool shown = true) override;
    void SetShownByParent(bool shown) override;
    void SetInteractive(bool interactive = true) override;

    // Layout and search --------------------------------------------------------------------------
    // The face alone: the items are laid out only inside the drop-down.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    // Only walks over every control (the name map's) reach the items: they are never shown, hit
    // or laid out in the host window.
    CControlUI* FindControlIn(FindPredicate predicate, void* data, UINT flags) override;

    // Drop-down ----------------------------------------------------------------------------------
    // False when the combo is hidden, disabled, detached or has no items.
    bool OpenDropDown();
    // Closes without changing the selection.
    void CloseDropDown();
    bool IsDropDownOpen() const { return drop_ != nullptr; }
    // The pop-up's native window; null while closed.
    HWND GetDropDownWindow() const;
    // The most the drop-down is high, in pixels; it is lower when the items need less room.
    int GetDropHeight() const { return dropHeight_; }
    void SetDropHeight(int height);
    // The height of rows without a preset height of their own: "itemheight", or one line of the
    // item font and 8 pixels.
    int GetRowHeight() const;
    void SetRowHeight(int height);
    int RowHeightOf(const CControlUI& item) const;
    // An attribute list applied to the drop-down's vertical layout when it opens.
    const CUIString& GetDropStyle() const { return dropStyle_; }
    void SetDropStyle(const wchar_t* list) { dropStyle_ = list; }

    // Selection and the list owner (IListOwnerUI) ------------------------------------------------
    TListItemLook& GetItemLook() override { return itemLook_; }
    int GetCurSel() const override { return curSel_; }
    bool IsItemSelected(int index) const override { return index >= 0 && index == curSel_; }
    int GetHotItem() const override { return hotItem_; }
    // While open the hot row stays where the pointer or the keys last put it.
    void SetHotItem(int index) override;
    // -1 clears the selection; a disabled, hidden or missing item cannot be selected.
    bool SelectItem(int index) override;
    // A click on an item in the drop-down selects it and closes.
    void ClickItem(int index, WORD keyState) override;
    void ReleaseItem(int index) override;
    void ActivateItem(int index) override;
    bool HandleItemKey(const TUIEvent& event) override;
    int GetColumnCount() const override { return 0; }
    TColumnSpan GetColumnSpan(int column) const override;
    // IListRowsUI: the items are the rows.
    int GetRowCount() const override { return items_.Count(); }
    bool IsRowSelectable(int row) const override;
    const IListModelUI* GetCellSource() const override { return nullptr; }
    CControlUI* GetOwnerControl() override { return this; }

    // Window filter (IMessageFilterUI) -----------------------------------------------------------
    // Called by the host window's manager with each of its messages before it handles them.
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Events, attributes and painting ------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // Without a preset height: one line of the item font and the text padding.
    SIZE MeasureSize(SIZE available) override;
    // The face only: the state image and the selected item's text.
    bool PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) override;
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;

    // Face ---------------------------------------------------------------------------------------
    void SetNormalImage(const wchar_t* descriptor);
    void SetHotImage(const wchar_t* descriptor);
    void SetPushedImage(const wchar_t* descriptor);
    void SetFocusedImage(const wchar_t* descriptor);
    void SetDisabledImage(const wchar_t* descriptor);
    // The face's text area inside its rectangle; the item text padding applies inside it too, so
    // that the face's text lines up with the items' texts.
    const CUIRect& GetTextPadding() const { return textPadding_; }
    void SetTextPadding(const RECT& padding);

private:
    // IComboDropOwnerUI: the items come home to the combo, then the pop-up goes.
    void OnDropItemsReturned() override;
    void OnDropDownGone() override { drop_ = nullptr; }
    // The selection follows its item; the hot row goes.
    void FollowRowChange(const TRowChange& change);
    IListItemUI* ListItemAt(int index) const;
    void RepaintItem(int index);
    // Where a movement key leads from row.
    int RowForKey(WORD key, int row, int pageRows) const;
    bool HandleClosedKey(WORD key);
    bool HandleOpenKey(WORD key);
    bool FilterOpenMessage(UINT message, WPARAM wParam);
    void MoveHotItem(int index);
    void CommitHotItem();
    bool IsPointInside(POINT point) const;
    void ReplaceFaceImage(TImageDescriptor& record, const wchar_t* descriptor);
    void PaintDropArrow(HDC dc);

    CComboDropWnd* drop_ = nullptr;
    // The manager whose window filter list holds the combo.
    CWindowManagerUI* filterHost_ = nullptr;
    TListItemLook itemLook_;
    int curSel_ = -1;
    int hotItem_ = -1;
    int dropHeight_ = kDefaultDropHeight;
    int rowHeight_ = 0;
    CUIString dropStyle_;
    bool hot_ = false;
    bool pressed_ = false;
    CUIRect textPadding_;
    TImageDescriptor normalImage_;
    TImageDescriptor hotImage_;
    TImageDescriptor pushedImage_;
    TImageDescriptor focusedImage_;
    TImageDescriptor disabledImage_;
};

}  // namespace SkinKit
