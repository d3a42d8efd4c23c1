#include <windows.h>

#include <cwchar>
#include <gtest/gtest.h>
#include <string>

#include "SkinHostWindow.h"
#include "WidgetTestHost.h"
#include "toolkit/draw/PaintBudget.h"

namespace {

using SkinKit::CPaintBudget;

constexpr int kWidth = 120;
constexpr int kHeight = 90;

// layers nested containers, each filling the window opaquely in blue of its own depth (1, 2, ...):
// the blue a pixel shows is the depth of the innermost layer drawn.
std::wstring NestedFills(int layers) {
    std::wstring xml = L"<Window>";
    for (int depth = 1; depth <= layers; ++depth) {
        wchar_t open[64] = {};
        std::swprintf(open, 64, L"<VerticalLayout bkcolor=\"#FF0000%02X\">", depth);
        xml += open;
    }
    for (int depth = 1; depth <= layers; ++depth)
        xml += L"</VerticalLayout>";
    return xml + L"</Window>";
}

DWORD PrintedPixel(SkinKitTest::CSkinHostWindow& host) {
    SkinKitTest::CPixels pixels(kWidth, kHeight);
    SendMessageW(host.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
    return pixels.At(kWidth / 2, kHeight / 2);
}

TEST(PaintBudget, LayersPastTheBudgetAreLeftOutAndTheFirstPaintThatRanOutSaysSo) {
    struct TCase {
        int layers;
        DWORD shown;
        size_t warnings;
    };
    const TCase cases[] = {
        {CPaintBudget::kOverdraw - 1, CPaintBudget::kOverdraw - 1, 0},
        {CPaintBudget::kOverdraw, CPaintBudget::kOverdraw, 0},
        {100, CPaintBudget::kOverdraw, 1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.layers);
        SkinKitTest::CSkinHostWindow host(kWidth, kHeight);
        ASSERT_NE(host.Build(NestedFills(test.layers).c_str()), nullptr);
        host.PaintAt(kWidth, kHeight);
        EXPECT_EQ(test.shown, PrintedPixel(host));
        EXPECT_EQ(test.shown, PrintedPixel(host));
        EXPECT_EQ(test.warnings, host.Manager().SkinErrors().Errors().size());
    }
}

TEST(PaintBudget, OutsideAPaintNothingIsRefused) {
    CPaintBudget budget;
    const RECT huge = {0, 0, 100000, 100000};
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(budget.Spend(huge, huge));
    {
        const RECT area = {0, 0, 10, 10};
        SkinKit::CPaintBudgetScope paint(budget, area);
        EXPECT_FALSE(budget.Spend(huge, huge));
    }
    EXPECT_TRUE(budget.RanOut());
    EXPECT_TRUE(budget.Spend(huge, huge));
}

}  // namespace
