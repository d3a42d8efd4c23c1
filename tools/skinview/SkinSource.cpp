/*
 * Turns one path into the folder, archive and document that the toolkit reads a skin from. The
 * constructor works these out once and also records whether the path exists; ApplyLocation later
 * hands folder and archive to the toolkit's window manager as global settings, so it has to run
 * before a window is built.
 */
#include "SkinSource.h"

#include <windows.h>

#include <shlwapi.h>

#include "toolkit/window/WindowManagerUI.h"

namespace {

constexpr wchar_t kDefaultDocument[] = L"mainframe.xml";

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    // On success the length leaves out the terminator; for a buffer that is too small it is the
    // size needed, so a value of MAX_PATH or more means full holds no result and the path is kept
    // as given.
    return length > 0 && length < MAX_PATH ? std::wstring(full, length) : path;
}

bool HasExtension(const std::wstring& path, const wchar_t* extension) {
    return lstrcmpiW(PathFindExtensionW(path.c_str()), extension) == 0;
}

// Splits a file path into its folder (with the separator) and its name.
void SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name) {
    const size_t slash = path.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    name = slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CSkinSource::CSkinSource(const std::wstring& path, const std::wstring& window) {
    const std::wstring full = FullPath(path);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    exists_ = attributes != INVALID_FILE_ATTRIBUTES;
    isFolder_ = exists_ && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (isFolder_) {
        folder_ = full;
        if (folder_.back() != L'\\' && folder_.back() != L'/')
            folder_ += L'\\';
        window_ = window.empty() ? DefaultDocument(folder_) : window;
        return;
    }
    // A path that does not exist comes through here as well, with exists_ false. C:\skins\blue.zip
    // gives the folder C:\skins\, the archive blue.zip and the window mainframe.xml;
    // C:\skins\login.xml gives no archive and the window login.xml.
    std::wstring name;
    SplitPath(full, folder_, name);
    if (HasExtension(full, L".zip")) {
        archive_ = name;
        window_ = window.empty() ? kDefaultDocument : window;
    } else {
        window_ = window.empty() ? name : window;
    }
}

void CSkinSource::ApplyLocation() const {
    SkinKit::CWindowManagerUI::SetSkinFolder(folder_.c_str());
    // Not kept open: every build reads the archive as it is on disk now.
    SkinKit::CWindowManagerUI::SetSkinArchive(archive_.c_str(), false);
}

std::wstring CSkinSource::DefaultDocument(const std::wstring& folder) {
    if (GetFileAttributesW((folder + kDefaultDocument).c_str()) != INVALID_FILE_ATTRIBUTES)
        return kDefaultDocument;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*.xml").c_str(), &found);
    // With no document at all the default name is still returned, so that the build has a file
    // name to report.
    if (search == INVALID_HANDLE_VALUE)
        return kDefaultDocument;
    FindClose(search);
    return found.cFileName;
}
