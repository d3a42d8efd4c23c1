/*
 * Checks options and check boxes: selecting by click, exclusive groups, state images, and the
 * system's look when a skin gives none. OptionHost lays three options in a fixed panel, clicks
 * their centres and reads the notifications and pixels of its window. The group tests look at the
 * manager's lists directly, because a list that keeps an option no longer in the tree would hold a
 * dangling address. SystemMarkTest builds its controls from skin text and runs each check at two
 * scales.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/basic/OptionUI.h"
#include "toolkit/ground/UIPtrArray.h"
#include "toolkit/skin/SkinBuilder.h"

using SkinKit::BUTTONSTATE_SELECTED;
using SkinKit::CCheckBoxUI;
using SkinKit::COptionUI;
using SkinKit::CWindowManagerUI;
using namespace SkinKitTest;

namespace {

// Each state image has a colour of its own, so a single pixel tells which image was drawn.
constexpr DWORD kNormal = 0x0000FF;
constexpr DWORD kHot = 0x00FF00;
constexpr DWORD kPushed = 0xFF0000;
constexpr DWORD kSelected = 0xFFFF00;
constexpr DWORD kSelectedHot = 0xFF00FF;

// Ends with a space so that results can be joined into one attribute list. The value stands in
// double quotes and so must use single quotes inside, as in dest='0,0,10,10'.
std::wstring Attr(const wchar_t* name, const std::wstring& value) {
    return std::wstring(name) + L"=\"" + value + L"\" ";
}

// Builds an option the way the skin builder does: attached while the attributes are applied.
template <typename T = COptionUI>
T* Build(CWindowManagerUI& manager, const std::wstring& attributes) {
    // The option is detached again before it is returned, so it belongs to no tree or group until
    // the test adds it to one.
    T* option = new T;
    option->AttachToManager(&manager, nullptr, false);
    option->ApplyAttributeList(attributes.c_str());
    option->AttachToManager(nullptr, nullptr, false);
    return option;
}

// Three options side by side at x 10, 70 and 130 in a 200 × 60 window.
class OptionHost : public ::testing::Test {
protected:
    void Show(const std::wstring& a, const std::wstring& b, const std::wstring& c) {
        window_ = std::make_unique<CTestWindow>(200, 60);
        auto* panel = new CFixedPanel;
        panel->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
        const std::wstring* attributes[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            options_[i] = Build(window_->Manager(), *attributes[i]);
            // Option i covers x from 10 + 60i to 60 + 60i and y from 10 to 40, so its centre is
            // (35 + 60i, 25), the point that Click and PixelOf use.
            panel->Add(options_[i], {10 + 60 * i, 10, 60 + 60 * i, 40});
        }
        window_->Attach(panel);
        window_->Manager().SetFocusedControl(nullptr, false);
        // Drops what attaching has caused, so the tests count only notifications from their own
        // input.
        window_->ClearNotes();
    }
    void Click(int index) { window_->Click(35 + 60 * index, 25); }
    int Changes(int index) const { return window_->CountNotes(L"selectchanged", options_[index]); }
    bool Selected(int index) const { return options_[index]->IsSelected(); }
    DWORD PixelOf(int index) {
        CPixels pixels(200, 60);
        window_->PrintInto(pixels);
        return pixels.At(35 + 60 * index, 25);
    }

    std::unique_ptr<CTestWindow> window_;
    COptionUI* options_[3] = {};
};

// Selection --------------------------------------------------------------------------------------

TEST_F(OptionHost, UngroupedOptionTogglesAndReportsBothWays) {
    Show(L"", L"", L"");
    Click(0);
    EXPECT_TRUE(Selected(0));
    Click(0);
    EXPECT_FALSE(Selected(0));
    // Without a group each click flips the state, and both directions are reported.
    EXPECT_EQ(Changes(0), 2);
    EXPECT_EQ(window_->CountNotes(L"click", options_[0]), 2);
}

TEST_F(OptionHost, GroupedOptionsExcludeEachOtherAndOnlyTheNewOneReports) {
    Show(L"group=\"g\"", L"group=\"g\"", L"group=\"g\"");
    Click(0);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(Changes(0), 1);
    window_->ClearNotes();

    Click(1);
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    // The option that loses its selection sends nothing, so a listener hears of one change per
    // switch and not two.
    EXPECT_EQ(Changes(0), 0);
    EXPECT_EQ(Changes(1), 1);
    EXPECT_EQ(window_->CountNotes(L"selectchanged"), 1);
}

TEST_F(OptionHost, GroupedOptionCannotBeDeselectedByClickingIt) {
    Show(L"group=\"g\"", L"group=\"g\"", L"");
    Click(1);
    window_->ClearNotes();
    Click(1);
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(Changes(1), 0);
    // The click itself is still reported, although the selection did not change.
    EXPECT_EQ(window_->CountNotes(L"click", options_[1]), 1);
}

TEST_F(OptionHost, GroupsAreSeparateByName) {
    Show(L"group=\"g\"", L"group=\"h\"", L"");
    Click(0);
    Click(1);
    // The third option has no group, so its click neither clears the other two nor is cleared by
    // them.
    Click(2);
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_TRUE(Selected(2));
}

TEST_F(OptionHost, SelectedAttributesInAGroupLeaveTheLastOneSelected) {
    // The options are attached one after another, and the second, being selected, clears the first
    // when both are in the group.
    Show(L"group=\"g\" selected=\"true\"", L"group=\"g\" selected=\"true\"", L"group=\"g\"");
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
}

TEST_F(OptionHost, DisabledOptionKeepsOnlyItsSelectedState) {
    Show(L"selected=\"true\"", L"", L"");
    // Makes the option hot first, so the exact comparison below proves that disabling clears the
    // hot state and keeps the selected one.
    window_->MouseMove(35, 25);
    options_[0]->SetInteractive(false);
    EXPECT_EQ(options_[0]->GetButtonState(), static_cast<UINT>(BUTTONSTATE_SELECTED));
    Click(0);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(window_->CountNotes(L"click"), 0);
}

TEST(OptionGroups, MembershipFollowsTheGroupNameAndLifetime) {
    CTestWindow window(50, 50);
    CWindowManagerUI& manager = window.Manager();
    // Build attaches the option to the manager only for a moment; after detaching, it must have
    // left no entry behind.
    COptionUI* option = Build(manager, L"group=\"first\"");
    // Built but not yet in the tree, it is in no group.
    EXPECT_EQ(manager.GetOptionGroup(L"first"), nullptr);

    // An option attached to its manager moves between groups when renamed.
    option->AttachToManager(&manager, nullptr, false);
    // Going through the empty name turns the next call into a real change of name, which is what
    // enters the option in the group.
    option->SetGroupName(L"");
    option->SetGroupName(L"first");
    ASSERT_NE(manager.GetOptionGroup(L"first"), nullptr);
    option->SetGroupName(L"second");
    // A group whose last member leaves is dropped, so its lookup gives null rather than an empty
    // list.
    EXPECT_EQ(manager.GetOptionGroup(L"first"), nullptr);
    ASSERT_NE(manager.GetOptionGroup(L"second"), nullptr);
    EXPECT_EQ(manager.GetOptionGroup(L"second")->Count(), 1);
    // A null name leaves the group just as a rename does, without joining another.
    option->SetGroupName(nullptr);
    EXPECT_EQ(manager.GetOptionGroup(L"second"), nullptr);
    option->SetGroupName(L"third");

    // Destroyed while detached, it still leaves the group it joined.
    option->AttachToManager(nullptr, nullptr, false);
    option->DeleteSelf();
    EXPECT_EQ(manager.GetOptionGroup(L"third"), nullptr);
}

SkinKit::CControlUI* CollectControl(SkinKit::CControlUI* control, void* data) {
    // Records each control and returns null, meaning no match, so the search goes on through the
    // whole tree instead of stopping at the first control.
    static_cast<std::set<const void*>*>(data)->insert(control);
    return nullptr;
}

// Members of the group that are not controls of the attached tree; compared as addresses only,
// since such a member may be gone.
int GroupMembersOutsideTree(CWindowManagerUI& manager, const wchar_t* group) {
    // Without a root the set stays empty and each member counts as outside; without a group the
    // loop does not run and the result is 0.
    std::set<const void*> tree;
    if (manager.GetRoot())
        manager.GetRoot()->FindControlIn(CollectControl, &tree, SkinKit::FINDF_ALL);
    const SkinKit::CUIPtrArray* const members = manager.GetOptionGroup(group);
    int outside = 0;
    for (int i = 0; members && i < members->Count(); ++i)
        outside += tree.count(members->At(i)) ? 0 : 1;
    return outside;
}

TEST(OptionGroups, AControlThatLeavesTheTreeLeavesItsGroup) {
    // Each skin drops or replaces a grouped option while it is built.
    const wchar_t* const skins[] = {
        LR"(<Window><List virtualrows=""><CheckBox group="g"/><ListHeader><TreeView/></ListHeader></List></Window>)",
        LR"(<Window><List><ListHeader><Option group="g"/></ListHeader><ListHeader/></List></Window>)",
        LR"(<Window><VBox><Option group="g" selected="true"/><Option group="g"/></VBox></Window>)",
    };
    CTestWindow window(120, 80);
    for (const wchar_t* const skin : skins) {
        SkinKit::CSkinBuilder builder;
        SkinKit::CControlUI* const root = builder.Build(skin, nullptr, nullptr, &window.Manager());
        ASSERT_NE(root, nullptr);
        // At this point the new root is not attached yet and the manager still holds the previous
        // tree, so options created by the builder must not be in the group already.
        EXPECT_EQ(GroupMembersOutsideTree(window.Manager(), L"g"), 0) << "built: " << skin;
        // Each root replaces the last, whose options leave with it once it is deleted.
        window.Attach(root);
        // Lets the window process its pending work, including the deletion of the replaced root,
        // before the group is checked again.
        window.Pump();
        EXPECT_EQ(GroupMembersOutsideTree(window.Manager(), L"g"), 0) << "attached: " << skin;
    }
    ASSERT_NE(window.Manager().GetOptionGroup(L"g"), nullptr);
    // Both members belong to the last skin in the list, the one that keeps its two options.
    // Reordering the skins would change this count.
    EXPECT_EQ(window.Manager().GetOptionGroup(L"g")->Count(), 2);
}

TEST(OptionGroups, AnOptionRemovedAndKeptRejoinsWhenAttachedAgain) {
    CTestWindow window(120, 80);
    SkinKit::CSkinBuilder builder;
    SkinKit::CControlUI* const root = builder.Build(
        LR"(<Window><VBox><Option name="a" group="g"/><Option name="b" group="g"/></VBox></Window>)", nullptr,
        nullptr, &window.Manager());
    ASSERT_NE(root, nullptr);
    window.Attach(root);
    auto* const box = static_cast<SkinKit::CContainerUI*>(root->GetInterfaceOf(L"Container"));
    auto* const a = static_cast<COptionUI*>(window.Manager().FindControlByName(L"a"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(a, nullptr);
    // The true argument keeps the removed option alive; the test adds the same object again below.
    box->RemoveItem(a, true);
    EXPECT_EQ(window.Manager().GetOptionGroup(L"g")->Count(), 1);
    // Selecting the one left must not reach the removed option.
    static_cast<COptionUI*>(window.Manager().FindControlByName(L"b"))->SetSelection(true);
    box->Add(a);
    // The option joins again under the group name it still carries, without being given it anew.
    ASSERT_NE(window.Manager().GetOptionGroup(L"g"), nullptr);
    EXPECT_EQ(window.Manager().GetOptionGroup(L"g")->Count(), 2);
}

TEST_F(OptionHost, CheckBoxIsAnOptionWithItsOwnClass) {
    // The check box is the window's only control and fills it, so (50, 25) in a 100 × 50 window
    // hits its centre.
    window_ = std::make_unique<CTestWindow>(100, 50);
    auto* box = Build<CCheckBoxUI>(window_->Manager(), L"");
    EXPECT_STREQ(box->GetControlClass(), L"CheckBox");
    EXPECT_EQ(box->GetInterfaceOf(L"CheckBox"), box);
    EXPECT_EQ(box->GetInterfaceOf(L"Option"), box);
    EXPECT_EQ(box->GetInterfaceOf(L"Button"), box);
    window_->Attach(box);
    window_->Click(50, 25);
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(window_->CountNotes(L"selectchanged", box), 1);
}

// Painting ---------------------------------------------------------------------------------------

std::wstring Images() {
    return Attr(L"normalimage", ColorImage(kNormal)) + Attr(L"hotimage", ColorImage(kHot)) +
           Attr(L"pushedimage", ColorImage(kPushed));
}

TEST_F(OptionHost, SelectedLookAndNoPushedLook) {
    // Adds the two selected images to the three plain ones, so cases can tell a missing selected
    // look from one that is present.
    const std::wstring selectedLook = Images() + Attr(L"selectedimage", ColorImage(kSelected)) +
                                      Attr(L"selectedhotimage", ColorImage(kSelectedHot));
    struct {
        const char* name;
        std::wstring attributes;
        bool hover, press;
        DWORD expected;
    } const cases[] = {
        {"not selected", selectedLook, false, false, kNormal},
        {"pressed, not selected: no pushed image", selectedLook, true, true, kHot},
        {"selected", selectedLook + L"selected=\"true\"", false, false, kSelected},
        {"selected and hot", selectedLook + L"selected=\"true\"", true, false, kSelectedHot},
        {"selected back colour without selected image",
         Images() + L"selected=\"true\" selectedbkcolor=\"#FF00FFFF\"", false, false, 0x00FFFF},
        {"selected without any selected look", Images() + L"selected=\"true\"", false, false, kNormal},
    };
    // Show builds a new window each time, so hover and press start from a clean state. The press
    // case expects the hot colour although a pushed image is set: options do not draw one.
    for (const auto& c : cases) {
        Show(c.attributes, L"", L"");
        if (c.hover)
            window_->MouseMove(35, 25);
        if (c.press)
            window_->LButtonDown(35, 25);
        EXPECT_EQ(PixelOf(0), c.expected) << c.name;
    }
}

TEST_F(OptionHost, OptionsForeImageIsItsOwnAndDrawnInEveryState) {
    const std::wstring fore = Attr(L"foreimage", ColorImage(0x123456) + L" dest='0,0,10,10'");
    Show(Images() + fore, Images() + fore + L"selected=\"true\"", L"");
    CPixels pixels(200, 60);
    window_->PrintInto(pixels);
    // The image covers the option's own top left 10 × 10 pixels, so for options at x 10 and 70 the
    // points (12, 12) and (72, 12) lie inside it, with the second one selected.
    EXPECT_EQ(pixels.At(12, 12), 0x123456u);
    EXPECT_EQ(pixels.At(72, 12), 0x123456u);
    // The option keeps its foreground image apart from the base control's, whose getter therefore
    // stays empty.
    EXPECT_TRUE(options_[0]->GetForeImage().IsEmpty());
}

TEST_F(OptionHost, SelectedTextColourReplacesTheStateColours) {
    const std::wstring text =
        L"font=\"1\" text=\"MM\" textcolor=\"#FF000080\" selectedtextcolor=\"#FF800000\" "
        L"hottextcolor=\"#FF008000\" ";
    Show(text + L"selected=\"true\"", text, L"");
    // Show has just created the window, so the font can be added only now; the options name it by
    // index and find it when they are painted.
    window_->Manager().AddFont(1, L"Tahoma", 24, true, false, false);
    window_->MouseMove(35, 25);
    CPixels pixels(200, 60);
    window_->PrintInto(pixels);
    const RECT first = {10, 10, 60, 40};
    // The first option is selected and hot at once, and the selected colour must win. The second
    // is neither and shows the plain text colour.
    EXPECT_GT(pixels.Count(first, 0x800000), 10);
    EXPECT_EQ(pixels.Count(first, 0x008000), 0);
    const RECT second = {70, 10, 120, 40};
    EXPECT_GT(pixels.Count(second, 0x000080), 10);
    // The selected colour is applied while drawing only; the stored text colour is unchanged.
    EXPECT_EQ(options_[0]->GetLabelTextColor(), 0xFF000080u);
}

// The system's look -------------------------------------------------------------------------------

// A check box and an option with no image at all, 24 high, at x 0 of a white window.
class SystemMarkTest : public ::testing::TestWithParam<int> {
protected:
    void Show(const std::wstring& tag, const std::wstring& more = L"") {
        skin_ = std::make_unique<CSkinWindow>(200, 24,
                                              L"<Window><HorizontalLayout bkcolor=\"#FFFFFFFF\"><" + tag +
                                                  L" name=\"mark\" text=\"Wi\" textcolor=\"#FF000000\" " +
                                                  more + L"/></HorizontalLayout></Window>");
        if (GetParam() != 96)
            skin_->Manager().SetDpi(GetParam());
        mark_ = skin_->Find<COptionUI>(L"mark");
        ASSERT_NE(mark_, nullptr);
    }
    // The box is 13 pixels wide at 96 DPI. MulDiv rounds to the nearest, so 144 DPI gives 13 * 144
    // / 96 = 19.5, rounded to 20.
    int Side() const { return MulDiv(13, GetParam(), 96); }
    // The columns of row y that are not white.
    std::vector<int> InkAlong(int y) {
        // The columns come out in ascending order, which lets the callers take the first match as
        // the leftmost and the last entry as the rightmost ink.
        std::vector<int> ink;
        for (int x = 0; x < 200; ++x) {
            if (skin_->PixelAt(x, y) != 0xFFFFFF)
                ink.push_back(x);
        }
        return ink;
    }
    // The range includes left and excludes right.
    bool InkInside(int left, int right, int y) {
        for (int x : InkAlong(y)) {
            if (x >= left && x < right)
                return true;
        }
        return false;
    }

    std::unique_ptr<CSkinWindow> skin_;
    COptionUI* mark_ = nullptr;
};

TEST_P(SystemMarkTest, ACheckBoxWithoutImagesDrawsTheSystemBoxAtItsScaleAndItsTextBesideIt) {
    for (const wchar_t* tag : {L"CheckBox", L"Option"}) {
        SCOPED_TRACE(testing::Message() << (tag[0] == L'C' ? "CheckBox" : "Option") << " at " << GetParam());
        Show(tag);
        const int side = Side();
        // The box is centred in the height of 24: its top is 5 for a side of 13 and 2 for a side
        // of 20.
        const int top = (24 - side) / 2;
        // The box's frame shows along its edges, at the window's scale.
        EXPECT_TRUE(InkInside(0, 2, top + side / 2));
        EXPECT_TRUE(InkInside(side - 2, side, top + side / 2));
        // The text starts beside the box, not centred in the control.
        const std::vector<int> text = InkAlong(12);
        ASSERT_FALSE(text.empty());
        // Stays at -1 if there is no ink to the right of the box, which fails the next check.
        int firstTextInk = -1;
        for (int x : text) {
            if (x >= side) {
                firstTextInk = x;
                break;
            }
        }
        EXPECT_GE(firstTextInk, side);
        // The text may start up to 12 scaled pixels after the box: x 13 to 24 at 96 DPI, 20 to 37
        // at 144. Text centred in the 200 wide control would start far beyond that.
        EXPECT_LT(firstTextInk, side + MulDiv(12, GetParam(), 96));
    }
}

TEST_P(SystemMarkTest, TheMarkShowsTheCheckedState) {
    Show(L"CheckBox");
    const int side = Side();
    const int top = (24 - side) / 2;
    // The middle of an unchecked box is its white face; checking it draws the mark there.
    const int middle = top + side / 2;
    // Looks at three columns around the middle, 5 to 7 for a side of 13, clear of the frame at the
    // edges.
    EXPECT_FALSE(InkInside(side / 2 - 1, side / 2 + 2, middle));
    mark_->SetSelection(true, false);
    EXPECT_TRUE(InkInside(side / 2 - 1, side / 2 + 2, middle));
}

TEST_P(SystemMarkTest, AnImageOrAnAlignmentOfTheSkinKeepsItsOwnLook) {
    // With an image the option is the skin's: nothing is drawn at the box's place.
    Show(L"Option", L"normalimage=\"color='#FFFFFFFF'\" text=\"\"");
    // The image and the window are both white and the text is empty, so any ink on this row could
    // only come from a system box.
    EXPECT_TRUE(InkAlong(12).empty());
    // A skin's alignment holds beside the box: right-aligned text ends at the right edge.
    Show(L"CheckBox", L"align=\"right\"");
    const std::vector<int> ink = InkAlong(12);
    ASSERT_FALSE(ink.empty());
    // The box lies at the left edge, so ink beyond x 150 can only be the right-aligned text.
    EXPECT_GT(ink.back(), 150);
}

// 96 is the unscaled case, 144 is 150 percent, where the side of the box needs rounding.
INSTANTIATE_TEST_SUITE_P(Dpi, SystemMarkTest, ::testing::Values(96, 144));

}  // namespace
