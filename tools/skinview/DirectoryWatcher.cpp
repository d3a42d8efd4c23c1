/*
 * Reports folder changes to a window from a background thread. The constructor opens the folder
 * and starts Watch, which repeats an overlapped read, waits for it or for the stop event, and
 * posts the message when the batch matters. The destructor sets the stop event and joins, so the
 * handles stay open as long as the thread uses them.
 */
#include "DirectoryWatcher.h"

#include <utility>

namespace {

constexpr DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory. Full sharing leaves others
// free to write, rename and delete. Failure becomes null, which the constructor and IsWatching
// test for.
HANDLE OpenFolder(const std::wstring& folder) {
    const HANDLE handle = CreateFileW(
        folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

CDirectoryWatcher::CDirectoryWatcher(const std::wstring& folder,
                                     bool subfolders,
                                     std::wstring only,
                                     HWND window,
                                     UINT message)
    : folder_(OpenFolder(folder)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      subfolders_(subfolders),
      only_(std::move(only)),
      window_(window),
      message_(message) {
    // The thread starts in the body, when all members are ready. If only the stop event failed,
    // the folder is closed too, so that IsWatching answers false.
    if (folder_ && stop_)
        thread_ = std::thread(&CDirectoryWatcher::Watch, this);
    else
        folder_.reset();
}

CDirectoryWatcher::~CDirectoryWatcher() {
    if (!thread_.joinable())
        return;
    // The event is manual-reset and stays set, so the thread sees it even if it is busy with a
    // batch now.
    SetEvent(stop_.get());
    thread_.join();
}

void CDirectoryWatcher::Watch() {
    const CScopedHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done)
        return;
    // DWORD-aligned, as ReadDirectoryChangesW requires.
    DWORD buffer[4096];
    for (;;) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = done.get();
        ResetEvent(done.get());
        if (!ReadDirectoryChangesW(folder_.get(), buffer, sizeof(buffer), subfolders_, kWatchedChanges,
                                   nullptr, &overlapped, nullptr))
            return;
        // When both events are set, the wait returns the lower index, so stopping wins over
        // another batch.
        const HANDLE waits[] = {stop_.get(), done.get()};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
            CancelIo(folder_.get());
            DWORD ignored = 0;
            // The buffer must outlive the cancelled read.
            GetOverlappedResult(folder_.get(), &overlapped, &ignored, TRUE);
            return;
        }
        DWORD received = 0;
        // An empty batch must be tested before Concerns, which would read records that are not
        // there. The message is posted because a send would wait for the window's thread, and that
        // thread may be in the destructor's join.
        GetOverlappedResult(folder_.get(), &overlapped, &received, FALSE);
        // An overflowing batch reports no entries, which is as good a reason to look again.
        if (received == 0 || Concerns(buffer))
            PostMessageW(window_, message_, 0, 0);
    }
}

bool CDirectoryWatcher::Concerns(const void* buffer) const {
    if (only_.empty())
        return true;
    const auto* record = static_cast<const FILE_NOTIFY_INFORMATION*>(buffer);
    for (;;) {
        // The name has no terminating null and its length counts bytes: 20 bytes are 10
        // characters.
        const std::wstring name(record->FileName, record->FileNameLength / sizeof(wchar_t));
        // Names are relative to the watched folder, so "sub\a.xml" does not match "a.xml". Case is
        // ignored.
        if (lstrcmpiW(name.c_str(), only_.c_str()) == 0)
            return true;
        if (record->NextEntryOffset == 0)
            return false;
        // The offset counts bytes from the start of this record, hence the cast before adding.
        record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(reinterpret_cast<const BYTE*>(record) +
                                                                  record->NextEntryOffset);
    }
}
