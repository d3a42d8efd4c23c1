// Builds, lays out and paints generated skins of about 100, 1,000 and 10,000 controls in a real
// window and prints the median cost of each step per control; then the cost of one timer-tick
// update (a progress value and a label text changed, the dirty region painted) as a multiple of
// the same update made by a plain Win32 window that draws it with GDI by hand. Run it pinned (see
// run_controls_bench.py), which also counts the server requests of each tick.
//
// Usage: bench_controls [rounds]
//        bench_controls --requests    ticks only, between markers for a server trace
// Each round starts from a fresh window and manager, as a program start does. The largest skin
// needs a window of about 2330 x 2380: on a smaller screen the system clips the copies to the
// screen, so run it on a large enough display (Xvfb -screen 0 2560x2560x24) for whole copies.

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "ControlsSkin.h"
#include "PlainTickWindow.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/ServerRoundTrip.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

using namespace BenchTiming;
using namespace SkinKit;
using namespace ControlsBench;

namespace {

constexpr int kTicksPerRound = 100;
// The plain window's top edge: below the skin's header, which is 24 pixels high.
constexpr int kPlainWindowTop = 48;

// A 32-bit section of the window's size with a memory device context.
class CSurface {
public:
    CSurface(int width, int height) : dc_(nullptr) {
        BYTE* bits = nullptr;
        bitmap_.Reset(CDrawEngine::CreateARGBBitmap(nullptr, width, height, &bits));
        selected_ = SelectObject(dc_.Get(), bitmap_.Get());
    }
    ~CSurface() { SelectObject(dc_.Get(), selected_); }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    HDC Dc() const { return dc_.Get(); }

private:
    CMemoryDC dc_;
    CBitmapHandle bitmap_;
    HGDIOBJ selected_ = nullptr;
};

// The window's device context for as long as the scope lasts.
class CWindowDC {
public:
    explicit CWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~CWindowDC() { ReleaseDC(window_, dc_); }
    CWindowDC(const CWindowDC&) = delete;
    CWindowDC& operator=(const CWindowDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The skin's button face, written into a temporary skin folder for the life of the benchmark.
class CSkinFolder {
public:
    CSkinFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        folder_ =
            std::wstring(base) + L"skinkit-bench-controls-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        file_ = folder_ + kButtonFaceFile;
        const std::string bytes = ButtonFaceBitmap();
        FILE* out = _wfopen(file_.c_str(), L"wb");
        if (out) {
            fwrite(bytes.data(), 1, bytes.size(), out);
            fclose(out);
        }
        CWindowManagerUI::SetSkinFolder(folder_.c_str());
    }
    ~CSkinFolder() {
        CWindowManagerUI::SetSkinFolder(L"");
        DeleteFileW(file_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    CSkinFolder(const CSkinFolder&) = delete;
    CSkinFolder& operator=(const CSkinFolder&) = delete;

private:
    std::wstring folder_;
    std::wstring file_;
};

// Seconds per run: one sample per round for the steps on the whole tree (the mean of the repeats
// for the repeatable ones), one per run for the ticks and the copies.
struct TSamples {
    std::vector<double> build;
    std::vector<double> attach;
    std::vector<double> find;
    std::vector<double> firstPaint;
    std::vector<double> layout;
    std::vector<double> windowPaint;
    std::vector<double> printPaint;
    std::vector<double> destroy;
    std::vector<double> teardown;
    std::vector<double> tick;
    std::vector<double> tickChange;
    std::vector<double> tickPaint;
    std::vector<double> tickTree;
    std::vector<double> paintCycle;
    std::vector<double> plainTick;
};

// Runs of the repeatable steps per round: enough to lift small skins above the timer's noise.
int RepeatsFor(int controls) {
    return std::max(3, 20000 / controls);
}

CControlUI* CollectName(CControlUI* control, void* data) {
    const CUIString name = control->GetControlName();
    if (!name.IsEmpty())
        static_cast<std::vector<std::wstring>*>(data)->push_back(name.Data());
    return nullptr;
}

// Seconds per FindControlByName, over every name of the attached tree.
double TimeFind(CWindowManagerUI& manager, CControlUI* root) {
    std::vector<std::wstring> names;
    root->FindControlIn(CollectName, &names, FINDF_ALL);
    if (names.empty())
        return 0;
    size_t found = 0;
    const double seconds = Timed([&] {
        for (const std::wstring& name : names)
            found += manager.FindControlByName(name.c_str()) != nullptr;
    });
    if (found != names.size())
        fprintf(stderr, "%zu of %zu names were not found\n", names.size() - found, names.size());
    return seconds / names.size();
}

// Relays the whole tree the way the manager's paint does when the root needs a new layout;
// the invalidation it leaves is dropped outside the timing.
double TimeLayout(CBenchWindow& window, CControlUI* root) {
    RECT client;
    GetClientRect(window.Hwnd(), &client);
    const double seconds = Timed([&] { root->SetItemRect(client, true); });
    ValidateRect(window.Hwnd(), nullptr);
    return seconds;
}

double TimeWindowPaint(CBenchWindow& window) {
    return Timed([&] {
        InvalidateRect(window.Hwnd(), nullptr, FALSE);
        UpdateWindow(window.Hwnd());
    });
}

double TimePrintPaint(CBenchWindow& window, const CSurface& canvas) {
    return Timed([&] {
        SendMessageW(window.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    });
}

// The toolkit's own share of a tick's paint: the tree painted over the two changed controls into a
// section, without the window system's paint cycle around it.
void TimeTreeOver(CControlUI* root, const CUIRect& dirty, const CSurface& canvas, TSamples& samples) {
    for (int i = 0; i < kTicksPerRound; ++i)
        samples.tickTree.push_back(Timed([&] { root->PaintInto(canvas.Dc(), dirty, nullptr); }));
}

// The window system's paint cycle with nothing drawn: the same rectangle invalidated, then the
// window's BeginPaint and EndPaint.
void TimePaintCycles(CBenchWindow& window, const CUIRect& dirty, TSamples& samples) {
    for (int i = 0; i < kTicksPerRound; ++i) {
        samples.paintCycle.push_back(Timed([&] {
            InvalidateRect(window.Hwnd(), &dirty, FALSE);
            PAINTSTRUCT ps;
            BeginPaint(window.Hwnd(), &ps);
            EndPaint(window.Hwnd(), &ps);
        }));
    }
}

// One update of the kind a download timer makes, painted at once; the setters (which only
// invalidate) and the paint of the dirty region are also kept apart. Each tick is followed by the
// plain window's, so that both meet the same state of the machine.
void TimeTicks(CBenchWindow& window, const TSkin& skin, const CSurface& canvas, TSamples& samples) {
    CWindowManagerUI& manager = window.Manager();
    auto* const progress = static_cast<CProgressUI*>(manager.FindControlByName(L"progress"));
    auto* const status = static_cast<CLabelUI*>(manager.FindControlByName(L"status"));
    if (!progress || !status)
        return;
    // Neither window covers what the other paints.
    CPlainTickWindow plain(skin.width, skin.height, kPlainWindowTop);
    Pump();
    for (int i = 1; i <= kTicksPerRound; ++i) {
        const int value = i * 10 % 1000;
        const std::wstring text = L"Downloading: " + std::to_wstring(value) + L" of 1000";
        const double change = Timed([&] {
            progress->SetProgressValue(value);
            status->SetDisplayText(text.c_str());
        });
        const double paint = Timed([&] { RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_UPDATENOW); });
        samples.tickChange.push_back(change);
        samples.tickPaint.push_back(paint);
        samples.tick.push_back(change + paint);
        samples.plainTick.push_back(Timed([&] { plain.Tick(value); }));
    }
    CUIRect dirty = progress->GetItemRect();
    dirty.UnionWith(status->GetItemRect());
    TimeTreeOver(manager.GetRoot(), dirty, canvas, samples);
    TimePaintCycles(window, dirty, samples);
}

void RunRound(const TSkin& skin, TSamples& samples) {
    CBenchWindow window(skin.width, skin.height);
    CWindowManagerUI& manager = window.Manager();
    const CSurface canvas(skin.width, skin.height);
    const int repeats = RepeatsFor(skin.controls);
    CSkinBuilder builder;
    CControlUI* root = nullptr;
    samples.build.push_back(
        Timed([&] { root = builder.Build(skin.text.c_str(), nullptr, nullptr, &manager, nullptr); }));
    if (!root) {
        fprintf(stderr, "the skin of %d controls did not build\n", skin.controls);
        exit(1);
    }
    samples.attach.push_back(Timed([&] { manager.AttachRoot(root); }));
    samples.find.push_back(TimeFind(manager, root));
    samples.firstPaint.push_back(Timed([&] { UpdateWindow(window.Hwnd()); }));
    Pump();
    samples.layout.push_back(MeanOf(repeats, [&] { return TimeLayout(window, root); }));
    samples.windowPaint.push_back(MeanOf(repeats, [&] { return TimeWindowPaint(window); }));
    samples.printPaint.push_back(MeanOf(repeats, [&] { return TimePrintPaint(window, canvas); }));
    TimeTicks(window, skin, canvas, samples);
    samples.destroy.push_back(Timed([&] {
        manager.AttachRoot(nullptr);
        Pump();
    }));
    manager.AttachRoot(builder.Build(skin.text.c_str(), nullptr, nullptr, &manager, nullptr));
    UpdateWindow(window.Hwnd());
    samples.teardown.push_back(Timed([&] { window.DestroyManager(); }));
}

double PerControl(const std::vector<double>& samples, int controls) {
    return Median(samples) * 1e6 / controls;
}

void PrintStepRow(const TSkin& skin, const TSamples& samples) {
    const int n = skin.controls;
    printf("%8d %5d x %-5d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", n, skin.width,
           skin.height, PerControl(samples.build, n), PerControl(samples.attach, n),
           Median(samples.find) * 1e6, PerControl(samples.firstPaint, n), PerControl(samples.layout, n),
           PerControl(samples.windowPaint, n), PerControl(samples.printPaint, n),
           PerControl(samples.destroy, n), PerControl(samples.teardown, n));
}

// The median of each tick over the plain tick that followed it: a slow spell of the machine
// meets both.
double PairedRatio(const std::vector<double>& ticks, const std::vector<double>& plainTicks) {
    std::vector<double> ratios;
    for (size_t i = 0; i < ticks.size() && i < plainTicks.size(); ++i)
        ratios.push_back(ticks[i] / plainTicks[i]);
    return Median(ratios);
}

void PrintTickRow(const TSkin& skin, const TSamples& samples) {
    const double tick = Median(samples.tick) * 1e6;
    const double plain = Median(samples.plainTick) * 1e6;
    printf("%8d %5d x %-5d %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.2f\n", skin.controls, skin.width,
           skin.height, tick, Median(samples.tickChange) * 1e6, Median(samples.tickPaint) * 1e6,
           Median(samples.tickTree) * 1e6, Median(samples.paintCycle) * 1e6, plain,
           PairedRatio(samples.tick, samples.plainTick));
}

// Server atoms mark where the ticks start and end in a trace of the server's requests.
void Mark(const wchar_t* name) {
    GlobalDeleteAtom(GlobalAddAtomW(name));
}

// For run_controls_bench.py: the toolkit's ticks and the plain window's ticks, each between markers.
int CountRequests() {
    const CSkinFolder folder;
    const TSkin skin = GenerateSkin(ShapeFor(100));
    CBenchWindow window(skin.width, skin.height);
    CSkinBuilder builder;
    window.Manager().AttachRoot(
        builder.Build(skin.text.c_str(), nullptr, nullptr, &window.Manager(), nullptr));
    UpdateWindow(window.Hwnd());
    Pump();
    auto* const progress = static_cast<CProgressUI*>(window.Manager().FindControlByName(L"progress"));
    auto* const status = static_cast<CLabelUI*>(window.Manager().FindControlByName(L"status"));
    if (!progress || !status)
        return 1;
    Mark(L"skinkit-ticks-toolkit");
    for (int i = 1; i <= kTicksPerRound; ++i) {
        progress->SetProgressValue(i * 10 % 1000);
        status->SetDisplayText((L"Downloading: " + std::to_wstring(i * 10 % 1000) + L" of 1000").c_str());
        RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_UPDATENOW);
    }
    Mark(L"skinkit-ticks-end");
    CPlainTickWindow plain(skin.width, skin.height);
    Pump();
    Mark(L"skinkit-ticks-plain");
    for (int i = 1; i <= kTicksPerRound; ++i)
        plain.Tick(i * 10 % 1000);
    Mark(L"skinkit-ticks-end");
    printf("ticks %d\n", kTicksPerRound);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "--requests") == 0)
        return CountRequests();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const CSkinFolder folder;
    std::vector<TSkin> skins;
    std::vector<TSamples> results;
    for (const int target : {100, 1000, 10000}) {
        skins.push_back(GenerateSkin(ShapeFor(target)));
        results.emplace_back();
        for (int round = 0; round < rounds; ++round)
            RunRound(skins.back(), results.back());
    }

