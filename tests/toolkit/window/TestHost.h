#pragma once

// Support for tests that drive real windows: a host window that hands its messages to a window
// manager, a panel that holds child controls, controls that record what they receive, and a
// bounded message pump.

#include <windows.h>

#include <vector>

#include "MessagePump.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/UIListeners.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKitTest {

using namespace SkinKit;

// A control that records every event type it is handed and can ask for Tab focus and cursor
// events.
class CProbeControl : public CControlUI {
public:
    explicit CProbeControl(const wchar_t* name = nullptr, UINT flags = 0) : flags_(flags) {
        if (name)
            SetControlName(name);
    }
    UINT GetBehaviourFlags() const override { return flags_; }
    const wchar_t* GetControlClass() const override { return className_; }
    bool TryActivate() override {
        ++activations;
        return CControlUI::TryActivate();
    }
    void HandleEvent(TUIEvent& event) override {
        events.push_back(event);
        CControlUI::HandleEvent(event);
    }

    int Count(int type) const {
        int n = 0;
        for (const TUIEvent& event : events)
            n += event.type == type;
        return n;
    }
    const TUIEvent* Last(int type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->type == type)
                return &*it;
        }
        return nullptr;
    }

    std::vector<TUIEvent> events;
    int activations = 0;
    const wchar_t* className_ = L"Control";

private:
    UINT flags_;
};

// Holds children at their "pos" (float offset and preset size, relative to the panel) and paints
// them over itself; the last child is the front-most.
class CTestPanel : public CProbeControl {
public:
    using CProbeControl::CProbeControl;
    ~CTestPanel() override {
        for (CControlUI* child : children_)
            child->DeleteSelf();
    }

    void Add(CControlUI* child) {
        children_.push_back(child);
        if (GetWindowManager())
            GetWindowManager()->AdoptControl(child, this);
        else
            child->AttachToManager(nullptr, this, false);
    }

    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override {
        for (CControlUI* child : children_)
            child->AttachToManager(manager, this, initialize);
        CControlUI::AttachToManager(manager, parent, initialize);
    }

    void SetItemRect(const RECT& rect, bool invalidate = true) override {
        CControlUI::SetItemRect(rect, invalidate);
        for (CControlUI* child : children_) {
            const CUISize offset = child->GetFloatOffset();
            const LONG left = GetItemLeft() + offset.cx;
            const LONG top = GetItemTop() + offset.cy;
            child->SetItemRect(
                CUIRect(left, top, left + child->GetPresetWidth(), top + child->GetPresetHeight()),
                invalidate);
        }
    }

    CControlUI* FindControlIn(FindPredicate predicate, void* data, UINT flags) override {
        if ((flags & FINDF_SHOWN) && !IsShown())
            return nullptr;
        if ((flags & FINDF_INTERACTIVE) && !IsInteractive())
            return nullptr;
        if ((flags & FINDF_AT_POINT) && !PtInRect(&GetItemRect(), *static_cast<POINT*>(data)))
            return nullptr;
        if (flags & FINDF_SELF_FIRST) {
            if (CControlUI* found = predicate(this, data))
                return found;
        }
        const bool frontFirst = (flags & FINDF_FRONT_FIRST) != 0;
        const int count = static_cast<int>(children_.size());
        for (int i = 0; i < count; ++i) {
            CControlUI* const child = children_[frontFirst ? count - 1 - i : i];
            if (CControlUI* found = child->FindControlIn(predicate, data, flags))
                return found;
        }
        return (flags & FINDF_SELF_FIRST) ? nullptr : predicate(this, data);
    }

    bool PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop) override {
        if (!CControlUI::PaintSelf(dc, dirty, stop))
            return false;
        for (CControlUI* child : children_) {
            if (child->IsShown() && !child->PaintInto(dc, dirty, stop))
                return false;
        }
        return true;
    }

private:
    std::vector<CControlUI*> children_;
};

// Places control at (x, y) with the given size inside its panel.
inline CControlUI* At(CControlUI* control, int x, int y, int width, int height) {
    control->SetFloatOffset(x, y);
    control->SetPresetWidth(width);
    control->SetPresetHeight(height);
    return control;
}

class CNotifyRecorder : public INotifyUI {
public:
    void OnNotify(TNotifyMsg& msg) override { received.push_back(msg); }
    int Count(const wchar_t* type) const {
        int n = 0;
        for (const TNotifyMsg& msg : received)
            n += msg.type == type;
        return n;
    }
    const TNotifyMsg* Last(const wchar_t* type) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->type == type)
                return &*it;
        }
        return nullptr;
    }
    std::vector<TNotifyMsg> received;
};

