#pragma once

#include <stdint.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "fetchwell/Fetchwell.h"
#include "updater/TaskState.h"

// Downloads the installer into the temporary folder on a worker thread of its own. Only https://
// addresses are fetched; any other fails at once, without a request.
//
// A task lives until the process ends: its worker is neither joined nor detached, and destroying
// a std::thread that was neither would end the process. Hence the private destructor; create tasks
// with new and keep the pointer.
class CDownloadTask {
public:
    typedef int32_t(__cdecl* TDownloadFn)(const std::string* url,
                                          const std::string* path,
                                          const TDownloadOptions* options);

    // Starts the worker at once; it may already run when the constructor returns.
    explicit CDownloadTask(const std::string& address);
    // The same with another target file and download call, for tests. An empty path selects
    // GetUpdateFilePath.
    CDownloadTask(const std::string& address, const std::string& targetPath, TDownloadFn download);
    CDownloadTask(const CDownloadTask&) = delete;
    CDownloadTask& operator=(const CDownloadTask&) = delete;

    // The download library's progress callback; context is the task. Stores the value unchanged.
    static bool __cdecl OnDownloadProgress(void* context, int32_t value);
    // The temporary folder followed by "update_file.exe".
    static std::string GetUpdateFilePath();

    std::shared_ptr<std::thread> thread;
    // Written by the worker only.
    std::atomic<int32_t> state;
    const std::string url;
    // Written through OnDownloadProgress only.
    std::atomic<int32_t> percent;

private:
    ~CDownloadTask() = default;
    void Run();

    const std::string targetPath_;
    const TDownloadFn download_;
};
