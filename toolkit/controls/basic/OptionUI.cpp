/*
 * Implements a button that keeps a selected state, toggled on its own or exclusive within a named
 * group, and that can show a page of a tab layout when selected. Clicks, the "selected" attribute
 * and group changes all go through SetSelection, which updates the state, deselects the other
 * members, switches the page and then notifies. The window manager's group list refers to options
 * by pointer, so joining and leaving follow attachment and destruction. Painting borrows the
 * button's passes where the selected look does not replace them, and draws a system mark when the
 * skin supplies no look of its own.
 */
#include "toolkit/controls/basic/OptionUI.h"

#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/layout/TabLayoutUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/ground/UIPtrArray.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// The data pointer must be a null-terminated wide string, which is how FindNamed passes the name.
CControlUI* MatchName(CControlUI* control, void* data) {
    return control->GetControlName() == static_cast<const wchar_t*>(data) ? control : nullptr;
}

// The name map is filled only after a tree's initialisation, when a selected option binds its
// page for the first time: the tree itself is searched then.
CControlUI* FindNamed(CWindowManagerUI& manager, const CUIString& name) {
    CControlUI* const found = manager.FindControlByName(name.Data());
    if (found || !manager.GetRoot())
        return found;
    // The cast only satisfies the untyped data parameter; MatchName does not write through it.
    return manager.GetRoot()->FindControlIn(MatchName, const_cast<wchar_t*>(name.Data()), FINDF_ALL);
}

}  // namespace

COptionUI::COptionUI() = default;

COptionUI::~COptionUI() {
    // Without this the manager's group would keep a pointer to a destroyed option.
    LeaveGroup();
}

const wchar_t* COptionUI::GetControlClass() const {
    return L"Option";
}

void* COptionUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"Option") == 0)
        return this;
    return CButtonUI::GetInterfaceOf(name);
}

bool COptionUI::TryActivate() {
    // When the button refuses the activation, the selection stays as it is.
    if (!CButtonUI::TryActivate())
        return false;
    // A grouped option cannot be deselected by activating it again.
    SetSelection(groupName_.IsEmpty() ? !selected_ : true, true);
    return true;
}

void COptionUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    CButtonUI::AttachToManager(manager, parent, initialize);
    // Only an option of the attached tree is a member: one that leaves it (removed, dropped,
    // queued for deletion, or inside a subtree that is) must not be reached by a group change.
    if (!initialize) {
        // Leaving does not touch selected_, so an option attached again later still has its
        // selection.
        LeaveGroup();
        return;
    }
    // A selection made before there was a manager only set the flag and the state bit. Group
    // exclusion and the bound page are caught up on here, without notifying.
    JoinGroup();
    if (!selected_)
        return;
    // The last selected option to join keeps the selection, as the last one set in a skin does.
    if (manager_ && !groupName_.IsEmpty())
        DeselectGroupMembers(false);
    SelectBoundPage();
}

void COptionUI::SetInteractive(bool interactive) {
    CButtonUI::SetInteractive(interactive);
    // Hover, press and focus bits are dropped, since a disabled option may not see the events that
    // would clear them. The selected bit is rebuilt from selected_.
    if (!IsInteractive())
        buttonState_ = selected_ ? static_cast<UINT>(BUTTONSTATE_SELECTED) : 0u;
}

// Selection ------------------------------------------------------------------------------------

void COptionUI::SetSelection(bool selected, bool notify) {
    // Setting the present state again has no effect, so clicking the selected member of a group
    // neither repaints nor notifies here.
    if (selected_ == selected)
        return;
    selected_ = selected;
    buttonState_ = selected ? buttonState_ | BUTTONSTATE_SELECTED : buttonState_ & ~BUTTONSTATE_SELECTED;
    // Without a manager there is no group to consult; AttachToManager enforces the exclusion
    // later.
    if (manager_ && !groupName_.IsEmpty()) {
        // Only the newly selected option of a group reports the change.
        if (!selected) {
            RequestRepaint();
            return;
        }
        DeselectGroupMembers(notify);
    }
    // The page is switched before the notification is raised. For a lone option being deselected
    // this call returns at once, but the notification still goes out.
    SelectBoundPage();
    if (manager_ && notify)
        manager_->RaiseNotification(this, L"selectchanged", 0, 0, false, true);
    RequestRepaint();
}

