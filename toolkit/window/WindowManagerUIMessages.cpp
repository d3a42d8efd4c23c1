#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/ground/MessageParam.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/CommonControls.h"
#include "toolkit/window/WindowManagerUI.h"

// Older MinGW headers stop at Windows 7 and lack the per-monitor DPI message.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace SkinKit {

namespace {

constexpr UINT kDeliverQueuedMessage = WM_APP + 1;
constexpr UINT_PTR kLayeredPaintTimer = 0x2000;
constexpr UINT kReflectOffset = 0x2000;
constexpr COLORREF kDirtyOutline = RGB(220, 0, 0);

// Decoders of the message parameters, so that every handler gets the real types. Where an event
// carries a parameter back as Windows gave it, the handler takes it undecoded.
POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LPARAM LParamOf(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

SIZE SizeOf(LPARAM lParam) {
    return {LOWORD(lParam), HIWORD(lParam)};
}

HWND WindowOf(WPARAM wParam) {
    return reinterpret_cast<HWND>(wParam);
}

// Messages whose lParam holds a client point the filters may have consumed.
bool CarriesClientPoint(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_LBUTTONDBLCLK;
}

// The tracking tooltip of owner, holding tool.
HWND CreateTooltipWindow(HWND owner, const TTTOOLINFOW& tool) {
    if (!RegisterCommonControls(ICC_BAR_CLASSES))
        return nullptr;
    const HINSTANCE instance = CWindowManagerUI::GetResourceInstance();
    const HWND tooltip =
        CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    if (tooltip)
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, PointerLParam(&tool));
    return tooltip;
}

CControlUI* CollectRelayout(CControlUI* control, void* data) {
    if (control->NeedsRelayout())
        static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

}  // namespace

bool CWindowManagerUI::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!hwnd_)
        return false;
    if (OfferToMessageFilters(message, wParam, lParam, result))
        return true;
    if (IsLayered() && HandleLayeredFrame(message, wParam, result))
        return true;
    // One case a message: decode, call the handler, say whether the message was answered.
    switch (message) {
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), SizeOf(lParam));
            return true;
        case WM_KILLFOCUS:
            OnKillFocus(WindowOf(wParam));
            return false;
        case WM_PAINT:
            return OnPaint();
        case WM_CLOSE:
            OnClose();
            return false;
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_SETCURSOR:
            if (!OnSetCursor(wParam, LOWORD(lParam), HIWORD(lParam)))
                return false;
            result = TRUE;
            return true;
        case WM_MOUSEACTIVATE:
            if (!IsNoActivate())
                return false;
            result = MA_NOACTIVATE;
            return true;
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            result = 0;
            return !scaleFixed_;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return false;
        case WM_NOTIFY:
        case WM_COMMAND:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            return OnReflect(message, wParam, lParam, result);
        case WM_CONTEXTMENU:
            OnContextMenu(wParam, lParam);
            return false;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<WORD>(wParam), LOWORD(lParam), HIWORD(lParam));
            return false;
        case WM_CHAR:
            OnChar(static_cast<WORD>(wParam), LOWORD(lParam), HIWORD(lParam));
            return false;
        case WM_KEYUP:
            OnKeyUp(static_cast<WORD>(wParam), LOWORD(lParam), HIWORD(lParam));
            return false;
        case WM_TIMER:
            OnTimer(wParam, lParam);
            return false;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
            return false;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
            return false;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
            return false;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
            return false;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
            return false;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
            return false;
        case WM_MOUSEHOVER:
            return OnMouseHover(static_cast<UINT>(wParam), PointOf(lParam));
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return false;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(reinterpret_cast<HWND>(lParam));
            return false;
        case WM_PRINTCLIENT:
            OnPrintClient(reinterpret_cast<HDC>(wParam), static_cast<UINT>(lParam));
            return false;
        case WM_GETOBJECT:
            return OnGetObject(static_cast<DWORD>(wParam), static_cast<LONG>(lParam), result);
        case kDeliverQueuedMessage:
            DeliverQueuedNotifications();
            return false;
        default:
            return false;
    }
}

