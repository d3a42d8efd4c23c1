// Pages of 100, 300 and 1,000 Edits built, laid out and painted in a real window, beside the
// same page made of plain system EDIT windows; then focusing one Edit (its system EDIT opened
// over it) and typing one character into it, from the key message to the painted change, beside
// the same on a plain EDIT. Every figure is a median, printed with its ratio to the plain page
// measured in the same run, and with the cost of one round trip to the window system.
//
// Usage: bench_edits [rounds]
// Under Wine, run it pinned to one CPU with its prefix's server:
//   cmake --build --preset mingw --target bench_edits_run

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "bench/support/ServerRoundTrip.h"
#include "toolkit/controls/fields/EditUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

using namespace SkinKit;
using BenchTiming::Median;
using BenchTiming::Timed;

namespace {

constexpr int kCellWidth = 48;
constexpr int kCellHeight = 20;
constexpr int kKeystrokes = 50;

// The toolkit's message loop, without waiting.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (CWindowManagerUI::TranslateThreadMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A page of edits: columns × rows cells of kCellWidth × kCellHeight.
struct TPage {
    int columns;
    int rows;
    int Count() const { return columns * rows; }
    int Width() const { return columns * kCellWidth; }
    int Height() const { return rows * kCellHeight; }
};

std::wstring PageSkin(const TPage& page) {
    std::wstring skin = L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\">";
    for (int row = 0; row < page.rows; ++row) {
        skin += L"<HorizontalLayout height=\"20\">";
        for (int column = 0; column < page.columns; ++column)
            skin += L"<Edit width=\"48\" text=\"12345\" textpadding=\"2,0,2,0\"/>";
        skin += L"</HorizontalLayout>";
    }
    return skin + L"</VerticalLayout></Window>";
}

// A top-level window at the screen's corner, shown and active as a form being typed into is.
class CPageWindow : public CWindowWnd {
public:
    CPageWindow(const TPage& page, bool toolkit) : toolkit_(toolkit) {
        CreateNativeWindow(nullptr, L"edits", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, page.Width(),
                           page.Height());
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        if (toolkit_)
            manager_.AttachWindow(hwnd_, L"edits");
        Pump();
    }
    ~CPageWindow() {
        manager_.AttachRoot(nullptr);
        DestroyWindow(hwnd_);
        Pump();
    }

