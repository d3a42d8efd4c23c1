#pragma once

#include <windows.h>

#include "toolkit/controls/basic/ButtonUI.h"

namespace SkinKit {

// One column of a list header: a button face (its own state images and text) that sends
// "columnclicked" through its list when clicked. A "resizable" column is resized by dragging a
// band of "gripwidth" pixels along its right edge; it never gets narrower than "minwidth".
class CListHeaderItemUI : public CButtonUI {
public:
    static constexpr int kDefaultGripWidth = 4;

    CListHeaderItemUI();
    ~CListHeaderItemUI() override;

    const wchar_t* GetControlClass() const override;
    void ApplyDefaultLengths() override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // Sends "columnclicked" (wParam the column index) with the list as the sender.
    bool TryActivate() override;

    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // The column's width: every row of the list follows at once, as after a drag.
    void SetPresetWidth(int width) override;

    bool IsResizable() const { return resizable_; }
    void SetResizable(bool resizable) { resizable_ = resizable; }
    int GetGripWidth() const { return gripWidth_; }
    void SetGripWidth(int width);
    bool IsResizing() const { return resizing_; }
    // The grip band in client coordinates; empty when the column is not resizable.
    CUIRect GetGripRect() const;

private:
    // True when the event belonged to a resize.
    bool HandleResizeEvent(const TUIEvent& event);
    void ResizeTo(int width);
    CControlUI* OwnerList() const;

    bool resizable_ = false;
    int gripWidth_ = kDefaultGripWidth;
    bool resizing_ = false;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

}  // namespace SkinKit
