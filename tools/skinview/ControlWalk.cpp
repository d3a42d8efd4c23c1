/*
 * Flattens a control tree into a vector by giving FindControlIn a callback that stores each
 * control and returns null, so that no control counts as found and the search goes on.
 */
#include "ControlWalk.h"

#include <windows.h>

#include "toolkit/controls/base/ControlUI.h"

namespace {

SkinKit::CControlUI* CollectControl(SkinKit::CControlUI* control, void* data) {
    static_cast<std::vector<SkinKit::CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

}  // namespace

std::vector<SkinKit::CControlUI*> ControlsUnder(SkinKit::CControlUI* root) {
    std::vector<SkinKit::CControlUI*> controls;
    if (root)
        root->FindControlIn(CollectControl, &controls, SkinKit::FINDF_SELF_FIRST);
    return controls;
}
