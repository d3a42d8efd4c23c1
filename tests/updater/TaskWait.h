#pragma once

#include <windows.h>

#include <stdint.h>

#include <atomic>

#include "updater/TaskState.h"

// Polls a worker's state until it has ended or the time is up; returns the last state seen.
inline int32_t WaitForTaskEnd(const std::atomic<int32_t>& state, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const int32_t now = state.load(std::memory_order_relaxed);
        if (now == TASK_FAILED || now == TASK_DONE || GetTickCount64() > deadline)
            return now;
        Sleep(10);
    }
}
