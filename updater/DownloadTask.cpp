#include "updater/DownloadTask.h"

#include <windows.h>

#include <shlwapi.h>
#include <string.h>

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
    : CDownloadTask(address, std::string(), &HttpsDownloadFile) {}

CDownloadTask::CDownloadTask(const std::string& address, const std::string& targetPath, TDownloadFn download)
    : state(TASK_IDLE), url(address), percent(0), targetPath_(targetPath), download_(download) {
    thread = std::make_shared<std::thread>(&CDownloadTask::Run, this);
}

bool __cdecl CDownloadTask::OnDownloadProgress(void* context, int32_t value) {
    if (!context)
        return false;
    static_cast<CDownloadTask*>(context)->percent.store(value, std::memory_order_relaxed);
    return true;
}

std::string CDownloadTask::GetUpdateFilePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, path);
    // Without a temporary folder the file would land in the current folder; keep it out.
    if (length == 0 || length >= MAX_PATH || !PathAppendA(path, "update_file.exe"))
        return std::string();
    return path;
}

void CDownloadTask::Run() {
    state.store(TASK_RUNNING, std::memory_order_relaxed);
    TDownloadOptions options;
    options.progressFn = &CDownloadTask::OnDownloadProgress;
    options.progressContext = this;
    options.sizeCapMiB = 0;
    options.stallSeconds = 60;
    const std::string path = targetPath_.empty() ? GetUpdateFilePath() : targetPath_;
    const int32_t result =
        path.empty() || !IsSecureAddress(url) ? Fetchwell::kResultFailed : download_(&url, &path, &options);
    state.store(IsFailedDownload(result) ? TASK_FAILED : TASK_DONE, std::memory_order_relaxed);
}
