/*
 * Keeps a system control window in step with the label beneath it. Changes of place or scale go to
 * the label first and then to the open field, which is placed from the label's new state.
 * CloseField removes only the window, while LoseFieldFocus gives up the toolkit's focus as well.
 */
#include "toolkit/controls/fields/FieldLabelUI.h"

#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CFieldLabelUI::CFieldLabelUI() = default;

CFieldLabelUI::~CFieldLabelUI() = default;

UINT CFieldLabelUI::GetBehaviourFlags() const {
    UINT flags = UIFLAG_SETCURSOR;
    if (AcceptsKeyboard())
        flags |= UIFLAG_TABSTOP;
    return flags;
}

void CFieldLabelUI::SetInteractive(bool interactive) {
    CLabelUI::SetInteractive(interactive);
    if (!IsInteractive())
        LoseFieldFocus();
}

void CFieldLabelUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    // Compared before the base call, while manager_ and parent_ still name the old places, so the
    // focus is given up in the window being left.
    if (manager != manager_ || (parent_ && !parent))
        LoseFieldFocus();
    CLabelUI::AttachToManager(manager, parent, initialize);
}

HWND CFieldLabelUI::GetHostedWindow() const {
    return field_ ? field_->GetNativeHandle() : nullptr;
}

void CFieldLabelUI::SetItemRect(const RECT& rect, bool invalidate) {
    CLabelUI::SetItemRect(rect, invalidate);
    PlaceField();
}

void CFieldLabelUI::MoveBy(int dx, int dy, bool invalidate) {
    CLabelUI::MoveBy(dx, dy, invalidate);
    PlaceField();
}

void CFieldLabelUI::ApplyScale() {
    CLabelUI::ApplyScale();
    if (IsFieldOpen())
        field_->TakeFont(FieldFont(), true);
}

CUIRect CFieldLabelUI::FieldRect() const {
    return itemRect_;
}

HFONT CFieldLabelUI::FieldFont() const {
    return manager_ ? manager_->GetFont(fontIndex_) : nullptr;
}

void CFieldLabelUI::PlaceField() {
    if (!IsFieldOpen())
        return;
    const CUIRect rect = FieldRect();
    CUIRect visible = rect;
    if (!ClipToAncestors(visible))
        visible = CUIRect();
    field_->MoveTo(rect, visible);
}

void CFieldLabelUI::CloseField() {
    if (!IsFieldOpen())
        return;
    // The field object is kept for the next opening.
    field_->Close();
    RequestRepaint();
}

void CFieldLabelUI::LoseFieldFocus() {
    // Focus held by another control is left alone.
    if (manager_ && manager_->GetFocusedControl() == this)
        manager_->SetFocusedControl(nullptr, false);
    // Covers a field still open without the focus; an already closed one makes this do nothing.
    CloseField();
}

// Accessibility --------------------------------------------------------------------------------

// Read as an editable field: named by "accname" or its tooltip, its value the text it shows.
void CFieldLabelUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CLabelUI::DescribeForAccessibility(info);
    info.role = ROLE_SYSTEM_TEXT;
    info.state &= ~STATE_SYSTEM_READONLY;
    info.name = !GetAccessibleName().IsEmpty() ? GetAccessibleName() : GetHintText();
    info.value = GetDisplayText();
    info.hasValue = true;
}

}  // namespace SkinKit
