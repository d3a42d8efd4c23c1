// rand_s is declared only on request.
#define _CRT_RAND_S
#include "updater/UpdateFolder.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

constexpr int kNameAttempts = 8;

// 64 random bits from the system's generator, so the name cannot be foreseen and prepared.
bool RandomName(std::string& name) {
    unsigned int high = 0;
    unsigned int low = 0;
    if (rand_s(&high) != 0 || rand_s(&low) != 0)
        return false;
    char text[32] = {};
    snprintf(text, sizeof(text), "kestrova-%08x%08x", high, low);
    name = text;
    return true;
}

// The names in folder other than "." and "..".
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

}  // namespace

std::shared_ptr<CUpdateFolder> CUpdateFolder::Create() {
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    // Without a temporary folder the file would land in the current folder; keep it out.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name;
        if (!RandomName(name))
            return nullptr;
        const std::string path = std::string(temp) + name;
        // Fails on a name that exists, whoever made it: only a folder made here is used.
        if (CreateDirectoryA(path.c_str(), nullptr))
            return std::make_shared<CUpdateFolder>(path + "\\");
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}

bool CUpdateFolder::HoldsOnlyInstaller() const {
    const std::vector<std::string> names = Entries(path_);
    return names.size() == 1 && _stricmp(names[0].c_str(), "update_file.exe") == 0;
}

void CUpdateFolder::Remove() const {
    for (const std::string& name : Entries(path_)) {
        const std::string path = path_ + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(path_.c_str());
}
