#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "ContainerTestSupport.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/layout/HorizontalLayoutUI.h"

using SkinKit::CControlUI;
using SkinKit::CHorizontalLayoutUI;
using SkinKit::CUIRect;
using SkinKitTest::AddChildren;
using SkinKitTest::CContainerTestWindow;

namespace {

struct TLayoutCase {
    const char* what;
    RECT host;
    const wchar_t* hostAttributes;
    std::vector<const wchar_t*> children;
    std::vector<RECT> expected;
};

const TLayoutCase kCases[] = {
    {"adjustable children share the width and the last takes the remainder",
     {10, 20, 110, 120},
     L"",
     {L"", L"", L""},
     {{10, 20, 43, 120}, {43, 20, 76, 120}, {76, 20, 110, 120}}},
    {"childpadding lies between children, not after the last",
     {0, 0, 100, 100},
     LR"(childpadding="10")",
     {L"", L""},
     {{0, 0, 45, 100}, {55, 0, 100, 100}}},
    {"a child without a width takes a share, not what it measures",
     {0, 0, 100, 100},
     L"",
     {LR"(measure="40,10")", LR"(width="30")"},
     {{0, 0, 70, 100}, {70, 0, 100, 100}}},
    {"a child with a width keeps what it measures",
     {0, 0, 100, 100},
     L"",
     {LR"(width="30" measure="50,10")", L""},
     {{0, 0, 50, 100}, {50, 0, 100, 100}}},
    {"minwidth wins over width",
     {0, 0, 100, 100},
     L"",
     {LR"(width="30" minwidth="40")", L""},
     {{0, 0, 40, 100}, {40, 0, 100, 100}}},
    {"what a maxwidth leaves goes to a later adjustable child",
     {0, 0, 100, 100},
     L"",
     {LR"(maxwidth="20")", L""},
     {{0, 0, 20, 100}, {20, 0, 100, 100}}},
    {"fixed children overflowing give the adjustable child its minimum",
     {0, 0, 100, 100},
     L"",
     {LR"(width="60")", LR"(minwidth="5")", LR"(width="60")"},
     {{0, 0, 60, 100}, {60, 0, 65, 100}, {65, 0, 125, 100}}},
    {"childvalign bottom keeps the bottom padding",
     {0, 0, 100, 100},
     LR"(childvalign="bottom")",
     {LR"(width="30" height="20" padding="0,0,0,5")"},
     {{0, 75, 30, 95}}},
    {"childvalign vcenter",
     {0, 0, 100, 100},
     LR"(childvalign="vcenter")",
     {LR"(width="30" height="20")"},
     {{0, 40, 30, 60}}},
    {"the padding of an adjustable child counts as fixed",
     {0, 0, 100, 100},
     L"",
     {LR"(padding="5,5,5,5")", L""},
     {{5, 5, 50, 95}, {55, 0, 100, 100}}},
    {"a floating child is outside the stacking and the spacing",
     {10, 20, 110, 120},
     LR"(childpadding="10")",
     {L"", LR"(float="true" pos="5,5,25,25")", L""},
     {{10, 20, 55, 120}, {15, 25, 35, 45}, {65, 20, 110, 120}}},
    {"a floating child with anchors 1,0,1,0 and a negative offset sits in the top-right corner",
     {0, 0, 100, 50},
     L"",
     {LR"(float="1,0,1,0" pos="-20,0,0,20")"},
     {{80, 0, 100, 20}}},
};

class HorizontalLayoutCase : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(HorizontalLayoutCase, PlacesEveryChild) {
    const TLayoutCase& c = GetParam();
    CHorizontalLayoutUI host;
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

INSTANTIATE_TEST_SUITE_P(Table, HorizontalLayoutCase, ::testing::ValuesIn(kCases));

TEST(HorizontalLayout, ContentWiderThanTheLayoutShowsTheHorizontalBar) {
    CHorizontalLayoutUI host;
    host.ApplyAttributeList(LR"(hscrollbar="true")");
    const std::vector<CControlUI*> children = AddChildren(host, {LR"(width="80")", LR"(width="80")"});
    host.SetItemRect(CUIRect(0, 0, 100, 100), false);
    SkinKit::CScrollBarUI* const bar = host.GetHorizontalBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(60, bar->GetScrollRange());
    EXPECT_EQ(CUIRect(0, 84, 100, 100), bar->GetItemRect());
    EXPECT_EQ(CUIRect(80, 0, 160, 84), children[1]->GetItemRect());
    host.ScrollToRightEnd();
    EXPECT_EQ(CUIRect(20, 0, 100, 84), children[1]->GetItemRect());
    host.ScrollLineLeft();
    EXPECT_EQ(CUIRect(28, 0, 108, 84), children[1]->GetItemRect());
}

TEST(HorizontalLayout, DraggedSeparatorChangesTheWidthOnRelease) {
    CContainerTestWindow window(200, 100);
    auto* root = new CHorizontalLayoutUI();
    auto* splitter = new CHorizontalLayoutUI();
    splitter->ApplyAttributeList(LR"(width="60" sepwidth="4" maxwidth="100")");
    auto* beside = new CControlUI();
    root->Add(splitter);
    root->Add(beside);
    window.Attach(root);
    EXPECT_EQ(CUIRect(56, 0, 60, 100), splitter->GetSeparatorRect());
    window.MouseDown(58, 50);
    window.MouseMove(158, 50);
    // The band stops at the maximum width.
    EXPECT_EQ(CUIRect(96, 0, 100, 100), splitter->GetSeparatorRect());
    EXPECT_EQ(CUIRect(0, 0, 60, 100), splitter->GetItemRect());
    window.MouseUp(158, 50);
    window.Pump();
    EXPECT_EQ(CUIRect(100, 0, 200, 100), beside->GetItemRect());
}

TEST(HorizontalLayout, ImmediateDragOfALeftBandFollowsTheCursor) {
    CContainerTestWindow window(200, 100);
    auto* root = new CHorizontalLayoutUI();
    auto* beside = new CControlUI();
    auto* splitter = new CHorizontalLayoutUI();
    splitter->ApplyAttributeList(LR"(width="60" sepwidth="-4" sepimm="true")");
    root->Add(beside);
    root->Add(splitter);
    window.Attach(root);
    EXPECT_EQ(CUIRect(140, 0, 144, 100), splitter->GetSeparatorRect());
    window.MouseDown(142, 50);
    window.MouseMove(122, 50);
    EXPECT_EQ(80, splitter->GetPresetWidth());
    EXPECT_EQ(CUIRect(120, 0, 200, 100), splitter->GetItemRect());
    window.MouseUp(122, 50);
    window.Pump();
    EXPECT_EQ(CUIRect(0, 0, 120, 100), beside->GetItemRect());
}

}  // namespace
