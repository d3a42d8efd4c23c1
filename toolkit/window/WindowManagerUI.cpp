/*
 * Keeps one window's control tree together with the state that points into it: the name map,
 * focus, timers, listener lists and queues. AttachWindow comes before AttachRoot, because it
 * empties the name map that AttachRoot fills. Notifications are either delivered at once or queued
 * behind a single posted message, and draining that queue also deletes the controls waiting for
 * deletion. Controls are held by plain pointers, so ForgetControl has to clear them while a
 * control dies. Event handlers may move the focus or destroy controls, so state is read again
 * after events are sent.
 */
#include "toolkit/window/WindowManagerUI.h"

#include <algorithm>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/AccessibleUI.h"

namespace SkinKit {

namespace {

// Carries no parameters and only wakes the window; the work itself waits in queuedNotifications_
// and deletionQueue_. deliveryPosted_ keeps a second one from being posted while one is under way.
constexpr UINT kDeliverQueuedMessage = WM_APP + 1;

// Ignores null and items already listed, so a single RemoveItem undoes repeated adds. Insertion
// order is kept, and it is the order in which listeners are told.
template <typename T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// An item that is not in the list is no error; the others keep their order.
template <typename T>
void RemoveItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A FindControlIn callback: returning null lets the walk go on, and data is the map to fill.
// Unnamed controls are passed over.
CControlUI* EnterName(CControlUI* control, void* data) {
    auto* names = static_cast<CUIStringMap*>(data);
    const CUIString name = control->GetControlName();
    if (!name.IsEmpty())
        names->Put(name.Data(), control);
    return nullptr;
}

// Counts named controls, not distinct names, so two controls sharing a name count twice and the
// map merely gets a few more chains.
CControlUI* CountName(CControlUI* control, void* data) {
    if (!control->GetControlName().IsEmpty())
        ++*static_cast<int*>(data);
    return nullptr;
}

// The name map's chains before any tree is attached.
constexpr int kNameChains = 83;

// Ends the walk at the first control it is offered, which leaves the choice to the walk's flags
// and order.
CControlUI* AcceptControl(CControlUI* control, void*) {
    return control;
}

// The shown, interactive controls of a pre-order walk, and which of them take the Tab focus.
struct TTabWalk {
    // Holds controls that are not Tab stops too, so a focused control that Tab skips still has a
    // position to move on from. Both vectors grow together and share their indexes.
    std::vector<CControlUI*> visited;
    std::vector<bool> isStop;
};

CControlUI* CollectTabStop(CControlUI* control, void* data) {
    auto* walk = static_cast<TTabWalk*>(data);
    walk->visited.push_back(control);
    walk->isStop.push_back((control->GetBehaviourFlags() & UIFLAG_TABSTOP) != 0);
    return nullptr;
}

// The index of the Tab stop that follows (or precedes) position at, wrapping around; -1 when the
// walk has none. at is -1 when nothing has the focus.
int NextTabStop(const TTabWalk& walk, int at, bool forward) {
    // One pass gathers all four candidates. With stops at 1, 4 and 6 and at = 4, forward gives 6
    // and backward 1; at = 6 forward finds no later stop and wraps to 1, and at = 1 backward wraps
    // to 6. From 5, which is no stop, the results are 6 and 4.
    const int count = static_cast<int>(walk.visited.size());
    int first = -1;
    int last = -1;
    int after = -1;
    int before = -1;
    for (int i = 0; i < count; ++i) {
        if (!walk.isStop[i])
            continue;
        if (first < 0)
            first = i;
        last = i;
        if (i > at && after < 0 && at >= 0)
            after = i;
        if (i < at)
            before = i;
    }
    // With no focus, both directions start at the first stop: for at = -1 after stays -1, so first
    // is returned even when moving backward.
    if (forward || at < 0)
        return after >= 0 ? after : first;
    return before >= 0 ? before : last;
}

}  // namespace

// Binding ------------------------------------------------------------------------------------

CWindowManagerUI::CWindowManagerUI() {
    // Paired with ReleaseSharedResources at the end of the destructor; in between, replaced shared
    // records that this window may still use stay alive.
    HoldSharedResources();
}

// The tree goes while the manager's members still work, because dying controls call back into it,
// for instance through ForgetControl.
CWindowManagerUI::~CWindowManagerUI() {
    DestroyTooltip();
    DeleteQueuedControls();
    if (root_) {
        // root_ is cleared first, so a call back from a dying control finds no root instead of one
        // half destroyed.
        CControlUI* const root = root_;
        root_ = nullptr;
        root->DeleteSelf();
    }
    // Deleting the tree may have queued further controls, and nothing would delete them later.
    DeleteQueuedControls();
    // The map holds untyped pointers and does not free the arrays. They go after the tree, so that
    // controls leaving their groups while they die still find them intact.
    for (int i = 0; i < optionGroups_.Count(); ++i)
        delete static_cast<CUIPtrArray*>(optionGroups_.Lookup(optionGroups_.KeyAt(i), false));
    for (const TTimerRecord& timer : timers_) {
        // The window may already be gone, and its timers with it, hence the IsWindow test; a
        // killed record has no running timer.
        if (!timer.killed && IsWindow(timer.window))
            KillTimer(timer.window, timer.nativeId);
    }
    RemoveItem(BoundManagers(), this);
    if (paintDC_)
        ReleaseDC(hwnd_, paintDC_);
    ReleaseSharedResources();
}

// A manager enters the list in AttachWindow and leaves it in its destructor. The static is made on
// first use, and the list takes no lock.
std::vector<CWindowManagerUI*>& CWindowManagerUI::BoundManagers() {
    static std::vector<CWindowManagerUI*> managers;
    return managers;
}

// Resets everything tied to the earlier binding, even when window is the one already bound; in
// that case the DC and the scale are kept.
void CWindowManagerUI::AttachWindow(HWND window, const wchar_t* name) {
    ClearNames();
    if (mouseCaptured_) {
        // The flag drops first because ReleaseCapture sends WM_CAPTURECHANGED before it returns,
        // so code run by that message already finds the capture given up.
        mouseCaptured_ = false;
        ReleaseCapture();
    }
    for (const TTimerRecord& timer : timers_) {
        if (!timer.killed && IsWindow(timer.window))
            KillTimer(timer.window, timer.nativeId);
    }
    timers_.clear();
    hovered_ = nullptr;
    capture_ = nullptr;
    focused_ = nullptr;
    name_ = name;
    if (window == hwnd_)
        return;
    // The old DC belongs to the old window, so it is released before hwnd_ changes.
    if (paintDC_)
        ReleaseDC(hwnd_, paintDC_);
    hwnd_ = window;
    paintDC_ = GetDC(window);
    AddUnique(BoundManagers(), this);
    SetDpi(CDpiScale::WindowDpi(window));
}

// root must not be the current root, since that one is queued for deletion here. Null detaches the
// tree and returns false.
bool CWindowManagerUI::AttachRoot(CControlUI* root) {
    // Comes first, while the old tree is whole, so that the old focus still gets its
    // UIEVT_KILLFOCUS and its notification.
    SetFocusedControl(nullptr, false);
    hovered_ = nullptr;
    capture_ = nullptr;
    keyDown_ = nullptr;
    focused_ = nullptr;
    if (root_) {
        // Controls queued earlier go while the old tree still stands. The queue is emptied from
        // its back, so an old root put on top of them would be deleted before them.
        DeleteQueuedControls();
        // Waiting notifications are dropped undelivered, whichever control sent them.
        queuedNotifications_.clear();
        ClearNames();
        afterPaintControls_.clear();
        childWindows_.clear();
        QueueForDeletion(root_);
    }
    root_ = root;
    // These three are left to the next paint, which InvalidateClient asks for below; the pending
    // focus move gives the new tree its first focus.
    firstLayoutPending_ = true;
    relayoutNeeded_ = true;
    focusMovePending_ = true;
    if (!root)
        return false;
    root->AttachToManager(this, nullptr, true);
    // The map never rehashes by itself: it is given chains for the tree's names here, about two
    // per name, so that lookups stay short in a large skin.
    int named = 0;
    root->FindControlIn(CountName, &named, FINDF_ALL);
    // Up to 41 named controls the minimum of 83 holds (41 * 2 + 1 = 83); 100 of them get 201
    // chains.
    names_.Reset(std::max(kNameChains, named * 2 + 1));
    RegisterNames(root);
    InvalidateClient();
    return true;
}

// The map keeps the chains AttachRoot gave it, so names added here only lengthen them. A name
// already in use passes to the adopted control.
void CWindowManagerUI::AdoptControl(CControlUI* control, CControlUI* parent) {
    if (!control)
        return;
    control->AttachToManager(this, parent, true);
    RegisterNames(control);
}

// Names and lookups ----------------------------------------------------------------------------

void CWindowManagerUI::RegisterNames(CControlUI* control) {
    // Without FINDF_SELF_FIRST the walk visits children before their container, so a container
    // takes over a name from its children.
    control->FindControlIn(EnterName, &names_, FINDF_ALL);
}

void CWindowManagerUI::ClearNames() {
    names_.Reset(kNameChains);
}

CControlUI* CWindowManagerUI::FindControlByName(const wchar_t* name) const {
    if (!name || !*name)
        return nullptr;
    return static_cast<CControlUI*>(const_cast<CUIStringMap&>(names_).Lookup(name, false));
}

CControlUI* CWindowManagerUI::FindControlAt(POINT point) const {
    if (!root_)
        return nullptr;
    // The front-first walk makes the first hit the front-most one. The point travels as the walk's
    // data, which FINDF_AT_POINT needs and AcceptControl ignores.
    return root_->FindControlIn(AcceptControl, &point, FINDF_SHOWN | FINDF_AT_POINT | FINDF_FRONT_FIRST);
}

void CWindowManagerUI::RenameControl(CControlUI* control, const wchar_t* oldName, const wchar_t* newName) {
    // Another control may have taken the name over since; its entry must stay. If A and then B
    // were entered as "ok", renaming A leaves "ok" with B.
    if (oldName && *oldName && FindControlByName(oldName) == control)
        names_.Erase(oldName);
    if (newName && *newName)
        names_.Put(newName, control);
}

// Must run while the control can still report its name, because GetControlName is called on it.
void CWindowManagerUI::ForgetControl(CControlUI* control) {
    if (!control)
        return;
    if (keyDown_ == control)
        keyDown_ = nullptr;
    if (hovered_ == control)
        hovered_ = nullptr;
    if (capture_ == control)
        capture_ = nullptr;
    if (focused_ == control)
        focused_ = nullptr;
    if (tooltipControl_ == control)
        tooltipControl_ = nullptr;
    if (accessible_)
        accessible_->Forget(control);
    KillControlTimers(control);
    const CUIString name = control->GetControlName();
    // Erases only an entry that still leads to this control. A control it had displaced under the
    // same name does not come back.
    if (!name.IsEmpty() && FindControlByName(name.Data()) == control)
        names_.Erase(name.Data());
    // The records stay in the queue without a sender: listeners are still told, while the sender's
    // own delegates are skipped.
    for (TNotifyMsg& queued : queuedNotifications_) {
        if (queued.sender == control)
            queued.sender = nullptr;
    }
    RemoveItem(mouseLeaveListeners_, control);
    RemoveItem(afterPaintControls_, control);
    childWindows_.erase(
        std::remove_if(childWindows_.begin(), childWindows_.end(),
                       [control](const TChildWindow& child) { return child.control == control; }),
        childWindows_.end());
}

// Listeners and filters ---------------------------------------------------------------------

void CWindowManagerUI::AddNotifyListener(INotifyUI* listener) {
    AddUnique(notifyListeners_, listener);
}

void CWindowManagerUI::RemoveNotifyListener(INotifyUI* listener) {
    RemoveItem(notifyListeners_, listener);
}

void CWindowManagerUI::AddPreFilter(IMessageFilterUI* filter) {
    AddUnique(preFilters_, filter);
}

void CWindowManagerUI::RemovePreFilter(IMessageFilterUI* filter) {
    RemoveItem(preFilters_, filter);
}

void CWindowManagerUI::AddWindowFilter(IMessageFilterUI* filter) {
    AddUnique(messageFilters_, filter);
}

void CWindowManagerUI::RemoveWindowFilter(IMessageFilterUI* filter) {
    RemoveItem(messageFilters_, filter);
}

void CWindowManagerUI::AddTranslator(ITranslateAccelerator* translator) {
    AddUnique(translators_, translator);
}

void CWindowManagerUI::RemoveTranslator(ITranslateAccelerator* translator) {
    RemoveItem(translators_, translator);
}

void CWindowManagerUI::AddMouseLeaveListener(CControlUI* control) {
    AddUnique(mouseLeaveListeners_, control);
}

void CWindowManagerUI::RemoveMouseLeaveListener(CControlUI* control) {
    RemoveItem(mouseLeaveListeners_, control);
}

void CWindowManagerUI::AddAfterPaintControl(CControlUI* control) {
    AddUnique(afterPaintControls_, control);
}

void CWindowManagerUI::RemoveAfterPaintControl(CControlUI* control) {
    RemoveItem(afterPaintControls_, control);
}

void CWindowManagerUI::RegisterChildWindow(HWND window, CControlUI* control) {
    if (!window || !control)
        return;
    // A window has one entry, so registering it again changes its control; one control may host
    // several windows.
    for (TChildWindow& child : childWindows_) {
        if (child.window == window) {
            child.control = control;
            return;
        }
    }
    childWindows_.push_back({window, control});
}

void CWindowManagerUI::UnregisterChildWindow(HWND window) {
    childWindows_.erase(
        std::remove_if(childWindows_.begin(), childWindows_.end(),
                       [window](const TChildWindow& child) { return child.window == window; }),
        childWindows_.end());
}

CControlUI* CWindowManagerUI::ChildWindowControl(HWND window) const {
    for (const TChildWindow& child : childWindows_) {
        if (child.window == window)
            return child.control;
    }
    return nullptr;
}

void CWindowManagerUI::AddOptionToGroup(const wchar_t* groupName, CControlUI* option) {
    if (!groupName || !*groupName || !option)
        return;
    auto* group = static_cast<CUIPtrArray*>(optionGroups_.Lookup(groupName, false));
    // The first member creates the array, which lives until RemoveOptionFromGroup takes out the
    // last member or the manager goes.
    if (!group) {
        group = new CUIPtrArray;
        optionGroups_.Insert(groupName, group);
    }
    if (group->IndexOf(option) < 0)
        group->Add(option);
}

void CWindowManagerUI::RemoveOptionFromGroup(const wchar_t* groupName, CControlUI* option) {
    if (!groupName || !*groupName)
        return;
    auto* group = static_cast<CUIPtrArray*>(optionGroups_.Lookup(groupName, false));
    if (!group)
        return;
    const int index = group->IndexOf(option);
    if (index >= 0)
        group->RemoveRange(index, 1);
    // Empty groups are not kept, so GetOptionGroup returns null rather than an empty array. A
    // pointer obtained from it earlier dangles once the last member leaves.
    if (group->IsEmpty()) {
        optionGroups_.Erase(groupName);
        delete group;
    }
}

const CUIPtrArray* CWindowManagerUI::GetOptionGroup(const wchar_t* groupName) const {
    if (!groupName || !*groupName)
        return nullptr;
    return static_cast<CUIPtrArray*>(const_cast<CUIStringMap&>(optionGroups_).Lookup(groupName, false));
}

// Notifications ------------------------------------------------------------------------------

void CWindowManagerUI::RaiseNotification(CControlUI* control,
                                         const wchar_t* type,
                                         WPARAM wParam,
                                         LPARAM lParam,
                                         bool async,
                                         bool allowRepeat) {
    TNotifyMsg record;
    record.type = type;
    record.sender = control;
    record.wParam = wParam;
    record.lParam = lParam;
    RaiseNotificationRecord(record, async, allowRepeat);
}

void CWindowManagerUI::RaiseNotification(CControlUI* control,
                                         const wchar_t* type,
                                         const CNotifyPayload& payload,
                                         WPARAM wParam,
                                         LPARAM lParam) {
    TNotifyMsg record;
    record.type = type;
    record.sender = control;
    record.wParam = wParam;
    record.lParam = lParam;
    record.payload = payload;
    RaiseNotificationRecord(record);
}

// Stamps the record with the cursor and time of raising, so a queued record reports when it was
// raised, not when it is delivered.
void CWindowManagerUI::RaiseNotificationRecord(TNotifyMsg& record, bool async, bool allowRepeat) {
    record.cursor = mousePos_;
    record.tickCount = GetTickCount();
    if (usesVirtualWindows_ && record.sender)
        record.virtualWindow = record.sender->GetVirtualWindowName();
    if (!async) {
        DeliverNotification(record);
        return;
    }
    if (!allowRepeat) {
        // The waiting record takes the new values but keeps its place. With A's change and B's
        // click queued, a second change from A updates the first record and still arrives before
        // the click.
        for (TNotifyMsg& queued : queuedNotifications_) {
            if (queued.sender == record.sender && queued.type == record.type) {
                queued.virtualWindow = record.virtualWindow;
                queued.wParam = record.wParam;
                queued.lParam = record.lParam;
                queued.payload = record.payload;
                queued.cursor = record.cursor;
                queued.tickCount = record.tickCount;
                return;
            }
        }
    }
    queuedNotifications_.push_back(record);
    // One message serves the whole queue. Without a window, or when posting fails, the flag stays
    // false and the next queued item tries again.
    if (!deliveryPosted_ && hwnd_)
        deliveryPosted_ = PostMessageW(hwnd_, kDeliverQueuedMessage, 0, 0) != FALSE;
}

// The sender's delegates are told before the window's listeners, and all of them get the same
// record, so a change one makes is seen by the next.
void CWindowManagerUI::DeliverNotification(TNotifyMsg& record) {
    if (record.sender)
        record.sender->NotifyListeners().Fire(&record);
    // A listener may remove itself or others while it is told.
    const std::vector<INotifyUI*> listeners = notifyListeners_;
    for (INotifyUI* listener : listeners) {
        // Tested again before each call, since a listener removed by an earlier one may no longer
        // exist. One added meanwhile is not in the copy and misses this record.
        if (std::find(notifyListeners_.begin(), notifyListeners_.end(), listener) != notifyListeners_.end())
            listener->OnNotify(record);
    }
}

void CWindowManagerUI::DeliverQueuedNotifications() {
    // Cleared before delivery, so that records raised by a listener post a message of their own.
    // They then arrive even if that listener runs a modal loop and holds this one up.
    deliveryPosted_ = false;
    // Records leave the queue before they are delivered, so one raised meanwhile merges only with
    // records still waiting.
    while (!queuedNotifications_.empty()) {
        TNotifyMsg record = queuedNotifications_.front();
        queuedNotifications_.erase(queuedNotifications_.begin());
        DeliverNotification(record);
    }
    // Deletion comes last, so a control queued by a listener lives through the rest of the loop,
    // unless AttachRoot empties the deletion queue meanwhile.
    DeleteQueuedControls();
}

// For controls that may still be running code further up the call stack. A control already waiting
// is not added again, as it would be deleted twice.
void CWindowManagerUI::QueueForDeletion(CControlUI* control) {
    if (!control || std::find(deletionQueue_.begin(), deletionQueue_.end(), control) != deletionQueue_.end())
        return;
    deletionQueue_.push_back(control);
    if (!deliveryPosted_ && hwnd_)
        deliveryPosted_ = PostMessageW(hwnd_, kDeliverQueuedMessage, 0, 0) != FALSE;
}

void CWindowManagerUI::DeleteQueuedControls() {
    while (!deletionQueue_.empty()) {
        // Taken off before DeleteSelf, because a dying control may queue others and so change the
        // vector; the loop picks those up too.
        CControlUI* const control = deletionQueue_.back();
        deletionQueue_.pop_back();
        control->DeleteSelf();
    }
}

// Timers -------------------------------------------------------------------------------------

bool CWindowManagerUI::SetControlTimer(CControlUI* control, UINT id, UINT elapse) {
    if (!control || !hwnd_)
        return false;
    for (TTimerRecord& timer : timers_) {
        if (timer.control != control || timer.localId != id || timer.window != hwnd_)
            continue;
        // A running timer is left as it is, with its old interval; to change the interval, kill it
        // first.
        if (!timer.killed)
            return false;
        // A killed timer starts again under its old native id. The record is marked running only
        // once SetTimer succeeds, so a failed try can be repeated.
        if (!SetTimer(hwnd_, timer.nativeId, elapse, nullptr))
            return false;
        timer.killed = false;
        return true;
    }
    // From the initial 0x1000 the first id is 4097 % 255 = 17; later ones stay within 0 to 254.
    timerCounter_ = (timerCounter_ + 1) % 255;
    if (!SetTimer(hwnd_, timerCounter_, elapse, nullptr))
        return false;
    timers_.push_back({control, id, hwnd_, timerCounter_, false});
    return true;
}

bool CWindowManagerUI::KillControlTimer(CControlUI* control, UINT id) {
    for (TTimerRecord& timer : timers_) {
        if (timer.control != control || timer.localId != id || timer.window != hwnd_ || timer.killed)
            continue;
        if (IsWindow(hwnd_))
            KillTimer(timer.window, timer.nativeId);
        // The record stays, so that SetControlTimer can reuse its native id instead of taking a
        // new one at each restart.
        timer.killed = true;
        return true;
    }
    return false;
}

// Unlike KillControlTimer this erases the records, running or killed, because they hold a pointer
// to a control that may be about to go.
void CWindowManagerUI::KillControlTimers(CControlUI* control) {
    for (const TTimerRecord& timer : timers_) {
        if (timer.control == control && !timer.killed && IsWindow(timer.window))
            KillTimer(timer.window, timer.nativeId);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [control](const TTimerRecord& timer) { return timer.control == control; }),
                  timers_.end());
}

