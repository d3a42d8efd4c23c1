#pragma once

// Fetchwell: downloads one file over HTTP or HTTPS with WinHTTP.
//
// Results of HttpsDownloadFile:
//   0   the file is complete at the target path.
//   35  TLS failed: the certificate is untrusted, expired, for another host or revoked, or the
//       secure channel could not be set up.
//   28  every other failure: a malformed or unsupported address, a connection that could not be
//       made, an HTTP status other than 2xx after redirects (503 and 429 once the stall window
//       has passed or their Retry-After lies beyond it), a refused redirect from https to http,
//       a timeout, headers not complete within the stall window, a stall or a trickle below the
//       minimum speed, a server gone (dropped or refused connections) for the whole stall window, a body
//       larger than its cap or shorter than its Content-Length, a body with a Content-Encoding other than
//       identity, a body that cannot be told whole (empty without a Content-Length, or chunked without the
//       server confirming its end), a target that cannot be removed, a write or move failure, a transfer
//       aborted by the progress callback, or an internal error.
// The target is removed when the transfer begins and the new file takes its place only once it
// is complete, so a failure leaves nothing at the target path and deletes the partial file. One
// exception: when the target cannot be removed at the start (it is read-only, or another program
// holds it open without delete sharing), the call fails at once, before any request, and the
// old file stays as it was.

#include <stddef.h>
#include <stdint.h>

#include <string>

#ifdef FETCHWELL_BUILD
#define FETCHWELL_API extern "C" __declspec(dllexport)
#else
#define FETCHWELL_API extern "C" __declspec(dllimport)
#endif

// Called with the percentage (0 to 100) whenever it changes; returning false aborts the transfer.
// It runs on the thread that called HttpsDownloadFile.
typedef bool(__cdecl* TDownloadProgressFn)(void* context, int32_t percent);

// The caller's record, 40 bytes on 32-bit Windows.
struct TDownloadOptions {
    TDownloadProgressFn progressFn;
    void* progressContext;
    // Largest body accepted in MiB; 0 selects kDefaultMaxBodyBytes.
    uint16_t sizeCapMiB;
    // Not read; kept so the layout matches what callers build.
    std::string reserved;
    // A transfer fails when no byte arrives for this many seconds, reconnections included, or when
    // fewer than kMinBytesPerSecond on average arrive over a window of this length on one
    // connection. 0 or less selects 60.
    int32_t stallSeconds;
};

namespace Fetchwell {

enum : int32_t { kResultOk = 0, kResultFailed = 28, kResultTlsFailed = 35 };

constexpr int32_t kDefaultStallSeconds = 60;
// A connection that stays alive at less than this is treated as stalled.
constexpr uint32_t kMinBytesPerSecond = 1024;
// Cap for a body with no Content-Length, and for any announced length.
constexpr uint64_t kDefaultMaxBodyBytes = 1024ull * 1024 * 1024;
// Dropped connections, refused reconnections and busy answers are retried until the stall window
// has passed without a new byte. Before retry n (from 0) since the last byte the wait is random
// between 0 and kFirstResumeDelayMs << n, at most kMaxResumeDelayMs, or the server's Retry-After
// when that fits in what is left of the window (see RetryBudget.h).
constexpr uint32_t kFirstResumeDelayMs = 500;
constexpr uint32_t kMaxResumeDelayMs = 4000;
// Restarts from the beginning and end-of-body confirmations go at once, this many at most.
constexpr int kMaxImmediateRequests = 4;

}  // namespace Fetchwell

#if defined(_WIN32) && !defined(_WIN64)
// The string member makes the record non-standard-layout, but both sides share one compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(TDownloadOptions) == 40, "callers build a 40-byte record");
static_assert(offsetof(TDownloadOptions, progressFn) == 0, "record layout");
static_assert(offsetof(TDownloadOptions, progressContext) == 4, "record layout");
static_assert(offsetof(TDownloadOptions, sizeCapMiB) == 8, "record layout");
static_assert(offsetof(TDownloadOptions, reserved) == 12, "record layout");
static_assert(offsetof(TDownloadOptions, stallSeconds) == 36, "record layout");
#pragma GCC diagnostic pop
#endif

// What a call tells beyond its result.
struct TDownloadReport {
    // True when part of the file came from a request that continued an earlier one. A server that
    // replaced the file with another of the same length under the same validator splices the two,
    // and only a check of the content can tell.
    bool resumed = false;
};

// Downloads url (in the thread's ANSI code page) to the file at path (ANSI code page). Blocks
// until the transfer has ended; see the result list above.
FETCHWELL_API int32_t __cdecl HttpsDownloadFile(const std::string* url,
                                                const std::string* path,
                                                const TDownloadOptions* options);
// The same, filling report (when not null) whatever the result.
FETCHWELL_API int32_t __cdecl HttpsDownloadFileReport(const std::string* url,
                                                      const std::string* path,
                                                      const TDownloadOptions* options,
                                                      TDownloadReport* report);
