#pragma once

#include <windows.h>

#include <winhttp.h>

#include <string>

namespace Fetchwell {

// Where WinHTTP cannot find the proxy itself (before Windows 8.1): the current user's proxy
// configuration, applied in this order: the proxy found by
// auto-detection or the configuration script for the address, the named proxy, direct.
class CProxySettings {
public:
    static CProxySettings ForCurrentUser();

    // How the session is opened: with the named proxy and its bypass list, or direct.
    DWORD SessionAccessType() const;
    const wchar_t* SessionProxy() const;
    const wchar_t* SessionBypass() const;

    // Asks auto-detection or the configuration script once for this address; requests made
    // afterwards use what it found. Nothing changes when neither is configured or both fail.
    void ResolveAutoProxy(HINTERNET session, const std::wstring& url);
    // Gives the request the proxy ResolveAutoProxy found, if any.
    void ApplyTo(HINTERNET request) const;

private:
    bool autoDetect_ = false;
    std::wstring autoConfigUrl_;
    std::wstring namedProxy_;
    std::wstring namedBypass_;

    bool haveAutoProxy_ = false;
    DWORD autoAccessType_ = WINHTTP_ACCESS_TYPE_NO_PROXY;
    std::wstring autoProxy_;
    std::wstring autoBypass_;
};

}  // namespace Fetchwell
