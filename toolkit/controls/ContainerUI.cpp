/*
 * Implements a control that holds an ordered list of children, places them in its inset area,
 * scrolls them, and passes searches, events and painting through the tree. The order in items_ is
 * shared by all of this: painting runs from first to last, so a later child lies over an earlier
 * one, and a front-first search runs backwards. The two optional scroll bars live outside that
 * list, and their position and range shift and stretch the area that SetItemRect hands to the
 * children. UpdateScrollBars compares needed with available room and may lay the container out
 * again from within a layout, with updatingBars_ marking that nested pass. Painting and searching
 * return early through the whole tree once a stop control or a match is reached.
 */
#include "toolkit/controls/ContainerUI.h"

#include <wchar.h>

#include <algorithm>
#include <vector>

#include "toolkit/controls/AttributeValue.h"
#include "toolkit/controls/ScrollBarUI.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/draw/ClipScope.h"

namespace SkinKit {

namespace {

// Scroll distance of one line when the bar sets no line size of its own. The vertical step adds it
// to the font height when a manager is there to supply a font.
constexpr int kDefaultLineStep = 8;

bool Is(const wchar_t* name, const wchar_t* expected) {
    return wcscmp(name, expected) == 0;
}

// The maximum is applied last, so it wins when the limits cross: Clamp(5, 10, 8) gives 8. A child
// whose minimum size exceeds its maximum therefore gets the maximum.
int Clamp(int value, int minimum, int maximum) {
    return std::min(std::max(value, minimum), maximum);
}

// IntersectRect reports an overlap only if it has an area, so rectangles that merely share an edge
// do not meet, and an empty rectangle meets nothing.
bool Meets(const RECT& a, const RECT& b) {
    RECT both;
    return IntersectRect(&both, &a, &b) != FALSE;
}

}  // namespace

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
    // A container being destroyed asks for no relayout: its parent may be going away with it.
    defersChildDeletion_ = false;
    // With deferral switched off above, DisposeChild deletes owned children right here instead of
    // queuing them with the manager. Children that are not owned are only detached.
    DropAllChildren();
    // The bars are not in items_, so dropping the children does not reach them and they are
    // deleted separately, whatever ownsChildren_ says.
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (bar)
            bar->DeleteSelf();
    }
}

// Identity ---------------------------------------------------------------------------------------

const wchar_t* CContainerUI::GetControlClass() const {
    return L"Container";
}

// The result is an untyped pointer, so a caller must cast it back to exactly the type that belongs
// to the name. The cast to IContainerUI matters because a base class subobject can sit at another
// address than the object itself. The comparison is case-sensitive, and other names go on to the
// base class.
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

// The index counts positions after the child has been taken out. With A B C D, moving A to 2
// leaves B C D first and then gives B C A D. Ownership, parent and manager stay as they are, since
// only the array changes.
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

// Moves a run of neighbouring children and keeps their order. As in MoveItemTo, the index applies
// to the list without the run: with A B C D E, moving two from A to index 3 gives C D E A B. The
// check of index + count against the full count is what keeps each insertion below within the
// shortened list.
bool CContainerUI::MoveItemsTo(CControlUI* first, int count, int index) {
    if (!first || count < 0 || index < 0)
        return false;
    const int from = items_.IndexOf(first);
    if (from == index)
        return true;
    if (from < 0 || from + count > items_.Count() || index + count > items_.Count())
        return false;
    // The pointers are copied out before the removal, because the array no longer holds them
    // afterwards.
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

// An index equal to the count appends, which is how Add uses it. The child learns its manager and
// parent here, before it enters the array.
bool CContainerUI::InsertAt(CControlUI* control, int index) {
    if (!control || index < 0 || index > items_.Count())
        return false;
    // A detached container still makes itself the parent, so a tree built before it is
    // attached already knows its shape.
    if (manager_)
        manager_->AdoptControl(control, this);
    else
        control->AttachToManager(nullptr, this, false);
    // A hidden container needs no new layout, but the child must know that its parent hides it.
    // SetShown and SetShownByParent pass the new state on when the container appears later.
    if (IsShown())
        RequestRelayout();
    else
        control->SetShownByParent(false);
    return items_.InsertAt(index, control);
}

// Gets rid of an owned child in one of two ways. With deferral on, the child is cut loose from
// this container and goes to the manager's deletion queue. Without a manager there is no queue, so
// the child is deleted at once even if deferral is on.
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

// Passing keep as true overrides ownership: the child is detached but not destroyed, and the
// caller has to look after it from then on. The same holds for a container that does not own its
// children. A control that is not in the list changes nothing and gives false.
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
    // Children and bars are attached before the container itself, each with this container as
    // parent. A nested container does the same in its own override, so the whole subtree gets the
    // manager in one call.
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
    // The base class has taken the new state by now, so IsShown() gives the container's resulting
    // visibility. That result is passed down rather than the argument, because a container hidden
    // by its own parent may still be told to show itself.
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

CUIRect CContainerUI::GetContentRect() const {
    // The visible area for children: the item rectangle less the inset and less the room of each
    // shown bar. Unlike the area computed in SetItemRect it carries no scroll shift, so it suits
    // clipping and hit tests.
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
    // From here the area becomes the full scrolled surface rather than the visible part. If 100
    // units are visible and the vertical bar has range 50 and position 20, the top moves up by 20
    // and the bottom down by 30, which makes a height of 150, the visible part plus the range.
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
        CControlUI* const child = Child(i);
        if (!child->IsShown())
            continue;
        if (child->IsFloating()) {
            PlaceFloatingChild(i);
            continue;
        }
        // Each child that does not float gets the same top left corner and as much of the area as
        // its size limits allow, so such children lie on top of each other.
        const int width = Clamp(content.Width(), child->GetMinimumWidth(), child->GetMaximumWidth());
        const int height = Clamp(content.Height(), child->GetMinimumHeight(), child->GetMaximumHeight());
        child->SetItemRect(CUIRect(content.left, content.top, content.left + width, content.top + height),
                           false);
    }
}

