#include "fetchwell/HttpDownloader.h"

#include <stdlib.h>

#include <algorithm>

#include "fetchwell/HeaderExchange.h"
#include "fetchwell/PartialFile.h"
#include "fetchwell/RetryBudget.h"
#include "fetchwell/TransferPace.h"

namespace Fetchwell {
namespace {

const wchar_t kUserAgent[] = L"Fetchwell/1.0 (Windows; Kestrova Updater)";
// Large reads keep the number of calls small; the data goes straight to disk.
constexpr size_t kReadBufferBytes = 1024 * 1024;
// Keeps the millisecond timeouts inside a DWORD.
constexpr uint32_t kMaxStallSeconds = 24 * 3600;

bool IsTlsError(DWORD error) {
    switch (error) {
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
        case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED_PROXY:
        case ERROR_WINHTTP_SECURE_FAILURE_PROXY:
            return true;
        default:
            return false;
    }
}

// Errors after which the same request, sent again, may well succeed.
bool IsDroppedConnection(DWORD error) {
    return error == ERROR_WINHTTP_CONNECTION_ERROR || error == ERROR_WINHTTP_CANNOT_CONNECT ||
           error == ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
}

int32_t ResultForError(DWORD error) {
    return IsTlsError(error) ? kResultTlsFailed : kResultFailed;
}

}  // namespace

// A timeout while reading is a stall and fails; a connection that broke is worth a resume.
CHttpDownloader::TAttempt CHttpDownloader::ForReadError(DWORD error) {
    if (IsDroppedConnection(error))
        return {Outcome::Dropped, kResultFailed};
    return {Outcome::Failed, ResultForError(error)};
}

namespace {

bool QueryHeader(HINTERNET request, DWORD infoLevel, std::wstring& value) {
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, infoLevel, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0)
        return false;
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, infoLevel, WINHTTP_HEADER_NAME_BY_INDEX, &buffer[0], &bytes,
                             WINHTTP_NO_HEADER_INDEX))
        return false;
    buffer.resize(bytes / sizeof(wchar_t));
    value = buffer;
    return true;
}

DWORD QueryStatus(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return 0;
    return status;
}

// Digits only: a sign, spaces or a suffix make the number invalid.
bool ParseDecimal(const std::wstring& text, uint64_t& value) {
    if (text.empty() || text.size() > 19)
        return false;
    value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
    }
    return true;
}

bool QueryContentLength(HINTERNET request, uint64_t& length) {
    std::wstring text;
    return QueryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH, text) && ParseDecimal(text, length);
}

// "bytes first-last/total" with total possibly "*".
bool ParseContentRange(const std::wstring& text, uint64_t& first, bool& haveTotal, uint64_t& total) {
    const std::wstring prefix = L"bytes ";
    const size_t dash = text.find(L'-');
    const size_t slash = text.find(L'/');
    if (text.compare(0, prefix.size(), prefix) != 0 || dash == std::wstring::npos ||
        slash == std::wstring::npos || dash > slash)
        return false;
    uint64_t last = 0;
    if (!ParseDecimal(text.substr(prefix.size(), dash - prefix.size()), first) ||
        !ParseDecimal(text.substr(dash + 1, slash - dash - 1), last) || last < first)
        return false;
    const std::wstring totalText = text.substr(slash + 1);
    haveTotal = totalText != L"*";
    return !haveTotal || (ParseDecimal(totalText, total) && last < total);
}

bool ContainsNoCase(const std::wstring& text, const wchar_t* word) {
    std::wstring lower = text;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(towlower(c));
    return lower.find(word) != std::wstring::npos;
}

bool IsChunked(HINTERNET request) {
    std::wstring coding;
    return QueryHeader(request, WINHTTP_QUERY_TRANSFER_ENCODING, coding) &&
           ContainsNoCase(coding, L"chunked");
}

bool HasIdentityEncoding(HINTERNET request) {
    std::wstring coding;
    if (!QueryHeader(request, WINHTTP_QUERY_CONTENT_ENCODING, coding))
        return true;
    return _wcsicmp(coding.c_str(), L"identity") == 0;
}

}  // namespace

