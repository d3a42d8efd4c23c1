// Prints, for skins of 100, 1,000 and 10,000 controls (rows of a horizontal layout with labels
// and buttons inside a vertical layout), the cost per control of building the tree from its
// document, attaching it, laying it out and painting all of it. A flat cost per control means no
// step is quadratic. Then the cost of one timer-tick style update of the update window (a
// progress value and a label text changed, the dirty part painted) against one BitBlt of the
// whole window.

#include <windows.h>

#include <stdio.h>

#include <string>

#include "toolkit/controls/ContainerUI.h"
#include "toolkit/controls/LabelUI.h"
#include "toolkit/controls/ProgressUI.h"
#include "toolkit/core/WindowManagerUI.h"
#include "toolkit/core/WindowWnd.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/skin/SkinBuilder.h"

using namespace SkinKit;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 390;
constexpr int kRowHeight = 20;
// One horizontal layout, six labels and three buttons.
constexpr int kControlsPerRow = 10;

double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

std::wstring SkinOfRows(int rows) {
    std::wstring text =
        LR"(<Window><Default name="Button" value="bkcolor=&quot;#FF3A7BEA&quot;"/>)"
        LR"(<VerticalLayout bkcolor="#FFFFFFFF">)";
    for (int row = 0; row < rows; ++row) {
        text += LR"(<HorizontalLayout height="20" childpadding="2">)";
        for (int i = 0; i < 6; ++i)
            text += LR"(<Label text="label )" + std::to_wstring(row) + LR"(" textcolor="#FF1F2A3C"/>)";
        for (int i = 0; i < 3; ++i)
            text += LR"(<Button width="40" text="go" bordercolor="#FF000000" bordersize="1"/>)";
        text += L"</HorizontalLayout>";
    }
    return text + L"</VerticalLayout></Window>";
}

// A window whose manager hosts and paints the tree; shown only where the paint message matters.
class CHostWindow : public CWindowWnd {
public:
    CHostWindow(int width, int height, bool visible) {
        CreateNativeWindow(nullptr, L"bench", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 0, width, height);
        manager.AttachWindow(hwnd_);
    }
    ~CHostWindow() { DestroyWindow(hwnd_); }

    CWindowManagerUI manager;

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitControlsBench"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CWindowWnd::ProcessMessage(message, wParam, lParam);
    }
};

// A 32-bit section with a memory device context.
class CSurface {
public:
    CSurface(int width, int height) : dc_(nullptr) {
        bitmap_.Reset(CDrawEngine::CreateARGBBitmap(nullptr, width, height, &bits_));
        selected_ = SelectObject(dc_.Get(), bitmap_.Get());
    }
    ~CSurface() { SelectObject(dc_.Get(), selected_); }

    HDC Dc() const { return dc_.Get(); }

private:
    CMemoryDC dc_;
    CBitmapHandle bitmap_;
    BYTE* bits_ = nullptr;
    HGDIOBJ selected_ = nullptr;
};

void MeasureTreeSteps(int rows) {
    const int controls = rows * kControlsPerRow + 1;
    const int height = rows * kRowHeight;
    const std::wstring skin = SkinOfRows(rows);
    CHostWindow host(kWidth, kHeight, false);
    CSurface surface(kWidth, height);

    double start = Seconds();
    CSkinBuilder builder;
    CControlUI* const root = builder.Build(skin.c_str(), nullptr, nullptr, &host.manager);
    const double build = Seconds() - start;
    if (!root) {
        printf("  %6d controls: the skin did not build\n", controls);
        return;
    }
    start = Seconds();
    host.manager.AttachRoot(root);
    const double attach = Seconds() - start;
    const RECT whole = {0, 0, kWidth, height};
    start = Seconds();
    root->SetItemRect(whole, false);
    const double layout = Seconds() - start;
    start = Seconds();
    root->PaintInto(surface.Dc(), whole, nullptr);
    GdiFlush();
    const double paint = Seconds() - start;
    const double perControl = 1e6 / controls;
    printf("  %6d controls: build %7.2f  attach %6.2f  layout %6.2f  paint %7.2f  us per control\n", controls,
           build * perControl, attach * perControl, layout * perControl, paint * perControl);
}

// Microseconds per call over at least half a second, after a warm-up.
template <typename F>
double MicrosecondsPerCall(F call) {
    for (int i = 0; i < 10; ++i)
        call();
    long calls = 0;
    const double start = Seconds();
    double elapsed = 0;
    while (elapsed < 0.5) {
        for (int i = 0; i < 20; ++i)
            call();
        GdiFlush();
        calls += 20;
        elapsed = Seconds() - start;
    }
    return elapsed * 1e6 / calls;
}

void MeasureTimerTick() {
    const wchar_t* const skin =
        LR"(<Window size="480,390"><VerticalLayout bkcolor="#FFFFFFFF" inset="44,26,44,28">)"
        LR"(<Label text="Kestrova" height="40" align="center"/><Control/>)"
        LR"(<HorizontalLayout height="26"><Label name="tip" text="downloading"/>)"
        LR"(<Label name="pos" width="64" align="right"/></HorizontalLayout>)"
        LR"(<Progress name="progress" height="10" min="0" max="100" bkcolor="#FFE0E6F0"/>)"
        LR"(<Control height="80"/></VerticalLayout></Window>)";
    CHostWindow host(kWidth, kHeight, true);
    CSkinBuilder builder;
    host.manager.AttachRoot(builder.Build(skin, nullptr, nullptr, &host.manager));
    UpdateWindow(host.GetNativeHandle());
    auto* progress = static_cast<CProgressUI*>(host.manager.FindControlByName(L"progress"));
    CControlUI* const label = host.manager.FindControlByName(L"pos");
    if (!progress || !label) {
        printf("  the update window did not build\n");
        return;
    }
    int value = 0;
    const double tick = MicrosecondsPerCall([&] {
        value = (value + 1) % 101;
        progress->SetProgressValue(value);
        label->SetDisplayText((std::to_wstring(value) + L"%").c_str());
        UpdateWindow(host.GetNativeHandle());
    });
    CSurface frame(kWidth, kHeight);
    HDC const windowDc = GetDC(host.GetNativeHandle());
    const double copy =
        MicrosecondsPerCall([&] { BitBlt(windowDc, 0, 0, kWidth, kHeight, frame.Dc(), 0, 0, SRCCOPY); });
    ReleaseDC(host.GetNativeHandle(), windowDc);
    printf(
        "  timer tick (progress value and label text, dirty part painted): %8.2f us  (%.2f x the full-window "
        "BitBlt of %.2f us)\n",
        tick, tick / copy, copy);
}

}  // namespace

int main() {
    printf("Skins of rows of labels and buttons, laid out %d wide:\n", kWidth);
    for (int rows : {10, 100, 1000})
        MeasureTreeSteps(rows);
    MeasureTimerTick();
    return 0;
}
