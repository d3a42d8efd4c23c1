#pragma once

#include "toolkit/controls/base/ControlUI.h"

namespace SkinKit {

// True when control is attached and its top ancestor is its manager's root: a control taken out
// of its container keeps its manager, but is no longer part of the window.
bool IsInWindowTree(const CControlUI& control);

}  // namespace SkinKit
