#pragma once

#include <windows.h>

#include "toolkit/controls/base/ContainerUI.h"

namespace SkinKit {

// A container of pages that shows one child at a time: the selected page fills the content
// rectangle, every other page is hidden (and so neither painted nor hit, and the focus leaves
// it). Adding, inserting, moving and removing children keep the selection on a real child, -1
// only while there is none. A change of the shown page sends "pagechanged" with the new index as
// wParam and the old one as lParam. The layout owns its children's visibility: a page's own
// "visible" gives way to the selection.
class CTabLayoutUI : public CContainerUI {
public:
    CTabLayoutUI();
    ~CTabLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // Children ---------------------------------------------------------------------------------
    bool InsertAt(CControlUI* control, int index) override;
    bool MoveItemTo(CControlUI* control, int index) override;
    bool MoveItemsTo(CControlUI* first, int count, int index) override;
    // A page that survives its removal (keep, or a container that does not own its children)
    // is shown again, ready for another parent.
    bool RemoveItem(CControlUI* control, bool keep = false) override;
    void RemoveAllItems() override;

    // Selection --------------------------------------------------------------------------------
    // -1 when there are no pages.
    int GetCurSel() const { return selected_; }
    CControlUI* GetSelectedPage() const { return ItemAt(selected_); }
    // False, with nothing changed, for an index that names no child.
    bool SelectItem(int index);
    bool SelectItem(CControlUI* page);

    // Layout, attributes -----------------------------------------------------------------------
    // rect is in client coordinates (relative to the parent for a floating layout); the shown
    // page gets the content rectangle less its own padding.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

private:
    // Shows the selected page and hides every other one.
    void ShowSelectedPage();
    // Selects index, which names a child or is -1, and reports a change of the shown page.
    void ChangeSelection(int index, CControlUI* oldPage, int oldIndex);

    int selected_ = -1;
};

}  // namespace SkinKit