// Focus --------------------------------------------------------------------------------------

void CWindowManagerUI::SetFocusedControl(CControlUI* control, bool takeNativeFocus) {
    // SetFocus has its messages handled before it returns, so focused_ may already have changed
    // when it is compared below. A window that must not activate never pulls the native focus.
    if (takeNativeFocus && hwnd_ && GetFocus() != hwnd_ && control != focused_ && !IsNoActivate())
        SetFocus(hwnd_);
    // Any focus request other than the keyboard's takes the focus mark away.
    if (focusFromKeyboard_) {
        focusFromKeyboard_ = false;
        if (focused_)
            focused_->RequestRepaint();
    }
    if (control == focused_)
        return;
    if (focused_) {
        CControlUI* const losing = focused_;
        // The losing control receives the event, but its sender is the control about to gain the
        // focus, or null.
        TUIEvent event = MakeEvent(UIEVT_KILLFOCUS, control);
        losing->DeliverEvent(event);
        // The event may have destroyed the control, which clears the focus.
        if (focused_ == losing)
            RaiseNotification(losing, L"killfocus");
        focused_ = nullptr;
    }
    // The old control has lost the focus by now, so a control refused here leaves the window with
    // none.
    if (!control || control->GetWindowManager() != this || !control->IsShown() || !control->IsInteractive())
        return;
    focused_ = control;
    SendEvent(control, UIEVT_SETFOCUS);
    // The handler may have moved the focus on or destroyed the control; announcing it then would
    // be wrong or touch freed memory.
    if (focused_ != control)
        return;
    RaiseNotification(control, L"setfocus");
    NotifyAccessibility(control, EVENT_OBJECT_FOCUS);
}

