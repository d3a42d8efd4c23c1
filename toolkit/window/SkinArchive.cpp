#include "toolkit/window/SkinArchive.h"

#include <windows.h>

#include <string.h>
#include <unzip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/ground/SkinPath.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// Longer names never match an item: minizip keeps at most 255 bytes of an item's name.
constexpr int kMaxItemName = 256;

char FoldForMatch(char c) {
    if (c == '\\')
        return '/';
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// minizip reads the headers of an archive a few bytes at a time, and a damaged entry may claim
// 64 KiB of extra field that it then reads a byte at a time: straight through the file system,
// that is one system call per byte, on every lookup. Reads go through a buffer instead.
class CBufferedFile {
public:
    static constexpr DWORD kBufferSize = 65536;

    explicit CBufferedFile(HANDLE file) : file_(file), buffer_(kBufferSize) {
        LARGE_INTEGER size = {};
        size_ = GetFileSizeEx(file, &size) ? size.QuadPart : 0;
    }
    ~CBufferedFile() { CloseHandle(file_); }
    CBufferedFile(const CBufferedFile&) = delete;
    CBufferedFile& operator=(const CBufferedFile&) = delete;

    unsigned long Read(unsigned char* out, unsigned long wanted) {
        unsigned long done = 0;
        while (done < wanted && position_ < size_) {
            if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) {
                if (!Fill())
                    break;
            }
            const size_t at = static_cast<size_t>(position_ - bufferStart_);
            const size_t step = std::min<size_t>(wanted - done, bufferLength_ - at);
            memcpy(out + done, buffer_.data() + at, step);
            done += static_cast<unsigned long>(step);
            position_ += static_cast<LONGLONG>(step);
        }
        return done;
    }
    LONGLONG Tell() const { return position_; }
    bool Seek(LONGLONG offset, int origin) {
        const LONGLONG base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? position_
                              : origin == ZLIB_FILEFUNC_SEEK_END ? size_
                                                                 : 0;
        if (offset > 0x7FFFFFFFFFFFLL || base + offset < 0)
            return false;
        position_ = base + offset;
        return true;
    }

private:
    bool Fill() {
        LARGE_INTEGER at;
        at.QuadPart = position_;
        DWORD read = 0;
        if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) ||
            !ReadFile(file_, buffer_.data(), kBufferSize, &read, nullptr) || read == 0)
            return false;
        bufferStart_ = position_;
        bufferLength_ = read;
        return true;
    }

    HANDLE file_;
    std::vector<unsigned char> buffer_;
    LONGLONG size_ = 0;
    LONGLONG position_ = 0;
    LONGLONG bufferStart_ = 0;
    size_t bufferLength_ = 0;
};

CBufferedFile* AsFile(voidpf stream) {
    return static_cast<CBufferedFile*>(stream);
}

voidpf ZCALLBACK OpenArchiveFile(voidpf, const void* path, int) {
    if (IsNetworkOrDevicePath(static_cast<const wchar_t*>(path)))
        return nullptr;
    HANDLE file = CreateFileW(static_cast<const wchar_t*>(path), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : new CBufferedFile(file);
}

uLong ZCALLBACK ReadArchiveFile(voidpf, voidpf stream, void* out, uLong size) {
    return AsFile(stream)->Read(static_cast<unsigned char*>(out), size);
}

uLong ZCALLBACK WriteArchiveFile(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellArchiveFile(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(AsFile(stream)->Tell());
}

long ZCALLBACK SeekArchiveFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    return AsFile(stream)->Seek(static_cast<LONGLONG>(offset), origin) ? 0 : -1;
}

int ZCALLBACK CloseArchiveFile(voidpf, voidpf stream) {
    delete AsFile(stream);
    return 0;
}

int ZCALLBACK ArchiveFileError(voidpf, voidpf) {
    return 0;
}

bool SameItemName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (FoldForMatch(*a) != FoldForMatch(*b))
            return false;
    }
    return *a == *b;
}

}  // namespace

