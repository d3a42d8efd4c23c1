/*
 * Checks the settings that say where a skin is read from: the skin folder, the module whose folder
 * is the fallback place to ask about, and the archive with its keep flag. They are set through
 * static calls on the window manager, so a value outlives the test that set it; the archive test
 * therefore puts folder and archive back to empty at its end. That test also needs
 * SKINKIT_TEST_DATA to name a folder holding location.zip.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/core/SkinArchive.h"
#include "toolkit/core/WindowManagerUI.h"

using SkinKit::CUIString;
using SkinKit::CWindowManagerUI;

TEST(SkinLocation, SkinFolderGetsOneTrailingSeparator) {
    // Either kind of slash counts as a separator, so C:/App/skin/ is stored as given with no
    // backslash added. An empty folder stays empty; a lone backslash would mean the root of a
    // drive.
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
    // The + 1 keeps the separator: in C:\App\t.exe the last backslash is at index 6, so the first
    // 7 characters, C:\App\, are the folder.
    EXPECT_EQ(folder, file.LeftPart(file.FindLastChar(L'\\') + 1));
    EXPECT_EQ(folder.CharAt(folder.Length() - 1), L'\\');
}

TEST(SkinLocation, KeptArchiveOpensOnceAndClosesWhenTheFlagDrops) {
    const char* data = getenv("SKINKIT_TEST_DATA");
    // Stops the test here, because the loop below reads through the pointer.
    ASSERT_NE(data, nullptr);
    std::wstring folder;
    for (const char* p = data; *p; ++p)
        folder += static_cast<wchar_t>(*p == '/' ? '\\' : *p);
    // The Unix path of the build tree is reachable through Wine's Z: drive.
    CWindowManagerUI::SetSkinFolder((L"Z:" + folder).c_str());
    CWindowManagerUI::SetSkinArchive(L"location.zip", true);
    SkinKit::CSkinArchive* kept = CWindowManagerUI::GetKeptSkinArchive();
    ASSERT_NE(kept, nullptr);
    // Setting the same name and flag again must keep the open archive, so a pointer obtained
    // earlier remains the current one.
    CWindowManagerUI::SetSkinArchive(L"location.zip", true);
    EXPECT_EQ(CWindowManagerUI::GetKeptSkinArchive(), kept);

    std::vector<unsigned char> bytes;
    // The second argument limits the item's size. The text "hello" has 5 bytes, so 1 << 20 lets it
    // through while the limit of 4 further down gives TooLarge.
    EXPECT_EQ(kept->ReadItem(L"Dir\\Hello.TXT", 1 << 20, bytes), SkinKit::CSkinArchive::ReadResult::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    EXPECT_EQ(kept->ReadItem(L"dir/missing.txt", 1 << 20, bytes),
              SkinKit::CSkinArchive::ReadResult::NotFound);
    EXPECT_EQ(kept->ReadItem(L"dir/hello.txt", 4, bytes), SkinKit::CSkinArchive::ReadResult::TooLarge);
    // An item of no bytes has its own result, which lets a caller tell it from a missing one.
    EXPECT_EQ(kept->ReadItem(L"empty.txt", 4, bytes), SkinKit::CSkinArchive::ReadResult::Empty);

    // Dropping the flag closes the archive, so kept must not be used from here on.
    CWindowManagerUI::SetSkinArchive(L"location.zip", false);
    EXPECT_EQ(CWindowManagerUI::GetKeptSkinArchive(), nullptr);
    EXPECT_FALSE(CWindowManagerUI::IsSkinArchiveKept());
    {
        // Reading still works with nothing kept. The inner block ends this access before the
        // archive name changes.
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
