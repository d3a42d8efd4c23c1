#include <gtest/gtest.h>

#include "tests/toolkit/window/TestHost.h"

using namespace SkinKitTest;

namespace {

// Holds Shift down in the thread's key state for the lifetime of the scope.
class CShiftHeld {
public:
    CShiftHeld() {
        GetKeyboardState(saved_);
        BYTE state[256];
        memcpy(state, saved_, sizeof(state));
        state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
    }
    ~CShiftHeld() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.Open(), nullptr);
        panel = new CTestPanel(L"panel");
        first = new CProbeControl(L"first", UIFLAG_TABSTOP);
        plain = new CProbeControl(L"plain");
        second = new CProbeControl(L"second", UIFLAG_TABSTOP);
        third = new CProbeControl(L"third", UIFLAG_TABSTOP);
        panel->Add(first);
        panel->Add(plain);
        panel->Add(second);
        panel->Add(third);
        host.Show(panel);
    }

    void PostKey(UINT message, WPARAM key) {
        PostMessageW(host.Handle(), message, key, 0);
        PumpMessages();
    }

    CTestHostWindow host;
    CTestPanel* panel = nullptr;
    CProbeControl* first = nullptr;
    CProbeControl* plain = nullptr;
    CProbeControl* second = nullptr;
    CProbeControl* third = nullptr;
};

TEST_F(MessageLoopTest, ThePendingMoveFocusesTheFirstTabStopAfterLayout) {
    EXPECT_EQ(host.manager.GetFocusedControl(), first);
}