bool CWindowManagerUI::OfferToMessageFilters(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const std::vector<IMessageFilterUI*> filters = messageFilters_;
    for (IMessageFilterUI* filter : filters) {
        bool handled = false;
        const LRESULT answer = filter->FilterMessage(message, wParam, lParam, handled);
        if (!handled)
            continue;
        result = answer;
        KeepFilteredMousePos(message, lParam);
        return true;
    }
    return false;
}

// A layered window draws no frame of its own: the non-client messages are answered here.
bool CWindowManagerUI::HandleLayeredFrame(UINT message, WPARAM wParam, LRESULT& result) {
    switch (message) {
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            result = 0;
            return true;
        case WM_NCACTIVATE:
            if (IsIconic(hwnd_))
                return false;
            result = wParam == 0;
            return true;
        default:
            return false;
    }
}

void CWindowManagerUI::KeepFilteredMousePos(UINT message, LPARAM lParam) {
    if (message == WM_CONTEXTMENU || message == WM_MOUSEWHEEL)
        KeepScreenMousePos(PointOf(lParam));
    else if (CarriesClientPoint(message))
        mousePos_ = PointOf(lParam);
}

void CWindowManagerUI::KeepScreenMousePos(POINT screenPoint) {
    ScreenToClient(hwnd_, &screenPoint);
    mousePos_ = screenPoint;
}

// Size, focus and window state ----------------------------------------------------------------

void CWindowManagerUI::OnSize(UINT type, SIZE size) {
    if (focused_)
        SendEvent(focused_, UIEVT_SIZE, type, MAKELPARAM(size.cx, size.cy));
    if (root_)
        root_->RequestRelayout();
    RequestLayoutUpdate();
}

void CWindowManagerUI::OnKillFocus(HWND newFocus) {
    CControlUI* const control = ChildWindowControl(newFocus);
    if (control)
        SetFocusedControl(control, false);
}

void CWindowManagerUI::OnClose() {
    if (hovered_) {
        CControlUI* const hovered = hovered_;
        hovered_ = nullptr;
        SendEvent(hovered, UIEVT_MOUSELEAVE);
    }
    if (capture_) {
        CControlUI* const capture = capture_;
        capture_ = nullptr;
        SendEvent(capture, UIEVT_LBUTTONUP);
    }
    SetFocusedControl(nullptr, false);
    if (GetActiveWindow() == hwnd_) {
        const bool child = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) != 0;
        const HWND next = child ? GetParent(hwnd_) : GetWindow(hwnd_, GW_OWNER);
        if (next)
            SetFocus(next);
    }
    DestroyTooltip();
}

bool CWindowManagerUI::OnSetCursor(WPARAM cursorWindow, UINT hitTest, UINT mouseMessage) {
    if (!root_ || hitTest != HTCLIENT)
        return false;
    if (mouseCaptured_)
        return true;
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    CControlUI* const control = FindControlAt(point);
    if (!control || !(control->GetBehaviourFlags() & UIFLAG_SETCURSOR))
        return false;
    // The event carries the message's parameters as Windows gave them.
    TUIEvent event = MakeEvent(UIEVT_SETCURSOR, control, cursorWindow, MAKELPARAM(hitTest, mouseMessage));
    event.cursor = point;
    control->DeliverEvent(event);
    return true;
}

void CWindowManagerUI::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info)
        return;
    const CUISize& minimum = GetMinTrackSize();
    const CUISize& maximum = GetMaxTrackSize();
    if (minimum.cx > 0)
        info->ptMinTrackSize.x = minimum.cx;
    if (minimum.cy > 0)
        info->ptMinTrackSize.y = minimum.cy;
    if (maximum.cx > 0)
        info->ptMaxTrackSize.x = maximum.cx;
    if (maximum.cy > 0)
        info->ptMaxTrackSize.y = maximum.cy;
}

