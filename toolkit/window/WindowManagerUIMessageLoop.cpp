#include <windows.h>

#include <wctype.h>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

struct TShortcutSearch {
    wchar_t key;
    // Set once the shortcut matched a label: the next shown control that is no label is taken.
    bool matchedLabel;
};

bool IsLabelClass(const CControlUI* control) {
    return wcsstr(control->GetControlClass(), L"Label") != nullptr;
}

CControlUI* MatchShortcut(CControlUI* control, void* data) {
    auto* search = static_cast<TShortcutSearch*>(data);
    if (!control->IsShown())
        return nullptr;
    if (search->matchedLabel)
        return IsLabelClass(control) ? nullptr : control;
    if (static_cast<wchar_t>(towupper(control->GetAccessKey())) != search->key)
        return nullptr;
    if (!IsLabelClass(control))
        return control;
    search->matchedLabel = true;
    return nullptr;
}

// A focused, usable rich edit control that asked for Tab: the key goes to it.
bool WantsTabItself(const CControlUI* control) {
    return control && control->IsShown() && control->IsInteractive() &&
           wcsstr(control->GetControlClass(), L"RichEdit") && (control->GetBehaviourFlags() & UIFLAG_WANTTAB);
}

bool IsShiftDown() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

int CWindowManagerUI::RunMessageLoop() {
    MSG msg = {};
    // GetMessageW's error result, -1, keeps the loop going like any other message.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (TranslateThreadMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

bool CWindowManagerUI::TranslateThreadMessage(MSG* msg) {
    const std::vector<CWindowManagerUI*> managers = BoundManagers();
    const LONG style = GetWindowLongW(msg->hwnd, GWL_STYLE);
    if (msg->hwnd && (style & WS_CHILD)) {
        // A child's message reaches the managers of its ancestors, but only an accelerator may
        // consume it: the pre-filters see it and it is dispatched whatever they say.
        for (auto it = managers.rbegin(); it != managers.rend(); ++it) {
            CWindowManagerUI* const manager = *it;
            for (HWND ancestor = GetParent(msg->hwnd); ancestor; ancestor = GetParent(ancestor)) {
                if (manager->GetPaintWindow() != msg->hwnd && manager->GetPaintWindow() != ancestor)
                    continue;
                if (manager->TranslateByAccelerators(msg))
                    return true;
                manager->PreTranslate(msg->message, msg->wParam, msg->lParam);
                break;
            }
        }
        return false;
    }
    for (CWindowManagerUI* manager : managers) {
        if (!msg->hwnd || manager->GetPaintWindow() != msg->hwnd)
            continue;
        return manager->TranslateByAccelerators(msg) ||
               manager->PreTranslate(msg->message, msg->wParam, msg->lParam);
    }
    return false;
}

bool CWindowManagerUI::TranslateByAccelerators(MSG* msg) {
    const std::vector<ITranslateAccelerator*> translators = translators_;
    for (ITranslateAccelerator* translator : translators) {
        if (translator->OfferAccelerator(msg) == 0)
            return true;
    }
    return false;
}

bool CWindowManagerUI::PreTranslate(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::vector<IMessageFilterUI*> filters = preFilters_;
    for (IMessageFilterUI* filter : filters) {
        bool handled = false;
        filter->FilterMessage(message, wParam, lParam, handled);
        if (handled)
            return true;
    }
    switch (message) {
        case WM_KEYDOWN: {
            if (wParam != VK_TAB)
                return false;
            if (WantsTabItself(focused_))
                return false;
            MoveFocusByKeyboard(!IsShiftDown());
            return true;
        }
        case WM_SYSKEYDOWN:
            if (focused_) {
                TUIEvent event = MakeEvent(UIEVT_SYSKEYDOWN, focused_, wParam, lParam);
                event.keyCode = static_cast<WORD>(wParam);
                focused_->DeliverEvent(event);
            }
            return false;
        case WM_SYSCHAR: {
            if (!root_)
                return false;
            CControlUI* const control =
                FindShortcutControl(static_cast<wchar_t>(towupper(static_cast<wint_t>(wParam))));
            if (!control)
                return false;
            control->TakeFocus();
            control->TryActivate();
            return true;
        }
        default:
            return false;
    }
}

CControlUI* CWindowManagerUI::FindShortcutControl(wchar_t key) const {
    TShortcutSearch search = {key, false};
    return root_->FindControlIn(MatchShortcut, &search,
                                FINDF_INTERACTIVE | FINDF_FRONT_FIRST | FINDF_SELF_FIRST);
}

}  // namespace SkinKit
