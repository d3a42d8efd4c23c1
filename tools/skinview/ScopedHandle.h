#pragma once

#include <windows.h>

#include <memory>

// Owns a kernel handle (a file, an event) and closes it when it goes away. Null stands for none:
// a function that opens one turns INVALID_HANDLE_VALUE into null first.
struct THandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using CScopedHandle = std::unique_ptr<void, THandleCloser>;
