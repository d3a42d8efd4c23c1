/*
 * Drives a window manager bound to the shared host window and checks what it remembers about its
 * controls: names, hit tests, focus, hover, timers, notifications, deferred deletion and option
 * groups. A test builds a tree on the heap and hands it over with AttachRoot, or with host.Show,
 * which also paints once so that the controls have rectangles. Direct calls are checked right
 * away, while queued notifications and deletions show only after PumpMessages. The recorder is a
 * listener of the manager and keeps what it is told in the order of arrival.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/toolkit/window/TestHost.h"

using namespace SkinKitTest;

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.Open(), nullptr);
        host.manager.AddNotifyListener(&recorder);
    }

    CTestHostWindow host;
    CNotifyRecorder recorder;
};

// Tells a test that a control is gone without touching the control, whose memory may no longer be
// read by then. The flag has to outlive the control it is registered with.
class CDestroyFlag {
public:
    bool OnDestroy(void*) {
        destroyed = true;
        return true;
    }
    bool destroyed = false;
};

TEST_F(WindowManagerTest, BindingRegistersTheWindowAndItsDevice) {
    EXPECT_EQ(host.manager.GetPaintWindow(), host.Handle());
    EXPECT_NE(host.manager.GetPaintDC(), nullptr);
    EXPECT_EQ(host.manager.GetName(), L"test");
    // A manager without a window has nothing to paint on, so it has to turn the message down.
    CWindowManagerUI unbound;
    EXPECT_EQ(unbound.GetPaintWindow(), nullptr);
    LRESULT result = 0;
    EXPECT_FALSE(unbound.HandleWindowMessage(WM_PAINT, 0, 0, result));
}

TEST_F(WindowManagerTest, LaterNamesWin) {
    auto* panel = new CTestPanel(L"outer");
    auto* first = new CProbeControl(L"twin");
    auto* second = new CProbeControl(L"twin");
    auto* inner = new CProbeControl(L"outer");
    panel->Add(first);
    panel->Add(second);
    panel->Add(inner);
    // Names need no layout, so the tree is attached without a paint. Of the twins, the second is
    // attached last and replaces the first in the map.
    host.manager.AttachRoot(panel);
    EXPECT_EQ(host.manager.FindControlByName(L"twin"), second);
    // The container is entered after its children and takes the name over.
    EXPECT_EQ(host.manager.FindControlByName(L"outer"), panel);
    EXPECT_EQ(host.manager.FindControlByName(L"nobody"), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L""), nullptr);
}

TEST_F(WindowManagerTest, RenamingAndDestroyingUpdateTheNameMap) {
    auto* panel = new CTestPanel(L"panel");
    auto* child = new CProbeControl(L"old");
    panel->Add(child);
    host.manager.AttachRoot(panel);
    // A rename on an attached control has to take out the old entry as well as put in the new one.
    child->ApplyAttribute(L"name", L"new");
    EXPECT_EQ(host.manager.FindControlByName(L"old"), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L"new"), child);

    // The panel already has a manager here, so Add goes through AdoptControl and the name is known
    // at once, with no new AttachRoot.
    auto* late = new CProbeControl(L"late");
    panel->Add(late);
    EXPECT_EQ(host.manager.FindControlByName(L"late"), late);
}

TEST_F(WindowManagerTest, EveryNameOfALargeTreeResolvesAndGoesWithIt) {
    constexpr int kNamed = 3000;
    auto* panel = new CTestPanel(L"big");
    std::vector<CProbeControl*> probes;
    for (int i = 0; i < kNamed; ++i) {
        probes.push_back(new CProbeControl((L"n" + std::to_wstring(i)).c_str()));
        panel->Add(probes.back());
    }
    auto* twin = new CProbeControl(L"n17");
    panel->Add(twin);
    host.manager.AttachRoot(panel);
    // Misses are counted and compared once, so a broken map gives one failure instead of
    // thousands.
    int wrong = 0;
    for (int i = 0; i < kNamed; ++i) {
        // Index 17 is left out because the twin, added after the loop, has taken "n17" over from
        // probes[17].
        if (i != 17 && host.manager.FindControlByName((L"n" + std::to_wstring(i)).c_str()) != probes[i])
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(host.manager.FindControlByName(L"n17"), twin);
    probes[42]->ApplyAttribute(L"name", L"renamed");
    EXPECT_EQ(host.manager.FindControlByName(L"renamed"), probes[42]);
    EXPECT_EQ(host.manager.FindControlByName(L"n42"), nullptr);

    // The new tree uses "n1" again. The name must now lead to the new control, and names that only
    // the old tree had must be gone, even though that tree is merely queued for deletion.
    auto* small = new CTestPanel(L"small");
    auto* one = new CProbeControl(L"n1");
    small->Add(one);
    host.manager.AttachRoot(small);
    EXPECT_EQ(host.manager.FindControlByName(L"n1"), one);
    EXPECT_EQ(host.manager.FindControlByName(L"n2999"), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L"big"), nullptr);
}

TEST_F(WindowManagerTest, FindControlAtTakesTheFrontMostShownControl) {
    auto* panel = new CTestPanel(L"panel");
    auto* back = new CProbeControl(L"back");
    auto* front = new CProbeControl(L"front");
    auto* hidden = new CProbeControl(L"hidden");
    // Back covers 10 to 60 on both axes and front 30 to 80, so (20, 20) lies in back alone and
    // (40, 40) in both, where the later child wins. The hidden control is the last child and
    // covers the whole panel: if it were not skipped, it would be found at each point inside.
    panel->Add(At(back, 10, 10, 50, 50));
    panel->Add(At(front, 30, 30, 50, 50));
    panel->Add(At(hidden, 0, 0, 200, 100));
    hidden->SetShown(false);
    host.Show(panel);
    EXPECT_EQ(host.manager.FindControlAt({20, 20}), back);
    EXPECT_EQ(host.manager.FindControlAt({40, 40}), front);
    EXPECT_EQ(host.manager.FindControlAt({150, 90}), panel);
    EXPECT_EQ(host.manager.FindControlAt({500, 500}), nullptr);
}

TEST_F(WindowManagerTest, QueuedNotificationsMergeUnlessRepeatsAreAllowed) {
    auto* panel = new CTestPanel(L"panel");
    auto* other = new CProbeControl(L"other");
    panel->Add(other);
    host.Show(panel);
    // Drops what the first layout has sent, "windowinit" among it, so that the sizes below count
    // only this test's notifications.
    recorder.received.clear();

    // The last two arguments queue the notification and forbid repeats. The third call has the
    // sender and type of the first, so it replaces the values 1 and 10 by 2 and 20 but keeps the
    // first place in the queue. The one from other has a different sender and stays separate.
    host.manager.RaiseNotification(panel, L"timer", 1, 10, true, false);
    host.manager.RaiseNotification(other, L"timer", 7, 70, true, false);
    host.manager.RaiseNotification(panel, L"timer", 2, 20, true, false);
    EXPECT_TRUE(recorder.received.empty());
    PumpMessages();
    ASSERT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0].sender, panel);
    EXPECT_EQ(recorder.received[0].wParam, 2u);
    EXPECT_EQ(recorder.received[0].lParam, 20);
    EXPECT_EQ(recorder.received[1].sender, other);

    recorder.received.clear();
    // With repeats allowed, both calls stay in the queue and arrive in the order they were raised.
    host.manager.RaiseNotification(panel, L"timer", 1, 10, true, true);
    host.manager.RaiseNotification(panel, L"timer", 2, 20, true, true);
    PumpMessages();
    ASSERT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0].wParam, 1u);
    EXPECT_EQ(recorder.received[1].wParam, 2u);
}

TEST_F(WindowManagerTest, SynchronousNotificationsReachTheSenderFirst) {
    auto* control = new CProbeControl(L"one");
    host.Show(control);
    // Listens on the control itself, while the recorder listens on the manager. Both must have
    // heard the click by the time RaiseNotification returns.
    struct COrder {
        bool OnNotify(void* parameter) {
            heardType = static_cast<TNotifyMsg*>(parameter)->type;
            return true;
        }
        CUIString heardType;
    } senderSide;
    control->NotifyListeners() += MakeDelegate(&senderSide, &COrder::OnNotify);
    recorder.received.clear();
    host.manager.RaiseNotification(control, L"click", 3, 4);
    EXPECT_EQ(senderSide.heardType, L"click");
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].sender, control);
    // The caller gives no time; the manager stamps the message.
    EXPECT_NE(recorder.received[0].tickCount, 0u);
}

TEST_F(WindowManagerTest, ControlTimersCountNativeIdsAndReuseKilledOnes) {
    auto* panel = new CTestPanel(L"panel");
    auto* other = new CProbeControl(L"other");
    panel->Add(other);
    host.Show(panel);

    // The interval is far longer than the test, so the ticks come only from the messages sent by
    // hand. Control ids count per control: panel and other may both use 5, but the same control
    // may not use it twice.
    ASSERT_TRUE(host.manager.SetControlTimer(panel, 5, 100000));
    EXPECT_FALSE(host.manager.SetControlTimer(panel, 5, 100000));
    ASSERT_TRUE(host.manager.SetControlTimer(other, 5, 100000));
    // The first native id is 17, the next 18.
    SendMessageW(host.Handle(), WM_TIMER, 17, 0);
    SendMessageW(host.Handle(), WM_TIMER, 18, 0);
    ASSERT_NE(panel->Last(UIEVT_TIMER), nullptr);
    EXPECT_EQ(panel->Last(UIEVT_TIMER)->wParam, 5u);
    EXPECT_EQ(other->Count(UIEVT_TIMER), 1);

    EXPECT_TRUE(host.manager.KillControlTimer(panel, 5));
    EXPECT_FALSE(host.manager.KillControlTimer(panel, 5));
    // A tick for a killed native id must reach nobody, so the count stays at 1.
    SendMessageW(host.Handle(), WM_TIMER, 17, 0);
    EXPECT_EQ(panel->Count(UIEVT_TIMER), 1);

    // The new timer takes the freed native id 17 again instead of the next unused one.
    ASSERT_TRUE(host.manager.SetControlTimer(panel, 5, 100000));
    SendMessageW(host.Handle(), WM_TIMER, 17, 0);
    EXPECT_EQ(panel->Count(UIEVT_TIMER), 2);
    // Matched on the low 16 bits of wParam.
    SendMessageW(host.Handle(), WM_TIMER, 0x10000 | 17, 0);
    EXPECT_EQ(panel->Count(UIEVT_TIMER), 3);
    // The base control reports its timer as "timer" with the control's own id.
    ASSERT_NE(recorder.Last(L"timer"), nullptr);
    EXPECT_EQ(recorder.Last(L"timer")->wParam, 5u);

    host.manager.KillControlTimers(panel);
    EXPECT_FALSE(host.manager.KillControlTimer(panel, 5));
}

TEST_F(WindowManagerTest, ARealTimerTicksIntoTheControl) {
    auto* control = new CProbeControl(L"one");
    host.Show(control);
    // Here the system's own timer does the work, so the test waits in PumpUntil instead of sending
    // WM_TIMER.
    ASSERT_TRUE(host.manager.SetControlTimer(control, 9, 1));
    EXPECT_TRUE(PumpUntil([&] { return control->Count(UIEVT_TIMER) > 0; }));
    host.manager.KillControlTimer(control, 9);
}

TEST_F(WindowManagerTest, FocusMovesWithEventsAndNotifications) {
    auto* panel = new CTestPanel(L"panel");
    auto* a = new CProbeControl(L"a");
    auto* b = new CProbeControl(L"b");
    auto* disabled = new CProbeControl(L"disabled");
    panel->Add(a);
    panel->Add(b);
    panel->Add(disabled);
    disabled->SetInteractive(false);
    host.Show(panel);
    recorder.received.clear();

    host.manager.SetFocusedControl(a);
    EXPECT_EQ(host.manager.GetFocusedControl(), a);
    EXPECT_TRUE(a->HasFocus());
    EXPECT_EQ(recorder.Count(L"setfocus"), 1);

    // Focusing the control that already has the focus sends neither an event nor a notification.
    host.manager.SetFocusedControl(a);
    EXPECT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(a->Count(UIEVT_SETFOCUS), 1);

    host.manager.SetFocusedControl(b);
    ASSERT_NE(a->Last(UIEVT_KILLFOCUS), nullptr);
    // The sender of a kill-focus event is the control that takes the focus, not the one that loses
    // it.
    EXPECT_EQ(a->Last(UIEVT_KILLFOCUS)->sender, b);
    EXPECT_FALSE(a->HasFocus());
    // In order: setfocus from a, killfocus from a, setfocus from b. The old control is told before
    // the new one.
    ASSERT_EQ(recorder.received.size(), 3u);
    EXPECT_EQ(recorder.received[1].type, L"killfocus");
    EXPECT_EQ(recorder.received[1].sender, a);
    EXPECT_EQ(recorder.received[2].type, L"setfocus");

    // A control that is not interactive cannot take the focus, but b loses it all the same, so
    // nobody has it afterwards.
    host.manager.SetFocusedControl(disabled);
    EXPECT_EQ(host.manager.GetFocusedControl(), nullptr);
}

TEST_F(WindowManagerTest, HidingTheFocusedControlClearsTheFocus) {
    auto* panel = new CTestPanel(L"panel");
    auto* a = new CProbeControl(L"a");
    panel->Add(a);
    host.Show(panel);
    host.manager.SetFocusedControl(a);
    a->SetShown(false);
    EXPECT_EQ(host.manager.GetFocusedControl(), nullptr);
    EXPECT_FALSE(a->HasFocus());
    // Showing the control again does not bring the focus back.
    a->SetShown(true);
    EXPECT_FALSE(a->HasFocus());
}

TEST_F(WindowManagerTest, ADestroyedControlIsForgotten) {
    auto* root = new CProbeControl(L"root");
    auto* victim = new CProbeControl(L"victim");
    root->SetCoverControl(victim);
    host.Show(root);
    // A cover control gets its owner's whole rectangle, so the mouse move to (10, 10) below is
    // sure to hit it.
    ASSERT_EQ(victim->GetItemRect(), CUIRect(0, 0, 200, 100));
    host.manager.SetFocusedControl(victim);
    ASSERT_TRUE(host.manager.SetControlTimer(victim, 1, 100000));
    SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, ClientPoint(10, 10));
    ASSERT_EQ(host.manager.GetHoveredControl(), victim);
    // Still in the queue when its sender is destroyed by the next step.
    host.manager.RaiseNotification(victim, L"late", 0, 0, true);

    // Taking the cover away destroys the victim. From here on its pointer must not be used; the
    // checks go through the manager alone.
    root->SetCoverControl(nullptr);
    EXPECT_EQ(host.manager.GetFocusedControl(), nullptr);
    EXPECT_EQ(host.manager.GetHoveredControl(), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L"victim"), nullptr);
    // Its native timer went with it.
    SendMessageW(host.Handle(), WM_TIMER, 17, 0);
    PumpMessages();
    // The queued notification is still delivered, but with its sender cleared, so a listener that
    // uses the sender must allow for null here.
    ASSERT_NE(recorder.Last(L"late"), nullptr);
    EXPECT_EQ(recorder.Last(L"late")->sender, nullptr);
}

TEST_F(WindowManagerTest, QueuedControlsAreDeletedWithTheNextDelivery) {
    auto* root = new CProbeControl(L"root");
    host.Show(root);
    auto* doomed = new CProbeControl(L"doomed");
    CDestroyFlag flag;
    doomed->DestroyListeners() += MakeDelegate(&flag, &CDestroyFlag::OnDestroy);
    // The control was never part of the tree. Queuing it is enough to hand it over, and it lives
    // on until the queue is worked off.
    host.manager.QueueForDeletion(doomed);
    EXPECT_FALSE(flag.destroyed);
    PumpMessages();
    EXPECT_TRUE(flag.destroyed);
}

TEST_F(WindowManagerTest, AttachingANewRootQueuesTheOldOne) {
    auto* first = new CProbeControl(L"first");
    CDestroyFlag flag;
    first->DestroyListeners() += MakeDelegate(&flag, &CDestroyFlag::OnDestroy);
    host.Show(first);
    auto* second = new CProbeControl(L"second");
    // The old tree's names go at once, but its controls live until the next delivery, so code that
    // is still running in one of them does not lose it underfoot.
    EXPECT_TRUE(host.manager.AttachRoot(second));
    EXPECT_EQ(host.manager.GetRoot(), second);
    EXPECT_EQ(host.manager.FindControlByName(L"first"), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L"second"), second);
    EXPECT_FALSE(flag.destroyed);
    PumpMessages();
    EXPECT_TRUE(flag.destroyed);
}

TEST_F(WindowManagerTest, WindowInitFollowsTheFirstLayoutOnce) {
    auto* root = new CProbeControl(L"root");
    // Reads the rectangle inside the callback. Looking after the paint would not show whether the
    // layout came before the notification or after it.
    struct CLayoutAtInit : INotifyUI {
        void OnNotify(TNotifyMsg& msg) override {
            if (msg.type == L"windowinit")
                rootRect = msg.sender->GetItemRect();
        }
        CUIRect rootRect;
    } layoutSpy;
    host.manager.AddNotifyListener(&layoutSpy);
    // Attached without host.Show, because the test has to look between attaching and the first
    // paint.
    host.manager.AttachRoot(root);
    EXPECT_EQ(recorder.Count(L"windowinit"), 0);
    UpdateWindow(host.Handle());
    EXPECT_EQ(recorder.Count(L"windowinit"), 1);
    EXPECT_EQ(recorder.Last(L"windowinit")->sender, root);
    EXPECT_EQ(layoutSpy.rootRect, CUIRect(0, 0, 200, 100));

    SetWindowPos(host.Handle(), nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // UpdateWindow paints only if something is invalid, so the whole client area is marked first.
    InvalidateRect(host.Handle(), nullptr, FALSE);
    UpdateWindow(host.Handle());
    EXPECT_EQ(recorder.Count(L"windowinit"), 1);
    EXPECT_EQ(root->GetItemRect(), CUIRect(0, 0, 300, 120));
    // The spy is a local and dies before the manager does.
    host.manager.RemoveNotifyListener(&layoutSpy);
}

TEST_F(WindowManagerTest, NotificationsCarryTheInheritedVirtualWindow) {
    auto* panel = new CTestPanel(L"panel");
    auto* child = new CProbeControl(L"child");
    panel->Add(child);
    host.Show(panel);
    // No ancestor names a virtual window yet, so the field is empty. Once the panel has one, the
    // same call on the child carries the panel's name.
    host.manager.RaiseNotification(child, L"click");
    EXPECT_TRUE(recorder.Last(L"click")->virtualWindow.IsEmpty());
    panel->ApplyAttribute(L"virtualwnd", L"page");
    host.manager.RaiseNotification(child, L"click");
    EXPECT_EQ(recorder.Last(L"click")->virtualWindow, L"page");
}

TEST_F(WindowManagerTest, AVirtualWindowNamedBeforeAttachingCounts) {
    auto* root = new CProbeControl(L"root");
    // There is no manager to tell at this point, so the name has to be kept until the root is
    // attached.
    root->ApplyAttribute(L"virtualwnd", L"early");
    host.Show(root);
    host.manager.RaiseNotification(root, L"click");
    EXPECT_EQ(recorder.Last(L"click")->virtualWindow, L"early");
}

TEST_F(WindowManagerTest, RepaintsAreClippedToTheAncestors) {
    auto* panel = new CTestPanel(L"panel");
    auto* inner = new CTestPanel(L"inner");
    auto* child = new CProbeControl(L"child");
    // Inner covers (20, 20) to (70, 70). The child starts at 20 + 40 = 60 and would reach to 160,
    // so only (60, 60) to (70, 70) of it can be seen, and only that may become dirty.
    panel->Add(At(inner, 20, 20, 50, 50));
    inner->Add(At(child, 40, 40, 100, 100));
    host.Show(panel);
    ValidateRect(host.Handle(), nullptr);
    child->RequestRepaint();
    CUIRect dirty;
    ASSERT_TRUE(GetUpdateRect(host.Handle(), &dirty, FALSE));
    EXPECT_EQ(dirty, CUIRect(60, 60, 70, 70));

    ValidateRect(host.Handle(), nullptr);
    inner->SetShown(false);
    // Hiding the panel makes its own area dirty. That is cleared so that what follows can come
    // only from the child, which is still shown itself but has a hidden parent.
    ValidateRect(host.Handle(), nullptr);
    child->RequestRepaint();
    EXPECT_FALSE(GetUpdateRect(host.Handle(), &dirty, FALSE));
}

TEST_F(WindowManagerTest, OptionGroupsCollectTheirMembers) {
    CProbeControl a;
    CProbeControl b;
    // Adding the same control twice counts once, which leaves two members after three calls. The
    // group disappears with its last member, so the lookup then gives null and not an empty list.
    host.manager.AddOptionToGroup(L"g", &a);
    host.manager.AddOptionToGroup(L"g", &b);
    host.manager.AddOptionToGroup(L"g", &a);
    ASSERT_NE(host.manager.GetOptionGroup(L"g"), nullptr);
    EXPECT_EQ(host.manager.GetOptionGroup(L"g")->Count(), 2);
    host.manager.RemoveOptionFromGroup(L"g", &a);
    host.manager.RemoveOptionFromGroup(L"g", &b);
    EXPECT_EQ(host.manager.GetOptionGroup(L"g"), nullptr);
}

}  // namespace
