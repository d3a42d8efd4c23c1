// Builds damaged and hostile skins into a real window, one case after another: each is laid out
// at several sizes, painted, clicked, typed at and destroyed. A crash, a hang beyond the per-case
// limit, memory beyond the cap or GDI objects and handles that keep growing end the run with the
// case's files written out, so that it can be run again on its own. A slow case (a paint or one
// input beyond --slow-ms, when it is given, in the case and again when it is run once more) and
// an option group holding a control outside the tree are written out the same way, and the run
// goes on.
//
//   skinkit_fuzz --skin <skin source folder> --archive <update.zip> [--seed S] [--first K]
//                [--cases N] [--limit-ms M] [--slow-ms M] [--replay <folder> [--repeat R]]
//                [--without <text>]
//
// --replay runs the files of one folder (a failure's, perhaps edited) as the only case, R times
// (once by default: more tell memory that a case keeps from memory that each run adds); a .zip
// among them is read as the skin archive, and input.txt as the keys to press.
#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProcessUsage.h"
#include "SkinCaseGenerator.h"
#include "SkinHostWindow.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/UIPtrArray.h"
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
    // 0: no step is too slow. Tests take no timings; the long runs give a limit.
    DWORD slowMs = 0;
    std::wstring replay;
    unsigned repeat = 1;
    // Cases whose files hold any of these texts are skipped: faults known and being fixed
    // elsewhere.
    std::vector<std::string> without;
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
        else if (name == "--slow-ms")
            options.slowMs = strtoul(value, nullptr, 10);
        else if (name == "--replay")
            options.replay = WindowsPath(value);
        else if (name == "--repeat")
            options.repeat = std::max(1ul, strtoul(value, nullptr, 10));
        else if (name == "--without")
            options.without.push_back(value);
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

constexpr wchar_t kInputsFile[] = L"input.txt";

bool MentionsAny(const TSkinCase& skinCase, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        for (const auto& file : skinCase.files) {
            if (std::search(file.second.begin(), file.second.end(), text.begin(), text.end()) !=
                file.second.end())
                return true;
        }
    }
    return false;
}

// The case about to run, in last-case-<seed>.txt: a shard that ends without a word (an abort
// inside a system library) still tells which case it was.
void MarkCase(unsigned seed, unsigned index) {
    char name[64];
    snprintf(name, sizeof(name), "last-case-%u.txt", seed);
    char text[32];
    const int length = snprintf(text, sizeof(text), "%u\n", index);
    HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(file);
}

// Live GDI objects by kind, counted in Wine's handle table as MeasureProcessUsage does.
struct TGdiKinds {
    DWORD fonts = 0, bitmaps = 0, brushes = 0, pens = 0, regions = 0, memoryDcs = 0, other = 0;
};

TGdiKinds CountGdiKinds() {
    TGdiKinds kinds;
    for (ULONG_PTR index = 1; index < 0x10000; ++index) {
        switch (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) {
            case 0:
                break;
            case OBJ_FONT:
                ++kinds.fonts;
                break;
            case OBJ_BITMAP:
                ++kinds.bitmaps;
                break;
            case OBJ_BRUSH:
                ++kinds.brushes;
                break;
            case OBJ_PEN:
                ++kinds.pens;
                break;
            case OBJ_REGION:
                ++kinds.regions;
                break;
            case OBJ_MEMDC:
                ++kinds.memoryDcs;
                break;
            default:
                ++kinds.other;
        }
    }
    return kinds;
}

void PrintGdiKinds(const char* when, const TGdiKinds& kinds) {
    printf(
        "GDI objects %s: %lu fonts, %lu bitmaps, %lu brushes, %lu pens, %lu regions, %lu memory devices, "
        "%lu other\n",
        when, kinds.fonts, kinds.bitmaps, kinds.brushes, kinds.pens, kinds.regions, kinds.memoryDcs,
        kinds.other);
}

