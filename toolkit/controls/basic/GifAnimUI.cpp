/*
 * Shows an image as a control's background and, when it has several frames, steps through them on
 * a timer. The image is decoded on first need, and a failed try stands until another image is set.
 * Code that changes whether the animation may run updates its state first and then calls
 * SyncTimer, which compares CanTick with ticking_ and starts or kills the timer. A timer event
 * moves to the next frame, asks for a repaint and sets the timer again with that frame's delay.
 */
#include "toolkit/controls/basic/GifAnimUI.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlTree.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

bool StartsWithDigit(const CUIString& text) {
    return !text.IsEmpty() && text.Data()[0] >= L'0' && text.Data()[0] <= L'9';
}

}  // namespace

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI() {
    // The manager was given this control's pointer with the timer, so the timer has to go before
    // the object does.
    StopTimer();
}

// Identity and tree ----------------------------------------------------------------------------

const wchar_t* CGifAnimUI::GetControlClass() const {
    return L"GifAnim";
}

void* CGifAnimUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"GifAnim") == 0)
        return this;
    return CControlUI::GetInterfaceOf(name);
}

void CGifAnimUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    // The timer belongs to the window it was set on.
    if (manager != manager_)
        StopTimer();
    // StopTimer kills through manager_, so it has to run before the base class takes over the new
    // manager.
    CControlUI::AttachToManager(manager, parent, initialize);
    // Once set, live_ survives attaches with initialize false; a null manager clears it.
    live_ = manager && (initialize || live_);
    // "autoplay" starts the animation once, when the control first joins a window for good.
    if (live_ && autoPlay_ && !autoStarted_) {
        // Stays set from here on, so moving to another window doesn't restart a paused animation.
        autoStarted_ = true;
        playing_ = EnsureDecoded();
    }
    SyncTimer();
}

void CGifAnimUI::SetShown(bool shown) {
    // CanTick reads the visibility, so the base class updates it first. playing_ is untouched, and
    // the animation goes on from the same frame when shown again.
    CControlUI::SetShown(shown);
    SyncTimer();
}

void CGifAnimUI::SetShownByParent(bool shown) {
    CControlUI::SetShownByParent(shown);
    SyncTimer();
}

// Events, attributes, painting -------------------------------------------------------------------

void CGifAnimUI::HandleEvent(TUIEvent& event) {
    if (event.type == UIEVT_TIMER && event.wParam == GIFANIM_TIMER_ID) {
        ShowNextFrame();
        return;
    }
    CControlUI::HandleEvent(event);
}

const TAttributeRule<CGifAnimUI> kGifAnimAttributes[] = {
    {L"bkimage", [](CGifAnimUI& control, const wchar_t* value) { control.SetAnimationImage(value); }},
    {L"autoplay",
     [](CGifAnimUI& control, const wchar_t* value) { control.SetAutoPlay(ParseBoolValue(value)); }},
    {L"autosize",
     [](CGifAnimUI& control, const wchar_t* value) { control.SetAutoSize(ParseBoolValue(value)); }},
    {L"loop", [](CGifAnimUI& control, const wchar_t* value) { control.SetPlayCount(ParseIntValue(value)); }},
};

void CGifAnimUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    // The control's own table comes first, so "bkimage" sets the animation and doesn't reach the
    // base class.
    if (!ApplyAttributeRule(kGifAnimAttributes, *this, name, value))
        CControlUI::ApplyAttribute(name, value);
}

SIZE CGifAnimUI::MeasureSize(SIZE available) {
    if (!autoSize_ || !EnsureDecoded())
        return CControlUI::MeasureSize(available);
    return SIZE{animation_->frameWidth, animation_->frameHeight};
}