    CWindowManagerUI& Manager() { return manager_; }
    HWND Hwnd() const { return hwnd_; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitEditBench"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (toolkit_ && manager_.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallPreviousProc(message, wParam, lParam);
    }

private:
    bool toolkit_;
    CWindowManagerUI manager_;
};

// Seconds per page (build, layout, paint) and per action (focus, key).
struct TSamples {
    std::vector<double> build, layout, paint, focus, key;
};

// A key message for the focused window, dispatched, and everything it invalidated painted.
double TimeKey(HWND host) {
    return Timed([&] {
        PostMessageW(GetFocus(), WM_CHAR, L'7', 1);
        Pump();
        RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
}

void RunToolkitRound(const TPage& page, TSamples& samples) {
    CPageWindow window(page, true);
    CWindowManagerUI& manager = window.Manager();
    const std::wstring skin = PageSkin(page);
    CControlUI* root = nullptr;
    samples.build.push_back(Timed([&] {
        CSkinBuilder builder;
        root = builder.Build(skin.c_str(), nullptr, nullptr, &manager, nullptr);
        manager.AttachRoot(root);
    }));
    // The first paint lays the tree out and focuses the first edit; the focus is taken back.
    UpdateWindow(window.Hwnd());
    manager.SetFocusedControl(nullptr, false);
    Pump();
    RECT client;
    GetClientRect(window.Hwnd(), &client);
    samples.layout.push_back(Timed([&] { root->SetItemRect(client, true); }));
    ValidateRect(window.Hwnd(), nullptr);
    samples.paint.push_back(
        Timed([&] { RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }));
    std::vector<CEditUI*> edits;
    root->FindControlIn(
        [](CControlUI* control, void* data) -> CControlUI* {
            if (control->GetInterfaceOf(L"Edit"))
                static_cast<std::vector<CEditUI*>*>(data)->push_back(static_cast<CEditUI*>(control));
            return nullptr;
        },
        &edits, FINDF_ALL);
    for (int i = 0; i < kKeystrokes; ++i) {
        CEditUI* const edit = edits[(i * 37) % edits.size()];
        samples.focus.push_back(Timed([&] {
            manager.SetFocusedControl(edit);
            RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }));
        samples.key.push_back(TimeKey(window.Hwnd()));
    }
}

void RunPlainRound(const TPage& page, TSamples& samples) {
    CPageWindow window(page, false);
    std::vector<HWND> edits;
    samples.build.push_back(Timed([&] {
        for (int i = 0; i < page.Count(); ++i)
            edits.push_back(CreateWindowExW(0, L"EDIT", L"12345", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                                            0, kCellWidth, kCellHeight, window.Hwnd(), nullptr, nullptr,
                                            nullptr));
    }));
    UpdateWindow(window.Hwnd());
    Pump();
    // SetWindowPos per window: Wine's DeferWindowPos takes time that grows with the square of the
    // number of windows, which would measure Wine rather than the page.
    samples.layout.push_back(Timed([&] {
        for (int i = 0; i < page.Count(); ++i) {
            const int x = (i % page.columns) * kCellWidth + 2;
            const int y = (i / page.columns) * kCellHeight + 3;
            SetWindowPos(edits[i], nullptr, x, y, kCellWidth - 4, kCellHeight - 6,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }));
    RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    samples.paint.push_back(Timed([&] {
        RedrawWindow(window.Hwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }));
    for (int i = 0; i < kKeystrokes; ++i) {
        const HWND edit = edits[(i * 37) % edits.size()];
        samples.focus.push_back(Timed([&] {
            SetFocus(edit);
            RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }));
        samples.key.push_back(TimeKey(window.Hwnd()));
    }
}

void PrintPageRow(const TPage& page, const TSamples& kit, const TSamples& plain) {
    const double n = page.Count();
    const auto per = [n](const std::vector<double>& s) { return Median(s) * 1e6 / n; };
    printf("%6d %5d x %-5d %8.2f %8.2f %6.2f %8.2f %8.2f %6.2f %8.2f %8.2f %6.2f\n", page.Count(),
           page.Width(), page.Height(), per(kit.build), per(plain.build), per(kit.build) / per(plain.build),
           per(kit.layout), per(plain.layout), per(kit.layout) / per(plain.layout), per(kit.paint),
           per(plain.paint), per(kit.paint) / per(plain.paint));
}

void PrintActionRow(const TPage& page, const TSamples& kit, const TSamples& plain) {
    const double focusKit = Median(kit.focus) * 1e6;
    const double focusPlain = Median(plain.focus) * 1e6;
    const double keyKit = Median(kit.key) * 1e6;
    const double keyPlain = Median(plain.key) * 1e6;
    printf("%6d %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", page.Count(), focusKit, focusPlain,
           focusKit / focusPlain, keyKit, keyPlain, keyKit / keyPlain);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const TPage pages[] = {{10, 10}, {20, 15}, {25, 40}};
    std::vector<TSamples> kit(3), plain(3);
    for (int i = 0; i < 3; ++i) {
        for (int round = 0; round < rounds; ++round) {
            RunToolkitRound(pages[i], kit[i]);
            RunPlainRound(pages[i], plain[i]);
        }
    }
    printf("One round trip to the window system (SetEvent): %.1f us\n\n", ServerRoundTripMicroseconds());
    printf("Microseconds per edit, medians of %d rounds: the toolkit's page (Edit controls built from a\n",
           rounds);
    printf("skin) against the same page of plain EDIT windows in a plain window (plain).\n");
    printf("  build: CSkinBuilder::Build and AttachRoot / CreateWindowExW per EDIT\n");
    printf("  layout: the root's SetItemRect / SetWindowPos placing each EDIT\n");
    printf("  paint: the whole window invalidated and painted, children included\n");
    printf("%6s %13s %8s %8s %6s %8s %8s %6s %8s %8s %6s\n", "edits", "window", "build", "plain", "ratio",
           "layout", "plain", "ratio", "paint", "plain", "ratio");
    for (int i = 0; i < 3; ++i)
        PrintPageRow(pages[i], kit[i], plain[i]);
    printf("\nMicroseconds per action, medians of %d: focus: SetFocusedControl (the system EDIT opened\n",
           rounds * kKeystrokes);
    printf("over the Edit) / SetFocus on a plain EDIT, each painted; key: a WM_CHAR posted to the focused\n");
    printf("window, dispatched through the message loop's steps, until its change is painted.\n");
    printf("%6s %10s %10s %6s %10s %10s %6s\n", "edits", "focus", "plain", "ratio", "key", "plain", "ratio");
    for (int i = 0; i < 3; ++i)
        PrintActionRow(pages[i], kit[i], plain[i]);
    return 0;
}