void CWindowManagerUI::NotifyAccessibility(CControlUI* control, DWORD event) {
    if (!control || !hwnd_)
        return;
    // The first announcement creates the tree object if it does not exist yet; after that it stays
    // with the manager.
    if (!accessible_)
        accessible_.reset(new CAccessibleTreeUI(this));
    accessible_->Notify(control, event);
}

void CWindowManagerUI::MoveFocus(bool forward) {
    if (!root_)
        return;
    // A forward move waits for the layout, which may change what can be reached. focusMovePending_
    // keeps no direction, so a backward move is made at once on the tree as it stands.
    if (relayoutNeeded_ && forward) {
        focusMovePending_ = true;
        InvalidateClient();
        return;
    }
    focusMovePending_ = false;
    TTabWalk walk;
    root_->FindControlIn(CollectTabStop, &walk, FINDF_SELF_FIRST | FINDF_SHOWN | FINDF_INTERACTIVE);
    // A focused control that is hidden or no longer interactive is not in the walk; at becomes -1
    // and the move starts at the first stop.
    const auto current = std::find(walk.visited.begin(), walk.visited.end(), focused_);
    const int at =
        focused_ && current != walk.visited.end() ? static_cast<int>(current - walk.visited.begin()) : -1;
    const int next = NextTabStop(walk, at, forward);
    if (next < 0)
        return;
    CControlUI* const winner = walk.visited[next];
    SetFocusedControl(winner, true);
    const bool byKeyboard = keyboardMovePending_;
    keyboardMovePending_ = false;
    if (focused_ != winner || !byKeyboard)
        return;
    // Set only after SetFocusedControl, which clears the mark on each call. When the window has a
    // single stop, the winner already had the focus and simply shows the mark again.
    focusFromKeyboard_ = true;
    winner->RequestRepaint();
}

