// A page of sliders built, laid out and painted by the toolkit, beside the same page of native
// trackbars (msctls_trackbar32 child windows) built, laid out and painted the way a competent
// Win32 program does it, in the same run. Prints the median cost per slider of each step at
// 250, 500 and 1,000 sliders, so the cost is seen to stay flat, and the ratio toolkit / native.
//
// Usage: bench_sliders [rounds]
// cmake --build --preset mingw --target bench_sliders_run runs it pinned to one CPU with its
// prefix's wineserver: every window-system call is a round trip to the server, whose cost is
// printed beside the figures.
// The largest page needs a 1280 x 700 window.

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "bench/support/ServerRoundTrip.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

using namespace BenchTiming;
using namespace SkinKit;

namespace {

constexpr int kColumns = 20;
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 14;
constexpr int kPageWidth = kColumns * kCellWidth;
// Layouts alternate between the full width and this much less, so that every slider really
// moves (a cell is one pixel narrower) and neither side can skip an unchanged placement.
constexpr int kNarrowerBy = kColumns;

// The mean of repeats runs of step, which is given the run's number.
template <typename F>
double MeanOf(int repeats, F step) {
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += step(i);
    return total / repeats;
}

int PageHeight(int sliders) {
    return (sliders + kColumns - 1) / kColumns * kCellHeight;
}

int Value(int index) {
    return index * 7 % 101;
}

// Seconds of each step for one page, one sample per round.
struct TSteps {
    std::vector<double> build;
    std::vector<double> firstPaint;
    std::vector<double> layout;
    std::vector<double> paint;
};

// The toolkit ---------------------------------------------------------------------------------

std::wstring SliderPage(int sliders) {
    std::wstring skin = L"<Window><TileLayout columns=\"" + std::to_wstring(kColumns) + L"\" cellsize=\"0," +
                        std::to_wstring(kCellHeight) + L"\" bkcolor=\"#FFFFFFFF\">";
    for (int i = 0; i < sliders; ++i) {
        skin += L"<Slider min=\"0\" max=\"100\" value=\"" + std::to_wstring(Value(i)) +
                L"\" thumbsize=\"8,12\" bkcolor=\"#FFE1E7F0\" foreimage=\"color='#FF9DBDF5'\"/>";
    }
    return skin + L"</TileLayout></Window>";
}

class CPageWindow : public CWindowWnd {
public:
    CPageWindow(int width, int height) {
        CreateNativeWindow(nullptr, L"sliders", WS_POPUP, 0, 0, 0, width, height);
        // Shown without activation: Wine without a window manager is slow to destroy an active
        // window.
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        manager_.AttachWindow(hwnd_, L"sliders");
        Pump();
    }
    ~CPageWindow() {
        if (hwnd_)
            DestroyWindow(hwnd_);
        Pump();
    }

    CWindowManagerUI& Manager() { return manager_; }
    HWND Hwnd() const { return hwnd_; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitSliderBench"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (manager_.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallPreviousProc(message, wParam, lParam);
    }

private:
    CWindowManagerUI manager_;
};

void RunToolkitRound(int sliders, int repeats, TSteps& steps) {
    const std::wstring text = SliderPage(sliders);
    const int height = PageHeight(sliders);
    CPageWindow window(kPageWidth, height);
    CSkinBuilder builder;
    CControlUI* root = nullptr;
    steps.build.push_back(
        Timed([&] { root = builder.Build(text.c_str(), nullptr, nullptr, &window.Manager()); }));
    if (!root) {
        fprintf(stderr, "the page of %d sliders did not build\n", sliders);
        exit(1);
    }
    steps.firstPaint.push_back(Timed([&] {
        window.Manager().AttachRoot(root);
        UpdateWindow(window.Hwnd());
    }));
    steps.layout.push_back(MeanOf(repeats, [&](int i) {
        const RECT place = {0, 0, kPageWidth - (i % 2 ? kNarrowerBy : 0), height};
        const double seconds = Timed([&] { root->SetItemRect(place, true); });
        ValidateRect(window.Hwnd(), nullptr);
        return seconds;
    }));
    steps.paint.push_back(MeanOf(repeats, [&](int) {
        return Timed([&] {
            InvalidateRect(window.Hwnd(), nullptr, FALSE);
            UpdateWindow(window.Hwnd());
        });
    }));
}

// Native trackbars ----------------------------------------------------------------------------

const wchar_t kNativeParentClass[] = L"SkinKitSliderBenchNative";

void RegisterNativeParent() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kNativeParentClass;
    RegisterClassExW(&wc);
}

