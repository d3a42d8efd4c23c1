#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// What the window benchmarks time with: the performance counter, medians, a timed step that
// flushes the GDI batch, and a pump of the thread's messages.
namespace BenchTiming {

inline double Seconds() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// Seconds taken by step, with the GDI batch flushed so that queued drawing is counted.
template <typename F>
double Timed(F step) {
    const double start = Seconds();
    step();
    GdiFlush();
    return Seconds() - start;
}

// Dispatches every message waiting for this thread.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace BenchTiming
