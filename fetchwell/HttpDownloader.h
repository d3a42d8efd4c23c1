#pragma once

#include <windows.h>

#include <stdint.h>
#include <winhttp.h>

#include <memory>
#include <string>

#include "fetchwell/DownloadUrl.h"
#include "fetchwell/Fetchwell.h"
#include "fetchwell/ProgressReporter.h"
#include "fetchwell/ProxySettings.h"
#include "fetchwell/WinHttpHandle.h"

namespace Fetchwell {

class CPartialFile;
class CTransferPace;

// One download: a GET that follows redirects (never from https to http), resumed with range
// requests after dropped connections and retried after busy answers (503, 429), written to a
// partial file that becomes the target only when it is known to be complete.
class CHttpDownloader {
public:
    explicit CHttpDownloader(const TDownloadOptions& options);

    // Returns one of the results documented in Fetchwell.h.
    int32_t Download(const std::wstring& url, const std::wstring& targetPath);
    // True once a partial answer has continued the file.
    bool Resumed() const { return resumed_; }

private:
    // Complete: the step went through (for the body: the file is whole). Dropped: the connection
    // broke and a resume may continue. Busy: the server asked to be asked again later. Restart:
    // the server has another version of the file now; the next request starts it over. Unconfirmed:
    // a chunked body ended, which under Wine does not prove it whole; the server is asked. Failed:
    // result says why.
    enum class Outcome { Complete, Dropped, Busy, Restart, Unconfirmed, Failed };
    struct TAttempt {
        Outcome outcome;
        int32_t result;
        // For Busy: the server's Retry-After in milliseconds, or CRetryBudget::kNoRetryAfter.
        int64_t retryAfterMs = -1;
    };

    static TAttempt ForReadError(DWORD error);
    int32_t OpenSession();
    TAttempt TransferOnce(CPartialFile& file, bool resuming);
    TAttempt OpenResponse(const CWinHttpHandle& request, bool resuming, uint64_t resumeFrom);
    TAttempt AcceptResponse(HINTERNET request, CPartialFile& file, bool resuming);
    TAttempt AcceptPartial(HINTERNET request, CPartialFile& file);
    TAttempt AcceptConfirmation(HINTERNET request, CPartialFile& file, DWORD status);
    TAttempt ReadBody(HINTERNET request, CPartialFile& file, CTransferPace& pace);
    TAttempt EndOfBody(const CPartialFile& file);
    bool AddRequestHeaders(HINTERNET request, uint64_t resumeFrom) const;
    bool RedirectedToPlainHttp(HINTERNET request) const;
    bool SameEntity(HINTERNET request) const;
    void RememberEntity(HINTERNET request);

    CProgressReporter progress_;
    uint32_t stallSeconds_;
    uint64_t maxBodyBytes_;
    std::unique_ptr<char[]> buffer_;

    CDownloadUrl url_;
    CProxySettings proxy_;
    // Shared with a header exchange that may outlive the download (see HeaderExchange.h). The
    // connection closes before its session.
    struct TSessionHandles {
        CWinHttpHandle session;
        CWinHttpHandle connection;
    };
    std::shared_ptr<TSessionHandles> handles_;

    // What the first full response told about the file; a resume must continue the same one.
    bool haveTotal_ = false;
    uint64_t total_ = 0;
    bool chunked_ = false;
    // The strong ETag, or else the Last-Modified date, sent as If-Range.
    std::wstring validator_;
    // Whichever of the two the first response carried, as it was, for comparing a 206 with it.
    std::wstring etag_;
    std::wstring lastModified_;
    // Set while the next request asks the server to confirm the end of a chunked body.
    bool confirming_ = false;
    // Body bytes received over all requests, kept or not: a reconnection that brings some is progress.
    uint64_t received_ = 0;
    bool resumed_ = false;
};

}  // namespace Fetchwell