// Each edge is a fraction of the container's size plus the child's offset, and the right and
// bottom edges add the preset size. In a container 200 wide, left and right anchors of 0.5, an
// offset of -10 and a preset width of 20 give a left edge of 90 and a right edge of 110. Different
// anchors on opposite sides make the child stretch with the container.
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

// Shifts the container with its shown bars and children by the same distance, floating children
// included, so their relative places stay. Only the base call receives the invalidate flag; the
// others are told not to invalidate.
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
    // A floating control's SetItemRect expects a place relative to its parent and adds the
    // parent's corner itself. Passing itemRect_, which already contains that corner, would shift
    // the control a second time.
    SetItemRect(IsFloating() ? GetRectInParent() : itemRect_, invalidate);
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
    // Negative spacing is stored as 0.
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

// Looks for a shown, interactive list item, starting at the index itself after pulling it into the
// list's range. A backward search that finds nothing goes on with a forward one from the start:
// with five children of which only the last qualifies, index 3 backwards gives 4. The result is -1
// if the list is empty or nothing qualifies.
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

// Scrolling --------------------------------------------------------------------------------------

bool CContainerUI::IsBarShown(const CScrollBarUI* bar) const {
    return bar && bar->IsShown();
}

bool CContainerUI::IsBarUsable(const CScrollBarUI* bar) const {
    return IsBarShown(bar) && bar->IsInteractive();
}

// A hidden or absent bar counts as position 0, so callers can use both axes without checking for
// bars.
CUISize CContainerUI::GetScrollOffset() const {
    return CUISize(IsBarShown(horizontalBar_) ? horizontalBar_->GetScrollPos() : 0,
                   IsBarShown(verticalBar_) ? verticalBar_->GetScrollPos() : 0);
}

CUISize CContainerUI::GetScrollExtent() const {
    return CUISize(IsBarShown(horizontalBar_) ? horizontalBar_->GetScrollRange() : 0,
                   IsBarShown(verticalBar_) ? verticalBar_->GetScrollRange() : 0);
}

void CContainerUI::SetScrollOffset(int cx, int cy) {
    const CUISize before = GetScrollOffset();
    if (IsBarShown(verticalBar_))
        verticalBar_->SetScrollPos(cy, true);
    if (IsBarShown(horizontalBar_))
        horizontalBar_->SetScrollPos(cx, true);
    // The distance is measured from what the bars report and not from the request, since a bar may
    // stop short of it. If a bar at 90 is asked for 130 but ends at 100, the children move by -10
    // only.
    const CUISize after = GetScrollOffset();
    const int dx = after.cx - before.cx;
    const int dy = after.cy - before.cy;
    if (dx == 0 && dy == 0)
        return;
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        // Children move against the scroll direction. Floating ones stay put, because their place
        // is computed from the container's size and not from the scroll position.
        if (child->IsShown() && !child->IsFloating())
            child->MoveBy(-dx, -dy, false);
    }
    RequestRepaint();
}

