#pragma once

// The whole public toolkit: include this with the repository root on the include path.

#include "toolkit/core/Delegate.h"
#include "toolkit/core/NameOrId.h"
#include "toolkit/core/SkinArchive.h"
#include "toolkit/core/TextConvert.h"
#include "toolkit/core/UIGeometry.h"
#include "toolkit/core/UIPtrArray.h"
#include "toolkit/core/UIString.h"
#include "toolkit/core/UIStringMap.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/core/WindowWnd.h"
#include "toolkit/skin/SkinMarkup.h"
