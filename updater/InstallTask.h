#pragma once

#include <windows.h>

#include <stdint.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "updater/TaskState.h"

class CInstallerFileLock;
class CScopedHandle;

// The subject name the installer's signing certificate must carry, as built in.
const std::wstring& ExpectedPublisher();

// What the installer task works with. The defaults are the product's; tests shorten the wait and
// use their own signer and key.
struct TInstallSettings {
    // Empty selects CDownloadTask::GetUpdateFilePath.
    std::string installerPath;
    std::wstring expectedPublisher = ExpectedPublisher();
    std::string keyPath = "Software\\Kestrova";
    int waitAttempts = 600;
    DWORD waitIntervalMs = 500;
};

// Checks the downloaded installer's signature, runs it silently and waits for it to set
// "InstFinish" to "1", on a worker thread of its own. Like the download task it lives until the
// process ends, so its destructor is private; create it with new.
class CInstallTask {
public:
    CInstallTask();
    explicit CInstallTask(TInstallSettings settings);
    CInstallTask(const CInstallTask&) = delete;
    CInstallTask& operator=(const CInstallTask&) = delete;

    // True only for a valid Authenticode signature whose signer's simple display name equals the
    // expected publisher exactly. file, when given, is an open handle on the same file.
    bool VerifyInstallerSignature(const std::string& path, HANDLE file = nullptr) const;
    // Resets "InstFinish" to "0" and starts the installer with "/S"; true when it counts as started.
    // installer, when given, receives the installer's process where the shell tells it.
    bool RunInstaller(const std::string& path, CScopedHandle* installer = nullptr) const;
    // True when "InstFinish" reads "1" within the wait.
    bool WaitForInstallFinish() const;

    std::shared_ptr<std::thread> thread;
    // Written by the worker only.
    std::atomic<int32_t> state;

private:
    ~CInstallTask() = default;
    void Run();
    // The same wait, letting go of the lock on the installer file once the installer process has
    // ended; either may be null.
    bool WaitForInstallFinish(CInstallerFileLock* lock, HANDLE installer) const;

    const TInstallSettings settings_;
};

// Creates the task with the product's settings; its worker starts at once.
CInstallTask* StartInstallTask();
