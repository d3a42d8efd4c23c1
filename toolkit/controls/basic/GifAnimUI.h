#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/AnimationData.h"

namespace SkinKit {

// The control timer that shows the next frame.
constexpr UINT GIFANIM_TIMER_ID = 12;

// Plays an animated GIF (or shows a still image as one frame) in place of a background image:
// decoded once, each frame shown for its own delay on a timer of the control's own, which runs
// only while the control is shown in a window.
class CGifAnimUI : public CControlUI {
public:
    CGifAnimUI();
    ~CGifAnimUI() override;

    // Identity and tree ----------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    void SetShown(bool shown = true) override;
    void SetShownByParent(bool shown) override;

    // Events, attributes, painting -------------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // The frame's size when "autosize" is set.
    SIZE MeasureSize(SIZE available) override;
    void PaintBackImage(HDC dc) override;

    // Playing ----------------------------------------------------------------------------------
    void Play();
    void Pause();
    // Back to the first frame, not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    int GetCurrentFrame() const { return frame_; }
    // 0 before the image is decoded, or when it could not be.
    int GetFrameCount();
    // The delay frame index is shown for, in milliseconds; 0 when there is no such frame.
    UINT GetFrameDelay(int index);
    // True while the frame timer runs.
    bool IsTicking() const { return ticking_; }

    // Settings ---------------------------------------------------------------------------------
    // An image descriptor; only the image name, "restype" and "mask" are used.
    const CUIString& GetAnimationImage() const { return imageText_; }
    void SetAnimationImage(const wchar_t* descriptor);
    bool IsAutoPlay() const { return autoPlay_; }
    void SetAutoPlay(bool autoPlay);
    bool IsAutoSize() const { return autoSize_; }
    // The control takes the frame's size as its preset size once the image is decoded.
    void SetAutoSize(bool autoSize);
    // How often the animation plays before it stays on its last frame; 0 for ever, -1 as the
    // file says.
    int GetPlayCount() const { return playCount_; }
    void SetPlayCount(int plays);

private:
    // Decodes the image the first time it is needed; false when there is nothing to show.
    bool EnsureDecoded();
    bool CanTick() const;
    void ApplyAutoSize();
    // Starts or stops the frame timer to match CanTick.
    void SyncTimer();
    void StopTimer();
    void ShowNextFrame();
    int EffectivePlays() const;

    CUIString imageText_;
    std::unique_ptr<TAnimationData> animation_;
    bool decodeTried_ = false;
    bool autoPlay_ = true;
    bool autoSize_ = false;
    int playCount_ = -1;
    // Attached for good: the builder attaches only while it applies attributes.
    bool live_ = false;
    bool autoStarted_ = false;
    bool playing_ = false;
    bool ticking_ = false;
    int frame_ = 0;
    int playsDone_ = 0;
};

}  // namespace SkinKit
