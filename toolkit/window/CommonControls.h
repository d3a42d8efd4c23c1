#pragma once

#include <windows.h>

namespace SkinKit {

// Registers the common control classes given as ICC_ flags. The common controls are loaded here,
// by the first control that needs one of their windows, and not with the program: most windows
// never show a tooltip or a date picker. False when the library or the classes are missing.
bool RegisterCommonControls(DWORD classes);

}  // namespace SkinKit
