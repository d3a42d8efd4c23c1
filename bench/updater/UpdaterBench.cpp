// Two figures of the updater program, measured from outside the way a user feels them:
//  - start-up: from CreateProcess to the first painted frame of the update window, next to a bare
//    Win32 window program started the same way;
//  - responsiveness: how long the update window takes to answer a sent WM_NULL while it downloads a
//    large file over loopback at full speed.
// Run through run_updater_bench.py, which serves the file. updater.exe, Fetchwell.dll, skin/ and
// bench_bare_window.exe and bench_bare_window_imports.exe are expected next to this program.
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/ServerRoundTrip.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kUpdaterClass[] = L"UIMainFrame";
constexpr wchar_t kBareClass[] = L"BenchBareWindow";
constexpr wchar_t kSameFrameClass[] = L"BenchSameFrame";
// Nothing listens there, so the updater's own download fails at once and touches no network.
constexpr wchar_t kClosedAddress[] = L"--url=https://127.0.0.1:9/x";
// An address the updater refuses before its worker touches WinHTTP: the window's start alone,
// without the network stack's start on the worker thread beside it.
constexpr wchar_t kRefusedAddress[] = L"--url=http://127.0.0.1:9/x";
constexpr DWORD kWaitMs = 30000;
constexpr DWORD kAnswerTimeoutMs = 10000;
constexpr auto kProbePeriod = std::chrono::milliseconds(5);
// After the file is complete the updater checks its signature and shows the failure; the probes
// go on for this long to see that part too.
constexpr auto kAfterDownload = std::chrono::seconds(3);
constexpr auto kDownloadLimit = std::chrono::seconds(600);

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A started program. It is asked to close through its window; one still running when the object
// goes is ended, so that the next run never meets the updater's one-instance mutex.
class ChildProcess {
public:
    explicit ChildProcess(std::wstring commandLine) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info))
            return;
        CloseHandle(info.hThread);
        process_.reset(info.hProcess);
        id_ = info.dwProcessId;
    }
    ~ChildProcess() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), kWaitMs);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    HANDLE Handle() const { return process_.get(); }
    DWORD Id() const { return id_; }
    bool Exited() const { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

    // Posts WM_CLOSE and waits for the end; the exit code, or STILL_ACTIVE when it did not end.
    DWORD CloseAndWait(HWND window) const {
        PostMessageW(window, WM_CLOSE, 0, 0);
        WaitForSingleObject(process_.get(), kWaitMs);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

HWND FindProcessWindow(const wchar_t* className, DWORD processId) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExW(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId)
            return window;
    }
    return nullptr;
}

// The round trip of one WM_NULL in milliseconds, or a negative value when it was not answered.
double AnswerMs(HWND window) {
    const auto start = Clock::now();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result))
        return -1;
    return MsSince(start);
}

// Visible with nothing left to paint. The update region is already empty while the first WM_PAINT
// is still drawing, between BeginPaint and EndPaint; a sent message is answered only after that
// handler returns, so its answer marks the end of the frame.
bool IsPainted(HWND window) {
    return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE) && AnswerMs(window) >= 0;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The smallest value that at least the given share of the values does not exceed.
double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(share * values.size()));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

// "median (range low-high)" of per-round figures.
std::string Spread(const std::vector<double>& values, const char* format) {
    if (values.empty())
        return "none";
    const std::string pattern = std::string(format) + " (range " + format + "-" + format + ")";
    char text[96] = {};
    snprintf(text, sizeof(text), pattern.c_str(), Median(values),
             *std::min_element(values.begin(), values.end()),
             *std::max_element(values.begin(), values.end()));
    return text;
}

// Start-up ---

struct TStartup {
    bool ok = false;
    double idleMs = 0;
    double paintedMs = 0;
};

TStartup TimeStartup(const std::wstring& exe, const wchar_t* arguments, const wchar_t* className) {
    TStartup run;
    const auto start = Clock::now();
    const ChildProcess child(L"\"" + exe + L"\" " + arguments);
    if (!child.Started())
        return run;
    WaitForInputIdle(child.Handle(), kWaitMs);
    run.idleMs = MsSince(start);
    HWND window = nullptr;
    for (;;) {
        if (!window)
            window = FindProcessWindow(className, child.Id());
        if (window && IsPainted(window))
            break;
        if (MsSince(start) > kWaitMs || child.Exited())
            return run;
        // Polling without a pause would keep the wine server busy, and the child needs it too.
        Sleep(1);
    }
    run.paintedMs = MsSince(start);
    run.ok = child.CloseAndWait(window) == 0;
    return run;
}

struct TStartupSeries {
    TStartup first;
    std::vector<double> idleMs;
    std::vector<double> paintedMs;
    int failures = 0;

