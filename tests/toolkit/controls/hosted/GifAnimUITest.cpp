/*
 * Checks how animated images are decoded, timed, painted and built from a skin. The decoding tests
 * write bytes to a skin folder and inspect what CSkinImageFiles::LoadAnimation returns. The
 * playing tests go through GifAnimWindow: Show writes the image, puts a CGifAnimUI and a grey
 * neighbour into a window, and the test then pumps messages. CTimerWatch records the WM_TIMER
 * messages on their way, so NextTick can wait for a real tick while Tick posts one by hand.
 * Colours are read back by printing the window into a bitmap.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "GifBytes.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/basic/GifAnimUI.h"
#include "toolkit/controls/layout/HorizontalLayoutUI.h"
#include "toolkit/draw/AnimationData.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/UIListeners.h"

using SkinKit::CControlUI;
using SkinKit::CGifAnimUI;
using SkinKit::CHorizontalLayoutUI;
using SkinKit::CSkinImageFiles;
using SkinKit::TAnimationData;
using namespace SkinKitTest;

namespace {

// Colours are 0xRRGGBB with a zero top byte. Comparisons with decoded strip pixels add 0xFF000000
// for opaque alpha; comparisons with printed window pixels use the constants as they are.
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kGrey = 0x808080;

// Sees every WM_TIMER of the window before the manager does.
class CTimerWatch : public SkinKit::IMessageFilterUI {
public:
    // Only listens: it returns 0 and leaves the bool& as it was, because the animation still needs
    // the tick after it has been recorded.
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM, bool&) override {
        if (message == WM_TIMER)
            ticks.push_back(wParam);
        return 0;
    }
    std::vector<WPARAM> ticks;
};

// A window whose root is a horizontal layout holding one GifAnim (at 0,0, 40 x 40) and a grey
// control beside it (at 40,0, 40 x 40).
class GifAnimWindow : public ::testing::Test {
protected:
    GifAnimWindow() : window_(120, 40) { window_.Manager().AddWindowFilter(&watch_); }
    // Members are destroyed in reverse order, watch_ before window_, so the filter has to be
    // unhooked here, while both still exist.
    ~GifAnimWindow() override { window_.Manager().RemoveWindowFilter(&watch_); }

    // Puts a new tree into the window on each call, so a test may call it repeatedly. The file is
    // written before bkimage names it, and extra is applied after the preset sizes, so its
    // attributes can add to or override the setup.
    CGifAnimUI* Show(const std::vector<unsigned char>& bytes, const wchar_t* extra = nullptr) {
        folder_.Write(L"anim.gif", bytes);
        auto* gif = new CGifAnimUI;
        gif->ApplyAttribute(L"bkimage", L"anim.gif");
        gif->SetPresetWidth(40);
        gif->SetPresetHeight(40);
        if (extra)
            gif->ApplyAttributeList(extra);
        auto* grey = new CControlUI;
        grey->SetBackColor(0xFF000000 | kGrey);
        grey->SetPresetWidth(40);
        grey->SetPresetHeight(40);
        root_ = new CHorizontalLayoutUI;
        root_->Add(gif);
        root_->Add(grey);
        window_.Attach(root_);
        return gif;
    }

    DWORD PixelAt(int x, int y) {
        CPixels pixels(120, 40);
        window_.PrintInto(pixels);
        return pixels.At(x, y);
    }

    // Pumps until a WM_TIMER arrives; its id, or 0 after timeoutMs.
    WPARAM NextTick(DWORD timeoutMs = 2000) {
        // The count is taken before pumping, so ticks recorded earlier do not satisfy the wait. If
        // several arrive in one go, the id returned is that of the latest.
        const size_t seen = watch_.ticks.size();
        if (!window_.PumpUntil([&] { return watch_.ticks.size() > seen; }, timeoutMs))
            return 0;
        return watch_.ticks.back();
    }

    // Delivers one tick of the timer with native id, as the system would.
    void Tick(WPARAM id) {
        // A posted WM_TIMER needs no live timer behind it, which lets tests deliver a tick early
        // or after the timer was killed. The watch records it like a real one.
        PostMessageW(window_.Hwnd(), WM_TIMER, id, 0);
        window_.Pump();
    }

    // Declared first and so destroyed last: the image folder outlives the window and the controls
    // in it.
    CSkinFolderScope folder_;
    CTestWindow window_;
    CTimerWatch watch_;
    CHorizontalLayoutUI* root_ = nullptr;
};

// Decoding ---------------------------------------------------------------------------------------

TEST(AnimationData, FramesDelaysAndPlaysAsTheFileSays) {
    CSkinFolderScope folder;
    // Frame delays go in as hundredths of a second and come out in milliseconds: 5 gives 50 and 2
    // gives 20, while 1 and 0 become 100. A positive loop count means repeats after the first
    // showing, so 2 gives 3 plays; -1 gives 1, and 0 stays 0.
    struct {
        std::vector<TGifFrame> frames;
        int loops;
        std::vector<UINT> delays;
        int plays;
    } const cases[] = {
        // Delays under 20 ms are shown for 100 ms, as browsers do.
        {{{kRed, 5}, {kGreen, 1}, {kBlue, 0}, {kRed, 2}}, 0, {50, 100, 100, 20}, 0},
        {{{kRed, 10}, {kGreen, 10}}, -1, {100, 100}, 1},
        {{{kRed, 10}, {kGreen, 10}}, 2, {100, 100}, 3},
        {{{kBlue, 3}}, -1, {30}, 1},
    };
    for (const auto& c : cases) {
        folder.Write(L"a.gif", SolidGif(6, 4, c.frames, c.loops));
        const std::unique_ptr<TAnimationData> animation =
            CSkinImageFiles::LoadAnimation(L"a.gif", nullptr, 0);
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(6, animation->frameWidth);
        EXPECT_EQ(4, animation->frameHeight);
        EXPECT_EQ(static_cast<int>(c.frames.size()), animation->frameCount);
        EXPECT_EQ(c.delays, animation->delays);
        EXPECT_EQ(c.plays, animation->plays) << "loops " << c.loops;
        // Every frame in its own band of the strip, opaque, blue-green-red in memory.
        const auto* pixels = reinterpret_cast<const DWORD*>(animation->strip->bits);
        // Reads the last pixel of each frame. Frames are 6 x 4 and stacked downwards, so for frame
        // 1 the index is (4 + 3) * 6 + 5 = 47, the end of row 7.
        for (int i = 0; i < animation->frameCount; ++i)
            EXPECT_EQ(0xFF000000 | c.frames[i].rgb, pixels[(i * 4 + 3) * 6 + 5]) << "frame " << i;
    }
}

TEST(AnimationData, StillImagesAreOneFrame) {
    CSkinFolderScope folder;
    // Two bands of 3 pixels make the width 6, so pixel 5 read below is the end of the first row,
    // inside the blue band.
    folder.Write(L"still.bmp", BandedBmp({kGreen, kBlue}, 3, 2));
    const std::unique_ptr<TAnimationData> animation =
        CSkinImageFiles::LoadAnimation(L"still.bmp", nullptr, 0);
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(1, animation->frameCount);
    EXPECT_EQ(6, animation->frameWidth);
    EXPECT_EQ(0xFF000000 | kBlue, reinterpret_cast<const DWORD*>(animation->strip->bits)[5]);
}

// Damaged files, and files whose frames would need more than 64 MiB, give nothing.
std::vector<std::vector<unsigned char>> UnusableGifs() {
    const std::vector<unsigned char> good = SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}});
    std::vector<unsigned char> truncated(good.begin(), good.end() - 12);
    std::vector<unsigned char> badCodes = good;
    // A code far beyond the code table in the second frame: the decoder gives up after frame 1.
    badCodes[GifFrameDataOffset(good, 1) + 3] = 0xFF;
    std::vector<unsigned char> strayBlock = good;
    // Goes in just before the final byte, the trailer, so both frames are complete ahead of the
    // stray byte.
    strayBlock.insert(strayBlock.end() - 1, 0x99);
    // A GIF's signature and logical screen descriptor take 13 bytes; 9 bytes stop halfway through
    // the height.
    const std::vector<unsigned char> headerOnly(good.begin(), good.begin() + 9);
    // A tiny frame on a logical screen of 4100 x 4100: 67 MB of pixels once composed.
    std::vector<unsigned char> huge = SolidGif(1, 1, {{kRed, 5}});
    // Width is stored at bytes 6 and 7 and height at 8 and 9, low byte first: 4100 is 0x1004,
    // giving 0x04 and 0x10. At 4 bytes a pixel, 4100 x 4100 needs 67,240,000 bytes, just over the
    // 67,108,864 of 64 MiB.
    huge[6] = huge[8] = 4100 & 0xFF;
    huge[7] = huge[9] = 4100 >> 8;
    // Two frames of 2900 x 2900 together need more than 64 MiB, though each would not.
    std::vector<unsigned char> tooMany = SolidGif(1, 1, {{kRed, 5}, {kGreen, 5}});
    // One frame of 2900 x 2900 takes 33,640,000 bytes and two take 67,280,000, so only the sum
    // passes the limit.
    tooMany[6] = tooMany[8] = 2900 & 0xFF;
    tooMany[7] = tooMany[9] = 2900 >> 8;
    return {truncated, badCodes, strayBlock, headerOnly, huge, tooMany};
}

TEST(AnimationData, DamagedOrOversizedGifsGiveNothing) {
    CSkinFolderScope folder;
    int index = 0;
    for (const std::vector<unsigned char>& bytes : UnusableGifs()) {
        folder.Write(L"bad.gif", bytes);
        EXPECT_EQ(nullptr, CSkinImageFiles::LoadAnimation(L"bad.gif", nullptr, 0)) << "case " << index++;
    }
    EXPECT_EQ(nullptr, CSkinImageFiles::LoadAnimation(L"missing.gif", nullptr, 0));
}

// Playing ----------------------------------------------------------------------------------------

TEST_F(GifAnimWindow, FramesFollowInOrderEachForItsDelay) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 6}, {kGreen, 12}, {kBlue, 6}}));
    EXPECT_TRUE(gif->IsPlaying());
    std::vector<int> order;
    std::vector<DWORD> when = {GetTickCount()};
    ASSERT_TRUE(window_.PumpUntil(
        [&] {
            // Records a frame only when it differs from the last one recorded, counting from frame
            // 0, so order lists changes rather than polls.
            if (gif->GetCurrentFrame() != (order.empty() ? 0 : order.back())) {
                order.push_back(gif->GetCurrentFrame());
                when.push_back(GetTickCount());
            }
            return order.size() == 4;
        },
        5000));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), order);
    // A timer never fires early; the tick counter may lag by one of its steps. The first frame
    // began before the clock was read, so only the later ones are timed.
    const DWORD shown[] = {120, 60, 60};
    // when[i] is the moment order[i - 1] appeared, and when[i + 1] the moment it gave way. For i =
    // 1 that is frame 1, which must last 120 ms less the 16 ms allowance.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_GE(when[i + 1] - when[i] + 16, shown[i - 1]) << "frame " << order[i - 1];
    EXPECT_FALSE(watch_.ticks.empty());
}

TEST_F(GifAnimWindow, ShowsTheCurrentFrameStretchedIntoTheControl) {
    // The 5 second delays of the later frames keep the real timer from moving on during the pixel
    // checks, so only Tick brings up the blue frame.
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5}, {kGreen, 500}, {kBlue, 500}}));
    EXPECT_EQ(kRed, PixelAt(2, 2));
    EXPECT_EQ(kRed, PixelAt(38, 38));
    const WPARAM id = NextTick();
    ASSERT_NE(0u, id);
    EXPECT_EQ(1, gif->GetCurrentFrame());
    EXPECT_EQ(kGreen, PixelAt(20, 20));
    Tick(id);
    EXPECT_EQ(kBlue, PixelAt(20, 20));
    EXPECT_EQ(kGrey, PixelAt(60, 20));
}

// Transparent pixels are stored premultiplied, as 0, and the control's background shows through.
TEST_F(GifAnimWindow, TransparentFramesShowTheBackground) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5, true}, {kGreen, 500}}), L"bkcolor=\"#FF0000FF\"");
    EXPECT_EQ(kBlue, PixelAt(20, 20));
    ASSERT_NE(0u, NextTick());
    EXPECT_EQ(1, gif->GetCurrentFrame());
    EXPECT_EQ(kGreen, PixelAt(20, 20));
    folder_.Write(L"clear.gif", SolidGif(2, 2, {{kRed, 5, true}}));
    const std::unique_ptr<TAnimationData> animation =
        CSkinImageFiles::LoadAnimation(L"clear.gif", nullptr, 0);
    ASSERT_NE(nullptr, animation);
    EXPECT_TRUE(animation->strip->hasAlpha);
    // Index 3 is the last pixel of the 2 x 2 frame.
    EXPECT_EQ(0u, reinterpret_cast<const DWORD*>(animation->strip->bits)[3]);
}

TEST_F(GifAnimWindow, AutoSizeTakesTheFramesOwnSize) {
    CGifAnimUI* const gif = Show(SolidGif(10, 8, {{kRed, 10}}), L"autosize=\"true\"");
    EXPECT_EQ(10, gif->MeasureSize({100, 100}).cx);
    EXPECT_EQ(8, gif->MeasureSize({100, 100}).cy);
    // The last pixel of a 10 x 8 frame placed at 0,0.
    EXPECT_EQ(kRed, PixelAt(9, 7));
    // The layout gives the control the frame's size over its preset 40 x 40.
    EXPECT_EQ(kGrey, PixelAt(12, 7));
    EXPECT_EQ(kWhite, PixelAt(5, 9));
}

TEST_F(GifAnimWindow, PauseKeepsTheFrameAndStopGoesBackToTheFirst) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}, {kBlue, 5}}));
    const WPARAM id = NextTick();
    ASSERT_NE(0u, id);
    gif->Pause();
    const int paused = gif->GetCurrentFrame();
    EXPECT_FALSE(gif->IsPlaying());
    EXPECT_FALSE(gif->IsTicking());
    // No tick arrives, and one delivered anyway finds the timer killed.
    EXPECT_EQ(0u, NextTick(300));
    Tick(id);
    EXPECT_EQ(paused, gif->GetCurrentFrame());

    gif->Play();
    // Resuming brings back a timer with the same id as before the pause.
    EXPECT_EQ(id, NextTick());
    EXPECT_NE(paused, gif->GetCurrentFrame());

    gif->Stop();
    EXPECT_EQ(0, gif->GetCurrentFrame());
    EXPECT_FALSE(gif->IsTicking());
    EXPECT_EQ(kRed, PixelAt(20, 20));
}

TEST_F(GifAnimWindow, LoopAttributeOverridesTheFileAndTheLastFrameStays) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 2}, {kGreen, 2}}, 0), L"loop=\"1\"");
    // The file's own loop count of 0 gives no end to wait for; with loop="1" playing ends by
    // itself after one pass.
    ASSERT_TRUE(window_.PumpUntil([&] { return !gif->IsPlaying(); }));
    EXPECT_EQ(1, gif->GetCurrentFrame());
    EXPECT_FALSE(gif->IsTicking());
    EXPECT_EQ(kGreen, PixelAt(20, 20));
    // Playing again starts over.
    gif->Play();
    EXPECT_EQ(0, gif->GetCurrentFrame());
    EXPECT_TRUE(gif->IsTicking());
}

TEST_F(GifAnimWindow, NoTimerWhileHiddenOrDetached) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}}));
    ASSERT_NE(0u, NextTick());
    // Hides the parent, not the animation itself, which must still give up its timer.
    root_->SetShown(false);
    EXPECT_FALSE(gif->IsTicking());
    const int frame = gif->GetCurrentFrame();
    // 300 ms is six times the 50 ms frame delay, so a timer left running would show up.
    EXPECT_EQ(0u, NextTick(300));
    EXPECT_EQ(frame, gif->GetCurrentFrame());
    root_->SetShown(true);
    EXPECT_TRUE(gif->IsTicking());
    EXPECT_NE(0u, NextTick());

    ASSERT_TRUE(root_->RemoveItem(gif, true));
    EXPECT_FALSE(gif->IsTicking());
    // Play on a detached control starts no timer; the control gets one when it is added again.
    gif->Play();
    EXPECT_FALSE(gif->IsTicking());
    EXPECT_EQ(0u, NextTick(300));
    // Back in the window, it plays on.
    ASSERT_TRUE(root_->Add(gif));
    EXPECT_TRUE(gif->IsTicking());
}

TEST_F(GifAnimWindow, TheTimerIsGoneAfterTheControlIsDestroyed) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}}));
    const WPARAM id = NextTick();
    ASSERT_NE(0u, id);
    // Without the second argument the control is not kept, so gif must not be used from here on.
    ASSERT_TRUE(root_->RemoveItem(gif));
    window_.Pump();
    Tick(id);
    EXPECT_EQ(0u, NextTick(300));
    // KillTimer fails when the window has no timer with that id, which shows that the system's
    // timer is gone too, not just its effect.
    EXPECT_FALSE(KillTimer(window_.Hwnd(), id));
}

TEST_F(GifAnimWindow, UnusableImagesShowNothingAndCostNoTimer) {
    std::vector<std::vector<unsigned char>> images = UnusableGifs();
    images.push_back({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    int index = 0;
    for (const std::vector<unsigned char>& bytes : images) {
        CGifAnimUI* const gif = Show(bytes);
        EXPECT_EQ(0, gif->GetFrameCount()) << "case " << index;
        EXPECT_FALSE(gif->IsTicking()) << "case " << index;
        CPixels pixels(120, 40);
        window_.PrintInto(pixels);
        // Zero differing pixels means the animation's whole area has the window's white, while the
        // neighbour keeps its place and colour.
        EXPECT_EQ(0, pixels.CountOther({0, 0, 40, 40}, kWhite)) << "case " << index;
        EXPECT_EQ(0, pixels.CountOther({40, 0, 80, 40}, kGrey)) << "case " << index;
        ++index;
    }
}

TEST_F(GifAnimWindow, BuiltFromASkinItStartsOnlyOnceAttached) {
    folder_.Write(L"skin.gif", SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}}));
    SkinKit::CSkinBuilder builder;
    CControlUI* const root = builder.Build(LR"(<Window><GifAnim bkimage="skin.gif" /></Window>)", nullptr,
                                           nullptr, &window_.Manager());
    auto* const gif = static_cast<CGifAnimUI*>(root ? root->GetInterfaceOf(L"GifAnim") : nullptr);
    ASSERT_NE(nullptr, gif);
    // The image is already readable while the tree is detached; only the timer waits for Attach.
    EXPECT_EQ(2, gif->GetFrameCount());
    EXPECT_FALSE(gif->IsTicking());
    window_.Attach(root);
    EXPECT_TRUE(gif->IsTicking());
    EXPECT_NE(0u, NextTick());
}

// "GifAnim" is the one tag whose letter case counts: other spellings are the application's.
TEST(GifAnimTag, OnlyTheExactSpellingMakesAGifAnim) {
    class CAskedTags : public SkinKit::IDialogBuilderCallback {
    public:
        CControlUI* CreateCustomControl(const wchar_t* tag) override {
            asked.push_back(tag);
            // Returns a control for every tag asked about, so the box keeps four children and the
            // indexes used below match the order in the skin.
            return new CControlUI;
        }
        std::vector<std::wstring> asked;
    } callback;
    SkinKit::CSkinBuilder builder;
    CControlUI* const root =
        builder.Build(L"<Window><HBox><gifanim/><GifAnim/><GIFANIM/><Gifanim/></HBox></Window>", nullptr,
                      &callback, nullptr);
    ASSERT_NE(nullptr, root);
    // The second tag is absent because the builder made it without asking the callback.
    EXPECT_EQ((std::vector<std::wstring>{L"gifanim", L"GIFANIM", L"Gifanim"}), callback.asked);
    auto* const box = static_cast<SkinKit::IContainerUI*>(root->GetInterfaceOf(L"IContainer"));
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ(L"GifAnim", box->ItemAt(1)->GetControlClass());
    EXPECT_STREQ(L"Control", box->ItemAt(0)->GetControlClass());
    // This tree never joins a window, so the test has to delete it itself.
    root->DeleteSelf();
}

TEST_F(GifAnimWindow, AutoPlayFalseWaitsForPlay) {
    CGifAnimUI* const gif = Show(SolidGif(4, 4, {{kRed, 5}, {kGreen, 5}}), L"autoplay=\"false\"");
    EXPECT_FALSE(gif->IsPlaying());
    EXPECT_EQ(0u, NextTick(200));
    gif->Play();
    EXPECT_NE(0u, NextTick());
}

}  // namespace
