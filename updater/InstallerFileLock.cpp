#include "updater/InstallerFileLock.h"

CInstallerFileLock::CInstallerFileLock(const std::wstring& path)
    : file_(CreateFileW(path.c_str(),
                        GENERIC_READ,
                        FILE_SHARE_READ,
                        nullptr,
                        OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL,
                        nullptr)) {}

void CInstallerFileLock::Release() {
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
