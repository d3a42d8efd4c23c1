#include "updater/MainFrame.h"

#include <shellapi.h>

#include "toolkit/controls/basic/ProgressUI.h"
#include "updater/ChainEngineWarmUp.h"
#include "updater/DownloadTask.h"
#include "updater/InstallTask.h"
#include "updater/RegistryString.h"
#include "updater/UpdaterResources.h"

using SkinKit::CControlUI;
using SkinKit::CProgressUI;

namespace {

constexpr wchar_t kDownloading[] = L"正在下载...";
constexpr wchar_t kInstalling[] = L"正在安装...";
constexpr wchar_t kFailed[] = L"安装失败，请稍候尝试";
constexpr wchar_t kClose[] = L"关闭";
constexpr wchar_t kCompleted[] = L"安装完成";
constexpr wchar_t kStartUsing[] = L"开始使用";
constexpr UINT kTimerPeriodMs = 500;

// The installation has no progress of its own: the bar creeps up by 3 each tick and stops at 99.
int installPercent = 0;

}  // namespace

CMainFrame::CMainFrame(std::wstring url) : url_(std::move(url)) {}

CMainFrame::~CMainFrame() {
    PostQuitMessage(0);
}

std::wstring CMainFrame::PercentText(int value) {
    return std::to_wstring(value) + L"%";
}

LRESULT CMainFrame::HandleCreate(UINT, WPARAM, LPARAM, bool&) {
    return BuildFromSkin(L"mainframe.xml", IDR_FALLBACK_SKIN, UPDATER_SKIN_RESOURCE_TYPE);
}

void CMainFrame::OnControlsReady() {
    okButton_ = manager_.FindControlByName(L"button_ok");
    closeButton_ = manager_.FindControlByName(L"button_close");
    CControlUI* progress = manager_.FindControlByName(L"progress");
    progressBar_ = progress ? static_cast<CProgressUI*>(progress->GetInterfaceOf(L"Progress")) : nullptr;
    tipText_ = manager_.FindControlByName(L"progress_tip");
    percentText_ = manager_.FindControlByName(L"progress_pos");
    resultText_ = manager_.FindControlByName(L"progress_result");

    SetShown(okButton_, false);
    SetShown(resultText_, false);
    ShowPhase(kDownloading);
    SetTimer(hwnd_, UPDATE_TIMER_ID, kTimerPeriodMs, nullptr);
    // Once the skin is built: beside the build it slowed the frame more than beside its paint.
    CChainEngineWarmUp::Start();
}

LRESULT CMainFrame::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_UPDATER_FIRST_FRAME) {
        StartDownload();
        return 0;
    }
    if (message == WM_GETOBJECT)
        com_.Start();
    const LRESULT result = CBaseFrameWnd::ProcessMessage(message, wParam, lParam);
    if (message == WM_PAINT && !firstFramePosted_) {
        firstFramePosted_ = true;
        PostMessageW(hwnd_, WM_UPDATER_FIRST_FRAME, 0, 0);
    }
    return result;
}

void CMainFrame::StartDownload() {
    // Once only, whoever else posts the message.
    if (downloadStarted_)
        return;
    downloadStarted_ = true;
    downloadTask_ = new CDownloadTask(SkinKit::ToNarrow(url_));
}

LRESULT CMainFrame::FilterMessage(UINT message, WPARAM wParam, LPARAM, bool&) {
    if (message != WM_TIMER || wParam != UPDATE_TIMER_ID)
        return 0;
    if (downloadTask_)
        FollowDownload();
    if (installTask_)
        FollowInstall();
    return 1;
}