// A parent that clips its children, as a dialog of many controls should, and its trackbars.
class CNativePage {
public:
    CNativePage(int width, int height) {
        parent_ = CreateWindowExW(0, kNativeParentClass, L"trackbars", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                  width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(parent_, SW_SHOWNOACTIVATE);
        Pump();
    }
    ~CNativePage() {
        DestroyWindow(parent_);
        Pump();
    }
    CNativePage(const CNativePage&) = delete;
    CNativePage& operator=(const CNativePage&) = delete;

    HWND Parent() const { return parent_; }

    // Created where the layout puts them at the full width.
    void Build(int sliders) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        for (int i = 0; i < sliders; ++i) {
            const RECT cell = Cell(i, kCellWidth);
            HWND const bar =
                CreateWindowExW(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS,
                                cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
            SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
            SendMessageW(bar, TBM_SETPOS, TRUE, Value(i));
            bars_.push_back(bar);
        }
    }
    // One deferred batch: the system moves every child in one go.
    void Layout(int cellWidth) {
        HDWP batch = BeginDeferWindowPos(static_cast<int>(bars_.size()));
        for (size_t i = 0; i < bars_.size() && batch; ++i) {
            const RECT cell = Cell(static_cast<int>(i), cellWidth);
            batch = DeferWindowPos(batch, bars_[i], nullptr, cell.left, cell.top, cell.right - cell.left,
                                   cell.bottom - cell.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (batch)
            EndDeferWindowPos(batch);
    }
    void Paint() {
        RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }

private:
    static RECT Cell(int index, int cellWidth) {
        const int left = index % kColumns * cellWidth;
        const int top = index / kColumns * kCellHeight;
        return RECT{left, top, left + cellWidth, top + kCellHeight};
    }

    HWND parent_ = nullptr;
    std::vector<HWND> bars_;
};

void RunNativeRound(int sliders, int repeats, TSteps& steps) {
    CNativePage page(kPageWidth, PageHeight(sliders));
    steps.build.push_back(Timed([&] { page.Build(sliders); }));
    steps.firstPaint.push_back(Timed([&] { page.Paint(); }));
    steps.layout.push_back(MeanOf(repeats, [&](int i) {
        const int cellWidth = kCellWidth - (i % 2 ? 1 : 0);
        const double seconds = Timed([&] { page.Layout(cellWidth); });
        ValidateRect(page.Parent(), nullptr);
        return seconds;
    }));
    steps.paint.push_back(MeanOf(repeats, [&](int) { return Timed([&] { page.Paint(); }); }));
}

// Report --------------------------------------------------------------------------------------

double PerSlider(const std::vector<double>& samples, int sliders) {
    return Median(samples) * 1e6 / sliders;
}

void PrintRow(const char* step,
              int sliders,
              const std::vector<double>& toolkit,
              const std::vector<double>& native) {
    const double ours = PerSlider(toolkit, sliders);
    const double theirs = PerSlider(native, sliders);
    printf("%-12s %8d %12.2f %12.2f %8.2f\n", step, sliders, ours, theirs, theirs > 0 ? ours / theirs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterNativeParent();
    const int counts[] = {250, 500, 1000};
    std::vector<TSteps> toolkit(3);
    std::vector<TSteps> native(3);
    for (int round = 0; round < rounds; ++round) {
        // Alternating sides within a round keeps slow drifts of the machine out of the ratio.
        for (int i = 0; i < 3; ++i) {
            const int repeats = std::max(3, 5000 / counts[i]);
            RunToolkitRound(counts[i], repeats, toolkit[i]);
            RunNativeRound(counts[i], repeats, native[i]);
        }
    }
    printf("Microseconds per slider, medians of %d rounds (a fresh window each), toolkit against native\n",
           rounds);
    printf("trackbars (msctls_trackbar32 children of one WS_CLIPCHILDREN parent) in the same run:\n");
    printf("  build: CSkinBuilder::Build of the page text / CreateWindowEx, TBM_SETRANGE, TBM_SETPOS\n");
    printf("  first: AttachRoot and the first WM_PAINT (layout and paint) / RedrawWindow of all children\n");
    printf("  layout: the root's SetItemRect / one DeferWindowPos batch, every slider moved\n");
    printf("  paint: the window invalidated and painted / RedrawWindow(RDW_ALLCHILDREN | RDW_UPDATENOW)\n");
    printf("%-12s %8s %12s %12s %8s\n", "step", "sliders", "toolkit us", "native us", "ratio");
    for (int i = 0; i < 3; ++i)
        PrintRow("build", counts[i], toolkit[i].build, native[i].build);
    for (int i = 0; i < 3; ++i)
        PrintRow("first", counts[i], toolkit[i].firstPaint, native[i].firstPaint);
    for (int i = 0; i < 3; ++i)
        PrintRow("layout", counts[i], toolkit[i].layout, native[i].layout);
    for (int i = 0; i < 3; ++i)
        PrintRow("paint", counts[i], toolkit[i].paint, native[i].paint);
    printf("One window-system round trip (SetEvent) in this run: %.1f us\n", ServerRoundTripMicroseconds());
    return 0;
}