TEST_F(MessageLoopTest, TabMovesForwardAndShiftTabBackWithoutDispatch) {
    host.ClearDispatched();
    PostKey(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(host.manager.GetFocusedControl(), second);
    PostKey(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(host.manager.GetFocusedControl(), third);
    PostKey(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(host.manager.GetFocusedControl(), first);
    EXPECT_FALSE(host.Dispatched(WM_KEYDOWN, VK_TAB));
    {
        CShiftHeld shift;
        PostKey(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(host.manager.GetFocusedControl(), third);
        PostKey(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(host.manager.GetFocusedControl(), second);
    }
    // Other keys are dispatched.
    PostKey(WM_KEYDOWN, 'Q');
    EXPECT_TRUE(host.Dispatched(WM_KEYDOWN, 'Q'));
    EXPECT_EQ(second->Count(UIEVT_KEYDOWN), 1);
}

TEST_F(MessageLoopTest, TabFromAControlThatIsNoTabStopTakesTheNextOne) {
    host.manager.SetFocusedControl(plain);
    PostKey(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(host.manager.GetFocusedControl(), second);
    host.manager.SetFocusedControl(nullptr);
    {
        CShiftHeld shift;
        PostKey(WM_KEYDOWN, VK_TAB);
    }
    EXPECT_EQ(host.manager.GetFocusedControl(), first);
}

TEST_F(MessageLoopTest, APreFilterThatLeavesTheMessageSeesTimersAndTheyAreDispatched) {
    CFilterRecorder filter;
    host.manager.AddPreFilter(&filter);
    ASSERT_TRUE(SetTimer(host.Handle(), 1, 1, nullptr));
    EXPECT_TRUE(PumpUntil([&] { return host.Dispatched(WM_TIMER, 1); }));
    KillTimer(host.Handle(), 1);
    EXPECT_TRUE(filter.Saw(WM_TIMER));
    host.manager.RemovePreFilter(&filter);
}

TEST_F(MessageLoopTest, APreFilterCanConsumeTheMessagesOfItsWindow) {
    CFilterRecorder filter;
    filter.consume = [](UINT message) { return message == WM_USER + 7; };
    host.manager.AddPreFilter(&filter);
    PostMessageW(host.Handle(), WM_USER + 7, 0, 0);
    PostMessageW(host.Handle(), WM_USER + 8, 0, 0);
    PumpMessages();
    EXPECT_TRUE(filter.Saw(WM_USER + 7));
    EXPECT_FALSE(host.Dispatched(WM_USER + 7, 0));
    EXPECT_TRUE(host.Dispatched(WM_USER + 8, 0));
    host.manager.RemovePreFilter(&filter);
}

TEST_F(MessageLoopTest, AChildWindowsMessageIsOfferedButNotStoppedByAPreFilter) {
    CFilterRecorder filter;
    filter.consume = [](UINT) { return true; };
    host.manager.AddPreFilter(&filter);
    CRecordingChild child;
    const HWND childWindow = child.Open(host.Handle());
    ASSERT_NE(childWindow, nullptr);
    PostMessageW(childWindow, WM_USER + 3, 0, 0);
    PumpMessages();
    EXPECT_TRUE(filter.Saw(WM_USER + 3));
    EXPECT_NE(std::find(child.received.begin(), child.received.end(), WM_USER + 3), child.received.end());
    host.manager.RemovePreFilter(&filter);
}

class CAcceleratorRecorder : public ITranslateAccelerator {
public:
    LRESULT OfferAccelerator(MSG* msg) override {
        offered.push_back(msg->message);
        return msg->message == WM_USER + 4 ? 0 : 1;
    }
    std::vector<UINT> offered;
};

TEST_F(MessageLoopTest, AnAcceleratorConsumesEvenAChildsMessage) {
    CAcceleratorRecorder accelerator;
    host.manager.AddTranslator(&accelerator);
    CRecordingChild child;
    const HWND childWindow = child.Open(host.Handle());
    ASSERT_NE(childWindow, nullptr);
    PostMessageW(childWindow, WM_USER + 4, 0, 0);
    PostMessageW(host.Handle(), WM_USER + 4, 0, 0);
    PumpMessages();
    EXPECT_EQ(std::count(accelerator.offered.begin(), accelerator.offered.end(), WM_USER + 4), 2);
    EXPECT_EQ(std::find(child.received.begin(), child.received.end(), WM_USER + 4), child.received.end());
    EXPECT_FALSE(host.Dispatched(WM_USER + 4, 0));
    host.manager.RemoveTranslator(&accelerator);
}

TEST_F(MessageLoopTest, AltAndALetterActivateTheControlWithThatShortcut) {
    second->ApplyAttribute(L"shortcut", L"K");
    PostKey(WM_SYSCHAR, 'k');
    EXPECT_EQ(host.manager.GetFocusedControl(), second);
    EXPECT_EQ(second->activations, 1);
    PostKey(WM_SYSCHAR, 'K');
    EXPECT_EQ(second->activations, 2);
    EXPECT_FALSE(host.Dispatched(WM_SYSCHAR, 'K'));
    PostKey(WM_SYSCHAR, 'z');
    EXPECT_TRUE(host.Dispatched(WM_SYSCHAR, 'z'));
}

TEST_F(MessageLoopTest, ALabelsShortcutActivatesTheNextControl) {
    // The walk is front-most first: the label comes last among the panel's children, so the
    // control taken for it is the one before it in the panel.
    auto* label = new CProbeControl(L"label");
    label->className_ = L"Label";
    panel->Add(label);
    label->ApplyAttribute(L"shortcut", L"n");
    PostKey(WM_SYSCHAR, 'N');
    EXPECT_EQ(label->activations, 0);
    EXPECT_EQ(third->activations, 1);
    EXPECT_EQ(host.manager.GetFocusedControl(), third);
}

TEST_F(MessageLoopTest, SystemKeysReachTheFocusedControl) {
    host.manager.SetFocusedControl(second);
    PostKey(WM_SYSKEYDOWN, VK_F10);
    ASSERT_NE(second->Last(UIEVT_SYSKEYDOWN), nullptr);
    EXPECT_EQ(second->Last(UIEVT_SYSKEYDOWN)->keyCode, VK_F10);
    EXPECT_TRUE(host.Dispatched(WM_SYSKEYDOWN, VK_F10));
}

TEST_F(MessageLoopTest, RunMessageLoopReturnsTheQuitCode) {
    PostMessageW(host.Handle(), WM_USER + 9, 0, 0);
    PostQuitMessage(23);
    EXPECT_EQ(CWindowManagerUI::RunMessageLoop(), 23);
    EXPECT_TRUE(host.Dispatched(WM_USER + 9, 0));
}

}  // namespace
