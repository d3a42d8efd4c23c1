#include "toolkit/window/RestrictedModeUI.h"

#include <windows.h>

#include <shlwapi.h>
#include <wchar.h>

#include "toolkit/ground/SkinPath.h"

namespace SkinKit {

namespace {

CUIString Quoted(const wchar_t* text) {
    return CUIString(L"\"") + (text ? text : L"") + L"\"";
}

// The length of the address's scheme before its colon, 0 when it has none. A single letter is
// a drive, not a scheme.
int SchemeLength(const wchar_t* url) {
    int length = 0;
    while (iswalnum(url[length]) || url[length] == L'+' || url[length] == L'-' || url[length] == L'.')
        ++length;
    return url[length] == L':' && length >= 2 ? length : 0;
}

bool HasScheme(const wchar_t* url, const wchar_t* scheme) {
    const int length = SchemeLength(url);
    return length == static_cast<int>(wcslen(scheme)) && _wcsnicmp(url, scheme, length) == 0;
}

// A file: address or a bare path that names a share or a device.
bool IsNetworkOrDeviceAddress(const wchar_t* url) {
    if (SchemeLength(url) == 0)
        return IsNetworkOrDevicePath(url);
    if (!HasScheme(url, L"file"))
        return false;
    wchar_t path[MAX_PATH * 2];
    DWORD length = ARRAYSIZE(path);
    // An address the system cannot turn into a path is not opened.
    return FAILED(PathCreateFromUrlW(url, path, &length, 0)) || IsNetworkOrDevicePath(path);
}

}  // namespace

void CRestrictedModeUI::Follow(const CRestrictedModeUI& owner) {
    errors_ = owner.errors_;
    on_ = owner.on_;
    filter_ = owner.filter_;
}

bool CRestrictedModeUI::AdmitsSkinName(const wchar_t* name, const wchar_t* what, const TSkinError& place) {
    TSkinError at = place;
    if (at.file.IsEmpty() && at.line == 0)
        at.file = name;
    if (IsNetworkOrDevicePath(name)) {
        Refuse(at, CUIString(L"The ") + what + L" " + Quoted(name) +
                       L" is on a network or device path and is not read");
        return false;
    }
    if (on_ && !IsNameInsideSkin(name)) {
        Refuse(at, CUIString(L"A restricted window reads its skin's files only: the ") + what + L" " +
                       Quoted(name) + L" is not read");
        return false;
    }
    return true;
}

bool CRestrictedModeUI::AdmitsNavigation(const wchar_t* url) {
    if (!url)
        url = L"";
    if (IsNetworkOrDeviceAddress(url)) {
        Refuse(TSkinError(),
               CUIString(L"The web browser does not go to a network or device path: ") + Quoted(url));
        return false;
    }
    if (on_ && !IsAllowedAddress(url)) {
        Refuse(TSkinError(), CUIString(L"A restricted window's web browser does not go to ") + Quoted(url));
        return false;
    }
    return true;
}

bool CRestrictedModeUI::AdmitsHostedControl(const wchar_t* description) {
    if (!on_)
        return true;
    Refuse(TSkinError(), CUIString(L"A restricted window makes no ActiveX control and loads no module: ") +
                             Quoted(description) + L" is not made");
    return false;
}

bool CRestrictedModeUI::AdmitsNewWindow(const wchar_t* url) {
    if (!on_)
        return true;
    Refuse(TSkinError(), CUIString(L"A restricted window's web browser opens no new window: ") + Quoted(url) +
                             L" stays closed");
    return false;
}

void CRestrictedModeUI::Refuse(const TSkinError& place, const CUIString& text) {
    if (!reported_.insert(std::wstring(place.file.Data()) + L"\n" + text.Data()).second)
        return;
    TSkinError error = place;
    error.severity = TSkinError::Severity::Error;
    error.text = text;
    errors_->Report(error);
}

bool CRestrictedModeUI::IsAllowedAddress(const wchar_t* url) const {
    if (filter_)
        return filter_->AllowsNavigation(url);
    return HasScheme(url, L"https") || _wcsicmp(url, L"about:blank") == 0;
}

}  // namespace SkinKit
