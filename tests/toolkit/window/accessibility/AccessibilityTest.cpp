#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "tests/toolkit/window/accessibility/AccessibleReader.h"
#include "tests/toolkit/window/accessibility/ExpectedTree.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/window/AccessibleActionName.h"

using namespace SkinKitTest;

namespace {

VARIANT Self() {
    return SelfChild();
}

// A window of every kind of control the base set has, with decoration and a hidden button that
// must not be read.
const wchar_t kSkin[] =
    L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<Control height=\"4\" bkcolor=\"#FF808080\" />"
    L"<Label name=\"status\" text=\"正在下载...\" height=\"20\" />"
    L"<Progress name=\"progress\" height=\"10\" min=\"0\" max=\"200\" value=\"82\" />"
    L"<HorizontalLayout height=\"30\">"
    L"<Button name=\"go\" text=\"开始使用\" width=\"80\" />"
    L"<Button name=\"close\" text=\"X\" accname=\"关闭\" width=\"30\" />"
    L"<Button name=\"gone\" text=\"hidden\" visible=\"false\" width=\"30\" />"
    L"<Button name=\"off\" text=\"Off\" enabled=\"false\" width=\"30\" />"
    L"</HorizontalLayout>"
    L"<Option name=\"a\" text=\"A\" group=\"g\" selected=\"true\" height=\"20\" />"
    L"<Option name=\"b\" text=\"B\" group=\"g\" height=\"20\" />"
    L"<CheckBox name=\"c\" text=\"C\" height=\"20\" />"
    L"<Text name=\"t\" text=\"See {a http://x}more{/a}\" showhtml=\"true\" height=\"20\" />"
    L"</VerticalLayout></Window>";

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        skin_ = std::make_unique<CSkinWindow>(300, 220, kSkin);
        client_ = ClientObject(skin_->Window().Hwnd());
        ASSERT_NE(client_, nullptr);
    }
    void TearDown() override {
        if (client_)
            client_->Release();
        skin_.reset();
        CoUninitialize();
    }
    std::vector<TRead> Tree() {
        std::vector<TRead> tree;
        ReadTree(client_, 0, tree);
        return tree;
    }
    // The object of a control, as a client reaches it by hit testing its centre on the client
    // object (not through the screen: other windows may lie over the point).
    IAccessible* ObjectAt(const wchar_t* name) {
        const RECT rect = skin_->Manager().FindControlByName(name)->GetItemRect();
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(skin_->Window().Hwnd(), &centre);
        VARIANT hit;
        VariantInit(&hit);
        if (client_->accHitTest(centre.x, centre.y, &hit) != S_OK || hit.vt != VT_DISPATCH)
            return nullptr;
        IAccessible* object = nullptr;
        hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        VariantClear(&hit);
        return object;
    }

    std::unique_ptr<CSkinWindow> skin_;
    IAccessible* client_ = nullptr;
};

TEST_F(AccessibilityTest, TheTreeReadsRolesNamesValuesAndStates) {
    const std::vector<TRead> tree = Tree();
    const LONG focusable = STATE_SYSTEM_FOCUSABLE;
    const std::vector<TExpected> expected = {
        {0, ROLE_SYSTEM_DIALOG, L"widgets", L"", 0},
        {1, ROLE_SYSTEM_STATICTEXT, L"正在下载...", L"", STATE_SYSTEM_READONLY},
        {1, ROLE_SYSTEM_PROGRESSBAR, L"", L"41%", STATE_SYSTEM_READONLY},
        {1, ROLE_SYSTEM_GROUPING, L"", L"", 0},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"开始使用", L"", focusable},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"关闭", L"", focusable},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"Off", L"", STATE_SYSTEM_UNAVAILABLE},
        {1, ROLE_SYSTEM_RADIOBUTTON, L"A", L"", focusable | STATE_SYSTEM_CHECKED},
        {1, ROLE_SYSTEM_RADIOBUTTON, L"B", L"", focusable},
        {1, ROLE_SYSTEM_CHECKBUTTON, L"C", L"", focusable},
        {1, ROLE_SYSTEM_LINK, L"See more", L"http://x",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_LINKED | focusable},
    };
    ExpectTreeIs(tree, expected);
}

// Names come from the system where it has them, else from the skin's language text, else English.
TEST_F(AccessibilityTest, DefaultActionsAreNamedInTheSystemsLanguageOrElseTheSkins) {
    IAccessible* const button = ObjectAt(L"go");
    ASSERT_NE(button, nullptr);
    const std::wstring system = SystemPushButtonAction();
    const auto action = [&] {
        return ReadString([&](BSTR* text) { return button->get_accDefaultAction(Self(), text); });
    };
    EXPECT_EQ(action(), system.empty() ? L"Press" : system);
    SkinKit::CWindowManagerUI::AddLanguageText(SkinKit::kFirstActionNameText, L"按下");
    EXPECT_EQ(action(), system.empty() ? L"按下" : system);
    SkinKit::CWindowManagerUI::AddLanguageText(SkinKit::kFirstActionNameText, L"");
    button->Release();
}