// Wine 8's month calendar makes a bold copy of its font and, given another font, makes a new copy
// without freeing the old one: a plain program that sets a calendar's font leaks a font at every
// call. The picker sets the field's font once per opening, so the long run counts the calendars
// made and allows one font for each in its leak check.
std::atomic<unsigned> g_calendarsMade{0};

LRESULT CALLBACK CountCalendars(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[32] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 32);
        if (lstrcmpW(name, MONTHCAL_CLASSW) == 0)
            ++g_calendarsMade;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Caches of the process that keep GDI objects up to a bound, filled as cases come: the markup
// fonts (64), and Wine's cache of window device contexts, which keeps up to 64 with a region each
// once as many windows drew at the same time (twenty web browsers in one window fill it).
constexpr DWORD kBoundedCaches = 64 + 2 * 64;

// The keys of a written-out case without input.txt.
const std::vector<unsigned> kDefaultInputs = {VK_TAB, VK_SPACE, VK_RETURN, VK_DOWN, VK_NEXT,
                                              VK_END, VK_F4,    VK_ESCAPE, VK_TAB,  kTypedCharacter + 'a'};

bool ReadCaseFolder(const std::wstring& folder, TSkinCase& out) {
    out.inputs = kDefaultInputs;
    std::vector<std::pair<std::wstring, Bytes>> files;
    if (!ReadFolder(folder, L"*", files))
        return false;
    for (auto& file : files) {
        const std::wstring& name = file.first;
        if (name == kInputsFile) {
            out.inputs = ParseInputs(std::string(file.second.begin(), file.second.end()));
            continue;
        }
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".zip") == 0)
            out.archive = name;
        out.files.push_back(std::move(file));
    }
    return !out.files.empty();
}

// The case being run, for the watchdog and the crash handlers.
struct TCurrent {
    std::atomic<unsigned> index{0};
    std::atomic<DWORD> startedAt{0};
    std::atomic<bool> running{false};
    // The step of the case under way, for a hang's report.
    std::atomic<const char*> step{""};
    unsigned seed = 0;
    bool replayed = false;
    TSkinCase skinCase;
};
TCurrent g_current;

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Writes the failing case's files into fuzz-failure-<seed>-<index> in the current folder.
void ReportFailure(const char* what) {
    char folder[64];
    snprintf(folder, sizeof(folder), "fuzz-failure-%u-%u", g_current.seed, g_current.index.load());
    CreateDirectoryA(folder, nullptr);
    const std::wstring base = std::wstring(folder, folder + strlen(folder)) + L"\\";
    for (const auto& [name, bytes] : g_current.skinCase.files)
        WriteBytes(base + name, bytes);
    const std::string inputs = InputsText(g_current.skinCase.inputs);
    WriteBytes(base + kInputsFile, Bytes(inputs.begin(), inputs.end()));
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
    // The module and offset of the faulting address, for addr2line.
    void* const address = info->ExceptionRecord->ExceptionAddress;
    HMODULE module = nullptr;
    char moduleName[MAX_PATH] = "?";
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<const char*>(address), &module))
        GetModuleFileNameA(module, moduleName, sizeof(moduleName));
    const char* const base = strrchr(moduleName, '\\');
    char what[MAX_PATH + 64];
    snprintf(what, sizeof(what), "crash 0x%08lX at %s+0x%lx", info->ExceptionRecord->ExceptionCode,
             base ? base + 1 : moduleName,
             static_cast<unsigned long>(static_cast<const char*>(address) -
                                        reinterpret_cast<const char*>(module)));
    ReportFailure(what);
    ExitProcess(2);
}

void Watch(DWORD limitMs) {
    for (;;) {
        Sleep(250);
        if (g_current.running && GetTickCount() - g_current.startedAt > limitMs) {
            char what[96];
            snprintf(what, sizeof(what), "hang in %s", g_current.step.load());
            ReportFailure(what);
            ExitProcess(3);
        }
    }
}

