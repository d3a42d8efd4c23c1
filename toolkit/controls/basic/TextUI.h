#pragma once

#include <windows.h>

#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

// A label whose marked-up text may hold links: it records their rectangles while drawing, shows
// a hand cursor over them, tracks the link under the mouse and sends "link" with the link's index
// when one is clicked.
class CTextUI : public CLabelUI {
public:
    // The most links one drawing records.
    static constexpr int kMaxLinks = 8;

    CTextUI();
    ~CTextUI() override;

    const wchar_t* GetControlClass() const override;
    void ApplyDefaultLengths() override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    bool DoAccessibleDefaultAction() override;
    void* GetInterfaceOf(const wchar_t* name) override;
    UINT GetBehaviourFlags() const override;
    void HandleEvent(TUIEvent& event) override;
    void PaintTextLayer(HDC dc) override;

    // Links of the last marked-up drawing, in drawing order; rectangles in client coordinates.
    int GetLinkCount() const { return linkCount_; }
    const RECT& GetLinkRect(int index) const { return linkRects_[index]; }
    const CUIString& GetLinkTarget(int index) const { return linkTargets_[index]; }
    // -1 when the mouse is over no link.
    int GetHoverLink() const { return hoverLink_; }

private:
    // -1 when point is over none of the recorded links.
    int LinkAt(POINT point) const;
    bool HandleLinkEvent(TUIEvent& event);

    int linkCount_ = 0;
    RECT linkRects_[kMaxLinks] = {};
    CUIString linkTargets_[kMaxLinks];
    int hoverLink_ = -1;
};

}  // namespace SkinKit