// The parameters go to the child unchanged: it decodes them as if it had the message itself.
bool CWindowManagerUI::OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = nullptr;
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        child = header ? header->hwndFrom : nullptr;
    } else {
        child = reinterpret_cast<HWND>(lParam);
    }
    if (!child || !IsWindow(child))
        return false;
    result = SendMessageW(child, message + kReflectOffset, wParam, lParam);
    return true;
}

// Keyboard and timers -------------------------------------------------------------------------

void CWindowManagerUI::OnKeyDown(WORD key, UINT repeatCount, UINT flags) {
    if (!focused_)
        return;
    keyDown_ = focused_;
    DeliverKeyEvent(focused_, UIEVT_KEYDOWN, key, MAKELPARAM(repeatCount, flags));
}

void CWindowManagerUI::OnChar(WORD character, UINT repeatCount, UINT flags) {
    if (focused_)
        DeliverKeyEvent(focused_, UIEVT_CHAR, character, MAKELPARAM(repeatCount, flags));
}

void CWindowManagerUI::OnKeyUp(WORD key, UINT repeatCount, UINT flags) {
    if (!keyDown_)
        return;
    CControlUI* const target = keyDown_;
    keyDown_ = nullptr;
    DeliverKeyEvent(target, UIEVT_KEYUP, key, MAKELPARAM(repeatCount, flags));
}

// Key events carry the key in keyCode and, in wParam and lParam, the message's parameters.
void CWindowManagerUI::DeliverKeyEvent(CControlUI* target, int type, WORD key, LPARAM keyData) {
    TUIEvent event = MakeEvent(type, target, key, keyData);
    event.keyCode = key;
    target->DeliverEvent(event);
}

void CWindowManagerUI::OnTimer(UINT_PTR id, LPARAM callback) {
    if (id == kLayeredPaintTimer && IsLayered()) {
        if (!layeredDirty_.IsEmpty() && !IsIconic(hwnd_))
            OnPaint();
        return;
    }
    const UINT nativeId = LOWORD(id);
    for (const TTimerRecord& timer : timers_) {
        if (timer.window != hwnd_ || timer.nativeId != nativeId || timer.killed)
            continue;
        SendEvent(timer.control, UIEVT_TIMER, timer.localId, callback);
        return;
    }
}

// Mouse --------------------------------------------------------------------------------------

CControlUI* CWindowManagerUI::FindRegisteredControl(POINT point) const {
    CControlUI* const control = FindControlAt(point);
    return control && control->GetWindowManager() == this ? control : nullptr;
}

void CWindowManagerUI::FocusHostWindow() {
    if (!IsNoActivate())
        SetFocus(hwnd_);
}

CControlUI* CWindowManagerUI::PressedControl(POINT point) {
    FocusHostWindow();
    mousePos_ = point;
    return FindRegisteredControl(mousePos_);
}

bool CWindowManagerUI::CaptureAndFocus(CControlUI* control) {
    capture_ = control;
    SetFocusedControl(control, true);
    // Focus events may have destroyed the control.
    return capture_ == control;
}

// Mouse button events carry the MK_ bits in keyState and the message's parameters in wParam and
// lParam.
void CWindowManagerUI::DeliverMouseEvent(CControlUI* target, int type, UINT keys, POINT point) {
    TUIEvent event = MakeEvent(type, target, keys, LParamOf(point));
    event.keyState = LOWORD(keys);
    target->DeliverEvent(event);
}

