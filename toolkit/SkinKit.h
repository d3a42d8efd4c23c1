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
#include "toolkit/draw/ClipScope.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/GradientBands.h"
#include "toolkit/draw/ImageData.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/draw/Msimg32.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/draw/ResourceTable.h"