CHttpDownloader::CHttpDownloader(const TDownloadOptions& options)
    : progress_(options.progressFn, options.progressContext),
      stallSeconds_(options.stallSeconds > 0
                        ? std::min(static_cast<uint32_t>(options.stallSeconds), kMaxStallSeconds)
                        : static_cast<uint32_t>(kDefaultStallSeconds)),
      maxBodyBytes_(options.sizeCapMiB ? uint64_t{options.sizeCapMiB} * 1024 * 1024 : kDefaultMaxBodyBytes),
      // Left uninitialised: the system hands out the pages as the body fills them, so a small
      // file does not pay for clearing the whole buffer.
      buffer_(new char[kReadBufferBytes]) {}

int32_t CHttpDownloader::Download(const std::wstring& url, const std::wstring& targetPath) {
    // The target goes first, so that no failure below can leave an older file there.
    CPartialFile file(targetPath);
    if (!file.Open() || !url_.Parse(url))
        return kResultFailed;
    if (const int32_t result = OpenSession())
        return result;
    proxy_.ResolveAutoProxy(handles_->session.Get(), url_.Text());

    CRetryBudget retries(stallSeconds_ * 1000);
    // Restarts and confirmations go at once; a server that asks for them without end is refused.
    int immediateRequests = 0;
    for (bool resuming = false;; resuming = true) {
        const uint64_t receivedBefore = received_;
        const TAttempt attempt = TransferOnce(file, resuming);
        if (attempt.outcome == Outcome::Failed)
            return attempt.result;
        if (attempt.outcome == Outcome::Complete)
            break;
        if (attempt.outcome == Outcome::Restart || attempt.outcome == Outcome::Unconfirmed) {
            if (++immediateRequests > kMaxImmediateRequests)
                return kResultFailed;
            continue;
        }
        if (received_ != receivedBefore)
            retries.Progressed();
        uint32_t delayMs = 0;
        if (!retries.NextDelay(attempt.retryAfterMs, delayMs))
            return kResultFailed;
        Sleep(delayMs);
    }
    if (!file.Commit())
        return kResultFailed;
    progress_.ReportComplete();
    return kResultOk;
}

int32_t CHttpDownloader::OpenSession() {
    handles_ = std::make_shared<TSessionHandles>();
    CWinHttpHandle& session = handles_->session;
    // Windows 8.1 and later find the user's proxy themselves, from the detection their proxy
    // service keeps; detecting it here cost every download a WPAD lookup. Older systems refuse the
    // access type, and the settings are read and resolved here instead.
    session = CWinHttpHandle(WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                         WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        proxy_ = CProxySettings::ForCurrentUser();
        session = CWinHttpHandle(WinHttpOpen(kUserAgent, proxy_.SessionAccessType(), proxy_.SessionProxy(),
                                             proxy_.SessionBypass(), 0));
    }
    if (!session)
        return kResultFailed;
    // Older systems offer TLS 1.0 unless told otherwise; some do not know TLS 1.3 yet.
    DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!WinHttpSetOption(session.Get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof(protocols))) {
        protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        if (!WinHttpSetOption(session.Get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof(protocols)))
            return kResultTlsFailed;
    }
    const int timeoutMs = static_cast<int>(stallSeconds_ * 1000);
    // Name resolution keeps the system's own limits, as by default: a limit of ours made Wine's
    // WinHTTP resolve on a pool thread started for it. The header exchange bounds it all the same.
    if (!WinHttpSetTimeouts(session.Get(), 0, timeoutMs, timeoutMs, timeoutMs))
        return kResultFailed;
    DWORD responseTimeoutMs = static_cast<DWORD>(timeoutMs);
    // Not every WinHTTP knows this option; the receive timeout covers the headers there.
    WinHttpSetOption(session.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeoutMs,
                     sizeof(responseTimeoutMs));
    handles_->connection = CWinHttpHandle(WinHttpConnect(session.Get(), url_.Host().c_str(), url_.Port(), 0));
    return handles_->connection ? kResultOk : kResultFailed;
}

