#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "ContainerTestSupport.h"
#include "MessagePump.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"

using SkinKit::CControlUI;
using SkinKit::CUIRect;
using SkinKit::CVerticalLayoutUI;
using SkinKitTest::AddChildren;
using SkinKitTest::CCanvas;
using SkinKitTest::CContainerTestWindow;

namespace {

struct TLayoutCase {
    const char* what;
    RECT host;
    const wchar_t* hostAttributes;
    std::vector<const wchar_t*> children;
    // A hidden child keeps the empty rectangle it started with.
    std::vector<RECT> expected;
};

const TLayoutCase kCases[] = {
    {"adjustable children share the height and the last takes the remainder",
     {10, 20, 110, 120},
     L"",
     {L"", L"", L""},
     {{10, 20, 110, 53}, {10, 53, 110, 86}, {10, 86, 110, 120}}},
    {"childpadding lies between children, not after the last",
     {0, 0, 100, 100},
     LR"(childpadding="10")",
     {L"", L""},
     {{0, 0, 100, 45}, {0, 55, 100, 100}}},
    {"minheight wins over height",
     {0, 0, 100, 100},
     L"",
     {LR"(height="30" minheight="40")", L""},
     {{0, 0, 100, 40}, {0, 40, 100, 100}}},
    {"what a maxheight leaves goes to a later adjustable child",
     {0, 0, 100, 100},
     L"",
     {LR"(maxheight="20")", L""},
     {{0, 0, 100, 20}, {0, 20, 100, 100}}},
    {"what the last adjustable child's maxheight leaves stays empty",
     {0, 0, 100, 100},
     L"",
     {L"", LR"(maxheight="20")"},
     {{0, 0, 100, 50}, {0, 50, 100, 70}}},
    {"fixed children overflowing give adjustable children their minimum",
     {0, 0, 100, 100},
     L"",
     {LR"(height="60")", LR"(minheight="5")", LR"(height="60")", LR"(minheight="7")"},
     {{0, 0, 100, 60}, {0, 60, 100, 65}, {0, 65, 100, 125}, {0, 125, 100, 132}}},
    {"childalign right keeps the right padding",
     {0, 0, 100, 100},
     LR"(childalign="right")",
     {LR"(width="30" height="20" padding="0,0,5,0")"},
     {{65, 0, 95, 20}}},
    {"childalign center",
     {0, 0, 100, 100},
     LR"(childalign="center")",
     {LR"(width="30" height="20")"},
     {{35, 0, 65, 20}}},
    {"an unknown childalign word leaves the children at the left",
     {0, 0, 100, 100},
     LR"(childalign="centre")",
     {LR"(width="30" height="20")"},
     {{0, 0, 30, 20}}},
    {"the padding of an adjustable child counts as fixed",
     {0, 0, 100, 100},
     L"",
     {LR"(padding="5,5,5,5")", L""},
     {{5, 5, 95, 50}, {0, 55, 100, 100}}},
    {"the inset shrinks the content", {0, 0, 100, 100}, LR"(inset="10,5,20,15")", {L""}, {{10, 5, 80, 85}}},
    {"a hidden child takes no room",
     {0, 0, 100, 100},
     L"",
     {L"", LR"(visible="false")", L""},
     {{0, 0, 100, 50}, {0, 0, 0, 0}, {0, 50, 100, 100}}},
    {"a floating child is outside the stacking and the spacing",
     {10, 20, 110, 120},
     LR"(childpadding="10")",
     {L"", LR"(float="true" pos="5,5,25,25")", L""},
     {{10, 20, 110, 65}, {15, 25, 35, 45}, {10, 75, 110, 120}}},
    {"a floating child with anchors 1,1,1,1 sits past the corner",
     {10, 20, 110, 70},
     L"",
     {LR"(float="1,1,1,1" pos="0,0,20,20")"},
     {{110, 70, 130, 90}}},
    {"a child without a width spans the width whatever it measures",
     {0, 0, 100, 100},
     L"",
     {LR"(measure="40,0")"},
     {{0, 0, 100, 100}}},
    {"a measured height is fixed",
     {0, 0, 100, 100},
     L"",
     {LR"(measure="40,30")", L""},
     {{0, 0, 100, 30}, {0, 30, 100, 100}}},
};

class VerticalLayoutCase : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(VerticalLayoutCase, PlacesEveryChild) {
    const TLayoutCase& c = GetParam();
    CVerticalLayoutUI host;
    host.ApplyAttributeList(c.hostAttributes);
    const std::vector<CControlUI*> children = AddChildren(host, c.children);
    host.SetItemRect(c.host, false);
    ASSERT_EQ(children.size(), c.expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const CUIRect& actual = children[i]->GetItemRect();
        EXPECT_EQ(CUIRect(c.expected[i]), actual) << "child " << i << ": " << actual.left << "," << actual.top
                                                  << "," << actual.right << "," << actual.bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VerticalLayoutCase, ::testing::ValuesIn(kCases));

TEST(VerticalLayout, MeasuresWithTheWidthLessPaddingAndTheHeightLeft) {
    CVerticalLayoutUI host;
    const std::vector<CControlUI*> children =
        AddChildren(host, {LR"(height="30")", LR"(measure="10,10" padding="3,0,7,0")"});
    host.SetItemRect(CUIRect(0, 0, 100, 100), false);
    const SIZE available = static_cast<SkinKitTest::CMeasuredControl*>(children[1])->lastAvailable;
    EXPECT_EQ(90, available.cx);
    EXPECT_EQ(70, available.cy);
}

// A column that, like the horizontal layout, lets children without a height share the rest
// whatever they measure: the two hooks are all a subclass overrides for that.
class CSharingColumn : public CVerticalLayoutUI {
protected:
    bool MeasuresChildrenWithoutLength() const override { return false; }
    bool KeepsMeasuredLength() const override { return false; }
};

TEST(VerticalLayout, TheHooksDecideWhetherAMeasuredHeightIsKept) {
    CVerticalLayoutUI keeping;
    CSharingColumn sharing;
    const struct {
        CVerticalLayoutUI& layout;
        std::vector<CUIRect> expected;
    } cases[] = {
        {keeping, {CUIRect(0, 0, 100, 20), CUIRect(0, 20, 100, 70), CUIRect(0, 70, 100, 100)}},
        {sharing, {CUIRect(0, 0, 100, 35), CUIRect(0, 35, 100, 70), CUIRect(0, 70, 100, 100)}},
    };
    for (const auto& c : cases) {
        const std::vector<CControlUI*> children =
            AddChildren(c.layout, {LR"(measure="10,20")", L"", LR"(measure="10,30" height="30")"});
        c.layout.SetItemRect(CUIRect(0, 0, 100, 100), false);
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(c.expected[i], children[i]->GetItemRect()) << &c.layout << " child " << i;
    }
}

TEST(VerticalLayout, ContentTallerThanTheLayoutShowsTheVerticalBar) {
    CVerticalLayoutUI host;
    host.ApplyAttributeList(LR"(vscrollbar="true")");
    const std::vector<CControlUI*> children =
        AddChildren(host, {LR"(height="50")", LR"(height="50")", LR"(height="50")"});
    host.SetItemRect(CUIRect(0, 0, 100, 100), false);
    SkinKit::CScrollBarUI* const bar = host.GetVerticalBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(50, bar->GetScrollRange());
    EXPECT_EQ(CUIRect(84, 0, 100, 100), bar->GetItemRect());
    EXPECT_EQ(CUIRect(0, 100, 84, 150), children[2]->GetItemRect());

    host.SetScrollOffset(0, 30);
    EXPECT_EQ(CUIRect(0, 70, 84, 120), children[2]->GetItemRect());
    // A new layout keeps the offset.
    host.SetItemRect(CUIRect(0, 0, 100, 100), false);
    EXPECT_EQ(CUIRect(0, 70, 84, 120), children[2]->GetItemRect());

    host.RemoveItem(children[2]);
    host.SetItemRect(CUIRect(0, 0, 100, 100), false);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(0, bar->GetScrollPos());
    EXPECT_EQ(CUIRect(0, 50, 100, 100), children[1]->GetItemRect());
}

// The separator band: a layout 50 high at the top of a window, with the band along its bottom.
class VerticalSeparator : public ::testing::Test {
protected:
    void SetUpLayout(const wchar_t* separatorAttributes) {
        auto* root = new CVerticalLayoutUI();
        splitter = new CVerticalLayoutUI();
        splitter->ApplyAttributeList(separatorAttributes);
        below = new CControlUI();
        root->Add(splitter);
        root->Add(below);
        window.Attach(root);
    }