void CWindowManagerUI::TrackMouse() {
    if (mouseTracking_)
        return;
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = hwnd_;
    track.dwHoverTime =
        tooltip_ ? static_cast<DWORD>(SendMessageW(tooltip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) : hoverTime_;
    mouseTracking_ = TrackMouseEvent(&track) != FALSE;
}

void CWindowManagerUI::OnMouseMove(UINT keys, POINT point) {
    if (!root_)
        return;
    CUIRect client;
    GetClientRect(hwnd_, &client);
    // Tracking a point outside the window would report the leave at once, and the leave sends
    // such a point again.
    if (PtInRect(&client, point))
        TrackMouse();
    mousePos_ = point;
    CControlUI* const control = FindControlAt(point);
    if (control && control->GetWindowManager() != this)
        return;
    const LPARAM lParam = LParamOf(point);
    if (!mouseCaptured_ && control != hovered_) {
        const std::vector<CControlUI*> listeners = mouseLeaveListeners_;
        for (CControlUI* listener : listeners)
            SendEvent(listener, UIEVT_MOUSELEAVE, keys, lParam);
        if (hovered_)
            SendEvent(hovered_, UIEVT_MOUSELEAVE, keys, lParam);
        if (tooltip_)
            SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, 0);
        hovered_ = control;
        if (control)
            SendEvent(control, UIEVT_MOUSEENTER, keys, lParam);
    }
    CControlUI* const target = capture_ ? capture_ : control;
    if (target)
        SendEvent(target, UIEVT_MOUSEMOVE, keys, lParam);
}

void CWindowManagerUI::OnLButtonDown(UINT keys, POINT point) {
    CControlUI* const control = PressedControl(point);
    if (!control || !CaptureAndFocus(control))
        return;
    SetCapture(hwnd_);
    mouseCaptured_ = true;
    DeliverMouseEvent(control, UIEVT_LBUTTONDOWN, keys, point);
}

void CWindowManagerUI::OnLButtonUp(UINT keys, POINT point) {
    mousePos_ = point;
    if (!capture_)
        return;
    CControlUI* const control = capture_;
    if (mouseCaptured_) {
        mouseCaptured_ = false;
        ReleaseCapture();
    }
    capture_ = nullptr;
    DeliverMouseEvent(control, UIEVT_LBUTTONUP, keys, point);
}

void CWindowManagerUI::OnLButtonDblClk(UINT keys, POINT point) {
    CControlUI* const control = PressedControl(point);
    if (!control)
        return;
    SetCapture(hwnd_);
    mouseCaptured_ = true;
    capture_ = control;
    DeliverMouseEvent(control, UIEVT_LBUTTONDBLCLK, keys, point);
}

void CWindowManagerUI::OnRButtonDown(UINT keys, POINT point) {
    CControlUI* const control = PressedControl(point);
    if (!control || !CaptureAndFocus(control))
        return;
    DeliverMouseEvent(control, UIEVT_RBUTTONDOWN, keys, point);
}

// The event carries the message's parameters as Windows gave them: the window and the screen
// point, -1 for a menu asked for from the keyboard. Its sender says whose menu it is.
void CWindowManagerUI::OnContextMenu(WPARAM window, LPARAM screenPoint) {
    if (!root_ || mouseCaptured_)
        return;
    KeepScreenMousePos(PointOf(screenPoint));
    if (!capture_)
        return;
    CControlUI* const control = capture_;
    capture_ = nullptr;
    // The message carries no key bits, so the event keeps the current key state.
    TUIEvent event = MakeEvent(UIEVT_CONTEXTMENU, control, window, screenPoint);
    control->DeliverEvent(event);
}

void CWindowManagerUI::OnMouseWheel(UINT keys, short delta, POINT screenPoint) {
    KeepScreenMousePos(screenPoint);
    CControlUI* const control = FindRegisteredControl(mousePos_);
    if (control) {
        const bool towardsUser = delta < 0;
        TUIEvent event = MakeEvent(UIEVT_MOUSEWHEEL, control, towardsUser ? 1 : 0, LParamOf(screenPoint));
        event.keyState = LOWORD(keys);
        event.wheelDelta = delta;
        control->DeliverEvent(event);
    }
    SendMessageW(hwnd_, WM_MOUSEMOVE, 0, LParamOf(mousePos_));
}

