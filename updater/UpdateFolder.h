#pragma once

#include <memory>
#include <string>

// The folder one update's installer is written to and run from: new, with a random name, inside
// the user's temporary folder. An installer loads DLLs from its own folder, elevated; in the
// shared temporary folder any program of the user could have put them there first. A folder left
// by an earlier run is never used again.
class CUpdateFolder {
public:
    // Creates a new folder; null when none can be made.
    static std::shared_ptr<CUpdateFolder> Create();

    explicit CUpdateFolder(std::string path) : path_(std::move(path)) {}
    CUpdateFolder(const CUpdateFolder&) = delete;
    CUpdateFolder& operator=(const CUpdateFolder&) = delete;

    // The folder, with its closing backslash, in the ANSI code page as the download library
    // takes paths.
    const std::string& Path() const { return path_; }
    // The folder followed by "update_file.exe".
    std::string InstallerPath() const { return path_ + "update_file.exe"; }
    // True when the folder holds the installer and nothing else.
    bool HoldsOnlyInstaller() const;
    // Deletes whatever the folder holds, then the folder; what is still in use stays.
    void Remove() const;

private:
    const std::string path_;
};