// Records the messages it is offered; consumes them when told to.
class CFilterRecorder : public IMessageFilterUI {
public:
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        seen.push_back({message, wParam});
        if (consume && consume(message))
            handled = true;
        return answer;
    }
    bool Saw(UINT message) const {
        for (const auto& entry : seen) {
            if (entry.first == message)
                return true;
        }
        return false;
    }
    std::vector<std::pair<UINT, WPARAM>> seen;
    bool (*consume)(UINT message) = nullptr;
    LRESULT answer = 0;
};

// A borderless top-level window whose messages go to the manager of the test that runs, and that
// records the messages which reach its procedure after the toolkit's pre-translation. One window
// serves every test of a program: under Wine without a window manager, hiding or destroying a
// shown top-level window waits two seconds for the X server.
class CSharedHostWindow : public CWindowWnd {
public:
    // Away from the corner where other test programs put their windows.
    static constexpr int kLeft = 560;
    static constexpr int kTop = 420;

    static CSharedHostWindow& Instance() {
        static CSharedHostWindow* window = new CSharedHostWindow;
        return *window;
    }
    HWND Handle() {
        if (!hwnd_)
            CreateNativeWindow(nullptr, L"SkinKit test", WS_POPUP | WS_VISIBLE, 0, kLeft, kTop, 200, 100);
        return hwnd_;
    }

    CWindowManagerUI* manager = nullptr;
    std::vector<std::pair<UINT, WPARAM>> dispatched;

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitTestHost"; }
    UINT ClassStyle() const override { return CS_DBLCLKS; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        dispatched.push_back({message, wParam});
        LRESULT result = 0;
        if (manager && manager->HandleWindowMessage(message, wParam, lParam, result))
            return result;
        // The window outlives every test, so closing only runs the manager's share.
        if (message == WM_CLOSE)
            return 0;
        return CallPreviousProc(message, wParam, lParam);
    }
};

// A window manager whose message handlers a test may call with decoded values.
class CTestManager : public CWindowManagerUI {
public:
    using CWindowManagerUI::OnKeyDown;
    using CWindowManagerUI::OnLButtonDown;
    using CWindowManagerUI::OnLButtonUp;
    using CWindowManagerUI::OnMouseMove;
    using CWindowManagerUI::OnSetCursor;
};

// One test's view of the shared window, with a fresh window manager bound to it.
class CTestHostWindow {
public:
    CTestHostWindow() = default;
    CTestHostWindow(const CTestHostWindow&) = delete;
    CTestHostWindow& operator=(const CTestHostWindow&) = delete;
    ~CTestHostWindow() {
        ReleaseCapture();
        CSharedHostWindow::Instance().manager = nullptr;
    }

    HWND Open(int width = 200, int height = 100) {
        CSharedHostWindow& window = CSharedHostWindow::Instance();
        const HWND hwnd = window.Handle();
        if (!hwnd)
            return nullptr;
        SetWindowPos(hwnd, HWND_TOP, CSharedHostWindow::kLeft, CSharedHostWindow::kTop, width, height,
                     SWP_SHOWWINDOW);
        SetActiveWindow(hwnd);
        SetFocus(hwnd);
        PumpMessages();
        ValidateRect(hwnd, nullptr);
        window.manager = &manager;
        manager.AttachWindow(hwnd, L"test");
        window.dispatched.clear();
        return hwnd;
    }
    HWND Handle() const { return CSharedHostWindow::Instance().Handle(); }

    // Attaches root and lets the first paint lay it out.
    void Show(CControlUI* root) {
        manager.AttachRoot(root);
        UpdateWindow(Handle());
        PumpMessages();
    }

    bool Dispatched(UINT message, WPARAM wParam) const {
        for (const auto& entry : CSharedHostWindow::Instance().dispatched) {
            if (entry.first == message && entry.second == wParam)
                return true;
        }
        return false;
    }
    void ClearDispatched() { CSharedHostWindow::Instance().dispatched.clear(); }

    CTestManager manager;
};

// A child of the shared window that records what reaches it.
class CRecordingChild : public CWindowWnd {
public:
    ~CRecordingChild() {
        if (hwnd_)
            DestroyWindow(hwnd_);
    }
    HWND Open(HWND parent) { return CreateNativeWindow(parent, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 10, 10); }
    HWND Handle() const { return hwnd_; }

    std::vector<UINT> received;
    // Answer to reflected messages (0x2000 and above).
    LRESULT reflectAnswer = 7;

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitTestRecordingChild"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back(message);
        if (message >= 0x2000 && message < 0x3000)
            return reflectAnswer;
        return CallPreviousProc(message, wParam, lParam);
    }
};

inline LPARAM ClientPoint(int x, int y) {
    return MAKELPARAM(x, y);
}

}  // namespace SkinKitTest