bool CWindowManagerUI::OnMouseHover(UINT, POINT point) {
    mouseTracking_ = false;
    CControlUI* const control = FindRegisteredControl(point);
    if (!control)
        return false;
    if (hovered_)
        SendEvent(hovered_, UIEVT_MOUSEHOVER, 0, LParamOf(point));
    // The hover event may have destroyed the control under the point.
    if (FindRegisteredControl(point) == control)
        ShowTooltip(*control, point);
    return true;
}

// Releases the manager makes itself clear mouseCaptured_ first, so only a capture taken away
// arrives here with it set; the control holding the mouse then drops its press.
void CWindowManagerUI::OnCaptureChanged(HWND newCapture) {
    if (!mouseCaptured_ || newCapture == hwnd_)
        return;
    mouseCaptured_ = false;
    CControlUI* const control = capture_;
    capture_ = nullptr;
    if (control)
        SendEvent(control, UIEVT_CAPTURELOST);
}

void CWindowManagerUI::OnMouseLeave() {
    if (tooltip_)
        SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, 0);
    const bool tracking = mouseTracking_;
    mouseTracking_ = false;
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    CUIRect client;
    GetClientRect(hwnd_, &client);
    const bool inside =
        tracking && GetActiveWindow() == hwnd_ && !IsIconic(hwnd_) && PtInRect(&client, point) != FALSE;
    SendMessageW(hwnd_, WM_MOUSEMOVE, 0, inside ? LParamOf(point) : static_cast<LPARAM>(-1));
}

// Tooltip ------------------------------------------------------------------------------------

// One tool covers the whole window; each showing gives it the control's text and rectangle.
void CWindowManagerUI::ShowTooltip(CControlUI& control, POINT point) {
    CUIString text = control.GetHintText();
    if (text.IsEmpty())
        return;
    CDrawEngine::ExpandLanguageRefs(text, *this);
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.hinst = GetResourceInstance();
    tool.lpszText = const_cast<wchar_t*>(text.Data());
    tool.rect = control.GetItemRect();
    if (!tooltip_)
        tooltip_ = CreateTooltipWindow(hwnd_, tool);
    if (!tooltip_)
        return;
    // The width is a 96-DPI length like the skin's; -1, no limit, stays as it is.
    const int hintWidth = control.GetHintWidth();
    const int width = hintWidth > 0 ? scale_.Length(hintWidth) : hintWidth;
    if (&control != tooltipControl_ || width != tooltipWidth_) {
        tooltipControl_ = &control;
        tooltipWidth_ = width;
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, tooltipWidth_);
    }
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, PointerLParam(&tool));
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, PointerLParam(&tool));
    SendMessageW(tooltip_, TTM_TRACKACTIVATE, TRUE, PointerLParam(&tool));
    POINT screen = point;
    ClientToScreen(hwnd_, &screen);
    SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, LParamOf(screen));
}

void CWindowManagerUI::DestroyTooltip() {
    if (tooltip_ && IsWindow(tooltip_))
        DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    tooltipControl_ = nullptr;
    tooltipWidth_ = -1;
}

// Painting -----------------------------------------------------------------------------------

void CWindowManagerUI::OnPrintClient(HDC dc, UINT flags) {
    if (!root_ || !dc)
        return;
    CUIRect client;
    GetClientRect(hwnd_, &client);
    PaintRoot(dc, client);
    if (flags & PRF_CHILDREN)
        PrintChildWindows(dc, client, false);
}

CUIRect CWindowManagerUI::PaintedClient() const {
    CUIRect client;
    GetClientRect(hwnd_, &client);
    if (!IsLayered())
        return client;
    // A layered window's buffer holds no more than the screen can show, and the window takes the
    // buffer's size when it is drawn: a window given 10000 x 10000 pixels stalled every paint.
    const int width = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int height = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    client.right = std::min(client.right, client.left + width);
    client.bottom = std::min(client.bottom, client.top + height);
    return client;
}

