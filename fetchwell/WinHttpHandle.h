/*
 * Gives a WinHTTP handle a single owner that closes it on destruction, on Reset or when another
 * handle is moved in.
 */
#pragma once

#include <windows.h>

#include <winhttp.h>

namespace Fetchwell {

// Owns one WinHTTP session, connection or request handle.
class CWinHttpHandle {
public:
    CWinHttpHandle() = default;
    // Null is accepted and tests false, which suits the WinHTTP open calls that return null on
    // failure.
    explicit CWinHttpHandle(HINTERNET handle) : handle_(handle) {}
    ~CWinHttpHandle() { Reset(); }
    CWinHttpHandle(const CWinHttpHandle&) = delete;
    CWinHttpHandle& operator=(const CWinHttpHandle&) = delete;
    CWinHttpHandle(CWinHttpHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    CWinHttpHandle& operator=(CWinHttpHandle&& other) noexcept {
        // Without this test a self-move would close the handle and then lose it.
        if (this != &other) {
            Reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }

    HINTERNET Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    void Reset() {
        if (handle_)
            WinHttpCloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HINTERNET handle_ = nullptr;
};

}  // namespace Fetchwell