CSkinArchive::CSkinArchive(const wchar_t* path) {
    zlib_filefunc64_def io = {OpenArchiveFile, ReadArchiveFile,  WriteArchiveFile, TellArchiveFile,
                              SeekArchiveFile, CloseArchiveFile, ArchiveFileError, nullptr};
    handle_ = unzOpen2_64(path, &io);
}

CSkinArchive::~CSkinArchive() {
    if (handle_)
        unzClose(handle_);
}

bool CSkinArchive::LocateItem(const wchar_t* name) {
    char wanted[kMaxItemName];
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, wanted, sizeof(wanted), nullptr, nullptr);
    if (length <= 0)
        return false;
    char stored[kMaxItemName];
    for (int rc = unzGoToFirstFile(handle_); rc == UNZ_OK; rc = unzGoToNextFile(handle_)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(handle_, &info, stored, sizeof(stored), nullptr, 0, nullptr, 0) != UNZ_OK)
            continue;
        if (info.size_filename < sizeof(stored) && SameItemName(stored, wanted))
            return true;
    }
    return false;
}

CSkinArchive::ReadResult CSkinArchive::ReadItem(const wchar_t* name,
                                                size_t maxBytes,
                                                std::vector<unsigned char>& out) {
    out.clear();
    if (!handle_ || !LocateItem(name))
        return ReadResult::NotFound;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(handle_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return ReadResult::NotFound;
    if (info.uncompressed_size == 0)
        return ReadResult::Empty;
    if (info.uncompressed_size > maxBytes)
        return ReadResult::TooLarge;
    if (unzOpenCurrentFile(handle_) != UNZ_OK)
        return ReadResult::InflateFailed;
    out.resize(static_cast<size_t>(info.uncompressed_size));
    const int read = unzReadCurrentFile(handle_, out.data(), static_cast<unsigned>(out.size()));
    // Closing checks the item's CRC, so a damaged item fails here even when all bytes came out.
    const int closed = unzCloseCurrentFile(handle_);
    if (read != static_cast<int>(out.size()) || closed != UNZ_OK) {
        out.clear();
        return ReadResult::InflateFailed;
    }
    return ReadResult::Ok;
}

namespace {

// The archive shared by the read sessions of a thread, and the path it was opened from.
struct TSharedArchive {
    explicit TSharedArchive(const CUIString& from) : path(from), archive(from.Data()) {}
    CUIString path;
    CSkinArchive archive;
};

// Kept trivially destructible: mingw's runtime crashes the process at exit once a thread that
// made a thread_local with a destructor has ended. Nothing is held while no session is open.
struct TReadSessions {
    int depth;
    TSharedArchive* shared;
};

TReadSessions& ThreadReadSessions() {
    thread_local TReadSessions sessions = {0, nullptr};
    return sessions;
}

}  // namespace

CSkinArchive::ReadSession::ReadSession() {
    ++ThreadReadSessions().depth;
}

CSkinArchive::ReadSession::~ReadSession() {
    TReadSessions& sessions = ThreadReadSessions();
    if (--sessions.depth > 0)
        return;
    delete sessions.shared;
    sessions.shared = nullptr;
}

CSkinArchive::Access CSkinArchive::ForSkinRead() {
    Access access;
    if (CWindowManagerUI::IsSkinArchiveKept()) {
        access.archive_ = CWindowManagerUI::GetKeptSkinArchive();
        return access;
    }
    const CUIString path = CWindowManagerUI::GetSkinFolder() + CWindowManagerUI::GetSkinArchive();
    TReadSessions& sessions = ThreadReadSessions();
    if (sessions.depth > 0) {
        // A skin moved to another archive during the session is read from that one.
        if (!sessions.shared || sessions.shared->path != path) {
            delete sessions.shared;
            sessions.shared = new TSharedArchive(path);
        }
        access.archive_ = &sessions.shared->archive;
        return access;
    }
    access.owned_ = std::make_unique<CSkinArchive>(path.Data());
    access.archive_ = access.owned_.get();
    return access;
}

}  // namespace SkinKit
