#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "toolkit/ground/TextConvert.h"

namespace {

std::vector<unsigned char> ReadFileBytes(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    unsigned char chunk[65536];
    for (size_t got; (got = fread(chunk, 1, sizeof(chunk), file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    fclose(file);
    return bytes;
}

// The file offset of a relative virtual address of the image, or 0 when no section holds it.
DWORD OffsetOf(const IMAGE_NT_HEADERS32& headers, const IMAGE_SECTION_HEADER* sections, DWORD rva) {
    for (WORD i = 0; i < headers.FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& section = sections[i];
        if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.Misc.VirtualSize)
            return rva - section.VirtualAddress + section.PointerToRawData;
    }
    return 0;
}

// The DLLs a 32-bit program imports when it is loaded, lower-cased; empty when the file is not one.
std::vector<std::string> LoadTimeImports(const std::vector<unsigned char>& image) {
    std::vector<std::string> names;
    if (image.size() < sizeof(IMAGE_DOS_HEADER))
        return names;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || image.size() < dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32))
        return names;
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
    const auto* sections = IMAGE_FIRST_SECTION(headers);
    const DWORD directory =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (DWORD at = OffsetOf(*headers, sections, directory);
         at && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size(); at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + at);
        if (entry->Name == 0)
            break;
        const DWORD name = OffsetOf(*headers, sections, entry->Name);
        if (name == 0 || name >= image.size())
            break;
        std::string dll(reinterpret_cast<const char*>(image.data() + name),
                        strnlen(reinterpret_cast<const char*>(image.data() + name), image.size() - name));
        for (char& c : dll)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        names.push_back(dll);
    }
    return names;
}

// The libraries needed only on some paths load when first used; the download library is part of
// the program's start.
TEST(UpdaterImports, OnlyWhatStartUpNeedsIsImportedAtLoadTime) {
    const char* exe = getenv("SKINKIT_UPDATER_EXE");
    ASSERT_NE(exe, nullptr);
    const std::vector<std::string> imports = LoadTimeImports(ReadFileBytes(L"Z:" + SkinKit::ToWide(exe)));
    ASSERT_FALSE(imports.empty());
    const auto imported = [&imports](const char* dll) {
        for (const std::string& name : imports) {
            if (name == dll)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(imported("fetchwell.dll"));
    for (const char* deferred : {"comctl32.dll", "wintrust.dll", "crypt32.dll", "gdiplus.dll", "msimg32.dll"})
        EXPECT_FALSE(imported(deferred)) << deferred;
}

}  // namespace