void CGifAnimUI::PaintBackImage(HDC dc) {
    CControlUI::PaintBackImage(dc);
    if (!EnsureDecoded())
        return;
    RECT dest = itemRect_;
    // With autosize the frame is drawn at its own size from the top left corner, even if the
    // layout gave the control a larger rectangle.
    if (autoSize_) {
        dest.right = dest.left + animation_->frameWidth;
        dest.bottom = dest.top + animation_->frameHeight;
    }
    const RECT noCorner = {0, 0, 0, 0};
    CDrawEngine::DrawImageGrid(dc, animation_->strip->bitmap, dest, paintRect_, animation_->FrameRect(frame_),
                               noCorner, animation_->strip->hasAlpha, 255, false, false, false);
}

// Playing ----------------------------------------------------------------------------------------

void CGifAnimUI::Play() {
    if (!EnsureDecoded())
        return;
    // An animation that ran out of plays starts over.
    if (!playing_ && EffectivePlays() != 0 && playsDone_ >= EffectivePlays()) {
        // With 3 plays allowed and 3 done, playback restarts at frame 0. Paused with 1 of 3 done,
        // nothing is reset and it goes on from the current frame.
        playsDone_ = 0;
        frame_ = 0;
        RequestRepaint();
    }
    playing_ = true;
    SyncTimer();
}

void CGifAnimUI::Pause() {
    // frame_ and playsDone_ are kept for the next Play, which gives the frame its full delay
    // again.
    playing_ = false;
    SyncTimer();
}

void CGifAnimUI::Stop() {
    // Has to be cleared before SyncTimer, which would otherwise leave the timer running.
    playing_ = false;
    SyncTimer();
    playsDone_ = 0;
    if (frame_ != 0) {
        frame_ = 0;
        RequestRepaint();
    }
}

int CGifAnimUI::GetFrameCount() {
    // Asking may decode the image, and with autosize that can change the preset size.
    return EnsureDecoded() ? animation_->frameCount : 0;
}

UINT CGifAnimUI::GetFrameDelay(int index) {
    if (!EnsureDecoded() || index < 0 || index >= animation_->frameCount)
        return 0;
    return animation_->delays[index];
}

int CGifAnimUI::EffectivePlays() const {
    if (playCount_ >= 0)
        return playCount_;
    return animation_ ? animation_->plays : 1;
}

void CGifAnimUI::ShowNextFrame() {
    // This test also covers animation_, which is used unchecked below.
    if (!CanTick()) {
        StopTimer();
        return;
    }
    int next = frame_ + 1;
    // With 3 frames and 2 plays the frames run 0, 1, 2, 0, 1, 2. The first wrap makes playsDone_
    // 1; the second makes it 2 and ends playback with frame_ still 2.
    if (next == animation_->frameCount) {
        ++playsDone_;
        const int plays = EffectivePlays();
        if (plays != 0 && playsDone_ >= plays) {
            // Finished: the last frame stays, as in a browser.
            playing_ = false;
            StopTimer();
            return;
        }
        next = 0;
    }
    frame_ = next;
    RequestRepaint();
    // Each frame has its own delay, so the timer is set again for the next one.
    StopTimer();
    SyncTimer();
}

// Timer ----------------------------------------------------------------------------------------

bool CGifAnimUI::CanTick() const {
    // live_ is set only with a manager, so SyncTimer can use manager_ without a null test. A
    // single frame needs no timer.
    return playing_ && live_ && IsInWindowTree(*this) && IsShown() && animation_ &&
           animation_->frameCount > 1;
}

void CGifAnimUI::SyncTimer() {
    if (!CanTick()) {
        StopTimer();
        return;
    }
    // A running timer is left alone, delay included. If setting it fails, ticking_ stays false and
    // the next call tries again.
    if (!ticking_)
        ticking_ = manager_->SetControlTimer(this, GIFANIM_TIMER_ID, animation_->delays[frame_]);
}

void CGifAnimUI::StopTimer() {
    if (!ticking_)
        return;
    ticking_ = false;
    if (manager_)
        manager_->KillControlTimer(this, GIFANIM_TIMER_ID);
}

