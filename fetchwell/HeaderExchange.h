#pragma once

#include <windows.h>

#include <winhttp.h>

#include <memory>

namespace Fetchwell {

// Sends a request and waits at most a time limit for its response headers.
//
// WinHTTP's receive-response timeout is meant to cover all the headers, but Wine applies it to
// each receive, so a server that trickles its headers a byte at a time holds the call as long as
// it likes; closing the request from another thread does not end the call under Wine either. The
// exchange therefore runs on a thread of its own. When the limit passes the caller goes on
// without it and closes the request, which ends the call on Windows; the thread holds keepAlive
// (the session and connection the request belongs to) until WinHTTP lets go of it.
class CHeaderExchange {
public:
    enum class Result { Answered, Failed, TimedOut };

    // error receives GetLastError of the failed call for Failed.
    static Result Run(HINTERNET request, std::shared_ptr<void> keepAlive, DWORD limitMs, DWORD& error);
};

}  // namespace Fetchwell
