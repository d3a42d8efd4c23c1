#include "fetchwell/PartialFile.h"

#include <utility>

namespace Fetchwell {

CPartialFile::CPartialFile(std::wstring targetPath)
    : targetPath_(std::move(targetPath)), tempPath_(targetPath_ + L".partial") {}

CPartialFile::~CPartialFile() {
    Close();
    if (!committed_)
        DeleteFileW(tempPath_.c_str());
}

bool CPartialFile::Open() {
    if (!DeleteFileW(targetPath_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    file_ = CreateFileW(tempPath_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    size_ = 0;
    return file_ != INVALID_HANDLE_VALUE;
}

bool CPartialFile::Append(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file_, bytes, static_cast<DWORD>(size), &written, nullptr) || written == 0)
            return false;
        bytes += written;
        size -= written;
        size_ += written;
    }
    return true;
}

bool CPartialFile::Restart() {
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(file_, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file_))
        return false;
    size_ = 0;
    return true;
}

bool CPartialFile::Commit() {
    Close();
    committed_ = MoveFileExW(tempPath_.c_str(), targetPath_.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    return committed_;
}

void CPartialFile::Close() {
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}

}  // namespace Fetchwell