CHttpDownloader::TAttempt CHttpDownloader::TransferOnce(CPartialFile& file, bool resuming) {
    const wchar_t* acceptTypes[] = {L"*/*", nullptr};
    const CWinHttpHandle request(WinHttpOpenRequest(handles_->connection.Get(), L"GET",
                                                    url_.PathAndQuery().c_str(), nullptr, WINHTTP_NO_REFERER,
                                                    acceptTypes, url_.IsSecure() ? WINHTTP_FLAG_SECURE : 0));
    if (!request)
        return {Outcome::Failed, ResultForError(GetLastError())};
    // The default already; said out loud so that no system setting can widen it.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(request.Get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy));
    // One request carries the whole file, so keeping the connection buys nothing; and a connection
    // left with unread bytes by an abandoned answer must never serve a later request.
    DWORD noKeepAlive = WINHTTP_DISABLE_KEEP_ALIVE;
    WinHttpSetOption(request.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &noKeepAlive, sizeof(noKeepAlive));
    proxy_.ApplyTo(request.Get());

    const TAttempt opened = OpenResponse(request, resuming, resuming ? file.Size() : 0);
    if (opened.outcome != Outcome::Complete)
        return opened;
    const TAttempt accepted = AcceptResponse(request.Get(), file, resuming && file.Size() > 0);
    if (accepted.outcome != Outcome::Complete)
        return accepted;
    CTransferPace pace(stallSeconds_, kMinBytesPerSecond);
    return ReadBody(request.Get(), file, pace);
}

CHttpDownloader::TAttempt CHttpDownloader::OpenResponse(const CWinHttpHandle& request,
                                                        bool resuming,
                                                        uint64_t resumeFrom) {
    if (!AddRequestHeaders(request.Get(), resumeFrom))
        return {Outcome::Failed, kResultFailed};
    DWORD error = 0;
    switch (CHeaderExchange::Run(request.Get(), handles_, stallSeconds_ * 1000, error)) {
        case CHeaderExchange::Result::Answered:
            return {Outcome::Complete, kResultOk};
        case CHeaderExchange::Result::TimedOut:
            return {Outcome::Failed, kResultFailed};
        case CHeaderExchange::Result::Failed:
            break;
    }
    // A server that cannot be reached at all is not worth waiting for; a connection that broke,
    // even before the answer began, is tried again.
    if (IsDroppedConnection(error) && (resuming || error != ERROR_WINHTTP_CANNOT_CONNECT))
        return {Outcome::Dropped, kResultFailed};
    return {Outcome::Failed, ResultForError(error)};
}

CHttpDownloader::TAttempt CHttpDownloader::AcceptResponse(HINTERNET request,
                                                          CPartialFile& file,
                                                          bool resuming) {
    if (url_.IsSecure() && RedirectedToPlainHttp(request))
        return {Outcome::Failed, kResultFailed};
    const DWORD status = QueryStatus(request);
    if (status == 503 || status == 429) {
        std::wstring retryAfter;
        QueryHeader(request, WINHTTP_QUERY_RETRY_AFTER, retryAfter);
        return {Outcome::Busy, kResultFailed,
                CRetryBudget::ParseRetryAfterMs(retryAfter, CRetryBudget::NowSeconds())};
    }
    // The bytes are saved as they come: a compressed body would be saved compressed.
    if (!HasIdentityEncoding(request))
        return {Outcome::Failed, kResultFailed};
    chunked_ = IsChunked(request);
    if (confirming_)
        return AcceptConfirmation(request, file, status);
    if (resuming && status == 206)
        return AcceptPartial(request, file);
    // A partial answer nobody asked for cannot be placed in the file.
    if (status < 200 || status > 299 || status == 206)
        return {Outcome::Failed, kResultFailed};
    // The whole file again: the server no longer has the one we began, or ignores ranges.
    if (file.Size() > 0 && !file.Restart())
        return {Outcome::Failed, kResultFailed};
    // The file now comes from this one answer, whatever came before.
    resumed_ = false;
    RememberEntity(request);
    if (haveTotal_ && total_ > maxBodyBytes_)
        return {Outcome::Failed, kResultFailed};
    return {Outcome::Complete, kResultOk};
}