// A line size above 1 on the bar takes precedence. Otherwise a line is the height of the manager's
// font plus the default step, so a font height of 16 gives 24.
int CContainerUI::VerticalLineStep() const {
    if (verticalBar_ && verticalBar_->GetLineSize() > 1)
        return verticalBar_->GetLineSize();
    if (!manager_)
        return kDefaultLineStep;
    return manager_->GetFontData(-1)->metrics.tmHeight + kDefaultLineStep;
}

int CContainerUI::HorizontalLineStep() const {
    if (horizontalBar_ && horizontalBar_->GetLineSize() > 1)
        return horizontalBar_->GetLineSize();
    return kDefaultLineStep;
}

void CContainerUI::ScrollLineUp() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy - VerticalLineStep());
}

void CContainerUI::ScrollLineDown() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx, offset.cy + VerticalLineStep());
}

void CContainerUI::ScrollPageUp() {
    const CUISize offset = GetScrollOffset();
    // A page is the height that is visible: with a height of 300, insets of 10 above and below and
    // a horizontal bar of 16, it is 264.
    int page = GetItemHeight() - contentInset_.top - contentInset_.bottom;
    if (IsBarShown(horizontalBar_))
        page -= horizontalBar_->GetPresetHeight();
    SetScrollOffset(offset.cx, offset.cy - page);
}

void CContainerUI::ScrollPageDown() {
    const CUISize offset = GetScrollOffset();
    int page = GetItemHeight() - contentInset_.top - contentInset_.bottom;
    if (IsBarShown(horizontalBar_))
        page -= horizontalBar_->GetPresetHeight();
    SetScrollOffset(offset.cx, offset.cy + page);
}

void CContainerUI::ScrollToTop() {
    SetScrollOffset(GetScrollOffset().cx, 0);
}

void CContainerUI::ScrollToBottom() {
    // The range is the part of the content that does not fit, so the position that shows the end
    // equals the range itself.
    SetScrollOffset(GetScrollOffset().cx, GetScrollExtent().cy);
}

void CContainerUI::ScrollLineLeft() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx - HorizontalLineStep(), offset.cy);
}

void CContainerUI::ScrollLineRight() {
    const CUISize offset = GetScrollOffset();
    SetScrollOffset(offset.cx + HorizontalLineStep(), offset.cy);
}

void CContainerUI::ScrollPageLeft() {
    const CUISize offset = GetScrollOffset();
    int page = GetItemWidth() - contentInset_.left - contentInset_.right;
    if (IsBarShown(verticalBar_))
        page -= verticalBar_->GetPresetWidth();
    SetScrollOffset(offset.cx - page, offset.cy);
}

void CContainerUI::ScrollPageRight() {
    const CUISize offset = GetScrollOffset();
    int page = GetItemWidth() - contentInset_.left - contentInset_.right;
    if (IsBarShown(verticalBar_))
        page -= verticalBar_->GetPresetWidth();
    SetScrollOffset(offset.cx + page, offset.cy);
}

void CContainerUI::ScrollToLeftEnd() {
    SetScrollOffset(0, GetScrollOffset().cy);
}

void CContainerUI::ScrollToRightEnd() {
    SetScrollOffset(GetScrollExtent().cx, GetScrollOffset().cy);
}

// Creates or deletes each bar to match its flag, and leaves a bar that already exists untouched
// with its style and position. Both flags count in each call, so a caller who wants to change one
// bar must pass the present state of the other.
void CContainerUI::SetScrollBarsEnabled(bool vertical, bool horizontal) {
    const auto update = [this](CScrollBarUI*& bar, bool enabled, bool isHorizontal) {
        if (!enabled) {
            if (bar) {
                CScrollBarUI* const old = bar;
                // The member is cleared before the deletion, so code that runs during it finds no
                // bar instead of a dying one.
                bar = nullptr;
                old->DeleteSelf();
            }
            return;
        }
        if (bar)
            return;
        bar = new CScrollBarUI();
        // A new bar starts hidden and takes no room; UpdateBar shows it once the content exceeds
        // the space.
        bar->SetShown(false);
        bar->SetScrollPos(0, false);
        bar->SetOwner(this);
        bar->SetHorizontal(isHorizontal);
        bar->AttachToManager(manager_, this, false);
        if (!manager_)
            return;
        const wchar_t* const defaults =
            manager_->GetDefaultAttributeList(isHorizontal ? L"HScrollBar" : L"VScrollBar");
        if (defaults)
            bar->ApplyAttributeList(defaults);
    };
    update(verticalBar_, vertical, false);
    update(horizontalBar_, horizontal, true);
    RequestRelayout();
}

