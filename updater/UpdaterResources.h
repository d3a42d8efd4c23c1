#pragma once

// Resources built into updater.exe; shared by the resource scripts and the code.

// The skin used when skin/update.zip cannot be built: mainframe.xml's six named controls, drawn
// with colours only.
#define IDR_FALLBACK_SKIN 101
#define UPDATER_SKIN_RESOURCE_TYPE L"SKIN"