// The button's own description wins over its hint.
TEST_F(AccessibilityTest, ADescriptionSetByTheProgramIsRead) {
    IAccessible* const button = ObjectAt(L"go");
    ASSERT_NE(button, nullptr);
    const auto description = [&] {
        return ReadString([&](BSTR* text) { return button->get_accDescription(Self(), text); });
    };
    const std::wstring hint = description();
    skin_->Manager().FindControlByName(L"go")->SetAccessibleDescription(L"安装完成");
    EXPECT_EQ(description(), L"安装完成");
    skin_->Manager().FindControlByName(L"go")->SetAccessibleDescription(L"");
    EXPECT_EQ(description(), hint);
    button->Release();
}

TEST_F(AccessibilityTest, LocationsAreTheControlsOnTheScreen) {
    IAccessible* const button = ObjectAt(L"go");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ReadOne(button, 0).name, L"开始使用");
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(button->accLocation(&left, &top, &width, &height, Self()), S_OK);
    const RECT rect = skin_->Manager().FindControlByName(L"go")->GetItemRect();
    POINT origin = {rect.left, rect.top};
    ClientToScreen(skin_->Window().Hwnd(), &origin);
    EXPECT_EQ(left, origin.x);
    EXPECT_EQ(top, origin.y);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 30);
    button->Release();
}

TEST_F(AccessibilityTest, TheDefaultActionClicksAndTheValueFollowsTheProgress) {
    IAccessible* const button = ObjectAt(L"go");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ReadString([&](BSTR* text) { return button->get_accDefaultAction(Self(), text); }), L"Press");
    EXPECT_EQ(button->accDoDefaultAction(Self()), S_OK);
    skin_->Window().Pump();
    EXPECT_EQ(skin_->Window().CountNotes(L"click", skin_->Manager().FindControlByName(L"go")), 1);
    button->Release();

    skin_->Find<SkinKit::CProgressUI>(L"progress")->SetProgressValue(151);
    EXPECT_EQ(Tree()[2].value, L"75%");
}

TEST_F(AccessibilityTest, AnObjectOfADestroyedControlAnswersDisconnected) {
    IAccessible* const button = ObjectAt(L"off");
    ASSERT_NE(button, nullptr);
    SkinKit::CControlUI* const off = skin_->Manager().FindControlByName(L"off");
    auto* const row =
        static_cast<SkinKit::IContainerUI*>(off->GetParentControl()->GetInterfaceOf(L"IContainer"));
    ASSERT_TRUE(row->RemoveItem(off));
    skin_->Window().Pump();
    BSTR name = nullptr;
    EXPECT_EQ(button->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
    button->Release();
    EXPECT_EQ(Tree().size(), 10u);
}

// The WinEvent hook runs on this thread's message loop, out of context, as a screen reader's does.
std::vector<std::wstring>* focusNames = nullptr;

void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                         &accessible, &id)))
        return;
    focusNames->push_back(ReadString([&](BSTR* text) { return accessible->get_accName(id, text); }));
    accessible->Release();
}

TEST_F(AccessibilityTest, TabbingAnnouncesEachFocusAndShowsTheFocusMark) {
    std::vector<std::wstring> names;
    focusNames = &names;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    skin_->Tab();
    skin_->Window().PumpUntil([&] { return names.size() >= 1; }, 1000);
    skin_->Tab();
    skin_->Window().PumpUntil([&] { return names.size() >= 2; }, 1000);
    UnhookWinEvent(hook);
    focusNames = nullptr;
    EXPECT_EQ(names, (std::vector<std::wstring>{L"开始使用", L"关闭"}));

    // The mark: a line one pixel inside the focused button, drawn only for keyboard focus.
    const RECT close = skin_->Manager().FindControlByName(L"close")->GetItemRect();
    EXPECT_NE(skin_->PixelAt(close.left + 1, (close.top + close.bottom) / 2), 0xFFFFFF);
    skin_->Window().Click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    EXPECT_EQ(skin_->PixelAt(close.left + 1, (close.top + close.bottom) / 2), 0xFFFFFF);
}

TEST_F(AccessibilityTest, AFocusTheKeyboardDidNotMoveShowsNoMark) {
    const RECT go = skin_->Manager().FindControlByName(L"go")->GetItemRect();
    // The window's first focus goes the same way, without a key.
    skin_->Manager().MoveFocus(true);
    ASSERT_EQ(skin_->Manager().GetFocusedControl(), skin_->Manager().FindControlByName(L"go"));
    EXPECT_EQ(skin_->PixelAt(go.left + 1, (go.top + go.bottom) / 2), 0xFFFFFFu);
    skin_->Tab();
    const RECT close = skin_->Manager().FindControlByName(L"close")->GetItemRect();
    EXPECT_NE(skin_->PixelAt(close.left + 1, (close.top + close.bottom) / 2), 0xFFFFFFu);
}

}  // namespace
