#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListTextElementUI.h"

namespace SkinKit {

class CTreeViewUI;

// The pooled element that shows a row of a tree view's model: the indentation of its depth, an
// expand button when the node has children, and the node's text. A press on the button or a
// double click expands or collapses the node.
class CTreeRowElementUI final : public CListTextElementUI {
public:
    const wchar_t* GetControlClass() const override;
    void PaintTextLayer(HDC dc) override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;

protected:
    bool HandleOwnerEvent(TUIEvent& event) override;

private:
    CTreeViewUI* Tree() const;
    CUIRect ExpanderRect(const CTreeViewUI& tree) const;
};

}  // namespace SkinKit
