#pragma once

#include <windows.h>

#include "toolkit/controls/ContainerUI.h"

namespace SkinKit {

// What the vertical and the horizontal layout share: the separator band. With a separator size
// the layout is also a splitter: a band along its far (positive) or near (negative) edge on its
// axis that the user drags to change the layout's length on that axis, at once or on release.
class CBoxLayoutUI : public CContainerUI {
public:
    enum class Axis { Horizontal, Vertical };

    static constexpr UINT kDraggingBit = 0x40;
    static constexpr DWORD kDragBandColor = 0xAA000000;

    // The attribute that sets the separator size is named after the length it changes:
    // "sepheight" on the vertical axis, "sepwidth" on the horizontal one.
    explicit CBoxLayoutUI(Axis axis);
    ~CBoxLayoutUI() override;

    // Asks for cursor events while the layout has a separator band.
    UINT GetBehaviourFlags() const override;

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

protected:
    // The children have the content's room and what the scroll bars scroll beyond it.
    CUISize ScrollableSize(const CUIRect& content) const;

private:
    bool HandleSeparatorEvent(const TUIEvent& event);
    void DragTo(const POINT& cursor);
    void EndDrag();
    void TakePendingRect();
    int ClampLength(int length) const;
    void KeepPendingLength();

    const Axis axis_;
    int separatorSize_ = 0;
    UINT dragging_ = 0;
    CUIPoint lastCursor_;
    CUIRect pendingRect_;
    bool separatorImmediate_ = false;
};

}  // namespace SkinKit