CScrollBarUI* CContainerUI::GetVerticalBar() const {
    return verticalBar_;
}

CScrollBarUI* CContainerUI::GetHorizontalBar() const {
    return horizontalBar_;
}

// The bar goes just outside the content's right or bottom edge, in the strip that GetContentRect
// leaves free for it.
void CContainerUI::PlaceBar(CScrollBarUI* bar, const RECT& content) {
    if (bar->IsHorizontal()) {
        bar->SetItemRect(
            CUIRect(content.left, content.bottom, content.right, content.bottom + bar->GetPresetHeight()),
            true);
    } else {
        bar->SetItemRect(
            CUIRect(content.right, content.top, content.right + bar->GetPresetWidth(), content.bottom), true);
    }
}

// Fits one bar to the excess, which is the needed length less the available one: 500 needed in 300
// gives 200. A true result means that the visibility changed and a full layout has already run, so
// the caller must not go on with its outdated rectangle.
bool CContainerUI::UpdateBar(CScrollBarUI* bar, const RECT& content, int excess) {
    if (!bar)
        return false;
    if (!bar->IsShown()) {
        if (excess <= 0)
            return false;
        bar->SetShown(true);
        bar->SetScrollRange(excess);
        bar->SetScrollPos(0, true);
        // Showing one bar can make the other necessary within the nested pass, which comes back
        // here. Restoring the earlier value instead of false keeps the mark set until the
        // outermost pass has ended.
        const bool wasUpdating = updatingBars_;
        updatingBars_ = true;
        LayOutAgain(true);
        updatingBars_ = wasUpdating;
        return true;
    }
    // During a nested pass the code does not reach the hiding branch at the end, so showing a bar
    // and hiding it cannot keep starting each other's layout.
    if (excess > 0 || updatingBars_) {
        PlaceBar(bar, content);
        if (bar->GetScrollRange() == excess)
            return false;
        const int oldPosition = bar->GetScrollPos();
        bar->SetScrollRange(excess < 0 ? -excess : excess);
        if (bar->GetScrollRange() == 0) {
            bar->SetShown(false);
            bar->SetScrollPos(0, false);
        }
        // The children were placed with the old position. If the new range or the hiding has
        // lowered it, they are off by the difference and need placing again.
        if (bar->GetScrollPos() < oldPosition)
            LayOutAgain(false);
        return false;
    }
    bar->SetShown(false);
    bar->SetScrollPos(0, false);
    bar->SetScrollRange(0);
    LayOutAgain(true);
    return true;
}

// The vertical bar comes first, and the horizontal one is looked at only if the vertical one kept
// its visibility, because a change there alters the width left for the content.
void CContainerUI::UpdateScrollBars(const RECT& content, int requiredWidth, int requiredHeight) {
    const CUIRect rect(content);
    // A bar that changes its visibility lays the container out again, and that pass updates
    // both bars with the room the change left.
    if (UpdateBar(verticalBar_, rect, requiredHeight - rect.Height()))
        return;
    UpdateBar(horizontalBar_, rect, requiredWidth - rect.Width());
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
        // In a search by point, a match outside the visible content is passed over and the search
        // continues, since a scrolled child can extend beneath the inset or a bar. Floating
        // matches are exempt, as they may cover the inset. The test looks at the control found,
        // which may lie deeper than the direct child.
        if (!atPoint || found->IsFloating() || PtInRect(&content, *static_cast<const POINT*>(data)))
            return found;
    }
    return nullptr;
}

