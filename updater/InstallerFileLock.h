#pragma once

#include <windows.h>

#include <string>

// Holds the installer file open for reading while denying everybody else writing, renaming and
// deleting it, so that the file whose signature was checked is the file that gets started and
// the file the installer reads while it runs. Others may still open it for reading and executing.
// Held on the installer's folder, it keeps that folder from being renamed or deleted, so that
// no other folder can take its place.
class CInstallerFileLock {
public:
    enum class Kind { File, Folder };

    explicit CInstallerFileLock(const std::wstring& path, Kind kind = Kind::File);
    ~CInstallerFileLock() { Release(); }
    CInstallerFileLock(const CInstallerFileLock&) = delete;
    CInstallerFileLock& operator=(const CInstallerFileLock&) = delete;

    bool IsHeld() const { return file_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return file_; }
    void Release();

private:
    HANDLE file_;
};