CHttpDownloader::TAttempt CHttpDownloader::AcceptPartial(HINTERNET request, CPartialFile& file) {
    std::wstring range;
    uint64_t first = 0;
    uint64_t total = 0;
    bool haveTotal = false;
    if (!QueryHeader(request, WINHTTP_QUERY_CONTENT_RANGE, range) ||
        !ParseContentRange(range, first, haveTotal, total) || first != file.Size())
        return {Outcome::Failed, kResultFailed};
    // A server or cache that ignored If-Range may answer from a newer file: its bytes cannot
    // continue ours, so the file starts over with a plain request.
    if (!SameEntity(request) || (haveTotal && haveTotal_ && total != total_)) {
        if (!file.Restart())
            return {Outcome::Failed, kResultFailed};
        resumed_ = false;
        haveTotal_ = false;
        total_ = 0;
        validator_.clear();
        etag_.clear();
        lastModified_.clear();
        return {Outcome::Restart, kResultFailed};
    }
    if (haveTotal && total > maxBodyBytes_)
        return {Outcome::Failed, kResultFailed};
    if (haveTotal && !haveTotal_) {
        haveTotal_ = true;
        total_ = total;
    }
    resumed_ = true;
    return {Outcome::Complete, kResultOk};
}

// The answer to a range request for the bytes after a chunked body: 416 for the same length says
// the body was whole, 206 brings what it lacked. Nothing else tells.
CHttpDownloader::TAttempt CHttpDownloader::AcceptConfirmation(HINTERNET request,
                                                              CPartialFile& file,
                                                              DWORD status) {
    confirming_ = false;
    if (status == 206)
        return AcceptPartial(request, file);
    std::wstring range;
    uint64_t total = 0;
    const std::wstring prefix = L"bytes */";
    if (status == 416 && QueryHeader(request, WINHTTP_QUERY_CONTENT_RANGE, range) &&
        range.compare(0, prefix.size(), prefix) == 0 && ParseDecimal(range.substr(prefix.size()), total) &&
        total == file.Size())
        return {Outcome::Complete, kResultOk};
    return {Outcome::Failed, kResultFailed};
}

CHttpDownloader::TAttempt CHttpDownloader::ReadBody(HINTERNET request,
                                                    CPartialFile& file,
                                                    CTransferPace& pace) {
    const uint64_t cap = haveTotal_ ? total_ : maxBodyBytes_;
    const uint64_t progressTotal = haveTotal_ ? total_ : 0;
    if (!progress_.ReportBytes(file.Size(), progressTotal))
        return {Outcome::Failed, kResultFailed};
    // Bytes are gathered into the large buffer and written before the next read would overflow
    // it, so that a read never waits for more than has arrived (the pace check runs after every
    // read) and always takes all that has: a read split at the buffer's end cost Wine's WinHTTP
    // about a tenth of its throughput.
    size_t pending = 0;
    TAttempt end = {Outcome::Complete, kResultOk};
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
            end = ForReadError(GetLastError());
            break;
        }
        if (available == 0)
            break;
        if (available > kReadBufferBytes - pending) {
            if (!file.Append(buffer_.get(), pending))
                return {Outcome::Failed, kResultFailed};
            pending = 0;
        }
        DWORD received = 0;
        const DWORD room = static_cast<DWORD>(kReadBufferBytes - pending);
        if (!WinHttpReadData(request, buffer_.get() + pending, std::min(available, room), &received)) {
            end = ForReadError(GetLastError());
            break;
        }
        if (received == 0)
            break;
        received_ += received;
        pending += received;
        const uint64_t arrived = file.Size() + pending;
        if (arrived > cap || !pace.Record(received) || !progress_.ReportBytes(arrived, progressTotal))
            return {Outcome::Failed, kResultFailed};
    }
    // What did arrive is kept for a resume.
    if (!file.Append(buffer_.get(), pending))
        return {Outcome::Failed, kResultFailed};
    if (end.outcome != Outcome::Complete)
        return end;
    return EndOfBody(file);
}

