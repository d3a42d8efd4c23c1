#pragma once

#include <windows.h>

#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/draw/SystemLook.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

class CWindowManagerUI;

// A button with a selected state. Options of one group (kept by the window manager) exclude each
// other: selecting one deselects the rest, and a grouped option cannot be deselected by a click.
class COptionUI : public CButtonUI {
public:
    COptionUI();
    ~COptionUI() override;

    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    bool TryActivate() override;
    // Joins the option's group when the tree is attached with initialize set, and leaves it
    // whenever the option is attached without: it is then out of the tree.
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    void SetInteractive(bool interactive = true) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintStateImage(HDC dc) override;
    void PaintTextLayer(HDC dc) override;

    // Selection ------------------------------------------------------------------------------------
    bool IsSelected() const { return selected_; }
    // With notify, "selectchanged" goes out for an option that changed and was not deselected
    // by its group.
    virtual void SetSelection(bool selected, bool notify = true);
    const CUIString& GetGroupName() const { return groupName_; }
    // Null or empty leaves every group.
    void SetGroupName(const wchar_t* name);
    // "NAME:INDEX": selecting the option selects page INDEX of the tab layout named NAME. Any
    // other text unbinds the option.
    void SetPageBinding(const wchar_t* binding);
    const CUIString& GetPageLayoutName() const { return pageLayout_; }
    int GetPageIndex() const { return pageIndex_; }

    // Selected look --------------------------------------------------------------------------------
    const CUIString& GetSelectedImage() const { return selectedImage_.text; }
    void SetSelectedImage(const wchar_t* descriptor);
    const CUIString& GetSelectedHotImage() const { return selectedHotImage_.text; }
    void SetSelectedHotImage(const wchar_t* descriptor);
    const CUIString& GetOptionForeImage() const { return optionForeImage_.text; }
    void SetOptionForeImage(const wchar_t* descriptor);
    DWORD GetSelectedBackColor() const { return selectedBackColor_; }
    void SetSelectedBackColor(DWORD color);
    DWORD GetSelectedTextColor() const { return selectedTextColor_; }
    void SetSelectedTextColor(DWORD color);

protected:
    // An option the skin gives no image draws the system's mark at its left, with the text
    // beside it, left-aligned unless the skin gives "align".
    CUIRect ButtonTextRect() const override;
    UINT ButtonTextStyle() const override;
    virtual CSystemLook::Mark SystemMark() const { return CSystemLook::Mark::RadioButton; }

private:
    bool DrawsSystemMark() const;
    // In client coordinates.
    CUIRect SystemMarkRect() const;
    void PaintSystemMark(HDC dc);
    void JoinGroup();
    void LeaveGroup();
    void DeselectGroupMembers(bool notify);
    void SelectBoundPage();
    // Runs one of the button's passes as if the option were not pushed.
    template <typename Pass>
    void WithoutPushed(Pass pass);

    bool selected_ = false;
    CUIString groupName_;
    DWORD selectedBackColor_ = 0;
    DWORD selectedTextColor_ = 0;
    TImageDescriptor selectedImage_;
    TImageDescriptor selectedHotImage_;
    TImageDescriptor optionForeImage_;
    CUIString pageLayout_;
    int pageIndex_ = -1;
    bool alignGiven_ = false;
    // The manager whose group the option joined, which it leaves when it is detached or
    // destroyed.
    CWindowManagerUI* groupManager_ = nullptr;
};

// An option that differs only in its class string.
class CCheckBoxUI : public COptionUI {
public:
    CCheckBoxUI();

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

protected:
    CSystemLook::Mark SystemMark() const override { return CSystemLook::Mark::CheckBox; }
};

}  // namespace SkinKit
