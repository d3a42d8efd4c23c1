#pragma once

#include <windows.h>

#include "toolkit/controls/base/ControlUI.h"

namespace SkinKit {

class CContainerUI;

// The scroll bar a container owns. It keeps a position within 0..range and draws its track (the
// control's own background) and a thumb. What the user does with it (dragging the thumb,
// clicking the track) goes to the owner, which scrolls and sets the position back.
class CScrollBarUI : public CControlUI {
public:
    static constexpr int kDefaultThickness = 16;
    static constexpr int kMinimumThumb = 8;
    // The thumb of the system's look, at 96 DPI, as Windows' own scroll bars have it.
    static constexpr int kMinimumSystemThumb = 17;

    CScrollBarUI();
    ~CScrollBarUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // With the first manager the default thickness is applied as a skin length, so that it
    // follows the window's DPI; a thickness the skin gives afterwards replaces it.
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;

    // Scroll state -----------------------------------------------------------------------------
    CContainerUI* GetOwner() const { return owner_; }
    void SetOwner(CContainerUI* owner) { owner_ = owner; }
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    int GetScrollRange() const { return range_; }
    // Negative ranges count as 0; the position is pulled back into the new range.
    void SetScrollRange(int range);
    int GetScrollPos() const { return position_; }
    // Clamped to 0..range. With notify set, a change is announced as the notification "scroll".
    void SetScrollPos(int position, bool notify = true);
    // Values above 1 replace the owner's default step for one line.
    int GetLineSize() const { return lineSize_; }
    void SetLineSize(int size) { lineSize_ = size; }
    // In client coordinates; empty when the track has no room for a thumb.
    CUIRect GetThumbRect() const;
    DWORD GetThumbColor() const { return thumbColor_; }
    void SetThumbColor(DWORD color);
    const CUIString& GetThumbImage() const { return thumbImage_.text; }
    void SetThumbImage(const wchar_t* descriptor);

    // Events, attributes and painting ----------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // The thumb is the bar's state image.
    void PaintStateImage(HDC dc) override;

private:
    // True when the skin gave the bar no colour and no image: it then has the system's look.
    bool HasSystemLook() const;
    int WholePercent() const;
    int TrackStart() const;
    int TrackLength() const;
    int ThumbLength() const;
    int Along(const POINT& point) const;
    void ScrollTo(int position);
    void PageTowards(const POINT& point);
    void DragThumb(const POINT& point);

    CContainerUI* owner_ = nullptr;
    bool horizontal_ = false;
    bool thicknessScaled_ = false;
    int range_ = 0;
    int position_ = 0;
    int lineSize_ = 0;
    DWORD thumbColor_ = 0xFFC0C0C0;
    bool thumbColorGiven_ = false;
    TImageDescriptor thumbImage_;
    bool draggingThumb_ = false;
    int dragStartAlong_ = 0;
    int dragStartPosition_ = 0;
};

}  // namespace SkinKit
