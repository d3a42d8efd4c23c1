/*
 * Tests the progress bar in three steps: the fill rectangle as plain arithmetic, then values and
 * attributes on a control without a window, then painted pixels. The paint tests share a fixture
 * whose Show builds a window and a bar; each prints the window into a pixel buffer and counts
 * colours inside rectangles. Some read the range or value back only after printing, because they
 * check what the control holds by then.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "WidgetTestHost.h"
#include "toolkit/controls/basic/ProgressUI.h"

using SkinKit::CProgressUI;
using SkinKit::CUIRect;
using namespace SkinKitTest;

namespace {

constexpr DWORD kFill = 0xFF0000;
constexpr DWORD kBack = 0xFFFFFF;

struct TFillCase {
    int width, height, minValue, maxValue, value;
    bool horizontal;
    CUIRect expected;
};

TEST(ProgressFillRect, ProductBeforeDivisionTruncated) {
    // The product comes first: 480 * 33 / 100 is 158.4, cut to 158, while 33 / 100 first would
    // give 0. A vertical bar keeps its bottom edge and moves its top: 40 * 25 / 100 is 10 rows, so
    // the top is 40 - 10 = 30. The value counts from the minimum, so 0 in -50..50 is half. In the
    // last row even the span, 4294967295, is too large for an int.
    const TFillCase cases[] = {
        {480, 12, 0, 100, 33, true, {0, 0, 158, 12}},
        {480, 12, 0, 100, 0, true, {0, 0, 0, 12}},
        {480, 12, 0, 100, 100, true, {0, 0, 480, 12}},
        {100, 10, 0, 3, 1, true, {0, 0, 33, 10}},
        {20, 40, 0, 100, 25, false, {0, 30, 20, 40}},
        {20, 40, 0, 100, 0, false, {0, 40, 20, 40}},
        {20, 40, -50, 50, 0, false, {0, 20, 20, 40}},
        {480, 12, 50, 51, 50, true, {0, 0, 0, 12}},
        // A range this wide overflows a 32-bit product.
        {480, 12, 0, 2000000000, 1000000000, true, {0, 0, 240, 12}},
        {480, 12, -2147483647 - 1, 2147483647, 0, true, {0, 0, 240, 12}},
    };
    for (const TFillCase& c : cases) {
        EXPECT_EQ(CProgressUI::FillRect(c.width, c.height, c.minValue, c.maxValue, c.value, c.horizontal),
                  c.expected)
            << c.width << "x" << c.height << " " << c.minValue << ".." << c.maxValue << " at " << c.value;
    }
}

TEST(ProgressValue, SetValueClampsIntoTheRange) {
    struct {
        int minValue, maxValue, value, stored;
    } const cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0}, {10, 100, 5, 10}, {0, 100, 42, 42}};
    for (const auto& c : cases) {
        CProgressUI progress;
        // The range goes in before the value, which is clamped against it: 5 in 10..100 is stored
        // as 10.
        progress.SetRangeMin(c.minValue);
        progress.SetRangeMax(c.maxValue);
        progress.SetProgressValue(c.value);
        EXPECT_EQ(progress.GetProgressValue(), c.stored) << c.value;
    }
}

TEST(ProgressValue, AttributesAndConstructorDefaults) {
    CProgressUI progress;
    EXPECT_EQ(progress.GetTextStyle(), static_cast<UINT>(DT_SINGLELINE | DT_CENTER));
    EXPECT_EQ(progress.GetPresetHeight(), 12);
    EXPECT_TRUE(progress.IsHorizontalFill());
    progress.ApplyAttributeList(L"hor=\"false\" min=\"-10\" max=\"10\" value=\"3\" foreimage=\"bar.png\"");
    EXPECT_FALSE(progress.IsHorizontalFill());
    EXPECT_EQ(progress.GetRangeMin(), -10);
    EXPECT_EQ(progress.GetRangeMax(), 10);
    EXPECT_EQ(progress.GetProgressValue(), 3);
    EXPECT_EQ(progress.GetProgressImage(), L"bar.png");
    // The label's attributes still reach the label.
    progress.ApplyAttribute(L"align", L"right");
    // The new alignment replaces DT_CENTER and leaves DT_SINGLELINE set.
    EXPECT_EQ(progress.GetTextStyle(), static_cast<UINT>(DT_SINGLELINE | DT_RIGHT));
}

// A progress bar alone in a window, painted by the window manager.
class ProgressPaint : public ::testing::Test {
protected:
    // The caller's attributes come after the two colours, so a test can override either. The bar
    // is handed to Attach and not deleted by the test.
    CProgressUI* Show(int width, int height, const wchar_t* attributes) {
        window_ = std::make_unique<CTestWindow>(width, height);
        auto* progress = new CProgressUI;
        progress->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
        progress->ApplyAttribute(L"foreimage", ColorImage(kFill).c_str());
        progress->ApplyAttributeList(attributes);
        window_->Attach(progress);
        return progress;
    }
    std::unique_ptr<CTestWindow> window_;
};

TEST_F(ProgressPaint, HorizontalFillCoversTheValuesShareFromTheLeft) {
    Show(480, 12, L"value=\"33\"");
    CPixels pixels(480, 12);
    window_->PrintInto(pixels);
    // Each count equals the full area of its part, so the edge is exact: column 157 is filled and
    // column 158 is not.
    EXPECT_EQ(pixels.Count({0, 0, 158, 12}, kFill), 158 * 12);
    EXPECT_EQ(pixels.Count({158, 0, 480, 12}, kBack), (480 - 158) * 12);
}

TEST_F(ProgressPaint, EmptyAndFullValues) {
    // No range is given, so the default one applies: 0 paints no fill at all and 100 covers the
    // bar.
    CProgressUI* progress = Show(100, 10, L"value=\"0\"");
    CPixels empty(100, 10);
    window_->PrintInto(empty);
    EXPECT_EQ(empty.Count({0, 0, 100, 10}, kBack), 1000);
    progress->SetProgressValue(100);
    CPixels full(100, 10);
    window_->PrintInto(full);
    EXPECT_EQ(full.Count({0, 0, 100, 10}, kFill), 1000);
}

TEST_F(ProgressPaint, VerticalFillRisesFromTheBottom) {
    Show(20, 40, L"hor=\"false\" value=\"25\"");
    CPixels pixels(20, 40);
    window_->PrintInto(pixels);
    // A quarter of 40 rows is 10, so rows 30 to 39 are filled and the 30 above stay white.
    EXPECT_EQ(pixels.Count({0, 0, 20, 30}, kBack), 20 * 30);
    EXPECT_EQ(pixels.Count({0, 30, 20, 40}, kFill), 20 * 10);
}

TEST_F(ProgressPaint, EmptyRangeIsWidenedByOneAndStored) {
    // A range of 50..50 has no span to divide by. With the maximum at 51 the value is 0 of 1
    // along, so nothing is filled.
    CProgressUI* progress = Show(100, 10, L"min=\"50\" max=\"50\" value=\"50\"");
    CPixels pixels(100, 10);
    window_->PrintInto(pixels);
    EXPECT_EQ(progress->GetRangeMax(), 51);
    EXPECT_EQ(progress->GetProgressValue(), 50);
    EXPECT_EQ(pixels.Count({0, 0, 100, 10}, kBack), 1000);
}

TEST_F(ProgressPaint, ValueOutsideARangeChangedLaterIsClampedAtPaint) {
    CProgressUI* progress = Show(100, 10, L"value=\"80\"");
    // The stored 80 now lies above the maximum. Once printed it reads 40, which is 40 of 40 and
    // fills the bar.
    progress->SetRangeMax(40);
    CPixels pixels(100, 10);
    window_->PrintInto(pixels);
    EXPECT_EQ(progress->GetProgressValue(), 40);
    EXPECT_EQ(pixels.Count({0, 0, 100, 10}, kFill), 1000);
}

TEST_F(ProgressPaint, FillRectangleOverridesTheDescriptorsOwnDest) {
    CProgressUI* progress = Show(100, 10, L"value=\"50\"");
    // This dest names the whole bar, so if it won over the computed rectangle, all 1000 pixels
    // would be filled instead of 500.
    const std::wstring withDest = ColorImage(kFill) + L" dest='0,0,100,10'";
    progress->SetProgressImage(withDest.c_str());
    CPixels pixels(100, 10);
    window_->PrintInto(pixels);
    EXPECT_EQ(pixels.Count({0, 0, 50, 10}, kFill), 500);
    EXPECT_EQ(pixels.Count({50, 0, 100, 10}, kBack), 500);
}

}  // namespace
