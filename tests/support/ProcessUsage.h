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
    // Bytes in use in the process's heaps: finer than privateBytes, which moves in whole regions.
    SIZE_T heapBytes;
};

TProcessUsage MeasureProcessUsage();

}  // namespace SkinKitTest
