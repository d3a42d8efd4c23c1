/*
 * Brings a named control into a requested state by giving it mouse events, focus moves, attributes
 * or text. ApplyControlState finds the control and tries the value as a state word first, then as
 * an attribute assignment, and finally as plain text. A state word is therefore never taken as
 * text, even when the control cannot take that state.
 */
#include "ControlStates.h"

#include <windows.h>

#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;
using SkinKit::CWindowManagerUI;

namespace {

// The event goes straight to the control, so neither the real pointer nor anything lying over the
// control matters. The cursor is the middle of the rectangle: left 10 and right 110 give x = 60.
void SendMouse(CControlUI& control, int type) {
    SkinKit::TUIEvent event;
    event.type = type;
    event.sender = &control;
    event.tickCount = GetTickCount();
    const SkinKit::CUIRect& rect = control.GetItemRect();
    event.cursor = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    control.DeliverEvent(event);
}

// As if Tab had reached the control, so that it shows the focus mark too: away and back. A move
// asked for while the tree waits for its layout happens at the next paint, so each one is painted.
bool FocusByKeyboard(CWindowManagerUI& manager, CControlUI& control) {
    manager.SetFocusedControl(&control);
    for (const bool forward : {false, true}) {
        manager.MoveFocusByKeyboard(forward);
        UpdateWindow(manager.GetPaintWindow());
    }
    // Fails when the way back ends at another control.
    return manager.GetFocusedControl() == &control;
}

// A row of a list is selected through its owner, by index. Anything else must be an option, which
// takes the attribute instead; an item without an owner gets that second test too.
bool Select(CControlUI& control) {
    auto* const item = static_cast<SkinKit::IListItemUI*>(control.GetInterfaceOf(L"IListItem"));
    if (item && item->GetListOwner())
        return item->GetListOwner()->SelectItem(item->GetItemIndex());
    if (!control.GetInterfaceOf(L"Option"))
        return false;
    control.ApplyAttribute(L"selected", L"true");
    return true;
}

bool Open(CControlUI& control) {
    auto* const combo = static_cast<SkinKit::CComboUI*>(control.GetInterfaceOf(L"Combo"));
    return combo && combo->OpenDropDown();
}

// One of the state words; false when value is none of them or the state does not apply.
bool ApplyStateWord(CWindowManagerUI& manager, CControlUI& control, const std::wstring& value, bool& known) {
    // Lets the caller tell a state the control refused from a value that is no state word.
    known = true;
    if (value == L"normal")
        return true;
    if (value == L"hot" || value == L"pushed") {
        // Pushed needs the pointer to enter before the button goes down. No button-up follows, so
        // the press is not ended here.
        SendMouse(control, SkinKit::UIEVT_MOUSEENTER);
        if (value == L"pushed")
            SendMouse(control, SkinKit::UIEVT_LBUTTONDOWN);
        return true;
    }
    if (value == L"focused")
        return FocusByKeyboard(manager, control);
    if (value == L"disabled" || value == L"hidden") {
        control.ApplyAttribute(value == L"disabled" ? L"enabled" : L"visible", L"false");
        return true;
    }
    if (value == L"checked" || value == L"selected")
        return Select(control);
    if (value == L"open")
        return Open(control);
    known = false;
    return false;
}

}  // namespace

bool ApplyControlState(CWindowManagerUI& manager,
                       const std::wstring& name,
                       const std::wstring& value,
                       std::wstring& error) {
    CControlUI* const control = manager.FindControlByName(name.c_str());
    if (!control) {
        error = L"no control is named " + name;
        return false;
    }
    bool known = false;
    if (ApplyStateWord(manager, *control, value, known))
        return true;
    if (known) {
        error = name + L" cannot be " + value;
        return false;
    }
    // Only the first equals sign splits, so "text=a=b" sets the attribute text to "a=b".
    const size_t equals = value.find(L'=');
    if (equals != std::wstring::npos)
        control->ApplyAttribute(value.substr(0, equals).c_str(), value.substr(equals + 1).c_str());
    else
        control->SetDisplayText(value.c_str());
    return true;
}
