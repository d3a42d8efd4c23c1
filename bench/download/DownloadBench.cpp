// Downloads one file over loopback with one method and prints one line: the method, the seconds,
// the bytes written, this process's peak working set and the cost of one server round trip.
// run_download_bench.py starts one process per method and round, so no method inherits another's
// memory or warm state, and pairs each method with the library within each round.
//
// Usage: bench_download METHOD URL TARGET
//   METHOD: fetchwell, loop:BUFFER_BYTES (the anchor), urlmon, or parts: the steps the library
//   takes beyond the loop (and the first certificate chain of an https download), each timed once
//   in this fresh process, printed as "NAME MS" lines.
#include <windows.h>

#include <psapi.h>
#include <stdio.h>
#include <string.h>
#include <urlmon.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/ServerRoundTrip.h"
#include "fetchwell/Fetchwell.h"

namespace {

double PeakWorkingSetMiB() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakWorkingSetSize / (1024.0 * 1024.0);
}

ULONGLONG FileBytes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

bool WithFetchwell(const std::string& url, const std::string& path) {
    TDownloadOptions options = {};
    options.stallSeconds = 60;
    return HttpsDownloadFile(&url, &path, &options) == 0;
}

class CWinHttpHandle {
public:
    explicit CWinHttpHandle(HINTERNET handle) : handle_(handle) {}
    ~CWinHttpHandle() {
        if (handle_)
            WinHttpCloseHandle(handle_);
    }
    CWinHttpHandle(const CWinHttpHandle&) = delete;
    CWinHttpHandle& operator=(const CWinHttpHandle&) = delete;
    HINTERNET Get() const { return handle_; }

private:
    HINTERNET handle_;
};

// What a competent WinHTTP loop does: reads what is available into a buffer and writes the buffer
// out only when it is full, so the disk sees few large writes. The runner gives it each of several
// buffer sizes and compares the library with the fastest.
bool WithLoop(const std::wstring& url, const std::string& path, size_t bufferBytes) {
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    wchar_t host[256] = {}, object[2048] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = ARRAYSIZE(host);
    parts.lpszUrlPath = object;
    parts.dwUrlPathLength = ARRAYSIZE(object);
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts))
        return false;
    const CWinHttpHandle session(WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    const CWinHttpHandle connection(session.Get() ? WinHttpConnect(session.Get(), host, parts.nPort, 0)
                                                  : nullptr);
    const CWinHttpHandle request(
        connection.Get() ? WinHttpOpenRequest(connection.Get(), L"GET", object, nullptr, nullptr, nullptr, 0)
                         : nullptr);
    if (!request.Get() || !WinHttpSendRequest(request.Get(), nullptr, 0, nullptr, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.Get(), nullptr))
        return false;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<char> buffer(bufferBytes);
    size_t filled = 0;
    bool ok = true;
    const auto flush = [&] {
        DWORD written = 0;
        ok = ok && WriteFile(file, buffer.data(), static_cast<DWORD>(filled), &written, nullptr) &&
             written == filled;
        filled = 0;
    };
    while (ok) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request.Get(), &available)) {
            ok = false;
            break;
        }
        if (available == 0)
            break;
        if (available > buffer.size() - filled)
            flush();
        const DWORD room = static_cast<DWORD>(buffer.size() - filled);
        DWORD received = 0;
        ok = ok && WinHttpReadData(request.Get(), buffer.data() + filled, available < room ? available : room,
                                   &received);
        filled += received;
    }
    flush();
    CloseHandle(file);
    return ok;
}

bool WithUrlMon(const std::wstring& url, const std::string& path) {
    const std::wstring widePath(path.begin(), path.end());
    return SUCCEEDED(URLDownloadToFileW(nullptr, url.c_str(), widePath.c_str(), 0, nullptr));
}

double Milliseconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The user's proxy settings and, where they ask for it, WPAD detection for the address.
void DetectProxy(const std::wstring& url) {
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return;
    for (LPWSTR text : {config.lpszAutoConfigUrl, config.lpszProxy, config.lpszProxyBypass})
        if (text)
            GlobalFree(text);
    if (!config.fAutoDetect)
        return;
    const CWinHttpHandle session(WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    WINHTTP_PROXY_INFO info = {};
    if (WinHttpGetProxyForUrl(session.Get(), url.c_str(), &options, &info)) {
        GlobalFree(info.lpszProxy);
        GlobalFree(info.lpszProxyBypass);
    }
}

// The target removed, a partial file beside it created and moved into place, against the loop's
// one created file.
void PartialFileSteps(const std::string& path) {
    const std::string partial = path + ".partial";
    DeleteFileA(path.c_str());
    const HANDLE file = CreateFileA(partial.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    CloseHandle(file);
    MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The first certificate chain of a process, as every https download's first handshake builds one.
// Wine imports the host's trusted roots into the root store then; the updater builds it beside its
// first frame.
struct TStoreCloser {
    void operator()(void* store) const { CertCloseStore(store, 0); }
};
struct TCertificateFreer {
    void operator()(const CERT_CONTEXT* certificate) const { CertFreeCertificateContext(certificate); }
};

void FirstCertificateChain() {
    const std::unique_ptr<void, TStoreCloser> store(CertOpenSystemStoreW(0, L"ROOT"));
    const std::unique_ptr<const CERT_CONTEXT, TCertificateFreer> certificate(
        store ? CertEnumCertificatesInStore(store.get(), nullptr) : nullptr);
    CERT_CHAIN_PARA parameters = {};
    parameters.cbSize = sizeof(parameters);
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    if (certificate && CertGetCertificateChain(nullptr, certificate.get(), nullptr, nullptr, &parameters, 0,
                                               nullptr, &chain))
        CertFreeCertificateChain(chain);
}

void CreatedFile(const std::string& path) {
    CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

constexpr size_t kMiB = 1024 * 1024;
// Written through, so that the compiler keeps the buffers it would otherwise drop.
volatile char g_sink;
void Keep(char* buffer) {
    buffer[0] = 1;
    g_sink = buffer[0];
}

bool TimeParts(const std::wstring& url, const std::string& path) {
    const struct {
        const char* name;
        std::function<void()> step;
    } parts[] = {
        {"proxy_detection", [&] { DetectProxy(url); }},
        {"automatic_proxy_session",
         [] {
             WinHttpCloseHandle(
                 WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, nullptr, nullptr, 0));
         }},
        {"header_thread", [] { std::thread([] {}).join(); }},
        {"first_certificate_chain", [] { FirstCertificateChain(); }},
        {"cleared_1mib_buffer", [] { Keep(std::vector<char>(kMiB).data()); }},
        {"uncleared_1mib_buffer", [] { Keep(std::unique_ptr<char[]>(new char[kMiB]).get()); }},
        {"partial_file_and_move", [&] { PartialFileSteps(path); }},
        {"plain_file", [&] { CreatedFile(path + ".plain"); }},
    };
    for (const auto& part : parts)
        printf("%s %.4f\n", part.name, Milliseconds(part.step));
    DeleteFileA((path + ".plain").c_str());
    return true;
}

bool Run(const std::string& method, const std::string& url, const std::string& path) {
    const std::wstring wideUrl(url.begin(), url.end());
    if (method == "fetchwell")
        return WithFetchwell(url, path);
    if (method.compare(0, 5, "loop:") == 0)
        return WithLoop(wideUrl, path, std::stoul(method.substr(5)));
    if (method == "urlmon")
        return WithUrlMon(wideUrl, path);
    fprintf(stderr, "unknown method %s\n", method.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: bench_download METHOD URL TARGET\n");
        return 2;
    }
    const std::string target = argv[3];
    if (std::string(argv[1]) == "parts")
        return TimeParts(std::wstring(argv[2], argv[2] + strlen(argv[2])), target) ? 0 : 1;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = Run(argv[1], argv[2], target);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s %.4f %llu %.1f %.1f %s\n", argv[1], seconds, FileBytes(target), PeakWorkingSetMiB(),
           ServerRoundTripMicroseconds(), ok ? "ok" : "failed");
    DeleteFileA(target.c_str());
    return ok ? 0 : 1;
}
