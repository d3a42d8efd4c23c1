#include <windows.h>

#include <wchar.h>

#include <gtest/gtest.h>
#include <memory>

#include "toolkit/controls/basic/SliderUI.h"
#include "toolkit/controls/layout/ChildLayoutUI.h"
#include "toolkit/controls/layout/TabLayoutUI.h"
#include "toolkit/controls/layout/TileLayoutUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKit;

namespace {

// Every tag, written in another letter case than the class string, gets its class and its
// default list (looked up under the tag as written).
TEST(PagesBuilderTest, TagsMakeTheirControlsWithTheirDefaultLists) {
    CWindowManagerUI manager;
    CSkinBuilder builder;
    CControlUI* const root = builder.Build(
        L"<Window>"
        L"<Default name=\"slider\" value=\"step=&quot;7&quot; thumbsize=&quot;12,14&quot;\"/>"
        L"<Default name=\"TABLAYOUT\" value=\"selected=&quot;1&quot;\"/>"
        L"<Default name=\"tileLayout\" value=\"columns=&quot;3&quot; cellsize=&quot;0,20&quot;\"/>"
        L"<Default name=\"childlayout\" value=\"source=&quot;page.xml&quot;\"/>"
        L"<VerticalLayout>"
        L"<slider name=\"s\"/>"
        L"<TABLAYOUT name=\"tab\"><Control/><Control/></TABLAYOUT>"
        L"<tileLayout name=\"tile\"/>"
        L"<childlayout name=\"child\"/>"
        L"</VerticalLayout></Window>",
        nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr);
    manager.AttachRoot(root);

    auto* const slider = static_cast<CSliderUI*>(manager.FindControlByName(L"s")->GetInterfaceOf(L"Slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_STREQ(slider->GetControlClass(), L"Slider");
    EXPECT_NE(slider->GetInterfaceOf(L"Progress"), nullptr);
    EXPECT_EQ(slider->GetStep(), 7);
    EXPECT_EQ(slider->GetThumbSize().cx, 12);
    EXPECT_EQ(slider->GetThumbSize().cy, 14);

    auto* const tab =
        static_cast<CTabLayoutUI*>(manager.FindControlByName(L"tab")->GetInterfaceOf(L"TabLayout"));
    ASSERT_NE(tab, nullptr);
    EXPECT_STREQ(tab->GetControlClass(), L"TabLayout");
    EXPECT_NE(tab->GetInterfaceOf(L"IContainer"), nullptr);
    EXPECT_EQ(tab->GetCurSel(), 1);

    auto* const tile =
        static_cast<CTileLayoutUI*>(manager.FindControlByName(L"tile")->GetInterfaceOf(L"TileLayout"));
    ASSERT_NE(tile, nullptr);
    EXPECT_STREQ(tile->GetControlClass(), L"TileLayout");
    EXPECT_EQ(tile->GetColumns(), 3);
    EXPECT_EQ(tile->GetCellSize().cy, 20);

    auto* const child =
        static_cast<CChildLayoutUI*>(manager.FindControlByName(L"child")->GetInterfaceOf(L"ChildLayout"));
    ASSERT_NE(child, nullptr);
    EXPECT_STREQ(child->GetControlClass(), L"ChildLayout");
    EXPECT_STREQ(child->GetPageSource().Data(), L"page.xml");
}

}  // namespace