void WriteCase(const SkinKitTest::CTempFolder& folder, const TSkinCase& skinCase) {
    for (const auto& [name, bytes] : skinCase.files)
        WriteBytes(folder.Path() + name, bytes);
}

void RemoveCase(const SkinKitTest::CTempFolder& folder, const TSkinCase& skinCase) {
    for (const auto& file : skinCase.files)
        DeleteFileW((folder.Path() + file.first).c_str());
}

// The slowest step of a case: a paint or one input.
class CStepTimer {
public:
    template <typename Step>
    void Time(const char* name, Step step) {
        g_current.step = name;
        const DWORD start = GetTickCount();
        step();
        const DWORD spent = GetTickCount() - start;
        if (spent > slowestMs_) {
            slowestMs_ = spent;
            slowest_ = name;
        }
    }
    DWORD SlowestMs() const { return slowestMs_; }
    const char* Slowest() const { return slowest_; }

private:
    DWORD slowestMs_ = 0;
    const char* slowest_ = "";
};

CControlUI* CollectControl(CControlUI* control, void* data) {
    static_cast<std::set<const void*>*>(data)->insert(control);
    return nullptr;
}

// Members of the grammar's option groups that are not controls of the attached tree: a later
// change of the group would reach them, and they may be gone.
int StrayGroupMembers(CWindowManagerUI& manager) {
    std::set<const void*> tree;
    if (manager.GetRoot())
        manager.GetRoot()->FindControlIn(CollectControl, &tree, SkinKit::FINDF_ALL);
    int stray = 0;
    for (const std::wstring& name : GroupNames()) {
        const SkinKit::CUIPtrArray* const group = manager.GetOptionGroup(name.c_str());
        for (int i = 0; group && i < group->Count(); ++i)
            stray += tree.count(group->At(i)) ? 0 : 1;
    }
    return stray;
}

// Sent where a user's keys would go: to the window's native field when one has the focus.
HWND KeyTarget(HWND host) {
    const HWND focus = GetFocus();
    return focus && (focus == host || IsChild(host, focus)) ? focus : host;
}

// The mouse over a grid of points, pressing and releasing, the wheel, then the case's keys.
void SendInputs(HWND host, const std::vector<unsigned>& inputs, CStepTimer& timer) {
    RECT client = {};
    GetClientRect(host, &client);
    const int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const LPARAM at = MAKELPARAM(client.right * i / steps, client.bottom * j / steps);
            timer.Time("a click", [&] {
                SendMessageW(host, WM_MOUSEMOVE, 0, at);
                SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, at);
                SendMessageW(host, WM_LBUTTONUP, 0, at);
            });
        }
    }
    timer.Time("the wheel",
               [&] { SendMessageW(host, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10)); });
    for (const unsigned input : inputs) {
        timer.Time("a key", [&] {
            const HWND target = KeyTarget(host);
            if (input >= kTypedCharacter) {
                SendMessageW(target, WM_CHAR, input - kTypedCharacter, 1);
                return;
            }
            SendMessageW(target, WM_KEYDOWN, input, 1);
            SendMessageW(KeyTarget(host), WM_KEYUP, input, 0xC0000001);
        });
    }
    SendMessageW(host, WM_MOUSELEAVE, 0, 0);
}

struct TCaseResult {
    DWORD slowestMs = 0;
    const char* slowest = "";
    int strayGroupMembers = 0;
};

// A resize and a repaint, into the window and into a memory device, as CSkinHostWindow::PaintAt
// does; only the paints are timed, not the messages pumped between them.
void PaintAt(SkinKitTest::CSkinHostWindow& host, int width, int height, CStepTimer& timer) {
    const HWND hwnd = host.Hwnd();
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    InvalidateRect(hwnd, nullptr, FALSE);
    timer.Time("a paint", [&] { UpdateWindow(hwnd); });
    g_current.step = "the messages after a paint";
    host.Pump();
    if (width <= 0 || height <= 0)
        return;
    SkinKitTest::CCanvas canvas(std::min(width, 1024), std::min(height, 1024));
    timer.Time("a paint", [&] {
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    });
}

