#include "updater/InstallerFileLock.h"

CInstallerFileLock::CInstallerFileLock(const std::wstring& path, Kind kind)
    : file_(CreateFileW(path.c_str(),
                        GENERIC_READ,
                        FILE_SHARE_READ,
                        nullptr,
                        OPEN_EXISTING,
                        // A folder opens only with backup semantics.
                        kind == Kind::Folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL,
                        nullptr)) {}

void CInstallerFileLock::Release() {
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
