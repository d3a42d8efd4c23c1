#include "toolkit/controls/base/ControlTree.h"

#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

bool IsInWindowTree(const CControlUI& control) {
    const CWindowManagerUI* const manager = control.GetWindowManager();
    if (!manager)
        return false;
    const CControlUI* top = &control;
    while (top->GetParentControl())
        top = top->GetParentControl();
    return top == manager->GetRoot();
}

}  // namespace SkinKit
