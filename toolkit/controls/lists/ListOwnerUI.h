#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListItemLook.h"
#include "toolkit/window/UIEvent.h"

namespace SkinKit {

class CControlUI;
class IListModelUI;

// A column's horizontal extent in client coordinates of the host window.
struct TColumnSpan {
    int left = 0;
    int right = 0;
};

// What a list element reaches its owner through: a list, or a combo box whose drop-down shows
// the elements. GetInterfaceOf("List") on the owner gives it; the owner hands it to each element
// it takes (IListItemUI::SetListOwner). Indexes are rows: an element's position among the
// owner's items, or the row a pooled element of a virtual list shows now.
class IListOwnerUI {
public:
    // The look every element of the owner is drawn in.
    virtual TListItemLook& GetItemLook() = 0;
    virtual int GetCurSel() const = 0;
    virtual bool IsItemSelected(int index) const = 0;
    // -1 when the pointer is over no element.
    virtual int GetHotItem() const = 0;
    // Called by an element when the pointer enters it (its index) or leaves it (-1).
    virtual void SetHotItem(int index) = 0;
    // Selects index alone; false when it cannot be selected. Sends "selectionchanged" on change.
    virtual bool SelectItem(int index) = 0;
    // Called by an element pressed with the left button; keyState holds the KEYSTATE_ bits.
    virtual void ClickItem(int index, WORD keyState) = 0;
    // Called by an element when the button pressed over it is released over it.
    virtual void ReleaseItem(int index) = 0;
    // Called by an element that was double-clicked.
    virtual void ActivateItem(int index) = 0;
    // Called by an element with the key events it receives; true when the owner used the event.
    virtual bool HandleItemKey(const TUIEvent& event) = 0;
    // 0 when the owner has no columns: an element then uses its whole row as one cell.
    virtual int GetColumnCount() const = 0;
    virtual TColumnSpan GetColumnSpan(int column) const = 0;
    // The model that gives the cells elements do not store themselves (a virtual list's rows, or
    // the list callback's texts); null when the elements' own texts are shown.
    virtual const IListModelUI* GetCellSource() const = 0;
    // The control passed to the callback as the list.
    virtual CControlUI* GetOwnerControl() = 0;

protected:
    ~IListOwnerUI() = default;
};

// What every list element offers: GetInterfaceOf("IListItem").
class IListItemUI {
public:
    virtual int GetItemIndex() const = 0;
    // Called by the owner whenever the element's position changes.
    virtual void SetItemIndex(int index) = 0;
    virtual IListOwnerUI* GetListOwner() const = 0;
    virtual void SetListOwner(IListOwnerUI* owner) = 0;
    // Called by an owner that took the element: true once when the skin marked it "selected"
    // before it had an owner, and the owner then selects it.
    virtual bool TakeSkinSelection() = 0;

protected:
    ~IListItemUI() = default;
};

}  // namespace SkinKit
