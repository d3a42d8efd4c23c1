#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKit {

class CComboUI;
class CComboDropListUI;

// What a drop-down tells the combo box whose items it shows.
class IComboDropOwnerUI {
public:
    // The items are back in the combo's tree.
    virtual void OnDropItemsReturned() = 0;
    // The pop-up's window is gone; the pop-up object follows.
    virtual void OnDropDownGone() = 0;

protected:
    ~IComboDropOwnerUI() = default;
};

// A press or double click of any mouse button in a window's client area.
bool IsButtonDownMessage(UINT message);

// Where a drop-down of the wanted size goes for anchor, the combo's rectangle (all in screen
// coordinates): below the anchor, above it when the work area has no room below, and otherwise
// on the side with more room, shortened to fit. It is moved left to stay inside the work area,
// whose left edge wins when the drop-down is wider.
RECT PlaceDropDown(const RECT& anchor, SIZE wanted, const RECT& workArea);

// The pop-up window of an open combo box: a WS_POPUP owned by the combo's host window, with its
// own window manager whose tree is a list body of the combo's items (lent, never owned). It never takes
// activation or the keyboard: the combo keeps the focus and steers it from its host window's messages, while
// the pop-up captures the mouse so that a click anywhere else closes it. The object deletes itself once its
// window is gone.
class CComboDropWnd final : public CWindowWnd, private IListBodyOwnerUI {
public:
    // Shows combo's items below or above it; null when the window could not be created.
    static CComboDropWnd* Open(CComboUI& combo, IComboDropOwnerUI& owner);
    // Gives the items back to the combo and destroys the window. Safe from inside the pop-up's
    // own messages: the object goes only when the outermost of them returns.
    void Close();

    CWindowManagerUI& Manager() { return manager_; }
    // Scrolls the list so that the item at index is wholly visible. False when the pop-up ended
    // while it painted on the way (a control in it took the capture, say): it is gone then.
    bool ScrollItemIntoView(int index);
    // How many rows a page key moves: those that fit in the list, less one, at least one.
    int PageRows() const;
    // A wheel step of the host window, handed on by the combo.
    void ScrollByWheel(bool towardsUser);
    // Lays out and paints now, so that what the user sees follows keys without waiting for the
    // queue. False, as above, when the pop-up ended while it painted.
    bool Refresh();

protected:
    const wchar_t* WindowClassName() const override;
    // The toolkit's pop-ups superclass the static control, whose procedure does nothing the
    // pop-up does not answer itself.
    const wchar_t* SuperclassName() const override;
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND window) override;

private:
    CComboDropWnd(CComboUI& combo, IComboDropOwnerUI& owner);
    virtual ~CComboDropWnd();

    bool Create();
    CComboDropListUI* BuildList();
    RECT PlaceForCombo() const;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The end of a message or a paint of its own: the pop-up goes once the outermost ends, if it
    // was closed meanwhile. False when it went.
    bool LeaveDepth();
    void ReturnItems();
    // The combo is told once, whoever ends the pop-up first.
    void Cancel();

    // IListBodyOwnerUI: the rows are the combo's items, without columns.
    int GetRowCount() const override;
    int GetRowHeight() const override;
    int GetColumnsWidth() const override { return 0; }
    bool IsLayoutPending() const override { return false; }
    void OnRowsScrolledSideways() override {}
    IListOwnerUI& GetPoolOwner() override;
    CControlUI* NewPoolElement() override;

    // Null once the items went back.
    CComboUI* combo_;
    IComboDropOwnerUI* owner_;
    CWindowManagerUI manager_;
    CComboDropListUI* list_ = nullptr;
    int depth_ = 0;
    bool deletePending_ = false;
    // Set while the manager handles a mouse message: it may release the capture the pop-up
    // holds, which is then taken back rather than read as the user going elsewhere.
    bool managerHasMouse_ = false;
};

}  // namespace SkinKit
