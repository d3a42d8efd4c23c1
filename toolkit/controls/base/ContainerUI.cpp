#include "toolkit/controls/base/ContainerUI.h"

#include <wchar.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/ground/SkinValueWatch.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
    // A container being destroyed asks for no relayout: its parent may be going away with it.
    defersChildDeletion_ = false;
    DropAllChildren();
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (bar)
            bar->DeleteSelf();
    }
}

// Identity ---------------------------------------------------------------------------------------

const wchar_t* CContainerUI::GetControlClass() const {
    return L"Container";
}

void* CContainerUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"IContainer") == 0)
        return static_cast<IContainerUI*>(this);
    if (name && wcscmp(name, L"Container") == 0)
        return this;
    return CControlUI::GetInterfaceOf(name);
}

// Children ---------------------------------------------------------------------------------------

CControlUI* CContainerUI::ItemAt(int index) const {
    return static_cast<CControlUI*>(items_.At(index));
}

int CContainerUI::IndexOfItem(CControlUI* control) const {
    return items_.IndexOf(control);
}

bool CContainerUI::MoveItemTo(CControlUI* control, int index) {
    const int from = items_.IndexOf(control);
    if (from < 0)
        return false;
    RequestRelayout();
    items_.RemoveRange(from, 1);
    if (items_.InsertAt(index, control))
        return true;
    // A child that cannot go to the index stays where it was rather than being lost.
    items_.InsertAt(from, control);
    return false;
}

bool CContainerUI::MoveItemsTo(CControlUI* first, int count, int index) {
    if (!first || count < 0 || index < 0)
        return false;
    const int from = items_.IndexOf(first);
    if (from == index)
        return true;
    if (from < 0 || from + count > items_.Count() || index + count > items_.Count())
        return false;
    std::vector<void*> run(items_.Data() + from, items_.Data() + from + count);
    items_.RemoveRange(from, count);
    for (int i = 0; i < count; ++i) {
        if (!items_.InsertAt(index + i, run[i]))
            return false;
    }
    RequestRelayout();
    return true;
}

int CContainerUI::ItemCount() const {
    return items_.Count();
}

bool CContainerUI::Add(CControlUI* control) {
    return InsertAt(control, items_.Count());
}

bool CContainerUI::InsertAt(CControlUI* control, int index) {
    if (!control || index < 0 || index > items_.Count())
        return false;
    // A detached container still makes itself the parent, so a tree built before it is
    // attached already knows its shape.
    if (manager_)
        manager_->AdoptControl(control, this);
    else
        control->AttachToManager(nullptr, this, false);
    if (IsShown())
        RequestRelayout();
    else
        control->SetShownByParent(false);
    return items_.InsertAt(index, control);
}

void CContainerUI::DisposeChild(CControlUI* control) {
    if (defersChildDeletion_ && manager_) {
        ReleaseChild(control);
        manager_->QueueForDeletion(control);
        return;
    }
    control->DeleteSelf();
}

void CContainerUI::ReleaseChild(CControlUI* control) {
    // A child out of the tree forgets this container, which may be gone before the child is.
    control->AttachToManager(control->GetWindowManager(), nullptr, false);
}

bool CContainerUI::RemoveItem(CControlUI* control, bool keep) {
    const int index = items_.IndexOf(control);
    if (index < 0)
        return false;
    RequestRelayout();
    if (!keep && ownsChildren_)
        DisposeChild(control);
    else
        ReleaseChild(control);
    return items_.RemoveRange(index, 1);
}

bool CContainerUI::RemoveItemAt(int index, bool keep) {
    CControlUI* const control = ItemAt(index);
    return control ? RemoveItem(control, keep) : false;
}

void CContainerUI::RemoveAllItems() {
    DropAllChildren();
    RequestRelayout();
}

void CContainerUI::DropAllChildren() {
    // The array is emptied first, so a child that looks at its old parent while being
    // destroyed no longer finds itself there.
    const CUIPtrArray children = items_;
    items_.Clear();
    for (int i = 0; i < children.Count(); ++i) {
        CControlUI* const child = static_cast<CControlUI*>(children[i]);
        if (ownsChildren_)
            DisposeChild(child);
        else
            ReleaseChild(child);
    }
}

// Tree and state ---------------------------------------------------------------------------------

void CContainerUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    for (int i = 0; i < items_.Count(); ++i)
        Child(i)->AttachToManager(manager, this, initialize);
    if (verticalBar_)
        verticalBar_->AttachToManager(manager, this, initialize);
    if (horizontalBar_)
        horizontalBar_->AttachToManager(manager, this, initialize);
    CControlUI::AttachToManager(manager, parent, initialize);
}

void CContainerUI::SetShown(bool shown) {
    if (shown_ == shown)
        return;
    CControlUI::SetShown(shown);
    for (int i = 0; i < items_.Count(); ++i)
        Child(i)->SetShownByParent(IsShown());
}

void CContainerUI::SetShownByParent(bool shown) {
    CControlUI::SetShownByParent(shown);
    for (int i = 0; i < items_.Count(); ++i)
        Child(i)->SetShownByParent(IsShown());
}

void CContainerUI::SetAcceptsMouse(bool accepts) {
    if (verticalBar_)
        verticalBar_->SetAcceptsMouse(accepts);
    if (horizontalBar_)
        horizontalBar_->SetAcceptsMouse(accepts);
    CControlUI::SetAcceptsMouse(accepts);
}

// Layout -----------------------------------------------------------------------------------------

bool CContainerUI::PlacedOutsideFlow(int index) {
    CControlUI* const child = Child(index);
    if (!child->IsShown())
        return true;
    if (!child->IsFloating())
        return false;
    PlaceFloatingChild(index);
    return true;
}

int CContainerUI::Clamp(int value, int minimum, int maximum) {
    return std::min(std::max(value, minimum), maximum);
}

CUIRect CContainerUI::GetContentRect() const {
    CUIRect content(itemRect_.left + contentInset_.left, itemRect_.top + contentInset_.top,
                    itemRect_.right - contentInset_.right, itemRect_.bottom - contentInset_.bottom);
    if (IsBarShown(verticalBar_))
        content.right -= verticalBar_->GetPresetWidth();
    if (IsBarShown(horizontalBar_))
        content.bottom -= horizontalBar_->GetPresetHeight();
    return content;
}

void CContainerUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    if (items_.IsEmpty())
        return;
    CUIRect content(itemRect_.left + contentInset_.left, itemRect_.top + contentInset_.top,
                    itemRect_.right - contentInset_.right, itemRect_.bottom - contentInset_.bottom);
    if (IsBarShown(verticalBar_)) {
        content.top -= verticalBar_->GetScrollPos();
        content.right -= verticalBar_->GetPresetWidth();
        content.bottom += verticalBar_->GetScrollRange() - verticalBar_->GetScrollPos();
    }
    if (IsBarShown(horizontalBar_)) {
        content.left -= horizontalBar_->GetScrollPos();
        content.bottom -= horizontalBar_->GetPresetHeight();
        content.right += horizontalBar_->GetScrollRange() - horizontalBar_->GetScrollPos();
    }
    for (int i = 0; i < items_.Count(); ++i) {
        if (PlacedOutsideFlow(i))
            continue;
        CControlUI* const child = Child(i);
        const int width = Clamp(content.Width(), child->GetMinimumWidth(), child->GetMaximumWidth());
        const int height = Clamp(content.Height(), child->GetMinimumHeight(), child->GetMaximumHeight());
        child->SetItemRect(CUIRect(content.left, content.top, content.left + width, content.top + height),
                           false);
    }
}

void CContainerUI::PlaceFloatingChild(int index) {
    CControlUI* const child = ItemAt(index);
    if (!child || !child->IsShown() || !child->IsFloating())
        return;
    const double width = GetItemWidth();
    const double height = GetItemHeight();
    const TFloatAnchors anchors = child->GetFloatAnchors();
    const CUISize offset = child->GetFloatOffset();
    // Relative to this container: the child's SetItemRect shifts it by the container's corner.
    const CUIRect place(static_cast<LONG>(width * anchors.left) + offset.cx,
                        static_cast<LONG>(height * anchors.top) + offset.cy,
                        static_cast<LONG>(width * anchors.right) + offset.cx + child->GetPresetWidth(),
                        static_cast<LONG>(height * anchors.bottom) + offset.cy + child->GetPresetHeight());
    child->SetItemRect(place, false);
}

void CContainerUI::MoveBy(int dx, int dy, bool invalidate) {
    CControlUI::MoveBy(dx, dy, invalidate);
    if (IsBarShown(verticalBar_))
        verticalBar_->MoveBy(dx, dy, false);
    if (IsBarShown(horizontalBar_))
        horizontalBar_->MoveBy(dx, dy, false);
    for (int i = 0; i < items_.Count(); ++i) {
        if (Child(i)->IsShown())
            Child(i)->MoveBy(dx, dy, false);
    }
}