void CMainFrame::FollowDownload() {
    switch (downloadTask_->state.load(std::memory_order_acquire)) {
        case TASK_IDLE:
        case TASK_RUNNING:
            ShowProgress(downloadTask_->percent.load(std::memory_order_relaxed));
            break;
        case TASK_FAILED:
            ShowOutcome(kFailed, kClose);
            downloadTask_ = nullptr;
            KillTimer(hwnd_, UPDATE_TIMER_ID);
            break;
        case TASK_DONE:
            // The download's last value stays for one tick before the next phase: the timer may
            // have missed the end, and a screen reader reads the bar when told of the change.
            if (ShowFinalProgress(downloadTask_->percent.load(std::memory_order_relaxed)))
                break;
            ShowPhase(kInstalling);
            installTask_ = StartInstallTask(downloadTask_);
            downloadTask_ = nullptr;
            break;
        default:
            break;
    }
}

void CMainFrame::FollowInstall() {
    switch (installTask_->state.load(std::memory_order_relaxed)) {
        case TASK_RUNNING:
            installPercent += 3;
            if (installPercent >= 100)
                installPercent = 99;
            ShowProgress(installPercent);
            break;
        case TASK_FAILED:
            ShowOutcome(kFailed, kClose);
            installTask_ = nullptr;
            KillTimer(hwnd_, UPDATE_TIMER_ID);
            break;
        case TASK_DONE:
            ShowOutcome(kCompleted, kStartUsing);
            finished_ = true;
            installTask_ = nullptr;
            KillTimer(hwnd_, UPDATE_TIMER_ID);
            break;
        default:
            break;
    }
}

void CMainFrame::ShowPhase(const wchar_t* tip) {
    // A screen reader reads the bar by the phase it shows: "正在下载... 41%".
    if (progressBar_) {
        progressBar_->SetAccessibleName(tip);
        progressBar_->SetProgressValue(0);
    }
    SetText(tipText_, tip);
    SetText(percentText_, PercentText(0).c_str());
    shownPercent_ = 0;
}

bool CMainFrame::ShowFinalProgress(int value) {
    if (value == shownPercent_)
        return false;
    ShowProgress(value);
    return true;
}

void CMainFrame::ShowProgress(int value) {
    shownPercent_ = value;
    if (progressBar_)
        progressBar_->SetProgressValue(value);
    SetText(percentText_, PercentText(value).c_str());
}

void CMainFrame::ShowOutcome(const wchar_t* result, const wchar_t* action) {
    // The texts come first, so that whatever a screen reader reads next already says them.
    SetText(resultText_, result);
    SetText(okButton_, action);
    if (okButton_)
        okButton_->SetAccessibleDescription(result);
    SetShown(tipText_, false);
    SetShown(percentText_, false);
    SetShown(progressBar_, false);
    SetShown(resultText_, true);
    SetShown(okButton_, true);
    // Readers follow the focus and mostly pass over name changes elsewhere; an alert is read.
    if (resultText_)
        manager_.NotifyAccessibility(resultText_, EVENT_SYSTEM_ALERT);
    // The action takes the focus, as a wizard's last button does, so that a screen reader reads
    // it with the outcome as its description; never from another program's window.
    if (okButton_ && GetActiveWindow() == hwnd_)
        manager_.SetFocusedControl(okButton_);
}

void CMainFrame::OnNotify(SkinKit::TNotifyMsg& msg) {
    if (msg.type != L"click")
        return;
    if (msg.sender && msg.sender == okButton_) {
        if (finished_)
            StartBrowser();
        RequestClose(1);
        return;
    }
    if (msg.sender && msg.sender == closeButton_)
        RequestClose(1);
}

// Started as the installer left it: "InstPath" is used as written, without normalisation.
void CMainFrame::StartBrowser() {
    std::string folder;
    ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Kestrova", "InstPath", folder);
    if (folder.empty())
        return;
    const std::wstring browser = SkinKit::ToWide(folder) + L"\\Kestrova.exe";
    // The shell may hand the start to extensions of its own, which are COM objects.
    com_.Start();
    ShellExecuteW(nullptr, L"open", browser.c_str(), L"", nullptr, SW_SHOWNORMAL);
}

void CMainFrame::SetText(CControlUI* control, const wchar_t* text) {
    if (control)
        control->SetDisplayText(text);
}

void CMainFrame::SetShown(CControlUI* control, bool shown) {
    if (control)
        control->SetShown(shown);
}
