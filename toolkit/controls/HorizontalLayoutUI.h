#pragma once

#include <windows.h>

#include "toolkit/controls/ContainerUI.h"

namespace SkinKit {

// Lines its children up from left to right. Children with a "width" that measure a width of
// their own get it; every other child shares the rest, whatever it would measure, and the last
// of those takes what the integer division left over. With "sepwidth" the layout is also a
// splitter: a band along its right (positive) or left (negative) edge that the user drags to
// change the layout's width.
class CHorizontalLayoutUI : public CContainerUI {
public:
    static constexpr UINT kDraggingBit = 0x40;
    static constexpr DWORD kDragBandColor = 0xAA000000;

    CHorizontalLayoutUI();
    ~CHorizontalLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // Asks for cursor events while the layout has a separator band.
    UINT GetBehaviourFlags() const override;

    // Layout -----------------------------------------------------------------------------------
    // rect is in client coordinates (relative to the parent for a floating layout).
    void SetItemRect(const RECT& rect, bool invalidate = true) override;

    // Separator --------------------------------------------------------------------------------
    int GetSeparatorSize() const { return separatorSize_; }
    void SetSeparatorSize(int size);
    bool IsSeparatorImmediate() const { return separatorImmediate_; }
    void SetSeparatorImmediate(bool immediate) { separatorImmediate_ = immediate; }
    // The band in client coordinates, from pendingRect while a drag runs.
    CUIRect GetSeparatorRect() const;
    bool IsDraggingSeparator() const { return (dragging_ & kDraggingBit) != 0; }

    // Events, attributes and painting ----------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // Called by the manager while a drag that is applied on release runs: shows the band there.
    void PaintAfter(HDC dc, const RECT& dirty) override;

private:
    bool HandleSeparatorEvent(const TUIEvent& event);
    void DragTo(const POINT& cursor);
    void EndDrag();
    void TakePendingRect();

    int separatorSize_ = 0;
    UINT dragging_ = 0;
    CUIPoint lastCursor_;
    CUIRect pendingRect_;
    bool separatorImmediate_ = false;
};

}  // namespace SkinKit