// How the end of a body is told, once WinHTTP's last read has returned no bytes:
// - With a length (Content-Length, or the total of a Content-Range): the file is whole when it
//   has that many bytes; fewer means the connection dropped.
// - Chunked: Windows' WinHTTP fails the read when the connection closes inside a chunk or a chunk
//   size is malformed, so a clean end there is the terminating zero chunk. Wine reports both as a
//   clean end (it skips what is not a hex digit, and takes a closed connection as the end). The
//   library cannot tell which WinHTTP it runs on, so it asks the server for the bytes after the
//   end: 416 with the same length confirms the body, a 206 continues it.
// - Neither: the body ends when the server closes the connection. An empty one is also what a
//   connection closed inside the headers looks like under Wine, and fails.
CHttpDownloader::TAttempt CHttpDownloader::EndOfBody(const CPartialFile& file) {
    if (haveTotal_)
        return file.Size() < total_ ? TAttempt{Outcome::Dropped, kResultFailed}
                                    : TAttempt{Outcome::Complete, kResultOk};
    if (file.Size() == 0)
        return {Outcome::Failed, kResultFailed};
    if (chunked_) {
        confirming_ = true;
        return {Outcome::Unconfirmed, kResultFailed};
    }
    return {Outcome::Complete, kResultOk};
}

bool CHttpDownloader::AddRequestHeaders(HINTERNET request, uint64_t resumeFrom) const {
    std::wstring headers = L"Accept-Encoding: identity\r\n";
    if (resumeFrom > 0) {
        headers += L"Range: bytes=" + std::to_wstring(resumeFrom) + L"-\r\n";
        if (!validator_.empty())
            headers += L"If-Range: " + validator_ + L"\r\n";
    }
    return WinHttpAddRequestHeaders(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                    WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE) != FALSE;
}

bool CHttpDownloader::RedirectedToPlainHttp(HINTERNET request) const {
    DWORD bytes = 0;
    // Where WinHTTP cannot tell the final address, the redirect policy set on the request is
    // what keeps the transfer on https.
    WinHttpQueryOption(request, WINHTTP_OPTION_URL, nullptr, &bytes);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0)
        return false;
    std::wstring finalUrl(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryOption(request, WINHTTP_OPTION_URL, &finalUrl[0], &bytes))
        return true;
    finalUrl.resize(bytes / sizeof(wchar_t));
    return _wcsnicmp(finalUrl.c_str(), L"https:", 6) != 0;
}

// The first response named the file by an ETag, a Last-Modified date, both or neither; a 206
// continues it only when it names it the same way.
bool CHttpDownloader::SameEntity(HINTERNET request) const {
    std::wstring value;
    if (!etag_.empty())
        return QueryHeader(request, WINHTTP_QUERY_ETAG, value) && value == etag_;
    if (!lastModified_.empty())
        return QueryHeader(request, WINHTTP_QUERY_LAST_MODIFIED, value) && value == lastModified_;
    return true;
}

void CHttpDownloader::RememberEntity(HINTERNET request) {
    haveTotal_ = QueryContentLength(request, total_);
    if (!haveTotal_)
        total_ = 0;
    etag_.clear();
    lastModified_.clear();
    QueryHeader(request, WINHTTP_QUERY_ETAG, etag_);
    QueryHeader(request, WINHTTP_QUERY_LAST_MODIFIED, lastModified_);
    // A weak tag may not be used with If-Range; the date is the next best validator.
    validator_ = !etag_.empty() && etag_.compare(0, 2, L"W/") != 0 ? etag_ : lastModified_;
}

}  // namespace Fetchwell
