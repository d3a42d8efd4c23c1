#include "DirectoryWatcher.h"

namespace {

constexpr DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

HANDLE OpenFolder(const std::wstring& folder) {
    const HANDLE handle = CreateFileW(
        folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

CDirectoryWatcher::CDirectoryWatcher(const std::wstring& folder, HWND window, UINT message)
    : folder_(OpenFolder(folder)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      window_(window),
      message_(message) {
    if (folder_ && stop_)
        thread_ = std::thread(&CDirectoryWatcher::Watch, this);
    else
        folder_.reset();
}

CDirectoryWatcher::~CDirectoryWatcher() {
    if (!thread_.joinable())
        return;
    SetEvent(stop_.get());
    thread_.join();
}

void CDirectoryWatcher::Watch() {
    const CHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done)
        return;
    // DWORD-aligned, as ReadDirectoryChangesW requires.
    DWORD buffer[4096];
    for (;;) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = done.get();
        ResetEvent(done.get());
        if (!ReadDirectoryChangesW(folder_.get(), buffer, sizeof(buffer), TRUE, kWatchedChanges, nullptr,
                                   &overlapped, nullptr))
            return;
        const HANDLE waits[] = {stop_.get(), done.get()};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
            CancelIo(folder_.get());
            DWORD ignored = 0;
            // The buffer must outlive the cancelled read.
            GetOverlappedResult(folder_.get(), &overlapped, &ignored, TRUE);
            return;
        }
        // An overflowing batch reports no entries, which is as good a reason to look again.
        PostMessageW(window_, message_, 0, 0);
    }
}