bool CWindowManagerUI::OnPaint() {
    PAINTSTRUCT ps = {};
    if (!root_ || (IsLayered() && layeredDirty_.IsEmpty())) {
        // Validate the window so that WM_PAINT does not come back at once.
        BeginPaint(hwnd_, &ps);
        EndPaint(hwnd_, &ps);
        return true;
    }
    const CUIRect client = PaintedClient();
    CUIRect area;
    // Only a layout can widen the update region, so only then is it read before BeginPaint: each
    // read is a round trip to the window system.
    const bool readBeforeLayout = !IsLayered() && relayoutNeeded_;
    if (IsLayered()) {
        IntersectRect(&area, &layeredDirty_, &client);
        layeredDirty_ = CUIRect();
    } else if (readBeforeLayout && !GetUpdateRect(hwnd_, &area, FALSE)) {
        return true;
    }
    painting_ = true;
    if (!LayoutForPaint(area)) {
        painting_ = false;
        return true;
    }
    if (focusMovePending_)
        MoveFocus(true);
    BeginPaint(hwnd_, &ps);
    if (readBeforeLayout)
        area.UnionWith(ps.rcPaint);
    else if (!IsLayered())
        area = ps.rcPaint;
    IntersectRect(&area, &area, &client);
    PaintTree(ps.hdc, area, client);
    EndPaint(hwnd_, &ps);
    painting_ = false;
    FollowDeferredLayout();
    return true;
}

// The paint's own BeginPaint took the invalidation of a layout deferred during its layout, so
// the next paint is asked for here.
void CWindowManagerUI::FollowDeferredLayout() {
    constexpr int kMaxDeferredPaints = 64;
    if (!layoutDeferred_) {
        deferredPaints_ = 0;
        return;
    }
    layoutDeferred_ = false;
    if (++deferredPaints_ <= kMaxDeferredPaints)
        InvalidateClient();
}

bool CWindowManagerUI::LayoutForPaint(const CUIRect& area) {
    if (!relayoutNeeded_)
        return true;
    relayoutNeeded_ = false;
    const CUIRect client = PaintedClient();
    if (!client.IsEmpty()) {
        if (root_->NeedsRelayout()) {
            offscreen_.Reset();
            CUIRect rect = client;
            if (IsLayered()) {
                rect.left += layeredInset_.left;
                rect.top += layeredInset_.top;
                rect.right -= layeredInset_.right;
                rect.bottom -= layeredInset_.bottom;
            }
            root_->SetItemRect(rect, true);
        } else {
            std::vector<CControlUI*> pending;
            root_->FindControlIn(CollectRelayout, &pending, FINDF_SHOWN);
            for (CControlUI* control : pending) {
                if (control->IsFloating())
                    control->SetItemRect(control->GetRectInParent(), true);
                else
                    control->SetItemRect(control->GetItemRect(), true);
            }
        }
    }
    if (!firstLayoutPending_)
        return true;
    firstLayoutPending_ = false;
    RaiseNotification(root_, L"windowinit");
    if (!root_)
        return false;
    // A layered window paints its first frame on the next tick, with the layout in place.
    if (IsLayered() && area == client) {
        Invalidate(client);
        return false;
    }
    return true;
}

