#include "fetchwell/Fetchwell.h"

#include <windows.h>

#include "fetchwell/HttpDownloader.h"

namespace {

bool AnsiToWide(const std::string& narrow, std::wstring& wide) {
    wide.clear();
    if (narrow.empty())
        return true;
    const int size = static_cast<int>(narrow.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, narrow.data(), size, nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(static_cast<size_t>(length));
    return MultiByteToWideChar(CP_ACP, 0, narrow.data(), size, &wide[0], length) == length;
}

}  // namespace

FETCHWELL_API int32_t __cdecl HttpsDownloadFile(const std::string* url,
                                                const std::string* path,
                                                const TDownloadOptions* options) {
    return HttpsDownloadFileReport(url, path, options, nullptr);
}

FETCHWELL_API int32_t __cdecl HttpsDownloadFileReport(const std::string* url,
                                                      const std::string* path,
                                                      const TDownloadOptions* options,
                                                      TDownloadReport* report) {
    if (report)
        *report = TDownloadReport();
    if (!url || !path || !options)
        return Fetchwell::kResultFailed;
    // Nothing may leave a C++ exception through the C interface.
    try {
        std::wstring wideUrl;
        std::wstring widePath;
        if (!AnsiToWide(*url, wideUrl) || !AnsiToWide(*path, widePath) || widePath.empty())
            return Fetchwell::kResultFailed;
        Fetchwell::CHttpDownloader downloader(*options);
        const int32_t result = downloader.Download(wideUrl, widePath);
        if (report)
            report->resumed = downloader.Resumed();
        return result;
    } catch (...) {
        return Fetchwell::kResultFailed;
    }
}