// Settings ---------------------------------------------------------------------------------------

bool CGifAnimUI::EnsureDecoded() {
    if (animation_)
        return true;
    if (decodeTried_ || imageText_.IsEmpty())
        return false;
    // Set before any of the exits below, so a bad image isn't loaded again at each paint.
    decodeTried_ = true;
    const TParsedImageDescriptor parsed = ParseImageDescriptor(imageText_.Data());
    const wchar_t* const type = parsed.hasType ? parsed.type.Data() : nullptr;
    if (parsed.name.IsEmpty() || (type && wcscmp(type, L"*COLOR*") == 0))
        return false;
    // With a resource type, "101" means the resource id 101. Without one, a name such as "1.gif"
    // stays a file name.
    const bool isId = type && StartsWithDigit(parsed.name);
    const CNameOrId source =
        isId ? CNameOrId(static_cast<unsigned>(_wtoi(parsed.name.Data()))) : CNameOrId(parsed.name.Data());
    // The same rules as every skin image: a file name may be refused, resources never are.
    if (manager_ && !type && !manager_->RestrictedMode().AdmitsSkinName(parsed.name.Data(), L"image"))
        return false;
    const ImageReach reach = manager_ ? manager_->RestrictedMode().Reach() : ImageReach::SkinOrPath;
    animation_ = CSkinImageFiles::LoadAnimation(source, type, parsed.mask, reach);
    if (!animation_)
        return false;
    ApplyAutoSize();
    return true;
}

// Layouts size their children by preset sizes, so the frame's size becomes the preset size.
void CGifAnimUI::ApplyAutoSize() {
    if (!autoSize_ || !animation_)
        return;
    // An unchanged size must not ask the parent for another layout.
    if (presetSize_.cx == animation_->frameWidth && presetSize_.cy == animation_->frameHeight)
        return;
    presetSize_ = CUISize(animation_->frameWidth, animation_->frameHeight);
    RequestParentRelayout();
}

void CGifAnimUI::SetAnimationImage(const wchar_t* descriptor) {
    if (imageText_ == (descriptor ? descriptor : L""))
        return;
    // If the new image starts at once, a timer still marked as ticking would keep the old image's
    // delay.
    StopTimer();
    imageText_ = descriptor;
    animation_.reset();
    decodeTried_ = false;
    frame_ = 0;
    playsDone_ = 0;
    // Before the control is live the decode waits, and AttachToManager starts the animation.
    if (live_ && autoPlay_ && EnsureDecoded())
        playing_ = true;
    SyncTimer();
    RequestRepaint();
}

void CGifAnimUI::SetAutoPlay(bool autoPlay) {
    // Read when the control goes live and when the image changes; a running animation isn't
    // affected.
    autoPlay_ = autoPlay;
}

void CGifAnimUI::SetAutoSize(bool autoSize) {
    if (autoSize_ == autoSize)
        return;
    autoSize_ = autoSize;
    ApplyAutoSize();
    RequestRepaint();
}

void CGifAnimUI::SetPlayCount(int plays) {
    // playsDone_ is kept, and the new limit is tested at the end of the current pass.
    playCount_ = plays < 0 ? -1 : plays;
}

// Accessibility --------------------------------------------------------------------------------

// An animation always reads, a still picture only when it has a name.
void CGifAnimUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CControlUI::DescribeForAccessibility(info);
    const bool animated = GetFrameCount() > 1;
    info.exposed = animated || !info.name.IsEmpty();
    info.role = animated ? ROLE_SYSTEM_ANIMATION : ROLE_SYSTEM_GRAPHIC;
    info.state |= STATE_SYSTEM_READONLY;
    // Follows playing_ and not the timer, so a hidden animation that hasn't been paused still
    // counts as animated.
    if (animated && playing_)
        info.state |= STATE_SYSTEM_ANIMATED;
}

}  // namespace SkinKit
