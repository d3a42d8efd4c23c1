#pragma once

#include <stdint.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "fetchwell/Fetchwell.h"
#include "updater/TaskState.h"

class CUpdateFolder;

// Downloads the installer into a folder of its own (CUpdateFolder) on a worker thread. Only
// https:// addresses are fetched; any other fails at once, without a request. A failed download
// takes its folder with it.
//
// A task lives until the process ends: its worker is neither joined nor detached, and destroying
// a std::thread that was neither would end the process. Hence the private destructor; create tasks
// with new and keep the pointer.
class CDownloadTask {
public:
    typedef int32_t(__cdecl* TDownloadFn)(const std::string* url,
                                          const std::string* path,
                                          const TDownloadOptions* options,
                                          TDownloadReport* report);

    // Makes a new update folder and starts the worker at once; it may already run when the
    // constructor returns.
    explicit CDownloadTask(const std::string& address);
    // The same with another folder and download call, for tests. A null folder fails the task.
    CDownloadTask(const std::string& address, std::shared_ptr<CUpdateFolder> folder, TDownloadFn download);
    // The same into any file, without a folder of its own, for tests.
    CDownloadTask(const std::string& address, const std::string& targetPath, TDownloadFn download);
    CDownloadTask(const CDownloadTask&) = delete;
    CDownloadTask& operator=(const CDownloadTask&) = delete;

    // The download library's progress callback; context is the task. Stores the value unchanged.
    static bool __cdecl OnDownloadProgress(void* context, int32_t value);

    // Downloads the file once more from its start, on the calling thread, once the worker has
    // ended; true when the library reports it complete.
    bool DownloadAgain();
    const std::string& TargetPath() const { return targetPath_; }
    // Null for a task made with a target path.
    const std::shared_ptr<CUpdateFolder>& Folder() const { return folder_; }
    // Whether part of the file came from a resumed request; read once state says the worker ended
    // (with acquire ordering).
    bool Resumed() const { return resumed_.load(std::memory_order_relaxed); }

    std::shared_ptr<std::thread> thread;
    // Written by the worker only; its final value with release ordering, after Resumed.
    std::atomic<int32_t> state;
    const std::string url;
    // Written through OnDownloadProgress only.
    std::atomic<int32_t> percent;

private:
    ~CDownloadTask() = default;
    void Run();
    int32_t Download();

    const std::shared_ptr<CUpdateFolder> folder_;
    const std::string targetPath_;
    const TDownloadFn download_;
    std::atomic<bool> resumed_;
};
