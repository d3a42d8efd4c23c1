#include "fetchwell/ProxySettings.h"

namespace Fetchwell {
namespace {

// Takes a string WinHTTP allocated for us, and frees it.
std::wstring TakeGlobalString(LPWSTR text) {
    if (!text)
        return std::wstring();
    std::wstring copy(text);
    GlobalFree(text);
    return copy;
}

const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

CProxySettings CProxySettings::ForCurrentUser() {
    CProxySettings settings;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return settings;
    settings.autoDetect_ = config.fAutoDetect != FALSE;
    settings.autoConfigUrl_ = TakeGlobalString(config.lpszAutoConfigUrl);
    settings.namedProxy_ = TakeGlobalString(config.lpszProxy);
    settings.namedBypass_ = TakeGlobalString(config.lpszProxyBypass);
    return settings;
}

DWORD CProxySettings::SessionAccessType() const {
    return namedProxy_.empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY;
}

const wchar_t* CProxySettings::SessionProxy() const {
    return namedProxy_.empty() ? WINHTTP_NO_PROXY_NAME : namedProxy_.c_str();
}

const wchar_t* CProxySettings::SessionBypass() const {
    return namedProxy_.empty() || namedBypass_.empty() ? WINHTTP_NO_PROXY_BYPASS : namedBypass_.c_str();
}

void CProxySettings::ResolveAutoProxy(HINTERNET session, const std::wstring& url) {
    if (!autoDetect_ && autoConfigUrl_.empty())
        return;
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    if (!autoConfigUrl_.empty()) {
        options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = autoConfigUrl_.c_str();
    }
    if (autoDetect_) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    // Configuration scripts on intranet servers may ask for the user's logon.
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info = {};
    if (!WinHttpGetProxyForUrl(session, url.c_str(), &options, &info))
        return;
    haveAutoProxy_ = true;
    autoAccessType_ = info.dwAccessType;
    autoProxy_ = TakeGlobalString(info.lpszProxy);
    autoBypass_ = TakeGlobalString(info.lpszProxyBypass);
}

void CProxySettings::ApplyTo(HINTERNET request) const {
    if (!haveAutoProxy_)
        return;
    WINHTTP_PROXY_INFO info = {};
    info.dwAccessType = autoAccessType_;
    info.lpszProxy = const_cast<LPWSTR>(OrNull(autoProxy_));
    info.lpszProxyBypass = const_cast<LPWSTR>(OrNull(autoBypass_));
    WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &info, sizeof(info));
}

}  // namespace Fetchwell
