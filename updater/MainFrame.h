#pragma once

#include <string>

#include "updater/BaseFrameWnd.h"
#include "updater/ComApartment.h"

class CDownloadTask;
class CInstallTask;

namespace SkinKit {
class CProgressUI;
}

// The timer that follows the workers.
constexpr UINT_PTR UPDATE_TIMER_ID = 1;
// Posted at the end of the first paint: the download starts once the first frame is on screen, so
// that its start-up does not compete with the window's.
constexpr UINT WM_UPDATER_FIRST_FRAME = WM_APP + 1;

// The updater's window: shows the download, then the installation, then the outcome, and at the
// end can start the installed browser. Its destruction ends the message loop and the program.
//
// A skin that cannot be built at all is replaced by the fallback skin built into the program (the
// resource IDR_FALLBACK_SKIN; every program that shows this window links updater_fallback_skin). A skin may
// lack some of the six named controls: what is missing is skipped and the update goes on, so the window still
// closes from its close button or with Alt+F4.
class CMainFrame : public CBaseFrameWnd {
public:
    explicit CMainFrame(std::wstring url);
    ~CMainFrame() override;

    // The text shown for a percentage: the number in decimal followed by "%".
    static std::wstring PercentText(int value);

protected:
    const wchar_t* WindowClassName() const override { return L"UIMainFrame"; }
    void OnControlsReady() override;
    LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnNotify(SkinKit::TNotifyMsg& msg) override;
    // The timer logic: runs before the timer message is dispatched, and never consumes it.
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Starts the download worker, once.
    void StartDownload();

private:
    void FollowDownload();
    void FollowInstall();
    void ShowPhase(const wchar_t* tip);
    void ShowProgress(int value);
    // Shows a phase's last value unless it shows already; true when it had to.
    bool ShowFinalProgress(int value);
    void ShowOutcome(const wchar_t* result, const wchar_t* action);
    void StartBrowser();

    static void SetText(SkinKit::CControlUI* control, const wchar_t* text);
    static void SetShown(SkinKit::CControlUI* control, bool shown);

    SkinKit::CControlUI* okButton_ = nullptr;
    SkinKit::CControlUI* closeButton_ = nullptr;
    SkinKit::CProgressUI* progressBar_ = nullptr;
    SkinKit::CControlUI* tipText_ = nullptr;
    SkinKit::CControlUI* percentText_ = nullptr;
    SkinKit::CControlUI* resultText_ = nullptr;
    std::wstring url_;
    // The tasks live until the process ends; the window only drops its reference.
    CDownloadTask* downloadTask_ = nullptr;
    CInstallTask* installTask_ = nullptr;
    bool finished_ = false;
    bool firstFramePosted_ = false;
    bool downloadStarted_ = false;
    int shownPercent_ = 0;
    // Started only when needed: by a screen reader's first question, or to start the browser.
    CComApartment com_;
};