// The last colon splits the text, so the layout name may itself contain colons: "a:b:2" means page
// 2 of "a:b". Text such as "tabs", ":2" or "tabs:" clears the binding.
void COptionUI::SetPageBinding(const wchar_t* binding) {
    const wchar_t* const colon = binding ? wcsrchr(binding, L':') : nullptr;
    if (!colon || colon == binding || colon[1] == L'\0') {
        pageLayout_ = L"";
        pageIndex_ = -1;
        return;
    }
    pageLayout_ = CUIString(binding, static_cast<int>(colon - binding));
    pageIndex_ = ParseIntValue(colon + 1);
    // An option that is already selected shows its new page at once; otherwise the page waits for
    // the selection.
    SelectBoundPage();
}

void COptionUI::SelectBoundPage() {
    if (!selected_ || !manager_ || pageLayout_.IsEmpty())
        return;
    // The layout is looked up by name each time and no pointer to it is kept, so it may be
    // created, replaced or removed in between.
    CControlUI* const control = FindNamed(*manager_, pageLayout_);
    // The cast from an untyped pointer is valid only because the control itself answers for
    // "TabLayout". A control of that name but another kind is ignored.
    auto* const layout =
        control ? static_cast<CTabLayoutUI*>(control->GetInterfaceOf(L"TabLayout")) : nullptr;
    if (layout)
        layout->SelectItem(pageIndex_);
}

// Callers must have checked that there is a manager and a group name; manager_ is used here
// without a test.
void COptionUI::DeselectGroupMembers(bool notify) {
    const CUIPtrArray* const group = manager_->GetOptionGroup(groupName_.Data());
    if (!group)
        return;
    for (int i = 0; i < group->Count(); ++i) {
        // The entries are untyped and cast down without a check, so a group may hold nothing but
        // options.
        auto* const member = static_cast<COptionUI*>(static_cast<CControlUI*>(group->At(i)));
        // SetSelection with false returns before it gets back to this method, so members do not
        // deselect each other in a loop.
        if (member != this)
            member->SetSelection(false, notify);
    }
}

void COptionUI::SetGroupName(const wchar_t* name) {
    if (groupName_ == (name ? name : L""))
        return;
    // LeaveGroup finds the old group by groupName_, so it must run before the name is replaced.
    LeaveGroup();
    groupName_ = name;
    JoinGroup();
}

void COptionUI::JoinGroup() {
    if (!manager_ || groupName_.IsEmpty())
        return;
    // An option that moved to another manager must first leave the group it joined there, because
    // groupManager_ is overwritten below.
    if (groupManager_ && groupManager_ != manager_)
        LeaveGroup();
    manager_->AddOptionToGroup(groupName_.Data(), this);
    groupManager_ = manager_;
}

// Works on groupManager_, not manager_, which may already have changed by the time the option
// leaves. Clearing the pointer makes a second call do nothing.
void COptionUI::LeaveGroup() {
    if (groupManager_ && !groupName_.IsEmpty())
        groupManager_->RemoveOptionFromGroup(groupName_.Data(), this);
    groupManager_ = nullptr;
}

// Attributes -----------------------------------------------------------------------------------

const TAttributeRule<COptionUI> kOptionAttributes[] = {
    {L"group", [](COptionUI& control, const wchar_t* value) { control.SetGroupName(value); }},
    {L"selected",
     [](COptionUI& control, const wchar_t* value) { control.SetSelection(ParseBoolValue(value), true); }},
    {L"selectedimage", [](COptionUI& control, const wchar_t* value) { control.SetSelectedImage(value); }},
    {L"selectedhotimage",
     [](COptionUI& control, const wchar_t* value) { control.SetSelectedHotImage(value); }},
    {L"foreimage", [](COptionUI& control, const wchar_t* value) { control.SetOptionForeImage(value); }},
    {L"selectedbkcolor",
     [](COptionUI& control, const wchar_t* value) {
         control.SetSelectedBackColor(ParseColorValue(value, false));
     }},
    {L"selectedtextcolor",
     [](COptionUI& control, const wchar_t* value) {
         control.SetSelectedTextColor(ParseColorValue(value, false));
     }},
    {L"page", [](COptionUI& control, const wchar_t* value) { control.SetPageBinding(value); }},
};

void COptionUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    // This only notes that the skin chose an alignment, for ButtonTextStyle to respect. The
    // attribute itself still goes on to the button.
    if (name && wcscmp(name, L"align") == 0)
        alignGiven_ = true;
    if (!ApplyAttributeRule(kOptionAttributes, *this, name, value))
        CButtonUI::ApplyAttribute(name, value);
}

// Painting -------------------------------------------------------------------------------------

template <typename Pass>
void COptionUI::WithoutPushed(Pass pass) {
    // Options show no pushed look; the bit itself must survive for the release.
    const UINT pushed = buttonState_ & BUTTONSTATE_PUSHED;
    buttonState_ &= ~BUTTONSTATE_PUSHED;
    pass();
    // Only the pushed bit is put back, so changes the pass made to other bits are kept.
    buttonState_ |= pushed;
}

void COptionUI::PaintStateImage(HDC dc) {
    if (DrawsSystemMark()) {
        PaintSystemMark(dc);
        return;
    }
    const auto buttonPass = [this, dc] { CButtonUI::PaintStateImage(dc); };
    if (!selected_) {
        WithoutPushed(buttonPass);
    } else {
        // The state bits must be current before the hover bit is tested below.
        RefreshStateBits();
        // The looks are tried in order: the hot image while hovered, the selected image, the
        // selected background colour, then the button's own look. A hovered option without a hot
        // image therefore shows its selected image.
        const bool drawn = ((buttonState_ & BUTTONSTATE_HOT) && DrawImageDescriptor(dc, selectedHotImage_)) ||
                           DrawImageDescriptor(dc, selectedImage_);
        if (!drawn) {
            if (selectedBackColor_ != 0)
                CDrawEngine::DrawColor(dc, paintRect_, AdjustedColor(selectedBackColor_));
            else
                WithoutPushed(buttonPass);
        }
    }
    // Drawn last so that it lies on top in both states.
    DrawImageDescriptor(dc, optionForeImage_);
}

void COptionUI::PaintTextLayer(HDC dc) {
    if (!selected_) {
        WithoutPushed([this, dc] { CButtonUI::PaintTextLayer(dc); });
        return;
    }
    RefreshStateBits();
    FillDefaultColors();
    if (text_.IsEmpty())
        return;
    // A selected text colour of 0 means none was given. A disabled option uses the disabled colour
    // even while selected.
    const DWORD selectedColor = selectedTextColor_ != 0 ? selectedTextColor_ : textColor_;
    DrawButtonText(dc, IsInteractive() ? selectedColor : disabledTextColor_);
}

// The system's look -----------------------------------------------------------------------------

bool COptionUI::DrawsSystemMark() const {
    // One image for any state is enough to turn the mark off, even if that state is not the
    // current one. The answer is worked out on each call, so a later image change counts from the
    // next paint.
    const CUIString* const images[] = {&GetNormalImage(),       &GetHotImage(),        &GetHotForeImage(),
                                       &GetPushedImage(),       &GetFocusedImage(),    &GetDisabledImage(),
                                       &GetForeImage(),         &GetBackImage(),       &selectedImage_.text,
                                       &selectedHotImage_.text, &optionForeImage_.text};
    for (const CUIString* image : images) {
        if (!image->IsEmpty())
            return false;
    }
    return selectedBackColor_ == 0;
}

CUIRect COptionUI::SystemMarkRect() const {
    // Without a manager, 96 dpi stands for an unscaled display.
    const int size = CSystemLook::MarkSize(manager_ ? manager_->GetScale().Dpi() : 96);
    // Centres the mark vertically: for an item from 10 to 40 and a size of 13, the offset is (30 -
    // 13) / 2 = 8 and the mark spans 18 to 31.
    const LONG top = itemRect_.top + (itemRect_.bottom - itemRect_.top - size) / 2;
    return CUIRect(itemRect_.left, top, itemRect_.left + size, top + size);
}