    void Add(const TStartup& run) {
        if (!run.ok) {
            ++failures;
            return;
        }
        idleMs.push_back(run.idleMs);
        paintedMs.push_back(run.paintedMs);
    }
};

void PrintStartupRow(const char* name, const TStartupSeries& series) {
    const auto& painted = series.paintedMs;
    printf("%-16s %9.1f %12.1f %12.1f %9.1f %9.1f %6d\n", name,
           series.first.ok ? series.first.paintedMs : -1.0, Median(series.idleMs), Median(painted),
           painted.empty() ? 0 : *std::min_element(painted.begin(), painted.end()),
           painted.empty() ? 0 : *std::max_element(painted.begin(), painted.end()), series.failures);
}

// The programs take turns, so that a slow patch of the machine falls on all alike. Returns the
// first frame's own duration through frameMs: per round, the updater without its worker's start
// less the bare window that loads the same DLLs, which leaves the toolkit's build, layout and
// paint of that frame.
bool RunStartup(const std::wstring& folder, int runs, double& frameMs) {
    const struct {
        const char* name;
        std::wstring exe;
        const wchar_t* arguments;
        const wchar_t* className;
    } programs[] = {
        {"bare window", folder + L"bench_bare_window.exe", L"", kBareClass},
        {"bare + imports", folder + L"bench_bare_window_imports.exe", L"", kBareClass},
        {"same frame", folder + L"bench_same_frame.exe", L"", kSameFrameClass},
        {"updater.exe", folder + L"updater.exe", kClosedAddress, kUpdaterClass},
        {"updater, http", folder + L"updater.exe", kRefusedAddress, kUpdaterClass},
        {"worker at create", folder + L"bench_updater_early_worker.exe", kClosedAddress, kUpdaterClass},
    };
    constexpr size_t kPrograms = sizeof(programs) / sizeof(programs[0]);
    TStartupSeries series[kPrograms];
    for (size_t p = 0; p < kPrograms; ++p)
        series[p].first = TimeStartup(programs[p].exe, programs[p].arguments, programs[p].className);
    // Per round, each program's time over the bare window's and over the same frame's in the
    // same round.
    std::vector<double> overBare[kPrograms];
    std::vector<double> overSameFrame[kPrograms];
    std::vector<double> frames;
    for (int i = 0; i < runs; ++i) {
        TStartup round[kPrograms];
        for (size_t p = 0; p < kPrograms; ++p) {
            round[p] = TimeStartup(programs[p].exe, programs[p].arguments, programs[p].className);
            series[p].Add(round[p]);
        }
        for (size_t p = 0; p < kPrograms; ++p) {
            if (round[p].ok && round[0].ok)
                overBare[p].push_back(round[p].paintedMs / round[0].paintedMs);
            if (round[p].ok && round[2].ok)
                overSameFrame[p].push_back(round[p].paintedMs / round[2].paintedMs);
        }
        if (round[1].ok && round[4].ok)
            frames.push_back(round[4].paintedMs - round[1].paintedMs);
    }
    printf("Start-up: process start to the first painted frame, %d runs each after a first one (ms)\n", runs);
    printf("%-16s %9s %12s %12s %9s %9s %6s\n", "program", "first", "input idle", "painted", "min", "max",
           "failed");
    printf("%-16s %9s %12s %12s\n", "", "painted", "median", "median");
    bool ok = true;
    for (size_t p = 0; p < kPrograms; ++p) {
        PrintStartupRow(programs[p].name, series[p]);
        ok = ok && series[p].failures == 0 && series[p].first.ok;
    }
    frameMs = Median(frames);
    const double bare = Median(series[0].paintedMs);
    const double imports = Median(series[1].paintedMs);
    const double updater = Median(series[3].paintedMs);
    const double window = Median(series[4].paintedMs);
    if (bare > 0 && imports > 0) {
        // The machine's speed drifts between rounds; a ratio within each round follows the drift.
        printf("ratios, the median of each round's time over another program's in the same round:\n");
        printf("  bare window importing the same DLLs / bare window:        %.2f\n", Median(overBare[1]));
        printf("  same frame in plain Win32 / bare window:                  %.2f\n", Median(overBare[2]));
        printf("  updater / bare window (goal 1.20 at most):                %s\n",
               Spread(overBare[3], "%.2f").c_str());
        printf("  updater / same frame in plain Win32 (goal 1.10 at most):  %s\n",
               Spread(overSameFrame[3], "%.2f").c_str());
        printf("  updater without its network start / bare window:          %.2f\n", Median(overBare[4]));
        printf("  updater with the worker started at creation / bare window: %.2f\n", Median(overBare[5]));
        printf("ratio updater / bare window importing the same DLLs (medians): %.2f\n", updater / imports);
        printf(
            "the DLLs' share: %.1f ms; the toolkit's and the updater's own: %.1f ms, of which the\n"
            "download worker's start after the first frame: %.1f ms\n",
            imports - bare, updater - imports, updater - window);
    }
    return ok;
}

