#pragma once

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// Language text ids a skin gives the default actions' names by, for systems that have none of
// their own, in the order of kActionNames in the source.
constexpr int kFirstActionNameText = 9001;

// The name a screen reader reads for a default action the control names in English: the
// system's own localised text where it has one (read from a standard control of the system),
// else the skin's language text for it, else the English name.
CUIString LocalisedActionName(const CUIString& english);

}  // namespace SkinKit
