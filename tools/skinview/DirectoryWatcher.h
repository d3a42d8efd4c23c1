#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

// Watches a folder and its subfolders for changed, added, removed and renamed files with
// ReadDirectoryChangesW on a thread of its own, and posts message to window after each batch of
// changes. Stops, and joins its thread, when it goes away.
class CDirectoryWatcher {
public:
    CDirectoryWatcher(const std::wstring& folder, HWND window, UINT message);
    ~CDirectoryWatcher();
    CDirectoryWatcher(const CDirectoryWatcher&) = delete;
    CDirectoryWatcher& operator=(const CDirectoryWatcher&) = delete;

    // False when the folder could not be opened for watching.
    bool IsWatching() const { return folder_ != nullptr; }

private:
    struct THandleCloser {
        void operator()(HANDLE handle) const { CloseHandle(handle); }
    };
    using CHandle = std::unique_ptr<void, THandleCloser>;

    void Watch();

    CHandle folder_;
    CHandle stop_;
    HWND window_;
    UINT message_;
    std::thread thread_;
};
