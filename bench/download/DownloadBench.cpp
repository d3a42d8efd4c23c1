// Downloads one large file over loopback three ways: HttpsDownloadFile, a plain WinHTTP read loop
// and URLDownloadToFileW, and prints each time, the ratios and the process's peak working set.
// Run through run_download_bench.py, which serves the file.
#include <windows.h>

#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <urlmon.h>
#include <winhttp.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fetchwell/Fetchwell.h"

namespace {

double Seconds(const std::function<bool()>& run, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// The loop most WinHTTP samples show: ask what is available, read it, write it.
bool WithWinHttpLoop(const std::wstring& host,
                     INTERNET_PORT port,
                     const std::wstring& object,
                     const std::string& path) {
    HINTERNET session = WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    HINTERNET connection = session ? WinHttpConnect(session, host.c_str(), port, 0) : nullptr;
    HINTERNET request =
        connection ? WinHttpOpenRequest(connection, L"GET", object.c_str(), nullptr, nullptr, nullptr, 0)
                   : nullptr;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    bool ok = request && file != INVALID_HANDLE_VALUE &&
              WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0) &&
              WinHttpReceiveResponse(request, nullptr);
    std::vector<char> buffer(1024 * 1024);
    while (ok) {
        DWORD available = 0;
        DWORD received = 0;
        DWORD written = 0;
        ok = WinHttpQueryDataAvailable(request, &available);
        if (!ok || available == 0)
            break;
        if (available > buffer.size())
            available = static_cast<DWORD>(buffer.size());
        ok = WinHttpReadData(request, buffer.data(), available, &received) &&
             WriteFile(file, buffer.data(), received, &written, nullptr);
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    for (HINTERNET handle : {request, connection, session})
        if (handle)
            WinHttpCloseHandle(handle);
    return ok;
}

bool WithUrlMon(const std::wstring& url, const std::string& path) {
    const std::wstring widePath(path.begin(), path.end());
    return SUCCEEDED(URLDownloadToFileW(nullptr, url.c_str(), widePath.c_str(), 0, nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: bench_download PORT MEGABYTES FOLDER\n");
        return 2;
    }
    const std::string port = argv[1];
    const unsigned long long megabytes = strtoull(argv[2], nullptr, 10);
    const std::string folder = argv[3];
    const unsigned long long bytes = megabytes * 1024 * 1024;
    const std::string small = "/pattern/" + std::to_string(bytes / 10);
    const std::string large = "/pattern/" + std::to_string(bytes);
    const std::string base = "http://localhost:" + port;
    const std::wstring wideBase(base.begin(), base.end());
    const std::wstring wideLarge(large.begin(), large.end());
    const std::string target = folder + "\\bench.bin";

    bool ok = false;
    const double smallSeconds = Seconds([&] { return WithFetchwell(base + small, target); }, ok);
    const double smallPeak = PeakWorkingSetMiB();
    printf("HttpsDownloadFile   %6.1f MB  %7.3f s  %s  peak working set %.1f MiB\n", megabytes / 10.0,
           smallSeconds, ok ? "ok" : "FAILED", smallPeak);

    const double fetchwell = Seconds([&] { return WithFetchwell(base + large, target); }, ok);
    const bool fetchwellComplete = ok && FileBytes(target) == bytes;
    const double fetchwellPeak = PeakWorkingSetMiB();
    printf("HttpsDownloadFile   %6llu MB  %7.3f s  %s  peak working set %.1f MiB\n", megabytes, fetchwell,
           fetchwellComplete ? "ok" : "FAILED", fetchwellPeak);

    const double loop = Seconds(
        [&] {
            return WithWinHttpLoop(L"localhost", static_cast<INTERNET_PORT>(atoi(port.c_str())), wideLarge,
                                   target);
        },
        ok);
    const bool loopComplete = ok && FileBytes(target) == bytes;
    printf("WinHTTP read loop   %6llu MB  %7.3f s  %s  peak working set %.1f MiB\n", megabytes, loop,
           loopComplete ? "ok" : "FAILED", PeakWorkingSetMiB());

    const double urlmon = Seconds([&] { return WithUrlMon(wideBase + wideLarge, target); }, ok);
    const bool urlmonComplete = ok && FileBytes(target) == bytes;
    printf("URLDownloadToFileW  %6llu MB  %7.3f s  %s  peak working set %.1f MiB\n", megabytes, urlmon,
           urlmonComplete ? "ok" : "FAILED", PeakWorkingSetMiB());
    DeleteFileA(target.c_str());

    printf("ratio HttpsDownloadFile / WinHTTP loop:       %.2f\n", fetchwell / loop);
    printf("ratio HttpsDownloadFile / URLDownloadToFileW: %.2f\n", fetchwell / urlmon);
    printf("peak working set growth from %.1f MB to %llu MB: %.1f MiB\n", megabytes / 10.0, megabytes,
           fetchwellPeak - smallPeak);
    return fetchwellComplete && loopComplete && urlmonComplete ? 0 : 1;
}