TCaseResult RunCase(SkinKitTest::CSkinHostWindow& host,
                    const TSkinCase& skinCase,
                    const std::wstring& folder) {
    // A build and a closing may take their time with a large skin; paints and inputs may not.
    CStepTimer timer;
    TCaseResult result;
    CWindowManagerUI::SetSkinFolder(folder.c_str());
    CWindowManagerUI::SetSkinArchive(skinCase.archive.c_str(), false);
    g_current.step = "the build";
    host.RenewManager();
    CControlUI* const root = host.Build(L"mainframe.xml");
    result.strayGroupMembers = StrayGroupMembers(host.Manager());
    PaintAt(host, 240, 180, timer);
    PaintAt(host, 0, 0, timer);
    PaintAt(host, 1, 1, timer);
    if (root) {
        // A layout far larger than any screen.
        root->SetItemRect({0, 0, 100000, 100000}, true);
    }
    PaintAt(host, 800, 600, timer);
    SendInputs(host.Hwnd(), skinCase.inputs, timer);
    g_current.step = "the messages after the inputs";
    host.Pump();
    result.strayGroupMembers += StrayGroupMembers(host.Manager());
    PaintAt(host, 240, 180, timer);
    // Closed: what the window held must be given back.
    g_current.step = "closing";
    host.RenewManager();
    result.slowestMs = timer.SlowestMs();
    result.slowest = timer.Slowest();
    return result;
}

