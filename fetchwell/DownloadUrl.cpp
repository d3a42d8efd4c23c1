#include "fetchwell/DownloadUrl.h"

namespace Fetchwell {

bool CDownloadUrl::Parse(const std::wstring& url) {
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (url.empty() || !WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts))
        return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return false;
    if (!parts.lpszHostName || parts.dwHostNameLength == 0)
        return false;
    text_ = url;
    host_.assign(parts.lpszHostName, parts.dwHostNameLength);
    pathAndQuery_.assign(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength);
    if (parts.lpszExtraInfo)
        pathAndQuery_.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    // A fragment belongs to the client, never to the request line.
    const size_t fragment = pathAndQuery_.find(L'#');
    if (fragment != std::wstring::npos)
        pathAndQuery_.erase(fragment);
    if (pathAndQuery_.empty())
        pathAndQuery_ = L"/";
    port_ = parts.nPort;
    secure_ = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return true;
}

}  // namespace Fetchwell
