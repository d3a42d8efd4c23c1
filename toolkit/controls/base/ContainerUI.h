#pragma once

#include <windows.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/UIPtrArray.h"

namespace SkinKit {

class CScrollBarUI;

// The view through which the skin builder and application code manage the children of any
// container-like control without knowing its class. GetInterfaceOf("IContainer") returns it.
class IContainerUI {
public:
    // Null outside 0..count-1.
    virtual CControlUI* ItemAt(int index) const = 0;
    // -1 when control is not a child.
    virtual int IndexOfItem(CControlUI* control) const = 0;
    virtual bool MoveItemTo(CControlUI* control, int index) = 0;
    // Moves the run of count children that starts at first so that it starts at index.
    virtual bool MoveItemsTo(CControlUI* first, int count, int index) = 0;
    virtual int ItemCount() const = 0;
    // The container takes ownership of control.
    virtual bool Add(CControlUI* control) = 0;
    virtual bool InsertAt(CControlUI* control, int index) = 0;
    // With keep set the caller takes the child back; otherwise an owning container destroys it.
    virtual bool RemoveItem(CControlUI* control, bool keep = false) = 0;
    virtual bool RemoveItemAt(int index, bool keep = false) = 0;
    virtual void RemoveAllItems() = 0;

protected:
    ~IContainerUI() = default;
};

// A control that holds an ordered list of children inside its content rectangle (its itemRect
// less the inset and any shown scroll bars), paints them clipped to it, searches them for hit
// testing and scrolls them. The plain container stacks every child over the whole content
// rectangle; the box layouts replace only the placement.
class CContainerUI : public CControlUI, public IContainerUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    // Its shown scroll bars read after its items.
    void ListAccessibleChildren(std::vector<CControlUI*>& children) override;
    // "IContainer" gives the IContainerUI view, "Container" the control.
    void* GetInterfaceOf(const wchar_t* name) override;

    // Children (IContainerUI) ------------------------------------------------------------------
    CControlUI* ItemAt(int index) const override;
    int IndexOfItem(CControlUI* control) const override;
    bool MoveItemTo(CControlUI* control, int index) override;
    bool MoveItemsTo(CControlUI* first, int count, int index) override;
    int ItemCount() const override;
    bool Add(CControlUI* control) override;
    bool InsertAt(CControlUI* control, int index) override;
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    bool RemoveItemAt(int index, bool keep = false) override;
    void RemoveAllItems() override;

    // Tree and state ---------------------------------------------------------------------------
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    void SetShown(bool shown = true) override;
    void SetShownByParent(bool shown) override;
    void SetAcceptsMouse(bool accepts = true) override;

    // Layout -----------------------------------------------------------------------------------
    // itemRect less the inset and the thickness of the shown scroll bars, in client coordinates.
    CUIRect GetContentRect() const override;
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    virtual CUIRect GetContentInset() const;
    virtual void SetContentInset(int left, int top, int right, int bottom);
    virtual int GetChildSpacing() const;
    virtual void SetChildSpacing(int spacing);
    // How the box layouts place children across their axis: DT_LEFT, DT_CENTER or DT_RIGHT.
    virtual int GetChildHorzAlign() const;
    virtual void SetChildHorzAlign(int align);
    // DT_TOP, DT_VCENTER or DT_BOTTOM.
    virtual int GetChildVertAlign() const;
    virtual void SetChildVertAlign(int align);
    virtual bool OwnsChildren() const;
    virtual void SetOwnsChildren(bool owns);
    virtual bool DefersChildDeletion() const;
    virtual void SetDefersChildDeletion(bool defers);
    virtual bool ChildrenAcceptMouse() const;
    virtual void SetChildrenAcceptMouse(bool accepts);
    // The nearest child from index on (or back) that offers "IListItem" and is shown and
    // interactive; -1 when there is none.
    virtual int FindSelectableIndex(int index, bool forward) const;
    // Places the floating child at index by its anchors and offset; other children are left alone.
    virtual void PlaceFloatingChild(int index);

