/*
 * Exercises containers from child ownership up to scrolling with the mouse. The simpler tests use
 * a container on its own and lay it out with SetItemRect. Those that need a manager attach it to a
 * CContainerTestWindow, send input through that window, and call Pump before checking deferred
 * deletion or a new layout. The paint tests draw into a CCanvas and read single pixels back.
 * Expected rectangles and offsets are worked out from the sizes in each test, so changing a size
 * means recalculating them.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "ContainerTestSupport.h"
#include "MessagePump.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"

using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::CScrollBarUI;
using SkinKit::CUIRect;
using SkinKit::CVerticalLayoutUI;
using SkinKit::IContainerUI;
using SkinKitTest::AddChildren;
using SkinKitTest::CCanvas;
using SkinKitTest::CContainerTestWindow;

namespace {

// Counts its own destruction, so tests see when a container really deletes a child.
class CCountedControl : public CControlUI {
public:
    // The counter must outlive the control. The tests declare it before the container or window,
    // and since locals are destroyed in reverse order it is still there when the last child goes.
    explicit CCountedControl(int* deleted) : deleted_(deleted) {}
    ~CCountedControl() override { ++*deleted_; }

private:
    int* deleted_;
};

// Takes a snapshot of the children in their current order, for comparison with an expected list.
// The pointers are borrowed from the container.
std::vector<CControlUI*> Items(const CContainerUI& container) {
    std::vector<CControlUI*> items;
    for (int i = 0; i < container.ItemCount(); ++i)
        items.push_back(container.ItemAt(i));
    return items;
}

// Children --------------------------------------------------------------------------------------

TEST(Container, InterfaceViewAddsAndFindsChildren) {
    CContainerUI container;
    // The requested name decides which type comes back, so the cast has to match it: "IContainer"
    // yields the interface view, while "Container" below yields the container object itself.
    auto* view = static_cast<IContainerUI*>(container.GetInterfaceOf(L"IContainer"));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(&container, container.GetInterfaceOf(L"Container"));
    EXPECT_EQ(nullptr, container.GetInterfaceOf(L"TreeNode"));

    auto* a = new CControlUI();
    auto* b = new CControlUI();
    EXPECT_FALSE(view->Add(nullptr));
    EXPECT_TRUE(view->Add(b));
    // Goes in before b, which was added first, so a ends up at index 0 and b at index 1.
    EXPECT_TRUE(view->InsertAt(a, 0));
    // Lives on the stack, which works only because the insertion is refused: index 3 is past the
    // end of two children, and a refused control stays with the caller.
    CControlUI stray;
    EXPECT_FALSE(view->InsertAt(&stray, 3));
    EXPECT_EQ(a, container.ItemAt(0));
    EXPECT_EQ(&container, a->GetParentControl());
    EXPECT_EQ(1, container.IndexOfItem(b));
    EXPECT_EQ(-1, container.IndexOfItem(nullptr));
    // An index outside the list gives null on either side, so callers may probe without checking
    // the count first.
    EXPECT_EQ(nullptr, container.ItemAt(-1));
    EXPECT_EQ(nullptr, container.ItemAt(container.ItemCount()));
}

TEST(Container, RemovedWithKeepSurvivesAndMovesElsewhere) {
    int deleted = 0;
    CContainerUI first;
    CContainerUI second;
    auto* child = new CCountedControl(&deleted);
    first.Add(child);
    // The second argument keeps the control alive and hands it back to the caller, with its parent
    // cleared so that another container can take it.
    EXPECT_TRUE(first.RemoveItem(child, true));
    EXPECT_EQ(nullptr, child->GetParentControl());
    EXPECT_FALSE(first.RemoveItem(child, true));
    EXPECT_EQ(0, deleted);
    EXPECT_TRUE(second.Add(child));
    EXPECT_EQ(&second, child->GetParentControl());
    // Without the keep flag the container deletes the child. It happens at once, since this
    // container is not attached to a window.
    EXPECT_TRUE(second.RemoveItemAt(0, false));
    EXPECT_EQ(1, deleted);
    EXPECT_FALSE(second.RemoveItemAt(0, false));
}

TEST(Container, OwnershipDecidesWhatRemovalAndDestructionDelete) {
    int deleted = 0;
    {
        CContainerUI container;
        container.Add(new CCountedControl(&deleted));
        container.Add(new CCountedControl(&deleted));
        // Ownership is looked up when a child is removed, not when it is added: this child came in
        // before the switch and still is not deleted.
        container.SetOwnsChildren(false);
        container.RemoveItemAt(0);
        EXPECT_EQ(0, deleted);
        // Ownership is on again when the scope ends, so the destructor deletes the second and
        // third child, which makes 2.
        container.SetOwnsChildren(true);
        container.Add(new CCountedControl(&deleted));
    }
    // The child removed while the container did not own it is lost to the test, not deleted.
    EXPECT_EQ(2, deleted);
}

TEST(Container, AttachedContainerDefersDeletionToTheManager) {
    int deleted = 0;
    CContainerTestWindow window(100, 100);
    auto* root = new CContainerUI();
    auto* child = new CCountedControl(&deleted);
    root->Add(child);
    window.Attach(root);
    EXPECT_EQ(&window.Manager(), child->GetWindowManager());
    // While attached, the container passes the child to the manager's queue instead of deleting
    // it, so the count changes only after Pump.
    root->RemoveItem(child);
    EXPECT_EQ(0, deleted);
    // The queued child no longer points at a container that may go first.
    EXPECT_EQ(nullptr, child->GetParentControl());
    EXPECT_EQ(0, root->ItemCount());
    window.Pump();
    EXPECT_EQ(1, deleted);

    // With deferral off, an attached container deletes at once; the count reaches 2 without
    // another Pump.
    root->SetDefersChildDeletion(false);
    root->Add(new CCountedControl(&deleted));
    root->RemoveAllItems();
    EXPECT_EQ(2, deleted);
}

TEST(Container, QueuedContainerDeletedAfterItsOldParentIsSafe) {
    int deleted = 0;
    CContainerTestWindow window(100, 100);
    auto* root = new CContainerUI();
    auto* middle = new CContainerUI();
    auto* inner = new CContainerUI();
    // The counter sits at the bottom of the tree, so the final count of 1 shows that deleting
    // inner also deleted the child it owns.
    inner->Add(new CCountedControl(&deleted));
    middle->Add(inner);
    root->Add(middle);
    window.Attach(root);
    // The queue deletes the last entry first: the old parent goes before the inner container.
    middle->RemoveItem(inner);
    // The queue now holds inner and then middle, and both must go in one Pump although one was the
    // other's parent.
    root->RemoveItem(middle);
    window.Pump();
    EXPECT_EQ(1, deleted);
}

TEST(Container, AddingToAnAttachedContainerAttachesAndNamesTheSubtree) {
    CContainerTestWindow window(100, 100);
    auto* root = new CContainerUI();
    window.Attach(root);
    auto* inner = new CContainerUI();
    auto* leaf = new CControlUI();
    // The name is set before the leaf has any manager, so the later lookup works only if adding
    // the subtree registers the names inside it.
    leaf->SetControlName(L"leaf");
    inner->Add(leaf);
    // Only inner is added directly; the manager has to reach the leaf through it.
    root->Add(inner);
    EXPECT_EQ(&window.Manager(), leaf->GetWindowManager());
    EXPECT_EQ(leaf, window.Manager().FindControlByName(L"leaf"));
}

TEST(Container, MoveItemTo) {
    CContainerUI container;
    const std::vector<CControlUI*> c = AddChildren(container, {L"", L"", L""});
    // The index is the child's place in the finished order: moving the first of three to 2 puts it
    // last.
    EXPECT_TRUE(container.MoveItemTo(c[0], 2));
    EXPECT_EQ((std::vector<CControlUI*>{c[1], c[2], c[0]}), Items(container));
    EXPECT_FALSE(container.MoveItemTo(nullptr, 0));
    // An index past the end leaves the child where it was instead of losing it.
    EXPECT_FALSE(container.MoveItemTo(c[1], 7));
    EXPECT_EQ((std::vector<CControlUI*>{c[1], c[2], c[0]}), Items(container));
}

// One call of MoveItemsTo on four children. The run starts at child number first and has count
// members, and index is where its first member should end up. The order lists the original child
// numbers expected afterwards; after a refused call they are unchanged.
struct TMoveRunCase {
    int first;
    int count;
    int index;
    bool result;
    std::vector<int> order;
};

TEST(Container, MoveItemsToTable) {
    // For example, {0, 2, 2} moves children 0 and 1 so that they start at place 2, giving 2, 3, 0,
    // 1. {1, 2, 3} is refused because two children starting at place 3 would need a fifth place,
    // and {3, 2, 0} because only one child is left from number 3 on. {2, 1, 2} moves a child onto
    // its own place and still succeeds.
    const TMoveRunCase cases[] = {
        {1, 2, 0, true, {1, 2, 0, 3}},   {0, 2, 2, true, {2, 3, 0, 1}},  {2, 1, 2, true, {0, 1, 2, 3}},
        {1, 2, 3, false, {0, 1, 2, 3}},  {3, 2, 0, false, {0, 1, 2, 3}}, {1, -1, 0, false, {0, 1, 2, 3}},
        {1, 1, -1, false, {0, 1, 2, 3}},
    };
    for (const TMoveRunCase& m : cases) {
        CContainerUI container;
        const std::vector<CControlUI*> c = AddChildren(container, {L"", L"", L"", L""});
        EXPECT_EQ(m.result, container.MoveItemsTo(c[m.first], m.count, m.index))
            << m.first << " " << m.count << " " << m.index;
        std::vector<CControlUI*> expected;
        for (int i : m.order)
            expected.push_back(c[i]);
        EXPECT_EQ(expected, Items(container)) << m.first << " " << m.count << " " << m.index;
    }
    // A null first child is refused, even in an empty container.
    CContainerUI container;
    EXPECT_FALSE(container.MoveItemsTo(nullptr, 1, 0));
}

// State and layout ------------------------------------------------------------------------------

TEST(Container, HidingMarksTheChildrenAndShowingRestoresThem) {
    CContainerUI outer;
    auto* inner = new CContainerUI();
    auto* leaf = new CControlUI();
    inner->Add(leaf);
    outer.Add(inner);
    // Only the outer container is told to hide; the leaf two levels down must report it as well.
    outer.SetShown(false);
    EXPECT_FALSE(inner->IsShown());
    EXPECT_FALSE(leaf->IsShown());
    outer.SetShown(true);
    EXPECT_TRUE(inner->IsShown());
    EXPECT_TRUE(leaf->IsShown());
    // A child added to a hidden container starts hidden by its parent.
    outer.SetShown(false);
    auto* late = new CControlUI();
    outer.Add(late);
    EXPECT_FALSE(late->IsShown());
}

TEST(Container, PlainContainerStacksChildrenOverTheContent) {
    CContainerUI container;
    container.ApplyAttributeList(LR"(inset="5,5,5,5")");
    const std::vector<CControlUI*> c =
        AddChildren(container, {L"", LR"(maxwidth="50")", LR"(float="true" pos="1,2,11,12")"});
    // The inset of 5 turns 10,10,110,60 into a content area of 15,15,105,55. The first child fills
    // it, and the second stops at 50 wide and stays at the left. The floating child is placed from
    // the container's corner and ignores the inset: 10 + 1 = 11 and 10 + 2 = 12.
    container.SetItemRect(CUIRect(10, 10, 110, 60), false);
    EXPECT_EQ(CUIRect(15, 15, 105, 55), c[0]->GetItemRect());
    EXPECT_EQ(CUIRect(15, 15, 65, 55), c[1]->GetItemRect());
    EXPECT_EQ(CUIRect(11, 12, 21, 22), c[2]->GetItemRect());
    EXPECT_EQ(CUIRect(15, 15, 105, 55), container.GetContentRect());
}

TEST(Container, MoveByCarriesChildren) {
    CContainerUI container;
    const std::vector<CControlUI*> c = AddChildren(container, {L""});
    container.SetItemRect(CUIRect(0, 0, 50, 50), false);
    container.MoveBy(5, 7, false);
    EXPECT_EQ(CUIRect(5, 7, 55, 57), container.GetItemRect());
    EXPECT_EQ(CUIRect(5, 7, 55, 57), c[0]->GetItemRect());
}

TEST(Container, AttributesOfTheContainer) {
    CContainerUI container;
    container.ApplyAttributeList(
        LR"(childpadding="-4" childalign="right" childvalign="bottom" mousechild="true")");
    // A negative spacing is raised to 0.
    EXPECT_EQ(0, container.GetChildSpacing());
    // The numbers are the values of DT_RIGHT (2) and DT_BOTTOM (8).
    EXPECT_EQ(2, container.GetChildHorzAlign());
    EXPECT_EQ(8, container.GetChildVertAlign());
    EXPECT_TRUE(container.ChildrenAcceptMouse());
    // Unknown words are treated in two ways. The alignments keep their old values, but a boolean
    // other than exactly "true" reads as false, so "TRUE" switches mousechild off.
    container.ApplyAttributeList(LR"(childalign="centre" childvalign="middle" mousechild="TRUE")");
    EXPECT_EQ(2, container.GetChildHorzAlign());
    EXPECT_EQ(8, container.GetChildVertAlign());
    EXPECT_FALSE(container.ChildrenAcceptMouse());

    // Inside a list a plain quote would end the value, so the nested quotes are escaped; the
    // direct call below can use plain ones.
    container.ApplyAttributeList(LR"(vscrollbarstyle="linesize=&quot;3&quot;")");
    container.ApplyAttribute(L"vscrollbarstyle", LR"(linesize="30" width="12")");
    // Giving a style is enough to create that bar, and only that one: the horizontal bar is still
    // null.
    ASSERT_NE(nullptr, container.GetVerticalBar());
    EXPECT_EQ(30, container.GetVerticalBar()->GetLineSize());
    EXPECT_EQ(12, container.GetVerticalBar()->GetPresetWidth());
    EXPECT_EQ(nullptr, container.GetHorizontalBar());
    container.ApplyAttribute(L"hscrollbar", L"true");
    EXPECT_NE(nullptr, container.GetHorizontalBar());
    EXPECT_TRUE(container.GetHorizontalBar()->IsHorizontal());
    // Switching one bar off removes it and leaves the other alone.
    container.ApplyAttribute(L"vscrollbar", L"false");
    EXPECT_EQ(nullptr, container.GetVerticalBar());
    EXPECT_NE(nullptr, container.GetHorizontalBar());
}

TEST(Container, NewBarsTakeTheManagersDefaultLists) {
    CContainerTestWindow window(100, 100);
    // The defaults are registered before the bars exist, and root is attached before they are
    // created, so that new bars have a manager to take them from.
    window.Manager().AddDefaultAttributeList(L"VScrollBar", LR"(width="9")");
    window.Manager().AddDefaultAttributeList(L"HScrollBar", LR"(height="7")");
    auto* root = new CContainerUI();
    window.Attach(root);
    root->SetScrollBarsEnabled(true, true);
    EXPECT_EQ(9, root->GetVerticalBar()->GetPresetWidth());
    EXPECT_EQ(7, root->GetHorizontalBar()->GetPresetHeight());
    EXPECT_EQ(root, root->GetVerticalBar()->GetOwner());
}

TEST(Container, FindSelectableIndexNeedsListItems) {
    CContainerUI container;
    AddChildren(container, {L"", L""});
    // Plain controls are not list items, so the search passes over both of them and reports -1, as
    // it does for an empty container.
    EXPECT_EQ(-1, container.FindSelectableIndex(0, true));
    EXPECT_EQ(-1, container.FindSelectableIndex(1, false));
    CContainerUI empty;
    EXPECT_EQ(-1, empty.FindSelectableIndex(0, true));
}

TEST(ContainerScrollBars, BothBarsLeaveEachOtherRoom) {
    CVerticalLayoutUI layout;
    layout.ApplyAttributeList(LR"(vscrollbar="true" hscrollbar="true")");
    const std::vector<CControlUI*> c = AddChildren(
        layout,
        {LR"(width="150" height="50")", LR"(width="150" height="50")", LR"(width="150" height="50")"});
    // Each bar takes 16 pixels, which leaves 84 by 84 for the content, and each bar ends where the
    // other begins. The children need 150 both ways, so both ranges are 150 - 84 = 66. Children
    // keep their full width of 150 instead of being cut to the view.
    layout.SetItemRect(CUIRect(0, 0, 100, 100), false);
    CScrollBarUI* const vertical = layout.GetVerticalBar();
    CScrollBarUI* const horizontal = layout.GetHorizontalBar();
    ASSERT_TRUE(vertical->IsShown());
    ASSERT_TRUE(horizontal->IsShown());
    EXPECT_EQ(CUIRect(84, 0, 100, 84), vertical->GetItemRect());
    EXPECT_EQ(CUIRect(0, 84, 84, 100), horizontal->GetItemRect());
    EXPECT_EQ(66, vertical->GetScrollRange());
    EXPECT_EQ(66, horizontal->GetScrollRange());
    EXPECT_EQ(CUIRect(0, 0, 84, 84), layout.GetContentRect());
    EXPECT_EQ(CUIRect(0, 100, 150, 150), c[2]->GetItemRect());
}

TEST(ContainerScrollBars, ScrollingMovesOnlyStackedChildren) {
    CVerticalLayoutUI layout;
    layout.ApplyAttributeList(LR"(vscrollbar="true")");
    const std::vector<CControlUI*> c =
        AddChildren(layout, {LR"(height="80")", LR"(height="80")", LR"(float="true" pos="5,5,15,15")"});
    layout.SetItemRect(CUIRect(0, 0, 100, 100), false);
    // Two children of 80 need 160 in a view of 100, so the range is 60 and an offset of 1000 is
    // cut to it. The second child then starts at 80 - 60 = 20, while the floating one stays put.
    // The -5 below is raised to 0 in the same way.
    layout.SetScrollOffset(0, 1000);
    EXPECT_EQ(60, layout.GetScrollOffset().cy);
    EXPECT_EQ(CUIRect(0, 20, 84, 100), c[1]->GetItemRect());
    EXPECT_EQ(CUIRect(5, 5, 15, 15), c[2]->GetItemRect());
    layout.SetScrollOffset(0, -5);
    EXPECT_EQ(CUIRect(0, 80, 84, 160), c[1]->GetItemRect());
}

// Painting --------------------------------------------------------------------------------------

constexpr DWORD kRed = 0x00FF0000;
// These are compared with CCanvas::Rgb, so the top byte is zero, unlike the skin colours, which
// carry FF there. Red is in the higher byte and blue in the lowest, the reverse of a COLORREF.
constexpr DWORD kGreen = 0x0000FF00;
constexpr DWORD kBlue = 0x000000FF;
constexpr DWORD kWhite = 0x00FFFFFF;

TEST(ContainerPaint, EmptyContainerPaintsItsBackgroundAndBorder) {
    CContainerUI container;
    container.ApplyAttributeList(LR"(bkcolor="#FFFF0000" bordercolor="#FF0000FF" bordersize="2")");
    container.SetItemRect(CUIRect(10, 10, 50, 50), false);
    // The canvas is larger than the container and starts white, so a pixel that was never painted
    // can be recognised.
    CCanvas canvas(60, 60, kWhite);
    container.PaintInto(canvas.Dc(), CUIRect(0, 0, 60, 60), nullptr);
    EXPECT_EQ(kRed, canvas.Rgb(30, 30));
    // Column 10 is the container's leftmost, inside the 2-pixel border.
    EXPECT_EQ(kBlue, canvas.Rgb(10, 30));
    EXPECT_EQ(kWhite, canvas.Rgb(5, 5));
}

// A layout with a red 10-pixel inset; its child reaches under the inset through a negative
// padding, and a floating child overlaps the inset.
class ContainerClip : public ::testing::Test {
protected:
    void SetUp() override {
        layout.ApplyAttributeList(LR"(bkcolor="#FFFF0000" inset="10,10,10,10")");
        children = AddChildren(layout, {LR"(bkcolor="#FF00FF00" padding="-10,-10,-10,-10")",
                                        LR"(float="true" pos="0,60,20,80" bkcolor="#FF0000FF")",
                                        LR"(float="1,1,1,1" pos="0,0,20,20" bkcolor="#FF0000FF")"});
        // The content area is 10 to 90, and the padding of -10 stretches the first child back to 0
        // to 100. The anchors of 1 move the last child's origin to the far corner, so it lies at
        // 100 to 120, wholly outside the layout.
        layout.SetItemRect(CUIRect(0, 0, 100, 100), false);
    }

    CVerticalLayoutUI layout;
    // Borrowed pointers; the layout owns the controls.
    std::vector<CControlUI*> children;
};

TEST_F(ContainerClip, ChildrenStayInsideTheContentButFloatingOnesMayCoverTheInset) {
    // Without this the red pixel at (5, 30) would prove nothing: the child's rectangle does cover
    // that point, and only clipping keeps its green out of the inset.
    ASSERT_EQ(CUIRect(0, 0, 100, 100), children[0]->GetItemRect());
    CCanvas canvas(130, 130, kWhite);
    EXPECT_TRUE(layout.PaintInto(canvas.Dc(), CUIRect(0, 0, 130, 130), nullptr));
    EXPECT_EQ(kRed, canvas.Rgb(5, 30));
    EXPECT_EQ(kGreen, canvas.Rgb(50, 50));
    EXPECT_EQ(kBlue, canvas.Rgb(5, 70));
    // The floating child past the corner is clipped to the container: nothing of it shows.
    EXPECT_EQ(kWhite, canvas.Rgb(105, 105));
}

TEST_F(ContainerClip, DirtyAreaOnlyInTheInsetStillPaintsFloatingChildren) {
    CCanvas canvas(130, 130, kWhite);
    // The dirty strip ends at 8 and the content begins at 10, so no stacked child needs painting,
    // yet the floating one at 0 to 20 does.
    layout.PaintInto(canvas.Dc(), CUIRect(0, 0, 8, 100), nullptr);
    EXPECT_EQ(kBlue, canvas.Rgb(5, 70));
    EXPECT_EQ(kRed, canvas.Rgb(5, 30));
    EXPECT_EQ(kWhite, canvas.Rgb(50, 50));
}

TEST_F(ContainerClip, PaintingStopsAtTheStopControl) {
    CCanvas canvas(130, 130, kWhite);
    // Children are painted in order up to the stop control, which is itself left out: the first
    // child's green is there, but the floating child's place still shows the red background. The
    // false result tells the caller that painting was cut short.
    EXPECT_FALSE(layout.PaintInto(canvas.Dc(), CUIRect(0, 0, 130, 130), children[1]));
    EXPECT_EQ(kGreen, canvas.Rgb(50, 50));
    EXPECT_EQ(kRed, canvas.Rgb(5, 70));
}

// Hit testing and scrolling in a window -----------------------------------------------------------

TEST(ContainerHitTest, InsetBandHidesNonFloatingChildren) {
    CContainerTestWindow window(100, 100);
    auto* layout = new CVerticalLayoutUI();
    layout->ApplyAttributeList(LR"(inset="10,10,10,10")");
    const std::vector<CControlUI*> c =
        AddChildren(*layout, {LR"(padding="-10,-10,-10,-10")", LR"(float="true" pos="0,60,20,80")"});
    window.Attach(layout);
    SkinKit::CWindowManagerUI& manager = window.Manager();
    EXPECT_EQ(c[0], manager.FindControlAt({50, 50}));
    // The first child's rectangle reaches this point, but it lies in the inset, so the hit goes to
    // the layout, just as painting clips the child there.
    EXPECT_EQ(layout, manager.FindControlAt({5, 30}));
    EXPECT_EQ(c[1], manager.FindControlAt({5, 70}));
    // With the children out of play the layout takes the hit itself; once it refuses the mouse
    // too, nothing is found.
    layout->SetChildrenAcceptMouse(false);
    EXPECT_EQ(layout, manager.FindControlAt({50, 50}));
    layout->SetAcceptsMouse(false);
    EXPECT_EQ(nullptr, manager.FindControlAt({5, 30}));
}

// A 100 x 100 layout with a vertical bar over three children 50 high: range 50.
class ContainerScroll : public ::testing::Test {
protected:
    void SetUp() override {
        layout = new CVerticalLayoutUI();
        layout->ApplyAttributeList(LR"(vscrollbar="true")");
        children = AddChildren(*layout, {LR"(height="50")", LR"(height="50")", LR"(height="50")"});
        window.Attach(layout);
        bar = layout->GetVerticalBar();
    }

    int Offset() const { return layout->GetScrollOffset().cy; }

    // Declared first, so it is destroyed after the other members. The fixture deletes none of the
    // controls it points at.
    CContainerTestWindow window{100, 100};
    CVerticalLayoutUI* layout = nullptr;
    CScrollBarUI* bar = nullptr;
    std::vector<CControlUI*> children;
};

TEST_F(ContainerScroll, TheFirstPaintShowsTheBar) {
    ASSERT_TRUE(bar->IsShown());
    // Three children of 50 make 150, less the view of 100.
    EXPECT_EQ(50, layout->GetScrollExtent().cy);
    EXPECT_EQ(CUIRect(84, 0, 100, 100), bar->GetItemRect());
    EXPECT_EQ(bar, window.Manager().FindControlAt({90, 50}));
}

TEST_F(ContainerScroll, KeysScrollThroughTheFocusedChild) {
    // The click gives the focus to the first child. The keys that follow go to it, yet it is the
    // layout around it that scrolls.
    window.Click(40, 10);
    ASSERT_EQ(children[0], window.Manager().GetFocusedControl());
    window.Key(VK_END);
    EXPECT_EQ(50, Offset());
    EXPECT_EQ(CUIRect(0, 50, 84, 100), children[2]->GetItemRect());
    window.Key(VK_HOME);
    EXPECT_EQ(0, Offset());
    // The range is only 50, so one page down reaches the end and one page up returns to the start.
    window.Key(VK_NEXT);
    EXPECT_EQ(50, Offset());
    window.Key(VK_PRIOR);
    EXPECT_EQ(0, Offset());
    // Without a line size on the bar, a line is the font's height plus 8. It depends on the font,
    // so the check below allows for one larger than the whole range.
    const int line = window.Manager().GetFontData(-1)->metrics.tmHeight + 8;
    window.Key(VK_DOWN);
    EXPECT_EQ(std::min(line, 50), Offset());
    window.Key(VK_UP);
    EXPECT_EQ(0, Offset());
}

TEST_F(ContainerScroll, WheelScrollsALineAndTheBarsLineSizeReplacesIt) {
    bar->SetLineSize(7);
    // One notch down scrolls one line of 7, moving the last child from 100 to 93. The second notch
    // up below finds the offset at 0 and leaves it there.
    window.Wheel(40, 40, -1);
    EXPECT_EQ(7, Offset());
    EXPECT_EQ(CUIRect(0, 93, 84, 143), children[2]->GetItemRect());
    window.Wheel(40, 40, 1);
    EXPECT_EQ(0, Offset());
    window.Wheel(40, 40, 1);
    EXPECT_EQ(0, Offset());
}

// A precision wheel's small steps scroll their share of a line, and four of 30 a whole one.
TEST_F(ContainerScroll, SmallWheelStepsScrollInProportion) {
    // A full notch is 120 units, so with a line of 8 a step of 30 scrolls 8 * 30 / 120 = 2 and a
    // step of 45 scrolls 3. The offsets therefore run 2, 5, 8, and the whole notch adds 8 more.
    // Eight steps of 30 back make two notches, or 16.
    bar->SetLineSize(8);
    window.WheelBy(40, 40, -30);
    EXPECT_EQ(2, Offset());
    window.WheelBy(40, 40, -45);
    EXPECT_EQ(5, Offset());
    window.WheelBy(40, 40, -45);
    EXPECT_EQ(8, Offset());
    window.Wheel(40, 40, -1);
    EXPECT_EQ(16, Offset());
    for (int step = 0; step < 8; ++step)
        window.WheelBy(40, 40, 30);
    EXPECT_EQ(0, Offset());
}

TEST_F(ContainerScroll, DraggingTheThumbAndClickingTheTrack) {
    // The thumb shows 100 of 150 pixels: 66 long, with 34 pixels to travel for a range of 50.
    EXPECT_EQ(CUIRect(84, 0, 100, 66), bar->GetThumbRect());
    window.MouseDown(92, 10);
    // The drag covers 17 of the 34 pixels of travel, half the way, so the offset is half of 50.
    window.MouseMove(92, 27);
    EXPECT_EQ(25, Offset());
    EXPECT_EQ(CUIRect(0, 75, 84, 125), children[2]->GetItemRect());
    window.MouseUp(92, 27);
    // The thumb now covers 17 to 83, so this press lands on the track below it and pages to the
    // end. The thumb then starts at 34, and the click at 2 pages back.
    window.Click(92, 95);
    EXPECT_EQ(50, Offset());
    window.Click(92, 2);
    EXPECT_EQ(0, Offset());
}

// A drag cut short by a lost capture stays where it was taken, as a native bar's does: later
// moves scroll nothing, and the next drag starts afresh.
TEST_F(ContainerScroll, ThumbDragThatLosesTheCaptureStaysWhereItWas) {
    window.MouseDown(92, 10);
    // Ten pixels give 10 * 50 / 34 = 14.7, cut to 14.
    window.MouseMove(92, 20);
    ASSERT_EQ(14, Offset());
    SkinKitTest::TakeMouseCaptureAway();
    EXPECT_EQ(nullptr, window.Manager().GetCaptureControl());
    window.MouseMove(92, 40);
    window.MouseUp(92, 40);
    EXPECT_EQ(14, Offset());
    // The thumb now starts at 9: a press on it and a move of 10 pixels scroll on from there.
    window.MouseDown(92, 15);
    window.MouseMove(92, 25);
    // The new drag counts from the offset at which it began: another 10 pixels add 14 to the 14
    // already there.
    EXPECT_EQ(28, Offset());
    window.MouseUp(92, 25);
}

TEST_F(ContainerScroll, ShrinkingContentHidesTheBar) {
    layout->SetScrollOffset(0, 40);
    // Two children of 50 fit the view exactly, so no bar is needed. The offset falls back from 40
    // to 0 and the children regain the full width of 100. The removed child is deleted by the Pump
    // below, so children[2] must not be used after it.
    layout->RemoveItem(children[2]);
    window.Pump();
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(0, Offset());
    EXPECT_EQ(CUIRect(0, 50, 100, 100), children[1]->GetItemRect());
}

TEST_F(ContainerScroll, ScrolledChildrenPaintAtTheirNewPlace) {
    children[2]->SetBackColor(0xFF00FF00);
    // The green child moves from 100 up to 50, so it covers (40, 60). The point (40, 40) belongs
    // to the child above it and (90, 60) to the bar.
    layout->SetScrollOffset(0, 50);
    window.Pump();
    CCanvas canvas(100, 100, kWhite);
    // Has the window draw its client area into the canvas, so the pixels can be read without
    // relying on what is on the screen.
    SendMessageW(window.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    EXPECT_EQ(kGreen, canvas.Rgb(40, 60));
    EXPECT_NE(kGreen, canvas.Rgb(40, 40));
    EXPECT_NE(kGreen, canvas.Rgb(90, 60));
}

}  // namespace
