#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/fields/NativeFieldWnd.h"

namespace SkinKit {

// A label that a system control window (its field) covers while the user works in it. The field
// follows the control's layout, is cut where the control's ancestors end, and goes when the
// control loses the focus, is disabled, or leaves its parent or its window. A subclass makes the
// field, opens it and says where it goes.
class CFieldLabelUI : public CLabelUI {
public:
    CFieldLabelUI();
    ~CFieldLabelUI() override;

    // A tab stop that sets its own cursor.
    UINT GetBehaviourFlags() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void SetInteractive(bool interactive = true) override;
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    // The field while it is open, else null.
    HWND GetHostedWindow() const override;
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    // An open field takes the font at the new scale at once; its new place follows with the
    // layout the new scale asks for.
    void ApplyScale() override;

protected:
    // Where the field goes, in client coordinates; called whenever the control moves. The whole
    // control unless a subclass says otherwise.
    virtual CUIRect FieldRect() const;
    // The font the field is opened with and given again at a new scale: the label's font.
    HFONT FieldFont() const;
    bool IsFieldOpen() const { return field_ && field_->IsOpen(); }
    // Moves the open field over FieldRect, cut to what the ancestors show.
    void PlaceField();
    void CloseField();
    // The focus left the field for another window or program, or the field cannot stay: the
    // control lets the toolkit's focus go too, which closes the field.
    void LoseFieldFocus();

    // Made by the subclass. One whose field calls back into it destroys the field in its own
    // destructor (CloseField), while the subclass is whole.
    std::unique_ptr<CNativeFieldWnd> field_;
};

}  // namespace SkinKit
