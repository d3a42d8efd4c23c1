#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "toolkit/controls/basic/SliderUI.h"

using SkinKit::CSliderUI;
using namespace SkinKitTest;

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kFill = 0x0000FF;
constexpr DWORD kThumb = 0xFF0000;
constexpr DWORD kDisabledThumb = 0x00FF00;
constexpr DWORD kHotThumb = 0x00FFFF;
constexpr DWORD kPushedThumb = 0xFF00FF;

// A slider at (10, 10)-(210, 30) of range 0..180 with a 20-pixel thumb: the thumb's centre
// travels from x 20 to x 200, one value per pixel, so a point at x stands for the value x - 20.
std::wstring SliderSkin(const std::wstring& attributes) {
    return L"<Window><HorizontalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">"
           L"<Slider name=\"slider\" height=\"20\" min=\"0\" max=\"180\" step=\"5\" thumbsize=\"20,10\" "
           L"foreimage=\"color='#FF0000FF'\" thumbcolor=\"#FFFF0000\" "
           L"thumbdisabledimage=\"color='#FF00FF00'\" thumbhotimage=\"color='#FF00FFFF'\" "
           L"thumbpushedimage=\"color='#FFFF00FF'\" " +
           attributes + L"/></HorizontalLayout></Window>";
}

using Notes = std::vector<std::wstring>;
const std::wstring kChanging = L"valuechanging";
const std::wstring kChanged = L"valuechanged";

class SliderTest : public ::testing::Test {
protected:
    void Show(int value, const std::wstring& more = L"") {
        skin_ = std::make_unique<CSkinWindow>(
            220, 40, SliderSkin(L"value=\"" + std::to_wstring(value) + L"\" " + more));
        slider_ = skin_->Find<CSliderUI>(L"slider");
        ASSERT_NE(slider_, nullptr);
    }
    int Value() const { return slider_->GetProgressValue(); }
    // The value notifications only: focus changes are reported too.
    std::vector<std::wstring> Seen() const {
        std::vector<std::wstring> seen;
        for (const std::wstring& type : skin_->NotesOf(slider_)) {
            if (type == kChanging || type == kChanged)
                seen.push_back(type);
        }
        return seen;
    }
    WPARAM LastNoteValue() const { return Window().Notes().back().wParam; }
    CTestWindow& Window() const { return skin_->Window(); }

    std::unique_ptr<CSkinWindow> skin_;
    CSliderUI* slider_ = nullptr;
};

// Mouse ------------------------------------------------------------------------------------------

struct TPointerCase {
    const char* what;
    int start;
    int press;
    std::vector<int> moves;
    int release;
    int expected;
    Notes notes;
};

TEST_F(SliderTest, PressAndDragFollowThePointerAndReportOnceOnRelease) {
    const TPointerCase cases[] = {
        {"a press on the track jumps there", 0, 110, {}, 110, 90, {kChanging, kChanged}},
        {"a drag of the thumb keeps where it took hold", 0, 25, {75}, 75, 50, {kChanging, kChanged}},
        {"dragging past the end stops at the maximum", 0, 25, {400}, 400, 180, {kChanging, kChanged}},
        {"dragging before the start stops at the minimum", 90, 115, {-50}, -50, 0, {kChanging, kChanged}},
        {"every value on the way is reported live",
         0,
         25,
         {75, 125},
         125,
         100,
         {kChanging, kChanging, kChanged}},
        {"a drag back to where it started changes nothing", 0, 25, {75, 25}, 25, 0, {kChanging, kChanging}},
        {"a press on the thumb alone changes nothing", 90, 110, {}, 110, 90, {}},
    };
    for (const TPointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.start);
        Window().MouseMove(c.press, 20);
        Window().LButtonDown(c.press, 20);
        for (const int x : c.moves)
            Window().MouseMove(x, 20);
        Window().LButtonUp(c.release, 20);
        EXPECT_EQ(Value(), c.expected);
        EXPECT_EQ(Seen(), c.notes);
        if (!c.notes.empty()) {
            EXPECT_EQ(LastNoteValue(), static_cast<WPARAM>(c.expected));
        }
        EXPECT_FALSE(slider_->IsDragging());
    }
}

