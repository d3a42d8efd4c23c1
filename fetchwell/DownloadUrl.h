#pragma once

#include <windows.h>

#include <winhttp.h>

#include <string>

namespace Fetchwell {

// An http:// or https:// address split into what WinHTTP's connect and request calls take.
class CDownloadUrl {
public:
    // False for anything that is not a well-formed http or https address with a host.
    bool Parse(const std::wstring& url);

    const std::wstring& Text() const { return text_; }
    const std::wstring& Host() const { return host_; }
    INTERNET_PORT Port() const { return port_; }
    const std::wstring& PathAndQuery() const { return pathAndQuery_; }
    bool IsSecure() const { return secure_; }

private:
    std::wstring text_;
    std::wstring host_;
    std::wstring pathAndQuery_;
    INTERNET_PORT port_ = 0;
    bool secure_ = false;
};

}  // namespace Fetchwell
