#pragma once

#include <vector>

namespace SkinKit {
class CControlUI;
}

// Every control under root, root included, each before the controls inside it: the order in which
// the builder makes them.
std::vector<SkinKit::CControlUI*> ControlsUnder(SkinKit::CControlUI* root);