// Searches the subtree in the order cover, bars, children, with the container itself before or
// after them depending on FINDF_SELF_FIRST. With FINDF_AT_POINT, data must point to a POINT, and a
// point outside the item rectangle ends the search here for the whole subtree.
CControlUI* CContainerUI::FindControlIn(FindPredicate predicate, void* data, UINT flags) {
    if ((flags & FINDF_SHOWN) && !IsShown())
        return nullptr;
    if ((flags & FINDF_INTERACTIVE) && !IsInteractive())
        return nullptr;
    const bool atPoint = (flags & FINDF_AT_POINT) != 0;
    if (atPoint && !PtInRect(&itemRect_, *static_cast<const POINT*>(data)))
        return nullptr;
    // With this flag a match on the container itself excludes it together with everything inside
    // it.
    if ((flags & FINDF_EXCLUDE_MATCH) && predicate(this, data))
        return nullptr;
    // In a search by point the two mouse settings work separately: one governs the container and
    // its bars, the other the cover and the children. A container can so be transparent to the
    // mouse while its children still react.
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

// Events -----------------------------------------------------------------------------------------

bool CContainerUI::HandleScrollKey(WORD key) {
    // A usable vertical bar takes the keys alone, and the horizontal bar gets its turn only
    // without one. The same keys then scroll sideways, so Up goes left and Page Down a page to the
    // right.
    if (IsBarUsable(verticalBar_)) {
        switch (key) {
            case VK_PRIOR:
                ScrollPageUp();
                return true;
            case VK_NEXT:
                ScrollPageDown();
                return true;
            case VK_END:
                ScrollToBottom();
                return true;
            case VK_HOME:
                ScrollToTop();
                return true;
            case VK_UP:
                ScrollLineUp();
                return true;
            case VK_DOWN:
                ScrollLineDown();
                return true;
            default:
                return false;
        }
    }
    if (IsBarUsable(horizontalBar_)) {
        switch (key) {
            case VK_PRIOR:
                ScrollPageLeft();
                return true;
            case VK_NEXT:
                ScrollPageRight();
                return true;
            case VK_END:
                ScrollToRightEnd();
                return true;
            case VK_HOME:
                ScrollToLeftEnd();
                return true;
            case VK_UP:
                ScrollLineLeft();
                return true;
            case VK_DOWN:
                ScrollLineRight();
                return true;
            default:
                return false;
        }
    }
    return false;
}

// The vertical bar is preferred unless the cursor is over a usable horizontal bar or that bar is
// the only usable one. A nonzero wParam scrolls down or right, and 0 scrolls up or left.
bool CContainerUI::HandleWheel(const TUIEvent& event) {
    const bool down = event.wParam != 0;
    const bool overHorizontal =
        IsBarUsable(horizontalBar_) && PtInRect(&horizontalBar_->GetItemRect(), event.cursor);
    if (overHorizontal || (!IsBarUsable(verticalBar_) && IsBarUsable(horizontalBar_))) {
        down ? ScrollLineRight() : ScrollLineLeft();
        return true;
    }
    if (IsBarUsable(verticalBar_)) {
        down ? ScrollLineDown() : ScrollLineUp();
        return true;
    }
    return false;
}

void CContainerUI::HandleEvent(TUIEvent& event) {
    const bool mouseEvent = event.type > UIEVT_MOUSERANGE_BEGIN && event.type < UIEVT_MOUSERANGE_END;
    // A container that ignores the mouse hands the event to its parent, which can do the same in
    // turn. Both range markers are excluded from the test, so they do not count as mouse events
    // themselves.
    if (mouseEvent && !AcceptsMouse()) {
        if (parent_)
            parent_->HandleEvent(event);
        else
            CControlUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
        case UIEVT_SETFOCUS:
        case UIEVT_KILLFOCUS:
            focused_ = event.type == UIEVT_SETFOCUS;
            return;
        case UIEVT_KEYDOWN:
            if (AcceptsKeyboard() && IsInteractive() && HandleScrollKey(event.keyCode))
                return;
            // Keys and wheel turns that scrolled nothing leave the switch and go to the base
            // class, whereas focus events end here.
            break;
        case UIEVT_MOUSEWHEEL:
            if (HandleWheel(event))
                return;
            break;
        default:
            break;
    }
    CControlUI::HandleEvent(event);
}

// Attributes -------------------------------------------------------------------------------------

void CContainerUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return;
    if (!value)
        value = L"";
    if (Is(name, L"inset")) {
        const CUIRect inset = ParseRectValue(value);
        SetContentInset(inset.left, inset.top, inset.right, inset.bottom);
    } else if (Is(name, L"mousechild")) {
        SetChildrenAcceptMouse(ParseBoolValue(value));
    } else if (Is(name, L"vscrollbar")) {
        // The other bar's present state is passed along, because false would delete it.
        SetScrollBarsEnabled(ParseBoolValue(value), horizontalBar_ != nullptr);
    } else if (Is(name, L"vscrollbarstyle")) {
        // The bar is created first if need be, so the pointer is valid on the next line and a
        // style alone is enough to get a bar.
        SetScrollBarsEnabled(true, horizontalBar_ != nullptr);
        verticalBar_->ApplyAttributeList(value);
    } else if (Is(name, L"hscrollbar")) {
        SetScrollBarsEnabled(verticalBar_ != nullptr, ParseBoolValue(value));
    } else if (Is(name, L"hscrollbarstyle")) {
        SetScrollBarsEnabled(verticalBar_ != nullptr, true);
        horizontalBar_->ApplyAttributeList(value);
    } else if (Is(name, L"childpadding")) {
        SetChildSpacing(ParseIntValue(value));
    } else if (Is(name, L"childalign")) {
        // An unknown word leaves the alignment as it was. The horizontal values are 0, 1 and 2 and
        // the vertical ones below are 0, 4 and 8, so the two sets share no value but 0.
        if (Is(value, L"left"))
            childHorzAlign_ = 0;
        else if (Is(value, L"center"))
            childHorzAlign_ = 1;
        else if (Is(value, L"right"))
            childHorzAlign_ = 2;
    } else if (Is(name, L"childvalign")) {
        if (Is(value, L"top"))
            childVertAlign_ = 0;
        else if (Is(value, L"vcenter"))
            childVertAlign_ = 4;
        else if (Is(value, L"bottom"))
            childVertAlign_ = 8;
    } else {
        CControlUI::ApplyAttribute(name, value);
    }
}

