#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/controls/layout/VerticalLayoutUI.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListItemLook.h"
#include "toolkit/controls/lists/ListModelUI.h"
#include "toolkit/controls/lists/ListOwnerUI.h"
#include "toolkit/controls/lists/ListRowRules.h"
#include "toolkit/controls/lists/ListRowSourcesUI.h"

namespace SkinKit {

class CListHeaderUI;
class IListCallbackUI;

// A vertical container of a header and a scrolling body of rows. The rows come from a model
// (IListModelUI): by default one that serves the list's own elements, which its container
// interface manages (a "ListHeader" child replaces the header, "ListHeaderItem" children join
// it); SetModel shows an application's rows instead, drawn by a small pool of text elements
// bound to the rows on screen. Selection, the focused and the hot row are rows and follow the
// model's insertions, removals and moves; a reset clears them. GetInterfaceOf("List") gives the
// IListOwnerUI that the elements reach it through.
// Selection is single unless "multiselect" is set, which adds Ctrl (toggle) and Shift (range)
// clicks and Shift with the movement keys. Notifications, all with the list as the sender:
// "selectionchanged" (wParam the item the change focused, lParam the one focused before),
// "itemclicked" and "itemactivated" (wParam the item), "columnclicked" (wParam the column).
class CListUI : public CVerticalLayoutUI,
                public IListOwnerUI,
                public IListRowsUI,
                private IListBodyOwnerUI,
                private IListModelListenerUI {
public:
    CListUI();
    ~CListUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    // The header, then the rows: its container interface holds the rows only.
    void ListAccessibleChildren(std::vector<CControlUI*>& children) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    UINT GetBehaviourFlags() const override;

    // Parts ------------------------------------------------------------------------------------
    CListHeaderUI* GetHeader() const { return header_; }
    CListBodyUI* GetBody() const { return body_; }

    // Elements (IContainerUI): indexes are rows ------------------------------------------------
    // In a list showing a model, the pooled element showing the row while it is on screen, else
    // null.
    CControlUI* ItemAt(int index) const override;
    int IndexOfItem(CControlUI* control) const override;
    bool MoveItemTo(CControlUI* control, int index) override;
    bool MoveItemsTo(CControlUI* first, int count, int index) override;
    // The model's count of rows.
    int ItemCount() const override;
    // False for a list showing a model, which takes no elements.
    bool Add(CControlUI* control) override;
    bool InsertAt(CControlUI* control, int index) override;
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    bool RemoveItemAt(int index, bool keep = false) override;
    bool RemoveAt(int index) { return RemoveItemAt(index, false); }
    void RemoveAllItems() override;

    // Selection --------------------------------------------------------------------------------
    int GetCurSel() const override { return curSel_; }
    // -1 clears the selection.
    bool SelectItem(int index) override;
    bool IsItemSelected(int index) const override;
    // The selected rows in ascending order.
    const std::vector<int>& GetSelection() const { return selection_; }
    bool IsMultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi);
    // Scrolls the least that shows the whole row.
    void EnsureVisible(int index);
    // Selectable rows are shown, interactive list elements; every row of a model is.
    bool IsRowSelectable(int index) const override;
    int GetRowCount() const override { return ItemCount(); }

    // Models -----------------------------------------------------------------------------------
    // Shows model's rows, which the list does not own; the list's own elements are dropped and
    // the selection cleared. Null goes back to the list's elements (none at first).
    void SetModel(IListModelUI* model);
    IListModelUI* GetModel() const { return model_; }
    // True while the list shows a model rather than its elements.
    bool ShowsModel() const { return model_ != &elementRows_; }
    // A thin model: count rows whose texts come from the list callback. A negative count makes
    // the list show its elements again.
    void SetVirtualRowCount(int count);
    // -1 while the list shows its elements.
    int GetVirtualRowCount() const;
    // Asked for the cells of a virtual list's rows, and of text elements of an ordinary one.
    void SetListCallback(IListCallbackUI* callback);
    // 0 gives the item font's height plus 8 pixels.
    int GetRowHeight() const override;
    void SetRowHeight(int height);

    // IListOwnerUI -------------------------------------------------------------------------------
    TListItemLook& GetItemLook() override { return look_; }
    int GetHotItem() const override { return hot_; }
    void SetHotItem(int index) override;
    void ClickItem(int index, WORD keyState) override;
    void ReleaseItem(int index) override;
    void ActivateItem(int index) override;
    bool HandleItemKey(const TUIEvent& event) override;
    int GetColumnCount() const override;
    TColumnSpan GetColumnSpan(int column) const override;
    const IListModelUI* GetCellSource() const override;
    CControlUI* GetOwnerControl() override { return this; }
    // The width the columns need side by side; 0 without a header.
    int GetColumnsWidth() const override;
    // A hidden header takes no room and cannot be seen or clicked, but its columns still place
    // the cells.
    void SetHeaderHidden(bool hidden);
    bool IsHeaderHidden() const { return headerHidden_; }

    // Layout, events and attributes --------------------------------------------------------------
    // The header's band at the top of the content, the body under it.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    // Called by the body when it scrolls sideways: the header follows the rows.
    void PlaceHeader();
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

protected:
    // The element that shows a row of a model: a text element of one cell per column.
    virtual CControlUI* MakePoolElement();
    // Called for a key pressed on the list or one of its elements; true when it was used.
    // Subclasses add their own keys and hand the rest on.
    virtual bool HandleListKey(WORD key, WORD keyState);
    // Replaces the selection and the focused row; sends "selectionchanged" when either changed.
    // Tells screen readers which rows changed their selection, from the selection before.
    void AnnounceSelection(const std::vector<int>& before);
    void ChangeSelection(std::vector<int> selection, int focused);
    // The rows from anchor to index that can be selected.
    std::vector<int> SelectableRange(int anchor, int index) const;
    // Moves the focused row to target the way the keys do, extending with Shift.
    void MoveSelectionTo(int target, WORD keyState);
    // Every row the list keeps follows change.
    void ApplyRowChange(const TRowChange& change);
    void ClearRows();
    void RelayoutRows();
    int RowsPerPage() const;

    // IListBodyOwnerUI.
    bool IsLayoutPending() const override { return NeedsRelayout(); }
    void OnRowsScrolledSideways() override { PlaceHeader(); }
    IListOwnerUI& GetPoolOwner() override { return *this; }
    CControlUI* NewPoolElement() override { return MakePoolElement(); }

    // IListModelListenerUI: the model's rows changed.
    void OnRowsInserted(int first, int count) override;
    void OnRowsRemoved(int first, int count) override;
    void OnRowsChanged(int first, int count) override;
    void OnRowsReset() override;

    CListHeaderUI* header_ = nullptr;
    CListBodyUI* body_ = nullptr;
    TListItemLook look_;
    std::vector<int> selection_;
    int curSel_ = -1;
    int anchor_ = -1;
    int hot_ = -1;
    int pressed_ = -1;
    bool multiSelect_ = false;
    bool headerHidden_ = false;
    int rowHeight_ = 0;
    CListElementRowsUI elementRows_;
    CListCallbackRowsUI callbackRows_;
    IListModelUI* model_;
};

}  // namespace SkinKit
