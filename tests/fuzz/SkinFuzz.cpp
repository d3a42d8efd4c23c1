// Builds damaged and hostile skins into a real window, one case after another: each is laid out
// at several sizes, painted, clicked, typed at and destroyed. A crash, a hang beyond the per-case
// limit, memory beyond the cap or GDI objects and handles that keep growing end the run with the
// case's files written out, so that it can be run again on its own.
//
//   skinkit_fuzz --skin <skin source folder> --archive <update.zip> [--seed S] [--first K]
//                [--cases N] [--limit-ms M] [--replay <folder>]
//
// --replay runs the files of one folder (a failure's, perhaps edited) as the only case; a .zip
// among them is read as the skin archive.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProcessUsage.h"
#include "SkinCaseGenerator.h"
#include "SkinHostWindow.h"
#include "TestFiles.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CControlUI;
using SkinKit::CWindowManagerUI;
using namespace SkinKitFuzz;

namespace {

struct TOptions {
    std::wstring skin;
    std::wstring archive;
    unsigned seed = 1;
    unsigned first = 0;
    unsigned cases = 1000;
    DWORD limitMs = 60000;
    std::wstring replay;
};

// Host paths ("/work/...") as Wine's drive Z: sees them.
std::wstring WindowsPath(const char* path) {
    std::wstring out = path[0] == '/' ? L"Z:" : L"";
    for (const char* p = path; *p; ++p)
        out += *p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return out;
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* const value = argv[i + 1];
        if (name == "--skin")
            options.skin = WindowsPath(value);
        else if (name == "--archive")
            options.archive = WindowsPath(value);
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(strtoul(value, nullptr, 10));
        else if (name == "--first")
            options.first = static_cast<unsigned>(strtoul(value, nullptr, 10));
        else if (name == "--cases")
            options.cases = static_cast<unsigned>(strtoul(value, nullptr, 10));
        else if (name == "--limit-ms")
            options.limitMs = strtoul(value, nullptr, 10);
        else if (name == "--replay")
            options.replay = WindowsPath(value);
        else
            return false;
    }
    return !options.skin.empty() && !options.archive.empty();
}

bool ReadFile(const std::wstring& path, Bytes& out) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    out.resize(size);
    DWORD read = 0;
    const bool ok = ::ReadFile(file, out.data(), size, &read, nullptr) && read == size;
    CloseHandle(file);
    return ok;
}

// Every file of folder whose name matches pattern, with that name.
bool ReadFolder(const std::wstring& folder,
                const wchar_t* pattern,
                std::vector<std::pair<std::wstring, Bytes>>& out) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        Bytes bytes;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            ReadFile(folder + L"\\" + found.cFileName, bytes))
            out.push_back({found.cFileName, bytes});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool LoadMaterial(const TOptions& options, TSkinMaterial& material) {
    Bytes document;
    if (!ReadFile(options.skin + L"\\mainframe.xml", document) ||
        !ReadFile(options.archive, material.archive))
        return false;
    material.document.assign(document.begin(), document.end());
    return ReadFolder(options.skin + L"\\images", L"*.png", material.images);
}

bool ReadCaseFolder(const std::wstring& folder, TSkinCase& out) {
    if (!ReadFolder(folder, L"*", out.files))
        return false;
    for (const auto& file : out.files) {
        const std::wstring& name = file.first;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".zip") == 0)
            out.archive = name;
    }
    return !out.files.empty();
}

// The case being run, for the watchdog and the crash handlers.
struct TCurrent {
    std::atomic<unsigned> index{0};
    std::atomic<DWORD> startedAt{0};
    std::atomic<bool> running{false};
    unsigned seed = 0;
    bool replayed = false;
    TSkinCase skinCase;
};
TCurrent g_current;

