#pragma once

#include <string>

namespace SkinKit {
class CWindowManagerUI;
}

// Puts the control named name in the state value names, as if the user had put it there:
//   hot, pushed, focused, disabled, hidden, checked or selected (an option, a check box, a row of
//   a list or combo), open (a combo's drop-down); name=VALUE sets that attribute; any other value
//   becomes the control's text.
// The tree must be laid out: the mouse states are given at the control's centre. False, with why
// in error, when the window has no such control or the state does not apply to it.
bool ApplyControlState(SkinKit::CWindowManagerUI& manager,
                       const std::wstring& name,
                       const std::wstring& value,
                       std::wstring& error);