void COptionUI::PaintSystemMark(HDC dc) {
    RefreshStateBits();
    CSystemLook::TPartState state;
    state.checked = selected_;
    state.hot = (buttonState_ & BUTTONSTATE_HOT) != 0;
    // The mark does show a press, unlike the image and text passes that run through WithoutPushed.
    state.pushed = (buttonState_ & BUTTONSTATE_PUSHED) != 0;
    state.disabled = !IsInteractive();
    const HWND window = manager_ ? manager_->GetPaintWindow() : nullptr;
    const int dpi = manager_ ? manager_->GetScale().Dpi() : 96;
    CSystemLook::DrawMark(dc, window, dpi, SystemMarkRect(), SystemMark(), state);
}

CUIRect COptionUI::ButtonTextRect() const {
    CUIRect rect = CButtonUI::ButtonTextRect();
    if (!DrawsSystemMark())
        return rect;
    const int gap = manager_ ? manager_->GetScale().Length(4) : 4;
    // The left edge only ever moves right. With the mark ending at 20 and a gap of 4, a left edge
    // of 2 becomes 24, while one of 30 stays.
    rect.left = std::max(rect.left, SystemMarkRect().right + gap);
    return rect;
}

UINT COptionUI::ButtonTextStyle() const {
    const UINT style = CButtonUI::ButtonTextStyle();
    if (alignGiven_ || !DrawsSystemMark())
        return style;
    // DT_LEFT is zero, so clearing the other two flags is what aligns the text left. The vertical
    // flags are kept.
    return (style & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_LEFT;
}

// Selected look --------------------------------------------------------------------------------

void COptionUI::SetSelectedImage(const wchar_t* descriptor) {
    ReplaceImage(selectedImage_, descriptor);
}

void COptionUI::SetSelectedHotImage(const wchar_t* descriptor) {
    ReplaceImage(selectedHotImage_, descriptor);
}

void COptionUI::SetOptionForeImage(const wchar_t* descriptor) {
    ReplaceImage(optionForeImage_, descriptor);
}

// A colour of 0 means none. Any other value also turns off the system mark, which moves the text
// back to the button's own rectangle.
void COptionUI::SetSelectedBackColor(DWORD color) {
    selectedBackColor_ = color;
    RequestRepaint();
}

void COptionUI::SetSelectedTextColor(DWORD color) {
    selectedTextColor_ = color;
    RequestRepaint();
}

// Check box ------------------------------------------------------------------------------------

CCheckBoxUI::CCheckBoxUI() = default;

const wchar_t* CCheckBoxUI::GetControlClass() const {
    return L"CheckBox";
}

void* CCheckBoxUI::GetInterfaceOf(const wchar_t* name) {
    // Names not matched here go up the chain, so a check box also answers to "Option" and can be
    // handled as one.
    if (name && wcscmp(name, L"CheckBox") == 0)
        return this;
    return COptionUI::GetInterfaceOf(name);
}

// Accessibility --------------------------------------------------------------------------------

// A grouped option reads as a radio button, a check box or a lone option as a check button.
void COptionUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CButtonUI::DescribeForAccessibility(info);
    // CCheckBoxUI inherits this method, so the class is asked for at run time: a check box stays a
    // check button even in a group.
    const bool radio = !groupName_.IsEmpty() && !GetInterfaceOf(L"CheckBox");
    info.role = radio ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_CHECKBUTTON;
    // The selection is reported as checked or selected, so the button's pressed state is taken
    // out.
    info.state &= ~STATE_SYSTEM_PRESSED;
    if (selected_)
        info.state |= STATE_SYSTEM_CHECKED;
    // An option that shows a page of a tab layout is that page's tab.
    if (!pageLayout_.IsEmpty()) {
        info.role = ROLE_SYSTEM_PAGETAB;
        // A tab is selected rather than checked, so the checked flag set above is exchanged for
        // the selected one.
        info.state = (info.state & ~STATE_SYSTEM_CHECKED) | (selected_ ? STATE_SYSTEM_SELECTED : 0);
        info.defaultAction = IsInteractive() ? L"Switch" : L"";
        return;
    }
    if (IsInteractive())
        info.defaultAction = radio ? L"Select" : selected_ ? L"Uncheck" : L"Check";
}

}  // namespace SkinKit