// Writes the failing case's files into fuzz-failure-<seed>-<index> in the current folder.
void ReportFailure(const char* what) {
    char folder[64];
    snprintf(folder, sizeof(folder), "fuzz-failure-%u-%u", g_current.seed, g_current.index.load());
    CreateDirectoryA(folder, nullptr);
    for (const auto& [name, bytes] : g_current.skinCase.files) {
        const std::wstring path = std::wstring(folder, folder + strlen(folder)) + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (g_current.replayed) {
        printf("FAILED: %s in the replayed case; files in %s\n", what, folder);
    } else {
        printf(
            "FAILED: %s in case %u of seed %u (%s); files in %s; again with --seed %u --first %u --cases 1\n",
            what, g_current.index.load(), g_current.seed, KindName(g_current.skinCase.kind), folder,
            g_current.seed, g_current.index.load());
    }
    fflush(stdout);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
    char what[64];
    snprintf(what, sizeof(what), "crash 0x%08lX", info->ExceptionRecord->ExceptionCode);
    ReportFailure(what);
    ExitProcess(2);
}

void Watch(DWORD limitMs) {
    for (;;) {
        Sleep(250);
        if (g_current.running && GetTickCount() - g_current.startedAt > limitMs) {
            ReportFailure("hang");
            ExitProcess(3);
        }
    }
}

void WriteCase(const SkinKitTest::CTempFolder& folder, const TSkinCase& skinCase) {
    for (const auto& [name, bytes] : skinCase.files) {
        const std::wstring path = folder.Path() + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
}

void RemoveCase(const SkinKitTest::CTempFolder& folder, const TSkinCase& skinCase) {
    for (const auto& file : skinCase.files)
        DeleteFileW((folder.Path() + file.first).c_str());
}

void RunCase(SkinKitTest::CSkinHostWindow& host, const TSkinCase& skinCase, const std::wstring& folder) {
    CWindowManagerUI::SetSkinFolder(folder.c_str());
    CWindowManagerUI::SetSkinArchive(skinCase.archive.c_str(), false);
    host.RenewManager();
    CControlUI* const root = host.Build(L"mainframe.xml");
    host.PaintAt(240, 180);
    host.PaintAt(0, 0);
    host.PaintAt(1, 1);
    if (root) {
        // A layout far larger than any screen.
        root->SetItemRect({0, 0, 100000, 100000}, true);
    }
    host.PaintAt(800, 600);
    host.Poke();
    host.PaintAt(240, 180);
    // Closed: what the window held must be given back.
    host.RenewManager();
}

}  // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        fprintf(stderr,
                "usage: skinkit_fuzz --skin <folder> --archive <update.zip> [--seed S] [--first K] "
                "[--cases N] [--limit-ms M]\n");
        return 64;
    }
    TSkinMaterial material;
    if (!LoadMaterial(options, material)) {
        fprintf(stderr, "cannot read the skin sources\n");
        return 65;
    }
    SetUnhandledExceptionFilter(OnCrash);
    std::set_terminate([] {
        ReportFailure("uncaught exception");
        ExitProcess(2);
    });
    g_current.seed = options.seed;
    std::thread(Watch, options.limitMs).detach();
    // Programs that host controls run in a single-threaded apartment, as the updater does: only
    // there are hosted controls made at all.
    OleInitialize(nullptr);

    SkinKitTest::CTempFolder folder;
    SkinKitTest::CSkinHostWindow host;
    CSkinCaseGenerator generator(material);
    const DWORD started = GetTickCount();
    unsigned kinds[4] = {};
    SkinKitTest::TProcessUsage baseline = {};
    SkinKitTest::TProcessUsage peak = {};
    TSkinCase replayed;
    if (!options.replay.empty()) {
        if (!ReadCaseFolder(options.replay, replayed)) {
            fprintf(stderr, "cannot read the case to replay\n");
            return 65;
        }
        options.cases = 1;
        g_current.replayed = true;
    }
    const unsigned warmUp = std::min(options.cases / 2, 50u);
    for (unsigned i = 0; i < options.cases; ++i) {
        const unsigned index = options.first + i;
        g_current.skinCase = options.replay.empty() ? generator.Make(options.seed, index) : replayed;
        ++kinds[static_cast<int>(g_current.skinCase.kind)];
        WriteCase(folder, g_current.skinCase);
        g_current.index = index;
        g_current.startedAt = GetTickCount();
        g_current.running = true;
        RunCase(host, g_current.skinCase, folder.Path());
        g_current.running = false;
        RemoveCase(folder, g_current.skinCase);

        const SkinKitTest::TProcessUsage usage = SkinKitTest::MeasureProcessUsage();
        if (i == warmUp)
            baseline = usage;
        peak.gdiObjects = std::max(peak.gdiObjects, usage.gdiObjects);
        peak.handles = std::max(peak.handles, usage.handles);
        peak.privateBytes = std::max(peak.privateBytes, usage.privateBytes);
        if (usage.privateBytes > 1024u * 1024 * 1024) {
            ReportFailure("more than 1 GiB of private memory");
            return 4;
        }
        // Shared tables fill up during the first cases; after that a window that comes and
        // goes must leave nothing behind.
        if (i > warmUp &&
            (usage.gdiObjects > baseline.gdiObjects + 200 || usage.userObjects > baseline.userObjects + 200 ||
             usage.handles > baseline.handles + 200)) {
            char what[160];
            snprintf(what, sizeof(what),
                     "leak (GDI objects %lu -> %lu, USER objects %lu -> %lu, handles %lu -> %lu)",
                     baseline.gdiObjects, usage.gdiObjects, baseline.userObjects, usage.userObjects,
                     baseline.handles, usage.handles);
            ReportFailure(what);
            return 5;
        }
        if ((i + 1) % 1000 == 0) {
            printf("%u cases, %lu s\n", i + 1, (GetTickCount() - started) / 1000);
            fflush(stdout);
        }
    }
    const SkinKitTest::TProcessUsage end = SkinKitTest::MeasureProcessUsage();
    printf(
        "%u cases from %u (seed %u: %u grammar, %u mutated skin, %u corrupt images, %u corrupt archive) in "
        "%.1f s; "
        "GDI objects %lu after warm-up, %lu at the end, %lu at most; handles %lu, %lu, %lu; private bytes "
        "%lu KiB at most\n",
        options.cases, options.first, options.seed, kinds[0], kinds[1], kinds[2], kinds[3],
        (GetTickCount() - started) / 1000.0, baseline.gdiObjects, end.gdiObjects, peak.gdiObjects,
        baseline.handles, end.handles, peak.handles, static_cast<unsigned long>(peak.privateBytes / 1024));
    return 0;
}