// Wine's X11 driver waits up to two seconds for a window manager each time a window that was
// activated is hidden or destroyed (a date picker's calendar, at every closing). The run has no
// window manager, so it asks Wine, for this program alone, to manage the windows itself; Windows
// ignores the key.
void AvoidWaitsForAWindowManager() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\skinkit_fuzz.exe\\X11 Driver", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const wchar_t value[] = L"N";
    RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value));
    RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv) {
    AvoidWaitsForAWindowManager();
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        fprintf(stderr,
                "usage: skinkit_fuzz --skin <folder> --archive <update.zip> [--seed S] [--first K] "
                "[--cases N] [--limit-ms M] [--slow-ms M] [--replay <folder> [--repeat R]] "
                "[--without <text>]\n");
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
    // Only Wine's calendar leaks its font.
    const bool onWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    const HHOOK calendarHook =
        onWine ? SetWindowsHookExW(WH_CBT, CountCalendars, nullptr, GetCurrentThreadId()) : nullptr;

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
        options.cases = options.repeat;
        g_current.replayed = true;
    }
    const unsigned warmUp = std::min(options.cases / 2, 50u);
    unsigned findings = 0;
    unsigned skipped = 0;
    bool warmedUp = false;
    unsigned calendarsAtWarmUp = 0;
    for (unsigned i = 0; i < options.cases; ++i) {
        const unsigned index = options.first + i;
        g_current.skinCase = options.replay.empty() ? generator.Make(options.seed, index) : replayed;
        if (MentionsAny(g_current.skinCase, options.without)) {
            ++skipped;
            continue;
        }
        ++kinds[static_cast<int>(g_current.skinCase.kind)];
        if (!g_current.replayed)
            MarkCase(options.seed, index);
        WriteCase(folder, g_current.skinCase);
        g_current.index = index;
        g_current.startedAt = GetTickCount();
        g_current.running = true;
        const TCaseResult result = RunCase(host, g_current.skinCase, folder.Path());
        // Shards share the machine and the display, and a stall of either can make any step slow:
        // a case is slow only when it is slow again.
        const bool slow = options.slowMs && result.slowestMs > options.slowMs;
        if (slow)
            g_current.startedAt = GetTickCount();  // the second run has the whole limit again
        const TCaseResult again = slow ? RunCase(host, g_current.skinCase, folder.Path()) : result;
        g_current.running = false;
        RemoveCase(folder, g_current.skinCase);
        if (result.strayGroupMembers > 0) {
            ++findings;
            ReportFailure("an option group holding a control outside the tree");
        }
        if (slow && again.slowestMs > options.slowMs) {
            ++findings;
            char what[128];
            snprintf(what, sizeof(what), "slow (%lu ms in %s, then %lu ms in %s)", result.slowestMs,
                     result.slowest, again.slowestMs, again.slowest);
            ReportFailure(what);
        }

        const SkinKitTest::TProcessUsage usage = SkinKitTest::MeasureProcessUsage();
        if (i >= warmUp && !warmedUp) {
            baseline = usage;
            calendarsAtWarmUp = g_calendarsMade;
            warmedUp = true;
            PrintGdiKinds("after warm-up", CountGdiKinds());
        }
        // The fonts Wine's calendars have left since the warm-up.
        const DWORD calendarFonts = warmedUp ? g_calendarsMade - calendarsAtWarmUp : 0;
        peak.gdiObjects = std::max(peak.gdiObjects, usage.gdiObjects);
        peak.handles = std::max(peak.handles, usage.handles);
        peak.privateBytes = std::max(peak.privateBytes, usage.privateBytes);
        if (usage.privateBytes > 1024u * 1024 * 1024) {
            ReportFailure("more than 1 GiB of private memory");
            return 4;
        }
        // Shared tables fill up during the first cases; after that a window that comes and
        // goes must leave nothing behind but what the bounded caches may still take in.
        if (warmedUp && i > warmUp &&
            (usage.gdiObjects > baseline.gdiObjects + calendarFonts + kBoundedCaches + 200 ||
             usage.userObjects > baseline.userObjects + 200 || usage.handles > baseline.handles + 200)) {
            char what[200];
            snprintf(what, sizeof(what),
                     "leak (GDI objects %lu -> %lu, %lu of them Wine's calendars', "
                     "USER objects %lu -> %lu, handles %lu -> %lu)",
                     baseline.gdiObjects, usage.gdiObjects, calendarFonts, baseline.userObjects,
                     usage.userObjects, baseline.handles, usage.handles);
            PrintGdiKinds("at the leak", CountGdiKinds());
            ReportFailure(what);
            return 5;
        }
        if ((i + 1) % 1000 == 0) {
            printf(
                "%u cases, %lu s; GDI objects %lu (%lu without Wine's calendar fonts), "
                "private memory %lu KiB\n",
                i + 1, (GetTickCount() - started) / 1000, usage.gdiObjects, usage.gdiObjects - calendarFonts,
                static_cast<unsigned long>(usage.privateBytes / 1024));
            PrintGdiKinds("by kind", CountGdiKinds());
            fflush(stdout);
        }
    }
    const SkinKitTest::TProcessUsage end = SkinKitTest::MeasureProcessUsage();
    PrintGdiKinds("at the end", CountGdiKinds());
    printf("Wine's calendars: %u made, as many fonts left behind\n", g_calendarsMade.load());
    if (calendarHook)
        UnhookWindowsHookEx(calendarHook);
    printf(
        "%u cases from %u (seed %u: %u grammar, %u mutated skin, %u corrupt images, %u corrupt archive) in "
        "%.1f s, %u findings, %u skipped; GDI objects %lu after warm-up, %lu at the end, %lu at most; "
        "handles %lu, %lu, "
        "%lu; private memory %lu KiB after warm-up, %lu KiB at the end, %lu KiB at most\n",
        options.cases - skipped, options.first, options.seed, kinds[0], kinds[1], kinds[2], kinds[3],
        (GetTickCount() - started) / 1000.0, findings, skipped, baseline.gdiObjects, end.gdiObjects,
        peak.gdiObjects, baseline.handles, end.handles, peak.handles,
        static_cast<unsigned long>(baseline.privateBytes / 1024),
        static_cast<unsigned long>(end.privateBytes / 1024),
        static_cast<unsigned long>(peak.privateBytes / 1024));
    return 0;
}
