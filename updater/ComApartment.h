#pragma once

#include <windows.h>

#include <objbase.h>

// COM on the calling thread, from the first Start until destruction. The window starts it only when
// asked for it: under Wine CoInitialize costs about 10 ms, which the first frame does not need.
class CComApartment {
public:
    CComApartment() = default;
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;
    ~CComApartment() {
        if (started_)
            CoUninitialize();
    }

    void Start() {
        if (!started_)
            started_ = SUCCEEDED(CoInitialize(nullptr));
    }

private:
    bool started_ = false;
};