TEST_F(SliderTest, VerticalSliderGrowsUpwards) {
    skin_ = std::make_unique<CSkinWindow>(
        40, 220,
        L"<Window><VerticalLayout inset=\"10,10,10,10\"><Slider name=\"slider\" hor=\"false\" width=\"20\" "
        L"height=\"200\" "
        L"min=\"0\" max=\"180\" thumbsize=\"20,20\"/></VerticalLayout></Window>");
    slider_ = skin_->Find<CSliderUI>(L"slider");
    ASSERT_NE(slider_, nullptr);
    // The thumb's centre travels from y 200 (the minimum) up to y 20.
    Window().Click(20, 110);
    EXPECT_EQ(Value(), 90);
    EXPECT_EQ(slider_->GetThumbRect(), SkinKit::CUIRect(10, 100, 30, 120));
    Window().Click(20, 15);
    EXPECT_EQ(Value(), 180);
    Window().KeyDown(VK_DOWN);
    EXPECT_EQ(Value(), 179);
}

// Keyboard and wheel -------------------------------------------------------------------------------

struct TKeyCase {
    int start;
    WORD key;
    int expected;
};

TEST_F(SliderTest, KeysMoveByStepPageAndToTheEnds) {
    // Step 5; a page is a tenth of the range, 18. A key that leaves the value as it was (at an
    // end) reports nothing.
    const TKeyCase cases[] = {
        {90, VK_LEFT, 85},   {90, VK_DOWN, 85},    {90, VK_RIGHT, 95}, {90, VK_UP, 95},
        {90, VK_PRIOR, 108}, {90, VK_NEXT, 72},    {90, VK_HOME, 0},   {90, VK_END, 180},
        {2, VK_LEFT, 0},     {178, VK_UP, 180},    {10, VK_NEXT, 0},   {170, VK_PRIOR, 180},
        {0, VK_LEFT, 0},     {0, VK_HOME, 0},      {0, VK_NEXT, 0},    {180, VK_RIGHT, 180},
        {180, VK_END, 180},  {180, VK_PRIOR, 180},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.start);
        Show(c.start);
        Window().Manager().SetFocusedControl(slider_);
        Window().ClearNotes();
        Window().KeyDown(c.key);
        EXPECT_EQ(Value(), c.expected);
        EXPECT_EQ(Seen(), c.expected == c.start ? Notes{} : Notes{kChanged});
    }
}

TEST_F(SliderTest, WheelMovesByStepAndStopsAtTheEnds) {
    Show(90);
    skin_->Wheel(150, 20, 1);
    EXPECT_EQ(Value(), 95);
    skin_->Wheel(150, 20, -1);
    skin_->Wheel(150, 20, -1);
    EXPECT_EQ(Value(), 85);
    EXPECT_EQ(Seen(), (Notes{kChanged, kChanged, kChanged}));
    Show(178);
    skin_->Wheel(150, 20, 1);
    skin_->Wheel(150, 20, 1);
    EXPECT_EQ(Value(), 180);
    EXPECT_EQ(Seen(), Notes{kChanged});
}

// A precision wheel's steps of 30 move the slider a quarter of its step of 5 each, what they
// leave over kept: four of them move it as far as one notch.
TEST_F(SliderTest, SmallWheelStepsMoveInProportion) {
    Show(90);
    std::vector<int> values;
    for (int step = 0; step < 4; ++step) {
        skin_->WheelBy(150, 20, 30);
        values.push_back(Value());
    }
    EXPECT_EQ(values, (std::vector<int>{91, 92, 93, 95}));
    skin_->WheelBy(150, 20, -60);
    EXPECT_EQ(Value(), 93);
}

