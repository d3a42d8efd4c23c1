#pragma once

#include <windows.h>

// The cost of one call into the window system's server, measured in the calling process: under
// Wine every SetEvent is one round trip to wineserver, so the figure tells how expensive the
// window-system calls of the same run were (about 9 us with program and server on one CPU, about
// 60 us on different ones). On Windows it is a plain system call.
inline double ServerRoundTripMicroseconds(int calls = 2000) {
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!event)
        return 0;
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i)
        SetEvent(event);
    QueryPerformanceCounter(&stop);
    CloseHandle(event);
    return 1e6 * static_cast<double>(stop.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / calls;
}