void CWindowManagerUI::MoveFocusByKeyboard(bool forward) {
    // Kept over a move deferred to the next layout, so the focus it lands on shows its mark.
    keyboardMovePending_ = true;
    MoveFocus(forward);
}

// Invalidation and layout --------------------------------------------------------------------

void CWindowManagerUI::Invalidate(const RECT& rect) {
    if (!hwnd_)
        return;
    if (IsLayered()) {
        // A layered window only collects its damage here, as one bounding rectangle: (0,0,10,10)
        // and (50,50,60,60) become (0,0,60,60).
        CUIRect dirty(rect);
        if (dirty.IsEmpty())
            return;
        if (layeredDirty_.IsEmpty())
            layeredDirty_ = dirty;
        else
            layeredDirty_.UnionWith(dirty);
        return;
    }
    // FALSE leaves the background unerased, which avoids a flash before the tree is painted over
    // it.
    InvalidateRect(hwnd_, &rect, FALSE);
}

void CWindowManagerUI::InvalidateClient() {
    if (!hwnd_)
        return;
    CUIRect client;
    GetClientRect(hwnd_, &client);
    Invalidate(client);
}

void CWindowManagerUI::RequestLayoutUpdate() {
    relayoutNeeded_ = true;
    InvalidateClient();
}

// During a paint this only raises flags and invalidates nothing itself; otherwise it acts like
// RequestLayoutUpdate.
void CWindowManagerUI::DeferLayout() {
    relayoutNeeded_ = true;
    if (painting_)
        layoutDeferred_ = true;
    else
        InvalidateClient();
}

void CWindowManagerUI::SetOffscreenPainting(bool on) {
    offscreenPainting_ = on;
    // Frees the buffer at once; switching it on makes none here.
    if (!on)
        offscreen_.Reset();
}

// Events -------------------------------------------------------------------------------------

TUIEvent CWindowManagerUI::MakeEvent(int type, CControlUI* target, WPARAM wParam, LPARAM lParam) const {
    TUIEvent event;
    event.type = type;
    event.sender = target;
    event.tickCount = GetTickCount();
    event.cursor = mousePos_;
    event.keyState = ReadKeyState();
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}

void CWindowManagerUI::SendEvent(CControlUI* target, int type, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return;
    TUIEvent event = MakeEvent(type, target, wParam, lParam);
    // The target may be destroyed while it handles the event, so it is not touched afterwards;
    // callers must check their own pointers again, as SetFocusedControl does.
    target->DeliverEvent(event);
}

}  // namespace SkinKit