void CContainerUI::LayOutAgain(bool invalidate) {
    // A container whose bar came or went lays its children out again, and a child whose bar
    // then comes or goes does the same inside that pass: nested scrolling containers could lay
    // out the innermost 2^depth times in one pass. Past a few passes nested in one another, a
    // container waits for the next paint instead.
    constexpr int kMaxNestedPasses = 4;
    thread_local int nestedPasses = 0;
    if (nestedPasses >= kMaxNestedPasses) {
        relayoutNeeded_ = true;
        if (IsInAttachedTree())
            manager_->DeferLayout();
        return;
    }
    ++nestedPasses;
    SetItemRect(IsFloating() ? GetRectInParent() : itemRect_, invalidate);
    --nestedPasses;
}

CUIRect CContainerUI::GetContentInset() const {
    return contentInset_;
}

void CContainerUI::SetContentInset(int left, int top, int right, int bottom) {
    contentInset_ = CUIRect(left, top, right, bottom);
    RequestRelayout();
}

int CContainerUI::GetChildSpacing() const {
    return childSpacing_;
}

void CContainerUI::SetChildSpacing(int spacing) {
    childSpacing_ = std::max(spacing, 0);
    RequestRelayout();
}

int CContainerUI::GetChildHorzAlign() const {
    return childHorzAlign_;
}

void CContainerUI::SetChildHorzAlign(int align) {
    childHorzAlign_ = align;
    RequestRelayout();
}

int CContainerUI::GetChildVertAlign() const {
    return childVertAlign_;
}

void CContainerUI::SetChildVertAlign(int align) {
    childVertAlign_ = align;
    RequestRelayout();
}

bool CContainerUI::OwnsChildren() const {
    return ownsChildren_;
}

void CContainerUI::SetOwnsChildren(bool owns) {
    ownsChildren_ = owns;
}

bool CContainerUI::DefersChildDeletion() const {
    return defersChildDeletion_;
}

void CContainerUI::SetDefersChildDeletion(bool defers) {
    defersChildDeletion_ = defers;
}

bool CContainerUI::ChildrenAcceptMouse() const {
    return childrenAcceptMouse_;
}

void CContainerUI::SetChildrenAcceptMouse(bool accepts) {
    childrenAcceptMouse_ = accepts;
}

int CContainerUI::FindSelectableIndex(int index, bool forward) const {
    const int count = items_.Count();
    if (count == 0)
        return -1;
    index = Clamp(index, 0, count - 1);
    const auto selectable = [this](int i) {
        CControlUI* const child = Child(i);
        return child->GetInterfaceOf(L"IListItem") && child->IsShown() && child->IsInteractive();
    };
    if (!forward) {
        for (int i = index; i >= 0; --i) {
            if (selectable(i))
                return i;
        }
        index = 0;
    }
    for (int i = index; i < count; ++i) {
        if (selectable(i))
            return i;
    }
    return -1;
}

// Search -----------------------------------------------------------------------------------------

CControlUI* CContainerUI::FindInChildren(FindPredicate predicate, void* data, UINT flags) {
    const bool atPoint = (flags & FINDF_AT_POINT) != 0;
    const CUIRect content = GetContentRect();
    const int count = items_.Count();
    for (int n = 0; n < count; ++n) {
        const int i = (flags & FINDF_FRONT_FIRST) ? count - 1 - n : n;
        CControlUI* const found = Child(i)->FindControlIn(predicate, data, flags);
        if (!found)
            continue;
        if (!atPoint || found->IsFloating() || PtInRect(&content, *static_cast<const POINT*>(data)))
            return found;
    }
    return nullptr;
}

