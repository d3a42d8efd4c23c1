#pragma once

#include <windows.h>

#include <wchar.h>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/controls/lists/ListOwnerUI.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

// What every list element adds to the control it is built on: its index and owner, the state
// the owner keeps for it, and the mouse and key events it hands to the owner. Base is
// CControlUI for the one-cell elements and a container for those that hold controls.
template <class Base>
class TListElementBase : public Base, public IListItemUI {
public:
    // "IListItem" gives the IListItemUI view, "ListElement" the control.
    void* GetInterfaceOf(const wchar_t* name) override {
        if (name && wcscmp(name, L"IListItem") == 0)
            return static_cast<IListItemUI*>(this);
        if (name && wcscmp(name, L"ListElement") == 0)
            return this;
        return Base::GetInterfaceOf(name);
    }

    int GetItemIndex() const override { return index_; }
    void SetItemIndex(int index) override { index_ = index; }
    IListOwnerUI* GetListOwner() const override { return owner_; }
    void SetListOwner(IListOwnerUI* owner) override { owner_ = owner; }
    bool TakeSkinSelection() override {
        const bool selected = skinSelected_;
        skinSelected_ = false;
        return selected;
    }

    // "selected": true selects the row in its owner, now or when an owner takes it.
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override {
        if (!name || wcscmp(name, L"selected") != 0) {
            Base::ApplyAttribute(name, value);
            return;
        }
        const bool selected = value && wcscmp(value, L"true") == 0;
        if (!owner_) {
            skinSelected_ = selected;
            return;
        }
        if (selected)
            owner_->SelectItem(index_);
    }

    bool IsItemSelected() const { return owner_ && owner_->IsItemSelected(index_); }
    bool IsItemHot() const { return owner_ && index_ >= 0 && owner_->GetHotItem() == index_; }
    TListItemState ItemState() const {
        TListItemState state;
        state.index = index_;
        state.hot = IsItemHot();
        state.selected = IsItemSelected();
        state.enabled = this->IsInteractive();
        return state;
    }

    // A row reads as a list item, focused while its list has the focus on it; its default
    // action is what a double click does.
    void DescribeForAccessibility(TAccessibleInfo& info) override {
        Base::DescribeForAccessibility(info);
        info.exposed = true;
        info.role = ROLE_SYSTEM_LISTITEM;
        info.state &= ~STATE_SYSTEM_READONLY;
        if (!this->IsInteractive())
            return;
        info.state |= STATE_SYSTEM_SELECTABLE;
        if (IsItemSelected())
            info.state |= STATE_SYSTEM_SELECTED;
        CControlUI* const list = owner_ ? owner_->GetOwnerControl() : nullptr;
        if (list && list->HasFocus() && owner_->GetCurSel() == index_)
            info.state |= STATE_SYSTEM_FOCUSED;
        info.defaultAction = L"Double Click";
    }
    bool DoAccessibleDefaultAction() override {
        if (!owner_ || !this->IsInteractive())
            return false;
        owner_->ActivateItem(index_);
        return true;
    }
    // Taking the selection selects the row as a click does, with the owner's notifications.
    // The focus of a list rests on its current row, so taking the focus makes the row current
    // and focuses the list. Adding, removing and extending are not offered.
    bool DoAccessibleSelect(LONG flags) override {
        constexpr LONG kHonoured = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
        if (!owner_ || !this->IsInteractive() || (flags & ~kHonoured))
            return false;
        const bool takeFocus = (flags & SELFLAG_TAKEFOCUS) != 0;
        const bool select = (flags & SELFLAG_TAKESELECTION) || (takeFocus && owner_->GetCurSel() != index_);
        if (select && !owner_->SelectItem(index_))
            return false;
        if (!takeFocus)
            return true;
        CControlUI* const list = owner_->GetOwnerControl();
        CWindowManagerUI* const manager = list ? list->GetWindowManager() : nullptr;
        if (!manager)
            return false;
        manager->SetFocusedControl(list, true);
        return list->HasFocus();
    }

    // Painting passes of every element: the owner's item look under the content, the grid line
    // under the row.
    void PaintStateImage(HDC dc) override { PaintListItemBack(dc, *this, Look(), ItemState()); }
    void PaintOutline(HDC dc) override {
        PaintListItemGridLine(dc, this->itemRect_, Look());
        Base::PaintOutline(dc);
    }

    // The owner's selection and hot tracking come first; what they leave goes to Base.
    void HandleEvent(TUIEvent& event) override {
        if (owner_ && HandleOwnerEvent(event))
            return;
        Base::HandleEvent(event);
    }

protected:
    // The owner's look, or a plain one for an element that has no owner yet.
    TListItemLook& Look() const {
        static TListItemLook plain;
        return owner_ ? owner_->GetItemLook() : plain;
    }

    // Called by HandleEvent with an owner set; true when the event went no further.
    virtual bool HandleOwnerEvent(TUIEvent& event) {
        switch (event.type) {
            case UIEVT_MOUSEENTER:
                if (this->IsInteractive())
                    owner_->SetHotItem(index_);
                return false;
            case UIEVT_MOUSELEAVE:
                if (IsItemHot())
                    owner_->SetHotItem(-1);
                return false;
            case UIEVT_LBUTTONDOWN:
                pressed_ = this->IsInteractive();
                if (pressed_)
                    owner_->ClickItem(index_, event.keyState);
                return true;
            case UIEVT_LBUTTONUP:
                // The click is reported once the button is released over the element.
                if (pressed_ && PtInRect(&this->itemRect_, event.cursor))
                    owner_->ReleaseItem(index_);
                pressed_ = false;
                return true;
            case UIEVT_CAPTURELOST:
                // The row stays selected, but without a release there is no click.
                pressed_ = false;
                return true;
            case UIEVT_LBUTTONDBLCLK:
                if (this->IsInteractive())
                    owner_->ActivateItem(index_);
                return true;
            case UIEVT_KEYDOWN:
                return owner_->HandleItemKey(event);
            default:
                return false;
        }
    }

    int index_ = -1;
    IListOwnerUI* owner_ = nullptr;
    bool pressed_ = false;
    bool skinSelected_ = false;
};

}  // namespace SkinKit
