#include "toolkit/ground/SkinPath.h"

#include <windows.h>

#include <vector>

namespace SkinKit {

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// \\host, //host, \\?\, \\.\ and the NT form \??\, which CreateFileW passes through unchanged.
bool HasNetworkOrDevicePrefix(const wchar_t* path) {
    if (IsSeparator(path[0]) && IsSeparator(path[1]))
        return true;
    return path[0] == L'\\' && path[1] == L'?' && path[2] == L'?' && path[3] == L'\\';
}

// What the system makes of the path before it opens it; empty when it cannot say.
std::vector<wchar_t> FullPath(const wchar_t* path) {
    std::vector<wchar_t> full(MAX_PATH);
    DWORD length = GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return {};
    return full;
}

// "..", and the forms the system reads as it once trailing dots and spaces are dropped.
bool IsParentStep(const wchar_t* first, const wchar_t* end) {
    int dots = 0;
    for (const wchar_t* c = first; c != end; ++c) {
        if (*c == L'.')
            ++dots;
        else if (*c != L' ')
            return false;
    }
    return dots >= 2;
}

}  // namespace

bool IsNetworkOrDevicePath(const wchar_t* path) {
    if (!path || !*path)
        return false;
    if (HasNetworkOrDevicePrefix(path))
        return true;
    const std::vector<wchar_t> full = FullPath(path);
    // A path the system cannot resolve is not opened either.
    return full.empty() || HasNetworkOrDevicePrefix(full.data());
}

bool IsNameInsideSkin(const wchar_t* name) {
    if (!name || !*name || IsSeparator(name[0]))
        return false;
    const wchar_t* step = name;
    for (const wchar_t* c = name;; ++c) {
        if (*c == L':')
            return false;
        if (*c && !IsSeparator(*c))
            continue;
        if (IsParentStep(step, c))
            return false;
        if (!*c)
            return true;
        step = c + 1;
    }
}

}  // namespace SkinKit