    CContainerTestWindow window{100, 200};
    CVerticalLayoutUI* splitter = nullptr;
    CControlUI* below = nullptr;
};

TEST_F(VerticalSeparator, DragAppliedOnReleaseShowsTheBandMeanwhile) {
    SetUpLayout(LR"(height="50" sepheight="4" minheight="20" bkcolor="#FFFFFFFF")");
    EXPECT_EQ(SkinKit::UIFLAG_SETCURSOR, splitter->GetBehaviourFlags());
    EXPECT_EQ(CUIRect(0, 46, 100, 50), splitter->GetSeparatorRect());

    window.MouseDown(50, 48);
    window.MouseMove(50, 68);
    EXPECT_TRUE(splitter->IsDraggingSeparator());
    EXPECT_EQ(CUIRect(0, 0, 100, 50), splitter->GetItemRect());
    EXPECT_EQ(CUIRect(0, 66, 100, 70), splitter->GetSeparatorRect());
    CCanvas canvas(100, 200, 0x00FFFFFF);
    splitter->PaintAfter(canvas.Dc(), CUIRect(0, 0, 100, 200));
    // Black at two thirds over white.
    EXPECT_NEAR(0x55, canvas.Rgb(50, 68) & 0xFF, 2);
    EXPECT_EQ(0x00FFFFFFu, canvas.Rgb(50, 60));

    window.MouseUp(50, 68);
    window.Pump();
    EXPECT_FALSE(splitter->IsDraggingSeparator());
    EXPECT_EQ(70, splitter->GetPresetHeight());
    EXPECT_EQ(CUIRect(0, 0, 100, 70), splitter->GetItemRect());
    EXPECT_EQ(CUIRect(0, 70, 100, 200), below->GetItemRect());
}

TEST_F(VerticalSeparator, ImmediateDragFollowsTheCursorWithinTheMinimum) {
    SetUpLayout(LR"(height="50" sepheight="4" sepimm="true" minheight="20")");
    window.MouseDown(50, 48);
    window.MouseMove(50, 58);
    EXPECT_EQ(60, splitter->GetPresetHeight());
    EXPECT_EQ(CUIRect(0, 0, 100, 60), splitter->GetItemRect());
    window.MouseMove(50, 0);
    EXPECT_EQ(20, splitter->GetPresetHeight());
    window.MouseUp(50, 0);
    window.Pump();
    EXPECT_EQ(CUIRect(0, 20, 100, 200), below->GetItemRect());
}

TEST_F(VerticalSeparator, ADragThatLosesTheCaptureKeepsTheLengthItReached) {
    SetUpLayout(LR"(height="50" sepheight="4" minheight="20")");
    window.MouseDown(50, 48);
    window.MouseMove(50, 68);
    SkinKitTest::TakeMouseCaptureAway();
    window.Pump();
    EXPECT_FALSE(splitter->IsDraggingSeparator());
    EXPECT_EQ(70, splitter->GetPresetHeight());
    // Moves over the band afterwards drag nothing.
    window.MouseMove(50, 90);
    window.MouseUp(50, 90);
    window.Pump();
    EXPECT_EQ(CUIRect(0, 0, 100, 70), splitter->GetItemRect());
}

TEST_F(VerticalSeparator, PressOutsideTheBandStartsNoDrag) {
    SetUpLayout(LR"(height="50" sepheight="-4")");
    EXPECT_EQ(CUIRect(0, 0, 100, 4), splitter->GetSeparatorRect());
    window.MouseDown(50, 30);
    EXPECT_FALSE(splitter->IsDraggingSeparator());
    window.MouseUp(50, 30);
}

}  // namespace
