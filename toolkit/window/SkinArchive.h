#pragma once

#include <stddef.h>

#include <memory>
#include <vector>

namespace SkinKit {

// An open ZIP archive of skin files. Item names are matched in the system ANSI code page with
// ASCII letter case ignored and `\` taken as `/`.
class CSkinArchive {
public:
    enum class ReadResult { Ok, NotFound, Empty, TooLarge, InflateFailed };

    explicit CSkinArchive(const wchar_t* path);
    ~CSkinArchive();
    CSkinArchive(const CSkinArchive&) = delete;
    CSkinArchive& operator=(const CSkinArchive&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    // Inflates the whole item into out; an item above maxBytes is not inflated.
    ReadResult ReadItem(const wchar_t* name, size_t maxBytes, std::vector<unsigned char>& out);

    // The archive that skin files are read from: the window manager's kept archive, or one opened
    // for this read and closed when the returned access goes away. Null when none can be had.
    class Access {
    public:
        CSkinArchive* operator->() const { return archive_; }
        explicit operator bool() const { return archive_ && archive_->IsOpen(); }

    private:
        friend class CSkinArchive;
        CSkinArchive* archive_ = nullptr;
        std::unique_ptr<CSkinArchive> owned_;
    };
    static Access ForSkinRead();

    // While one lives on a thread, that thread's skin reads share one open of the archive (a
    // build reads its document and then each image); the last one to go closes it. The window
    // manager's kept archive, where there is one, is used as before.
    class ReadSession {
    public:
        ReadSession();
        ~ReadSession();
        ReadSession(const ReadSession&) = delete;
        ReadSession& operator=(const ReadSession&) = delete;
    };

private:
    bool LocateItem(const wchar_t* name);

    void* handle_ = nullptr;
};

}  // namespace SkinKit