CControlUI* CContainerUI::FindControlIn(FindPredicate predicate, void* data, UINT flags) {
    if ((flags & FINDF_SHOWN) && !IsShown())
        return nullptr;
    if ((flags & FINDF_INTERACTIVE) && !IsInteractive())
        return nullptr;
    const bool atPoint = (flags & FINDF_AT_POINT) != 0;
    if (atPoint && !PtInRect(&itemRect_, *static_cast<const POINT*>(data)))
        return nullptr;
    if ((flags & FINDF_EXCLUDE_MATCH) && predicate(this, data))
        return nullptr;
    const bool selfEligible = !atPoint || AcceptsMouse();
    const bool childrenEligible = !atPoint || childrenAcceptMouse_;
    if ((flags & FINDF_SELF_FIRST) && selfEligible) {
        CControlUI* const found = predicate(this, data);
        if (found)
            return found;
    }
    if (cover_ && childrenEligible) {
        CControlUI* const found = cover_->FindControlIn(predicate, data, flags);
        if (found)
            return found;
    }
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (!bar || !selfEligible)
            continue;
        CControlUI* const found = bar->FindControlIn(predicate, data, flags);
        if (found)
            return found;
    }
    if (childrenEligible) {
        CControlUI* const found = FindInChildren(predicate, data, flags);
        if (found)
            return found;
    }
    if (!(flags & FINDF_SELF_FIRST) && selfEligible)
        return predicate(this, data);
    return nullptr;
}

// Attributes -------------------------------------------------------------------------------------

namespace {

// A word of an alignment attribute and the DT_ constant it stands for.
struct TAlignWord {
    const wchar_t* word;
    int align;
};

const TAlignWord kHorzAlignWords[] = {{L"left", DT_LEFT}, {L"center", DT_CENTER}, {L"right", DT_RIGHT}};
const TAlignWord kVertAlignWords[] = {{L"top", DT_TOP}, {L"vcenter", DT_VCENTER}, {L"bottom", DT_BOTTOM}};

// The alignment value names, or current when it names none (which a watching builder is told).
template <size_t Count>
int AlignOf(const TAlignWord (&words)[Count], const wchar_t* value, int current, const wchar_t* expected) {
    for (const TAlignWord& word : words) {
        if (IsAttributeName(value, word.word))
            return word.align;
    }
    CSkinValueWatchScope::BadValue(value, expected);
    return current;
}

}  // namespace

const TAttributeRule<CContainerUI> CContainerUI::kAttributes[] = {
    {L"inset",
     [](CContainerUI& control, const wchar_t* value) {
         const CUIRect inset = ParseRectValue(value);
         control.SetContentInset(inset.left, inset.top, inset.right, inset.bottom);
     }},
    {L"mousechild", [](CContainerUI& control,
                       const wchar_t* value) { control.SetChildrenAcceptMouse(ParseBoolValue(value)); }},
    {L"vscrollbar",
     [](CContainerUI& control, const wchar_t* value) {
         control.SetScrollBarsEnabled(ParseBoolValue(value), control.GetHorizontalBar() != nullptr);
     }},
    {L"vscrollbarstyle",
     [](CContainerUI& control, const wchar_t* value) {
         control.SetScrollBarsEnabled(true, control.GetHorizontalBar() != nullptr);
         control.GetVerticalBar()->ApplyAttributeList(value);
     }},
    {L"hscrollbar",
     [](CContainerUI& control, const wchar_t* value) {
         control.SetScrollBarsEnabled(control.GetVerticalBar() != nullptr, ParseBoolValue(value));
     }},
    {L"hscrollbarstyle",
     [](CContainerUI& control, const wchar_t* value) {
         control.SetScrollBarsEnabled(control.GetVerticalBar() != nullptr, true);
         control.GetHorizontalBar()->ApplyAttributeList(value);
     }},
    {L"childpadding",
     [](CContainerUI& control, const wchar_t* value) { control.SetChildSpacing(ParseIntValue(value)); }},
    // The alignments change directly and show at the next layout, without a relayout request.
    {L"childalign",
     [](CContainerUI& control, const wchar_t* value) {
         control.childHorzAlign_ =
             AlignOf(kHorzAlignWords, value, control.childHorzAlign_, L"left, center or right");
     }},
    {L"childvalign",
     [](CContainerUI& control, const wchar_t* value) {
         control.childVertAlign_ =
             AlignOf(kVertAlignWords, value, control.childVertAlign_, L"top, vcenter or bottom");
     }},
};

void CContainerUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kAttributes, *this, name, value))
        CControlUI::ApplyAttribute(name, value);
}

// Accessibility --------------------------------------------------------------------------------

void CContainerUI::ListAccessibleChildren(std::vector<CControlUI*>& children) {
    CControlUI::ListAccessibleChildren(children);
    for (CScrollBarUI* const bar : {verticalBar_, horizontalBar_}) {
        if (IsBarShown(bar))
            children.push_back(bar);
    }
}

}  // namespace SkinKit
