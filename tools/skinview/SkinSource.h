#pragma once

#include <string>

// Where a skin named on the command line lives, told apart by what the path is: a folder, a ZIP
// archive (by its extension) or one document, whose folder then holds the rest of the skin.
class CSkinSource {
public:
    // window overrides the document the skin opens with; empty takes the default.
    CSkinSource(const std::wstring& path, const std::wstring& window);

    // False when the path names nothing that exists.
    bool Exists() const { return exists_; }
    // Points the toolkit's skin location at the skin; every window built after it reads there.
    void ApplyLocation() const;
    // The folder whose changes are watched: the skin's own, or the archive's.
    const std::wstring& Folder() const { return folder_; }
    // True when the path named a folder rather than an archive or a document.
    bool IsFolder() const { return isFolder_; }
    // The archive's file name inside Folder(), empty for a folder skin.
    const std::wstring& Archive() const { return archive_; }
    // The document the window is built from, as the skin names it.
    const std::wstring& WindowFile() const { return window_; }

private:
    // mainframe.xml when the folder has it, else its first document.
    static std::wstring DefaultDocument(const std::wstring& folder);

    std::wstring folder_;
    std::wstring archive_;
    std::wstring window_;
    bool exists_ = false;
    bool isFolder_ = false;
};