    // Scrolling --------------------------------------------------------------------------------
    // Positions of the shown bars; 0 on an axis without a shown bar.
    virtual CUISize GetScrollOffset() const;
    // Ranges of the shown bars.
    virtual CUISize GetScrollExtent() const;
    virtual void SetScrollOffset(int cx, int cy);
    virtual void ScrollLineUp();
    virtual void ScrollLineDown();
    virtual void ScrollPageUp();
    virtual void ScrollPageDown();
    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    virtual void ScrollLineLeft();
    virtual void ScrollLineRight();
    virtual void ScrollPageLeft();
    virtual void ScrollPageRight();
    virtual void ScrollToLeftEnd();
    virtual void ScrollToRightEnd();
    // Creates or deletes each bar; new bars start hidden until a layout needs them.
    virtual void SetScrollBarsEnabled(bool vertical, bool horizontal);
    virtual CScrollBarUI* GetVerticalBar() const;
    virtual CScrollBarUI* GetHorizontalBar() const;
    // Called by every layout at the end of SetItemRect with the content rectangle and the size
    // the children need; shows, hides and places the bars, laying the container out again when
    // a bar changed its visibility.
    virtual void UpdateScrollBars(const RECT& content, int requiredWidth, int requiredHeight);

    // Search, events, attributes and painting ---------------------------------------------------
    CControlUI* FindControlIn(FindPredicate predicate, void* data, UINT flags) override;
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    bool PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) override;

private:
    // A member, since its alignment rules set the alignment directly.
    static const TAttributeRule<CContainerUI> kAttributes[];

protected:
    // Unlike std::clamp, defined when maximum is below minimum: maximum wins.
    static int Clamp(int value, int minimum, int maximum);
    CControlUI* Child(int index) const { return static_cast<CControlUI*>(items_[index]); }
    // True when the child at index takes no part in a layout's flow: hidden, or floating, and then
    // placed here by its anchors. The layouts' placing passes start each child with it.
    bool PlacedOutsideFlow(int index);
    // The child is gone from the tree; destroy it now or through the manager's queue.
    void DisposeChild(CControlUI* control);
    void ReleaseChild(CControlUI* control);
    void DropAllChildren();
    // Lays the container out again over its current place.
    void LayOutAgain(bool invalidate);
    bool IsBarShown(const CScrollBarUI* bar) const;
    // Sets the shown bars' positions; how far the content's offset moved.
    CUISize MoveScrollBarsTo(int cx, int cy);
    bool IsBarUsable(const CScrollBarUI* bar) const;
    int VerticalLineStep() const;
    int HorizontalLineStep() const;
    int VerticalPageStep() const;
    int HorizontalPageStep() const;
    // True when the bar changed its visibility and the container was laid out again.
    bool UpdateBar(CScrollBarUI* bar, const RECT& content, int excess);
    void PlaceBar(CScrollBarUI* bar, const RECT& content);
    bool PaintChildren(HDC dc, const RECT& dirty, CControlUI* stop, const CUIRect& content);
    bool PaintFloatingChildren(HDC dc, const RECT& dirty, CControlUI* stop);
    bool PaintBars(HDC dc, const RECT& dirty, CControlUI* stop);
    CControlUI* FindInChildren(FindPredicate predicate, void* data, UINT flags);
    bool HandleScrollKey(WORD key);
    bool HandleWheel(const TUIEvent& event);

    CUIPtrArray items_;
    CUIRect contentInset_;
    int childSpacing_ = 0;
    int childHorzAlign_ = DT_LEFT;
    int childVertAlign_ = DT_TOP;
    bool ownsChildren_ = true;
    bool defersChildDeletion_ = true;
    bool childrenAcceptMouse_ = true;
    bool updatingBars_ = false;
    CScrollBarUI* verticalBar_ = nullptr;
    CScrollBarUI* horizontalBar_ = nullptr;
    CWheelStepsUI wheelSteps_;
};

}  // namespace SkinKit