// Painting ---------------------------------------------------------------------------------------

bool CContainerUI::PaintChildren(HDC dc, const RECT& dirty, CControlUI* stop, const CUIRect& content) {
    // Paints in list order with the clip narrowed to the content, so scrolled children do not
    // spill over the inset or the bars. False means that the stop control was reached, and each
    // caller passes it up to end the whole pass.
    CUIRect clip;
    IntersectRect(&clip, &dirty, &content);
    CClipScope contentClip;
    CClipScope::ClipToRect(dc, clip, contentClip);
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        // Checked before visibility and position, so a hidden stop control, or one outside the
        // dirty area, still ends the pass.
        if (child == stop)
            return false;
        if (!child->IsShown() || !Meets(child->GetItemRect(), dirty))
            continue;
        if (!child->IsFloating()) {
            if (Meets(child->GetItemRect(), content) && !child->PaintInto(dc, dirty, stop))
                return false;
            continue;
        }
        if (!Meets(child->GetItemRect(), itemRect_))
            continue;
        // A floating child may cover the inset: it paints under the container's own clip.
        CClipScope::SelectOldClip(dc, contentClip);
        const bool goOn = child->PaintInto(dc, dirty, stop);
        // The narrow clip must be back before the next child paints, or an ordinary child after a
        // floating one could draw over the inset.
        CClipScope::SelectNewClip(dc, contentClip);
        if (!goOn)
            return false;
    }
    return true;
}

// Used when the dirty area touches only the inset or the bars. Ordinary children cannot appear
// there, so only floating ones are painted, and no clip to the content is needed.
bool CContainerUI::PaintFloatingChildren(HDC dc, const RECT& dirty, CControlUI* stop) {
    for (int i = 0; i < items_.Count(); ++i) {
        CControlUI* const child = Child(i);
        if (child == stop)
            return false;
        if (!child->IsShown() || !child->IsFloating())
            continue;
        if (!Meets(child->GetItemRect(), dirty) || !Meets(child->GetItemRect(), itemRect_))
            continue;
        if (!child->PaintInto(dc, dirty, stop))
            return false;
    }
    return true;
}

// Runs after the children, so the bars end up on top of anything that reaches into their strips.
bool CContainerUI::PaintBars(HDC dc, const RECT& dirty, CControlUI* stop) {
    for (CScrollBarUI* bar : {verticalBar_, horizontalBar_}) {
        if (!bar)
            continue;
        if (bar == stop)
            return false;
        if (bar->IsShown() && Meets(bar->GetItemRect(), dirty) && !bar->PaintInto(dc, dirty, stop))
            return false;
    }
    return true;
}

bool CContainerUI::PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) {
    CUIRect area;
    // Nothing of the container is dirty, which is no reason to stop: true lets the pass go on with
    // the next control.
    if (!IntersectRect(&area, &dirty, &itemRect_))
        return true;
    CClipScope outerClip;
    CClipScope::ClipToRect(dc, area, outerClip);
    CControlUI::PaintSelf(dc, dirty, stop);
    if (!items_.IsEmpty()) {
        const CUIRect content = GetContentRect();
        const bool goOn = Meets(dirty, content) ? PaintChildren(dc, dirty, stop, content)
                                                : PaintFloatingChildren(dc, dirty, stop);
        if (!goOn)
            return false;
    }
    return PaintBars(dc, dirty, stop);
}

}  // namespace SkinKit