// Responsiveness ---

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return folder;
}

// The folders the updater made for its downloads, in the temporary folder it inherits from us.
std::vector<std::wstring> UpdateFolders() {
    std::vector<std::wstring> folders;
    const std::wstring temp = TemporaryFolder();
    WIN32_FIND_DATAW found = {};
    const HANDLE search = FindFirstFileW((temp + L"kestrova-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(temp + found.cFileName + L"\\");
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return folders;
}

// Leaves no folder of an earlier run, so that the one found next is this run's.
void RemoveUpdateFolders() {
    for (const std::wstring& folder : UpdateFolders()) {
        for (const wchar_t* name : {L"update_file.exe", L"update_file.exe.partial"})
            DeleteFileW((folder + name).c_str());
        RemoveDirectoryW(folder.c_str());
    }
}

// Where this run's updater downloads to; empty until it has made its folder.
std::wstring UpdateFilePath() {
    const std::vector<std::wstring> folders = UpdateFolders();
    return folders.empty() ? std::wstring() : folders.front() + L"update_file.exe";
}

uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The download's phases as seen from outside: the library writes NAME.partial and renames it to NAME
// when the body is complete.
class DownloadWatch {
public:
    DownloadWatch() { RemoveUpdateFolders(); }
    ~DownloadWatch() { RemoveUpdateFolders(); }
    DownloadWatch(const DownloadWatch&) = delete;
    DownloadWatch& operator=(const DownloadWatch&) = delete;

    void Look() {
        const auto now = Clock::now();
        if (target_.empty())
            target_ = UpdateFilePath();
        if (target_.empty())
            return;
        if (!started_ && (FileExists(target_ + L".partial") || FileExists(target_))) {
            started_ = true;
            start_ = now;
        }
        if (started_ && !complete_ && FileExists(target_)) {
            complete_ = true;
            end_ = now;
        }
    }
    bool Started() const { return started_; }
    bool Complete() const { return complete_; }
    Clock::time_point End() const { return end_; }
    double Seconds() const { return std::chrono::duration<double>(end_ - start_).count(); }

private:
    std::wstring target_;
    bool started_ = false;
    bool complete_ = false;
    Clock::time_point start_;
    Clock::time_point end_;
};

struct TResponsiveness {
    std::vector<double> duringMs;
    std::vector<double> afterMs;
    int unanswered = 0;
    bool complete = false;
    double downloadSeconds = 0;
    bool closed = false;
};

HWND WaitForWindow(const ChildProcess& child, const wchar_t* className) {
    const auto start = Clock::now();
    while (MsSince(start) < kWaitMs && !child.Exited()) {
        if (const HWND window = FindProcessWindow(className, child.Id()))
            return window;
        Sleep(1);
    }
    return nullptr;
}

// Sends WM_NULL every probe period, and files each round trip under the phase of the download it
// fell in; a probe that was not answered counts as the full timeout.
void Probe(HWND window, const ChildProcess& child, DownloadWatch& watch, TResponsiveness& result) {
    const auto limit = Clock::now() + kDownloadLimit;
    auto next = Clock::now();
    while (Clock::now() < limit && !child.Exited()) {
        watch.Look();
        if (watch.Complete() && Clock::now() - watch.End() > kAfterDownload)
            return;
        double ms = AnswerMs(window);
        if (ms < 0) {
            ++result.unanswered;
            ms = kAnswerTimeoutMs;
        }
        if (watch.Complete())
            result.afterMs.push_back(ms);
        else if (watch.Started())
            result.duringMs.push_back(ms);
        next += kProbePeriod;
        const auto now = Clock::now();
        if (next > now)
            Sleep(static_cast<DWORD>(
                std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
        else
            next = now;
    }
}

TResponsiveness MeasureResponsiveness(const std::wstring& folder, const std::wstring& url) {
    TResponsiveness result;
    DownloadWatch watch;
    const ChildProcess child(L"\"" + folder + L"updater.exe\" --url=" + url);
    if (!child.Started())
        return result;
    const HWND window = WaitForWindow(child, kUpdaterClass);
    if (!window)
        return result;
    Probe(window, child, watch, result);
    result.complete = watch.Complete();
    result.downloadSeconds = watch.Seconds();
    result.closed = child.CloseAndWait(window) == 0;
    return result;
}

// Start to first byte ---

// From CreateProcess until the first downloaded bytes are in the installer file; negative when
// none came.
double TimeFirstByte(const std::wstring& exe, const std::wstring& url) {
    RemoveUpdateFolders();
    const auto start = Clock::now();
    const ChildProcess child(L"\"" + exe + L"\" --url=" + url);
    if (!child.Started())
        return -1;
    double ms = -1;
    std::wstring target;
    while (MsSince(start) < kWaitMs && !child.Exited()) {
        if (target.empty())
            target = UpdateFilePath();
        if (!target.empty() && (FileSize(target + L".partial") > 0 || FileSize(target) > 0)) {
            ms = MsSince(start);
            break;
        }
        Sleep(1);
    }
    if (const HWND window = FindProcessWindow(kUpdaterClass, child.Id()))
        child.CloseAndWait(window);
    RemoveUpdateFolders();
    return ms;
}

// The updater against its old order, in turns; the download may begin later by at most the
// first frame's own duration.
void RunFirstByte(const std::wstring& folder, const std::string& port, int runs, double frameMs) {
    const std::string url = "https://localhost:" + port + "/pattern/65536";
    const std::wstring wideUrl(url.begin(), url.end());
    std::vector<double> now;
    std::vector<double> before;
    std::vector<double> later;
    for (int i = 0; i < runs; ++i) {
        const double early = TimeFirstByte(folder + L"bench_updater_early_worker.exe", wideUrl);
        const double after = TimeFirstByte(folder + L"updater.exe", wideUrl);
        if (early < 0 || after < 0)
            continue;
        before.push_back(early);
        now.push_back(after);
        later.push_back(after - early);
    }
    printf("\nStart to first downloaded byte, %zu paired runs (ms)\n", later.size());
    printf("  worker at window creation (before): %.1f\n", Median(before));
    printf("  worker after the first frame (now):  %.1f\n", Median(now));
    printf("  now - before, median of the pairs:   %s\n", Spread(later, "%+.1f").c_str());
    if (frameMs > 0)
        printf("  the first frame's own duration:      %.1f  -> %s\n", frameMs,
               Median(later) <= frameMs ? "within it" : "LATER THAN IT");
}

void PrintProbes(const char* phase, const std::vector<double>& ms) {
    const double worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    const auto slow = std::count_if(ms.begin(), ms.end(), [](double value) { return value > 50; });
    printf("%-34s %8zu %9.2f %9.2f %9.2f %9ld\n", phase, ms.size(), worst, Median(ms), Percentile(ms, 0.99),
           static_cast<long>(slow));
}

bool RunResponsiveness(const std::wstring& folder, const std::string& port, unsigned long long megabytes) {
    const unsigned long long bytes = megabytes * 1024 * 1024;
    const std::string url = "https://localhost:" + port + "/pattern/" + std::to_string(bytes);
    const TResponsiveness result = MeasureResponsiveness(folder, std::wstring(url.begin(), url.end()));
    printf("\nResponsiveness: WM_NULL round trips to the update window every %lld ms (ms)\n",
           static_cast<long long>(kProbePeriod.count()));
    printf("%-34s %8s %9s %9s %9s %9s\n", "phase", "probes", "max", "median", "p99", "> 50 ms");
    PrintProbes("during the download", result.duringMs);
    PrintProbes("3 s after it (check and failure)", result.afterMs);
    if (result.unanswered)
        printf("unanswered within %lu ms: %d\n", kAnswerTimeoutMs, result.unanswered);
    if (!result.complete) {
        printf("download of %llu MB: did not complete\n", megabytes);
        return false;
    }
    printf("download of %llu MB: %.2f s (%.0f MB/s)\n", megabytes, result.downloadSeconds,
           megabytes / result.downloadSeconds);
    if (!result.closed)
        printf("the updater did not end after WM_CLOSE\n");
    return result.closed && result.unanswered == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With "first-byte" only the start-up and the start-to-first-byte figures are taken.
    if (argc != 4 && !(argc == 5 && strcmp(argv[4], "first-byte") == 0)) {
        fprintf(stderr, "usage: bench_updater PORT MEGABYTES STARTUP_RUNS [first-byte]\n");
        return 2;
    }
    const std::wstring folder = ProgramFolder();
    printf("one server round trip: %.1f us\n", ServerRoundTripMicroseconds());
    double frameMs = 0;
    const bool startupOk = RunStartup(folder, atoi(argv[3]), frameMs);
    fflush(stdout);
    RunFirstByte(folder, argv[1], atoi(argv[3]), frameMs);
    fflush(stdout);
    if (argc == 5)
        return startupOk ? 0 : 1;
    const bool responsivenessOk = RunResponsiveness(folder, argv[1], strtoull(argv[2], nullptr, 10));
    return startupOk && responsivenessOk ? 0 : 1;
}
