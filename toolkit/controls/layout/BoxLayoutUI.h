#pragma once

#include <windows.h>

#include "toolkit/controls/base/ContainerUI.h"

namespace SkinKit {

// What the vertical and the horizontal layout share: the layout of children in a row along a
// main axis, and the separator band. Children with a length of their own on the main axis get
// it; the others share the rest. Across, each child gets its preset length within the room and
// is placed by the container's alignment. With a separator size the layout is also a splitter:
// a band along its far (positive) or near (negative) edge on its axis that the user drags to
// change the layout's length on that axis, at once or on release.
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

    // Layout -----------------------------------------------------------------------------------
    // Called by the parent's layout; rect is in client coordinates (relative to the parent for a
    // floating layout). Measures the children, then places them.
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

protected:
    // Layout hooks, asked by both passes of every layout. Whether a child without a preset
    // length on the main axis is measured at all; a child not measured shares the rest.
    virtual bool MeasuresChildrenWithoutLength() const;
    // Whether a child without a preset length on the main axis keeps a length it measures;
    // otherwise it shares the rest whatever it measures.
    virtual bool KeepsMeasuredLength() const;

    // The children have the content's room and what the scroll bars scroll beyond it.
    CUISize ScrollableSize(const CUIRect& content) const;

private:
    enum class CrossAlignment { Start, Centre, End };
    // What the measuring pass hands the placing pass, lengths on the main axis unless named
    // cross.
    struct TBoxTotals {
        // The children with a length of their own, their padding and the spacing between all.
        int fixedLength = 0;
        int sharingCount = 0;
        int spacing = 0;
        int crossNeeded = 0;
    };

    TBoxTotals MeasureChildren(const CUISize& available) const;
    int PlaceChildren(const CUIRect& content, const CUISize& available, const TBoxTotals& totals);
    int CrossStart(const CUIRect& content, const CUIRect& padding, int length) const;
    Axis CrossAxis() const;
    CrossAlignment GetCrossAlignment() const;
    // Null when the bar along axis is missing or hidden.
    const CScrollBarUI* ShownBarAlong(Axis axis) const;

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
