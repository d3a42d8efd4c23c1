/*
 * Runs one download on a worker thread and publishes its outcome through atomics. The constructors
 * start the worker, and Run takes state from idle through running to done or failed. Download does
 * the transfer for both Run and DownloadAgain, so the second may be called only after the worker
 * has ended.
 */
#include "updater/DownloadTask.h"

#include <windows.h>

#include <string.h>

#include "updater/UpdateFolder.h"

namespace {

bool IsFailedDownload(int32_t result) {
    return result == Fetchwell::kResultFailed || result == Fetchwell::kResultTlsFailed;
}

// Over plain HTTP anybody on the path could hold the update back or hand out an older installer
// that is validly signed; the updater asks for nothing but https.
bool IsSecureAddress(const std::string& address) {
    static const char scheme[] = "https://";
    return address.size() > sizeof(scheme) - 1 && _strnicmp(address.c_str(), scheme, sizeof(scheme) - 1) == 0;
}

}  // namespace

CDownloadTask::CDownloadTask(const std::string& address)
    : CDownloadTask(address, CUpdateFolder::Create(), &HttpsDownloadFileReport) {}

CDownloadTask::CDownloadTask(const std::string& address,
                             std::shared_ptr<CUpdateFolder> folder,
                             TDownloadFn download)
    : state(TASK_IDLE),
      url(address),
      percent(0),
      folder_(std::move(folder)),
      targetPath_(folder_ ? folder_->InstallerPath() : std::string()),
      download_(download),
      resumed_(false) {
    // Started in the body, after the initializers, because Run uses the members at once.
    thread = std::make_shared<std::thread>(&CDownloadTask::Run, this);
}

CDownloadTask::CDownloadTask(const std::string& address, const std::string& targetPath, TDownloadFn download)
    : state(TASK_IDLE),
      url(address),
      percent(0),
      targetPath_(targetPath),
      download_(download),
      resumed_(false) {
    thread = std::make_shared<std::thread>(&CDownloadTask::Run, this);
}

bool __cdecl CDownloadTask::OnDownloadProgress(void* context, int32_t value) {
    if (!context)
        return false;
    static_cast<CDownloadTask*>(context)->percent.store(value, std::memory_order_relaxed);
    return true;
}

int32_t CDownloadTask::Download() {
    // A null folder leaves targetPath_ empty, so such a task fails here before download_ is
    // called.
    if (targetPath_.empty() || !IsSecureAddress(url))
        return Fetchwell::kResultFailed;
    TDownloadOptions options;
    options.progressFn = &CDownloadTask::OnDownloadProgress;
    options.progressContext = this;
    options.sizeCapMiB = 0;
    options.stallSeconds = 60;
    TDownloadReport report;
    const int32_t result = download_(&url, &targetPath_, &options, &report);
    resumed_.store(report.resumed, std::memory_order_relaxed);
    return result;
}

bool CDownloadTask::DownloadAgain() {
    // With the earlier file gone, the new download cannot build on its bytes.
    DeleteFileA(targetPath_.c_str());
    return !IsFailedDownload(Download());
}

void CDownloadTask::Run() {
    state.store(TASK_RUNNING, std::memory_order_relaxed);
    const bool failed = IsFailedDownload(Download());
    if (failed && folder_)
        folder_->Remove();
    // Stored last with release ordering: a reader that acquires the final state also sees resumed_
    // and finds a failed download's folder already dealt with.
    state.store(failed ? TASK_FAILED : TASK_DONE, std::memory_order_release);
}
