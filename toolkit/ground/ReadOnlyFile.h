#pragma once

#include <windows.h>

namespace SkinKit {

// A file opened for reading, others may read it too; closed when it goes.
class CReadOnlyFile {
public:
    explicit CReadOnlyFile(const wchar_t* path)
        : handle_(CreateFileW(path,
                              GENERIC_READ,
                              FILE_SHARE_READ,
                              nullptr,
                              OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL,
                              nullptr)) {}
    ~CReadOnlyFile() {
        if (IsOpen())
            CloseHandle(handle_);
    }
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Size(ULONGLONG& size) const {
        LARGE_INTEGER value;
        if (!GetFileSizeEx(handle_, &value))
            return false;
        size = static_cast<ULONGLONG>(value.QuadPart);
        return true;
    }
    // False unless all size bytes were read.
    bool ReadAll(void* buffer, DWORD size) const {
        DWORD read = 0;
        return ReadFile(handle_, buffer, size, &read, nullptr) && read == size;
    }

private:
    HANDLE handle_;
};

}  // namespace SkinKit
