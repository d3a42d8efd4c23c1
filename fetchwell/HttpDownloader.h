#pragma once

#include <windows.h>

#include <stdint.h>
#include <winhttp.h>

#include <string>
#include <vector>

#include "fetchwell/DownloadUrl.h"
#include "fetchwell/Fetchwell.h"
#include "fetchwell/ProgressReporter.h"
#include "fetchwell/ProxySettings.h"
#include "fetchwell/WinHttpHandle.h"

namespace Fetchwell {

class CPartialFile;
class CTransferPace;

// One download: a GET that follows redirects (never from https to http), resumed with range
// requests after dropped connections, written to a partial file that becomes the target only when
// it is complete.
class CHttpDownloader {
public:
    explicit CHttpDownloader(const TDownloadOptions& options);

    // Returns one of the results documented in Fetchwell.h.
    int32_t Download(const std::wstring& url, const std::wstring& targetPath);

private:
    // Complete: the step went through (for the body: the file is whole). Dropped: the connection
    // broke and a resume may continue. Failed: result says why.
    enum class Outcome { Complete, Dropped, Failed };
    struct TAttempt {
        Outcome outcome;
        int32_t result;
    };

    static TAttempt ForReadError(DWORD error);
    int32_t OpenSession();
    TAttempt TransferOnce(CPartialFile& file, bool resuming);
    TAttempt OpenResponse(HINTERNET request, bool resuming, uint64_t resumeFrom);
    TAttempt AcceptResponse(HINTERNET request, CPartialFile& file, bool resuming);
    TAttempt ReadBody(HINTERNET request, CPartialFile& file, CTransferPace& pace);
    bool AddResumeHeaders(HINTERNET request, uint64_t from) const;
    bool RedirectedToPlainHttp(HINTERNET request) const;
    void RememberEntity(HINTERNET request);

    CProgressReporter progress_;
    uint32_t stallSeconds_;
    uint64_t maxBodyBytes_;
    std::vector<char> buffer_;

    CDownloadUrl url_;
    CProxySettings proxy_;
    CWinHttpHandle session_;
    CWinHttpHandle connection_;

    // What the first full response told about the file; a resume must continue the same one.
    bool haveTotal_ = false;
    uint64_t total_ = 0;
    std::wstring validator_;
};

}  // namespace Fetchwell