    printf("Microseconds per control, medians of %d rounds (a fresh window and manager each):\n", rounds);
    printf("  build: CSkinBuilder::Build from the text (parse, create, apply attributes)\n");
    printf("  find: FindControlByName of each name of the tree (per lookup, not per control)\n");
    printf("  attach: AttachRoot; first: the first WM_PAINT (first layout with text measuring, paint)\n");
    printf("  layout: the root's SetItemRect over the client area, as a paint that relays the tree\n");
    printf("  WM_PAINT: the whole window invalidated and painted (offscreen, then one BitBlt)\n");
    printf("  print: the tree painted into a DIB section with WM_PRINTCLIENT\n");
    printf("  destroy: AttachRoot(null) and the deferred deletion of the tree\n");
    printf("  teardown: the manager destroyed with a tree attached, as at the end of a program\n");
    printf("%8s %13s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "controls", "window", "build", "attach", "find",
           "first", "layout", "WM_PAINT", "print", "destroy", "teardown");
    for (size_t i = 0; i < skins.size(); ++i)
        PrintStepRow(skins[i], results[i]);

    printf(
        "\nOne timer tick: a progress value and a label text changed, then RedrawWindow(RDW_UPDATENOW),\n");
    printf("against a plain Win32 window making the same change with GDI (medians of %d each).\n",
           rounds * kTicksPerRound);
    printf("  change: the two setters; paint: RedrawWindow painting the dirty region; tree: the tree\n");
    printf("  painted over the two controls into a section (the toolkit's share of paint); cycle: the\n");
    printf("  same rectangle invalidated, BeginPaint and EndPaint (the window system's share, nothing\n");
    printf("  drawn); plain: the plain window's tick, run right after each of the toolkit's; ratio: the\n");
    printf("  median of each tick over the plain tick that followed it\n");
    printf("%8s %13s %8s %8s %8s %8s %8s %8s %8s\n", "controls", "window", "tick us", "change", "paint",
           "tree", "cycle", "plain us", "ratio");
    for (size_t i = 0; i < skins.size(); ++i)
        PrintTickRow(skins[i], results[i]);
    printf("one server round trip in this run: %.1f us\n", ServerRoundTripMicroseconds());

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (const TSkin& skin : skins) {
        if (skin.width > screenWidth || skin.height > screenHeight)
            printf("Note: the %d x %d window exceeds the %d x %d screen; its painting may be clipped.\n",
                   skin.width, skin.height, screenWidth, screenHeight);
    }
    return 0;
}
