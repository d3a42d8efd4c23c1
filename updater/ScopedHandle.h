#pragma once

#include <windows.h>

// Owns one kernel handle (a process, a thread, an event) and closes it.
class CScopedHandle {
public:
    CScopedHandle() = default;
    explicit CScopedHandle(HANDLE handle) : handle_(handle) {}
    ~CScopedHandle() { Reset(nullptr); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    void Reset(HANDLE handle) {
        if (handle_)
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};
