#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace Fetchwell {

// The file a download is written into: a temporary file beside the target that replaces the
// target only when Commit is called. Until then the target path holds nothing, and a partial
// file left by a failure is deleted by the destructor.
class CPartialFile {
public:
    explicit CPartialFile(std::wstring targetPath);
    ~CPartialFile();
    CPartialFile(const CPartialFile&) = delete;
    CPartialFile& operator=(const CPartialFile&) = delete;

    // Removes whatever the target path held and creates the empty temporary file.
    bool Open();
    bool Append(const void* data, size_t size);
    // Empties the file for a transfer that starts over.
    bool Restart();
    uint64_t Size() const { return size_; }
    // Closes the file and moves it over the target.
    bool Commit();

private:
    void Close();

    std::wstring targetPath_;
    std::wstring tempPath_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    uint64_t size_ = 0;
    bool committed_ = false;
};

}  // namespace Fetchwell