TEST_F(SliderTest, TabAndKeysReachOnlyAnEnabledSliderThatTakesTheKeyboard) {
    Show(90);
    skin_->Tab();
    EXPECT_EQ(Window().Manager().GetFocusedControl(), slider_);

    // Without the keyboard a slider is no tab stop and a click's focus gives keys no effect.
    Show(90, L"keyboard=\"false\"");
    skin_->Tab();
    EXPECT_EQ(Window().Manager().GetFocusedControl(), nullptr);
    Window().Click(110, 20);
    Window().KeyDown(VK_RIGHT);
    EXPECT_EQ(Value(), 90);

    Show(90, L"enabled=\"false\"");
    skin_->Tab();
    EXPECT_EQ(Window().Manager().GetFocusedControl(), nullptr);
    Window().Click(150, 20);
    skin_->Wheel(150, 20, 1);
    Window().KeyDown(VK_RIGHT);
    EXPECT_EQ(Value(), 90);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(SliderTest, DisablingMidDragEndsTheDragWithOneReport) {
    Show(0);
    Window().LButtonDown(25, 20);
    Window().MouseMove(75, 20);
    slider_->SetInteractive(false);
    Window().MouseMove(125, 20);
    Window().LButtonUp(125, 20);
    EXPECT_EQ(Value(), 50);
    EXPECT_EQ(Seen(), (Notes{kChanging, kChanged}));
}

// A trackbar that loses the capture mid-drag keeps the value the drag reached and reports the
// end once; the moves and the release after it change nothing.
TEST_F(SliderTest, LosingTheCaptureMidDragEndsTheDragWhereItStands) {
    Show(0);
    Window().LButtonDown(25, 20);
    Window().MouseMove(75, 20);
    TakeMouseCaptureAway();
    EXPECT_FALSE(slider_->IsDragging());
    EXPECT_EQ(Seen(), (Notes{kChanging, kChanged}));
    Window().MouseMove(125, 20);
    Window().LButtonUp(125, 20);
    EXPECT_EQ(Value(), 50);
    EXPECT_EQ(Seen(), (Notes{kChanging, kChanged}));
    // The next press takes hold of the thumb again.
    Window().LButtonDown(70, 20);
    Window().MouseMove(120, 20);
    Window().LButtonUp(120, 20);
    EXPECT_EQ(Value(), 100);
}

// Painting ---------------------------------------------------------------------------------------

TEST_F(SliderTest, PaintsTheFillUpToTheValueAndTheThumbOverIt) {
    Show(90);
    // The fill runs over 200 * 90 / 180 = 100 pixels from x 10; the thumb spans x 100 to 120 and
    // y 15 to 25.
    EXPECT_EQ(skin_->PixelAt(12, 12), kFill);
    EXPECT_EQ(skin_->PixelAt(108, 12), kFill);
    EXPECT_EQ(skin_->PixelAt(112, 12), kWhite);
    EXPECT_EQ(skin_->PixelAt(100, 15), kThumb);
    EXPECT_EQ(skin_->PixelAt(119, 24), kThumb);
    EXPECT_EQ(skin_->PixelAt(120, 24), kWhite);
    EXPECT_EQ(skin_->PixelAt(99, 20), kFill);

    slider_->SetInteractive(false);
    EXPECT_EQ(skin_->PixelAt(110, 20), kDisabledThumb);
}

TEST_F(SliderTest, TheFillKeepsToTheBandItsImageDestinationGives) {
    // The band is rows 5 to 10 of the slider, which stands at y 10; 10000 is cut to its width.
    // The 2-pixel thumb stays below row 16.
    skin_ = std::make_unique<CSkinWindow>(
        220, 40,
        L"<Window><HorizontalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">"
        L"<Slider name=\"slider\" height=\"20\" min=\"0\" max=\"180\" value=\"90\" thumbsize=\"2,2\" "
        L"foreimage=\"color='#FF0000FF' dest='0,5,10000,11'\"/></HorizontalLayout></Window>");
    slider_ = skin_->Find<CSliderUI>(L"slider");
    ASSERT_NE(slider_, nullptr);
    for (const int value : {90, 45}) {
        slider_->SetProgressValue(value);
        const int end = 10 + 200 * value / 180;
        SCOPED_TRACE(value);
        EXPECT_EQ(skin_->PixelAt(40, 14), kWhite);
        EXPECT_EQ(skin_->PixelAt(40, 15), kFill);
        EXPECT_EQ(skin_->PixelAt(40, 20), kFill);
        EXPECT_EQ(skin_->PixelAt(40, 21), kWhite);
        EXPECT_EQ(skin_->PixelAt(end - 1, 16), kFill);
        EXPECT_EQ(skin_->PixelAt(end + 1, 16), kWhite);
    }
}

TEST_F(SliderTest, TheThumbShowsHotOnlyUnderThePointerAndPushedWhileDragged) {
    Show(90);
    Window().MouseMove(60, 20);
    EXPECT_EQ(skin_->PixelAt(110, 20), kThumb);
    Window().MouseMove(110, 20);
    EXPECT_EQ(skin_->PixelAt(110, 20), kHotThumb);
    Window().LButtonDown(110, 20);
    Window().MouseMove(60, 20);
    // The thumb followed the pointer to x 50..70.
    EXPECT_EQ(skin_->PixelAt(60, 20), kPushedThumb);
    Window().LButtonUp(60, 20);
    EXPECT_EQ(skin_->PixelAt(60, 20), kHotThumb);
    // A drag released beyond the end leaves the pointer off the thumb.
    Window().LButtonDown(60, 20);
    Window().LButtonUp(300, 20);
    EXPECT_EQ(skin_->PixelAt(200, 20), kThumb);
}

}  // namespace
