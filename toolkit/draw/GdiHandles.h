#pragma once

#include <windows.h>

namespace SkinKit {

// Owns one GDI object and deletes it when it goes away.
template <typename T>
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(T handle) : handle_(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    T Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(T handle = nullptr) {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }
    // Hands the object to a new owner.
    T Release() {
        const T handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    T handle_ = nullptr;
};

using CBitmapHandle = CGdiObject<HBITMAP>;
using CPenHandle = CGdiObject<HPEN>;
using CBrushHandle = CGdiObject<HBRUSH>;
using CRegionHandle = CGdiObject<HRGN>;
using CFontHandle = CGdiObject<HFONT>;

// A memory device context, deleted when it goes away.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~CMemoryDC() {
        if (dc_)
            DeleteDC(dc_);
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// The given device context, or the screen's while there is none (a window's before it has one),
// released when it goes away.
class CMeasureDC {
public:
    explicit CMeasureDC(HDC preferred) : dc_(preferred), screen_(preferred ? nullptr : GetDC(nullptr)) {}
    ~CMeasureDC() {
        if (screen_)
            ReleaseDC(nullptr, screen_);
    }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;

    HDC Get() const { return dc_ ? dc_ : screen_; }

private:
    HDC dc_;
    HDC screen_;
};

// A 32-bit section, top row first, compatible with reference (the screen when null); bits
// receives its pixels, blue, green, red and alpha. Null when it cannot be made.
inline HBITMAP CreateTopDownSection(HDC reference, int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    *bits = nullptr;
    return CreateDIBSection(reference, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Selects an object into a device context and puts the previous one back when it goes away.
class CSelectScope {
public:
    CSelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
    ~CSelectScope() {
        if (old_)
            SelectObject(dc_, old_);
    }
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace SkinKit
