#pragma once

#include <windows.h>

#include <stdint.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "updater/TaskState.h"

class CDownloadTask;
class CInstallerFileLock;
class CScopedHandle;
class CUpdateFolder;

// The subject name the installer's signing certificate must carry, as built in.
const std::wstring& ExpectedPublisher();

// What the installer task works with. The defaults are the product's; tests shorten the wait and
// use their own signer and key.
struct TInstallSettings {
    std::string installerPath;
    // The folder made for this update, holding the installer: it must hold nothing else, stays
    // locked with the file and is removed at the end. Null for an installer anywhere else.
    std::shared_ptr<CUpdateFolder> folder;
    // A file that came partly from a resumed request and fails the check may be two versions
    // spliced together: it is fetched once more from the start with downloadAgain and checked
    // again. Any other failed check fails at once.
    bool resumed = false;
    std::function<bool()> downloadAgain;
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
    // Takes the lock on the installer and checks it, fetching it once more where that may help;
    // lock is left holding the checked file.
    bool LockCheckedInstaller(std::unique_ptr<CInstallerFileLock>& lock) const;
    bool CheckUnderLock(std::unique_ptr<CInstallerFileLock>& lock) const;
    // Launches the checked installer and waits for its completion.
    bool Install(CInstallerFileLock& lock, CInstallerFileLock& folderLock);
    // The same wait, letting go of the locks on the installer file and its folder once the
    // installer process has ended; any of them may be null.
    bool WaitForInstallFinish(CInstallerFileLock* lock,
                              CInstallerFileLock* folderLock,
                              HANDLE installer) const;

    const TInstallSettings settings_;
};

// Creates the task for the file download fetched, with the product's settings unless others are
// given; its worker starts at once.
CInstallTask* StartInstallTask(CDownloadTask* download, TInstallSettings settings = TInstallSettings());