void CWindowManagerUI::PrintChildWindows(HDC target, const CUIRect& area, bool opaque) {
    for (HWND child = GetWindow(GetWindow(hwnd_, GW_CHILD), GW_HWNDLAST); child;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child))
            continue;
        CUIRect rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
        CUIRect visible;
        if (!IntersectRect(&visible, &rect, &area))
            continue;
        POINT origin;
        OffsetViewportOrgEx(target, rect.left, rect.top, &origin);
        SendMessageW(child, WM_PRINT, PointerWParam(target),
                     PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        SetViewportOrgEx(target, origin.x, origin.y, nullptr);
        if (!opaque)
            continue;
        // The child's drawing may still sit in GDI's batch; it must land before the alpha does.
        GdiFlush();
        const CUIRect buffer(0, 0, offscreen_.Width(), offscreen_.Height());
        IntersectRect(&visible, &visible, &buffer);
        for (int y = visible.top; y < visible.bottom; ++y) {
            BYTE* pixel = offscreen_.Bits() + (y * offscreen_.Width() + visible.left) * 4;
            for (int x = visible.left; x < visible.right; ++x, pixel += 4)
                pixel[3] = 255;
        }
    }
}

void CWindowManagerUI::PaintRoot(HDC dc, const CUIRect& area) {
    {
        CPaintBudgetScope budget(paintBudget_, area);
        root_->PaintInto(dc, area, nullptr);
    }
    if (!paintBudget_.RanOut() || paintBudgetReported_)
        return;
    paintBudgetReported_ = true;
    TSkinError error;
    error.severity = TSkinError::Severity::Warning;
    const std::wstring text =
        L"a paint covered " + std::to_wstring(CPaintBudget::kOverdraw) +
        L" times the area it repainted with backgrounds and images; the rest was left out";
    error.text = text.c_str();
    skinErrors_.Report(error);
}

void CWindowManagerUI::PaintTree(HDC windowDC, const CUIRect& area, const CUIRect& client) {
    HDC target = windowDC;
    if (offscreenPainting_) {
        if (!offscreen_.IsReady() || offscreen_.Width() != client.Width() ||
            offscreen_.Height() != client.Height())
            offscreen_.Create(paintDC_, client.Width(), client.Height(), IsLayered());
        if (offscreen_.IsReady()) {
            target = offscreen_.Dc();
            offscreen_.ClipTo(area);
        }
    }
    if (IsLayered() && offscreen_.Bits()) {
        for (int y = area.top; y < area.bottom; ++y)
            ZeroMemory(offscreen_.Bits() + (y * offscreen_.Width() + area.left) * 4, area.Width() * 4);
        CDrawEngine::DrawImageDescriptor(target, this, client, area, GetLayeredImage());
    }
    PaintRoot(target, area);
    if (IsLayered() && offscreen_.Bits())
        PrintChildWindows(target, area, true);
    const std::vector<CControlUI*> afterPaint = afterPaintControls_;
    for (CControlUI* control : afterPaint)
        control->PaintAfter(target, area);
    if (target != windowDC) {
        if (IsLayered()) {
            CUIRect window;
            GetWindowRect(hwnd_, &window);
            POINT position = {window.left, window.top};
            SIZE size = {client.Width(), client.Height()};
            POINT origin = {0, 0};
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, GetOpacity(), AC_SRC_ALPHA};
            UpdateLayeredWindow(hwnd_, nullptr, &position, &size, target, &origin, 0, &blend, ULW_ALPHA);
        } else {
            BitBlt(windowDC, area.left, area.top, area.Width(), area.Height(), target, area.left, area.top,
                   SRCCOPY);
        }
    }
    if (IsShowDirty()) {
        CPenHandle pen(CreatePen(PS_SOLID, 1, kDirtyOutline));
        CSelectScope penScope(windowDC, pen.Get());
        CSelectScope brushScope(windowDC, GetStockObject(NULL_BRUSH));
        Rectangle(windowDC, area.left, area.top, area.right, area.bottom);
    }
}

bool CWindowManagerUI::OnGetObject(DWORD flags, LONG objectId, LRESULT& result) {
    if (objectId != OBJID_CLIENT)
        return false;
    if (!accessible_)
        accessible_.reset(new CAccessibleTreeUI(this));
    return accessible_->AnswerGetObject(flags, objectId, result);
}

}  // namespace SkinKit
