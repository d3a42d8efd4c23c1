#include <windows.h>

#include <stdlib.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CUIString;
using SkinKit::CWindowManagerUI;

TEST(SkinLocation, SkinFolderGetsOneTrailingSeparator) {
    struct Case {
        const wchar_t* given;
        const wchar_t* stored;
    } const cases[] = {
        {L"C:\\App\\skin", L"C:\\App\\skin\\"},
        {L"C:\\App\\skin\\", L"C:\\App\\skin\\"},
        {L"C:/App/skin/", L"C:/App/skin/"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        CWindowManagerUI::SetSkinFolder(c.given);
        EXPECT_EQ(CWindowManagerUI::GetSkinFolder(), c.stored) << c.given;
    }
}

TEST(SkinLocation, ModuleFolderIsTheExecutablesFolder) {
    CWindowManagerUI::SetModuleInstance(nullptr);
    EXPECT_TRUE(CWindowManagerUI::GetModuleFolder().IsEmpty());

    CWindowManagerUI::SetModuleInstance(GetModuleHandleW(nullptr));
    EXPECT_EQ(CWindowManagerUI::GetResourceInstance(), GetModuleHandleW(nullptr));
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const CUIString file(path);
    const CUIString folder = CWindowManagerUI::GetModuleFolder();
    EXPECT_EQ(folder, file.LeftPart(file.FindLastChar(L'\\') + 1));
    EXPECT_EQ(folder.CharAt(folder.Length() - 1), L'\\');
}

namespace {

// The test data folder as a Windows path; the Unix path of the build tree is reachable through
// Wine's Z: drive.
std::wstring TestDataFolder() {
    const char* data = getenv("SKINKIT_TEST_DATA");
    std::wstring folder = L"Z:";
    for (const char* p = data ? data : ""; *p; ++p)
        folder += static_cast<wchar_t>(*p == '/' ? '\\' : *p);
    return folder + L"\\";
}

// Whether someone else could open the file for writing now: not while the toolkit holds it open.
bool OthersMayWrite(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace

TEST(SkinLocation, KeptArchiveOpensOnceAndClosesWhenTheFlagDrops) {
    ASSERT_NE(getenv("SKINKIT_TEST_DATA"), nullptr);
    CWindowManagerUI::SetSkinFolder(TestDataFolder().c_str());
    CWindowManagerUI::SetSkinArchive(L"location.zip", true);
    SkinKit::CSkinArchive* kept = CWindowManagerUI::GetKeptSkinArchive();
    ASSERT_NE(kept, nullptr);
    CWindowManagerUI::SetSkinArchive(L"location.zip", true);
    EXPECT_EQ(CWindowManagerUI::GetKeptSkinArchive(), kept);

    std::vector<unsigned char> bytes;
    EXPECT_EQ(kept->ReadItem(L"Dir\\Hello.TXT", 1 << 20, bytes), SkinKit::CSkinArchive::ReadResult::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    EXPECT_EQ(kept->ReadItem(L"dir/missing.txt", 1 << 20, bytes),
              SkinKit::CSkinArchive::ReadResult::NotFound);
    EXPECT_EQ(kept->ReadItem(L"dir/hello.txt", 4, bytes), SkinKit::CSkinArchive::ReadResult::TooLarge);
    EXPECT_EQ(kept->ReadItem(L"empty.txt", 4, bytes), SkinKit::CSkinArchive::ReadResult::Empty);

    CWindowManagerUI::SetSkinArchive(L"location.zip", false);
    EXPECT_EQ(CWindowManagerUI::GetKeptSkinArchive(), nullptr);
    EXPECT_FALSE(CWindowManagerUI::IsSkinArchiveKept());
    {
        auto access = SkinKit::CSkinArchive::ForSkinRead();
        ASSERT_TRUE(access);
        EXPECT_EQ(access->ReadItem(L"DIR/HELLO.txt", 1 << 20, bytes), SkinKit::CSkinArchive::ReadResult::Ok);
    }

    CWindowManagerUI::SetSkinArchive(L"missing.zip", true);
    EXPECT_EQ(CWindowManagerUI::GetKeptSkinArchive(), nullptr);
    EXPECT_FALSE(SkinKit::CSkinArchive::ForSkinRead());
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI::SetSkinFolder(L"");
}

TEST(SkinLocation, ReadSessionsShareOneOpenOfTheArchiveUntilTheLastEnds) {
    ASSERT_NE(getenv("SKINKIT_TEST_DATA"), nullptr);
    const std::wstring archive = TestDataFolder() + L"location.zip";
    CWindowManagerUI::SetSkinFolder(TestDataFolder().c_str());
    CWindowManagerUI::SetSkinArchive(L"location.zip", false);
    std::vector<unsigned char> bytes;
    {
        const SkinKit::CSkinArchive::ReadSession outer;
        const SkinKit::CSkinArchive* first = nullptr;
        {
            const SkinKit::CSkinArchive::ReadSession inner;
            auto access = SkinKit::CSkinArchive::ForSkinRead();
            ASSERT_TRUE(access);
            first = access.operator->();
        }
        auto again = SkinKit::CSkinArchive::ForSkinRead();
        ASSERT_TRUE(again);
        EXPECT_EQ(again.operator->(), first);
        EXPECT_EQ(again->ReadItem(L"dir/hello.txt", 1 << 20, bytes), SkinKit::CSkinArchive::ReadResult::Ok);
        EXPECT_FALSE(OthersMayWrite(archive));

        // Moved to another archive within the session: read from that one.
        CWindowManagerUI::SetSkinArchive(L"missing.zip", false);
        EXPECT_FALSE(SkinKit::CSkinArchive::ForSkinRead());
        CWindowManagerUI::SetSkinArchive(L"location.zip", false);
        EXPECT_TRUE(SkinKit::CSkinArchive::ForSkinRead());
    }
    EXPECT_TRUE(OthersMayWrite(archive));
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI::SetSkinFolder(L"");
}
