#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "ScopedHandle.h"

// Watches a folder (and, when asked, its subfolders) for changed, added, removed and renamed files
// with ReadDirectoryChangesW on a thread of its own, and posts message to window after each batch
// of changes. Stops, and joins its thread, when it goes away.
class CDirectoryWatcher {
public:
    // only, when not empty, is the one file of the folder whose changes count.
    CDirectoryWatcher(const std::wstring& folder,
                      bool subfolders,
                      std::wstring only,
                      HWND window,
                      UINT message);
    ~CDirectoryWatcher();
    CDirectoryWatcher(const CDirectoryWatcher&) = delete;
    CDirectoryWatcher& operator=(const CDirectoryWatcher&) = delete;

    // False when the folder could not be opened for watching.
    bool IsWatching() const { return folder_ != nullptr; }

private:
    void Watch();
    // Whether a batch of changes in buffer names the watched file (any file when none is named).
    bool Concerns(const void* buffer) const;

    CScopedHandle folder_;
    CScopedHandle stop_;
    const bool subfolders_;
    const std::wstring only_;
    HWND window_;
    UINT message_;
    std::thread thread_;
};
