#pragma once

#include <windows.h>

namespace SkinKitTest {

// What the process holds, for leak and memory checks.
struct TProcessUsage {
    DWORD gdiObjects;
    // 0 where the system does not count them (Wine).
    DWORD userObjects;
    DWORD handles;
    // Committed private memory.
    SIZE_T privateBytes;
};

TProcessUsage MeasureProcessUsage();

}  // namespace SkinKitTest
