#include "toolkit/core/SkinArchive.h"

#include <windows.h>

#include <string.h>

// unzip.h first: iowin32.h relies on the zlib declarations it brings in.
// clang-format off
#include <unzip.h>
#include <iowin32.h>
// clang-format on

#include "toolkit/core/WindowManagerUI.h"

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

bool SameItemName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (FoldForMatch(*a) != FoldForMatch(*b))
            return false;
    }
    return *a == *b;
}

}  // namespace

CSkinArchive::CSkinArchive(const wchar_t* path) {
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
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

CSkinArchive::Access CSkinArchive::ForSkinRead() {
    Access access;
    if (CWindowManagerUI::IsSkinArchiveKept()) {
        access.archive_ = CWindowManagerUI::GetKeptSkinArchive();
        return access;
    }
    const CUIString path = CWindowManagerUI::GetSkinFolder() + CWindowManagerUI::GetSkinArchive();
    access.owned_ = std::make_unique<CSkinArchive>(path.Data());
    access.archive_ = access.owned_.get();
    return access;
}

}  // namespace SkinKit
