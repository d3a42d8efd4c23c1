#include <windows.h>

#include <stdlib.h>

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "tests/toolkit/skin/SkinMarkupTestUtil.h"
#include "toolkit/skin/SkinMarkup.h"
#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CSkinMarkup;
using SkinKit::CWindowManagerUI;

namespace {

const wchar_t kMainframeTree[] = L"Window{size=480,390 caption=\u5347\u7ea7}[Font{name=Tahoma size=12}]";

// The folder written by make_skin_test_data.py, as a Windows path.
std::wstring SkinDataFolder() {
    const char* data = getenv("SKINKIT_TEST_DATA");
    std::wstring folder = data ? std::wstring(data, data + strlen(data)) : L".";
    if (!folder.empty() && folder[0] == L'/')
        folder = L"Z:" + folder;
    for (wchar_t& c : folder) {
        if (c == L'/')
            c = L'\\';
    }
    return folder + L"\\skin\\";
}

// Only succeeds while nobody else holds the file open.
bool OpenExclusively(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

struct ReadCase {
    std::wstring name;
    const wchar_t* error;  // null when the document is read and parsed
};

class SkinMarkupFile : public testing::Test {
protected:
    void SetUp() override { CWindowManagerUI::SetSkinFolder(SkinDataFolder().c_str()); }
    void TearDown() override {
        CWindowManagerUI::SetSkinArchive(L"", false);
        CWindowManagerUI::SetSkinFolder(L"");
    }

    // A failed read names the path it tried: pathPart (the name asked for, unless given) is in
    // the one-line summary, after the message the read always gave.
    static void ExpectRead(const ReadCase& c, const wchar_t* pathPart = nullptr) {
        CSkinMarkup markup;
        const bool ok = markup.ParseSkinFile(c.name.c_str());
        if (!c.error) {
            EXPECT_TRUE(ok) << markup.ErrorText();
            EXPECT_TRUE(markup.RootNode().Exists());
            return;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(markup.IsLoaded());
        EXPECT_STREQ(c.error, markup.ErrorText());
        EXPECT_STREQ(L"", markup.ErrorContext());
        EXPECT_EQ(0, markup.ErrorPlace().line);
        const std::wstring summary = markup.ErrorSummary().Data();
        EXPECT_EQ(0u, summary.find(std::wstring(c.error) + L": ")) << summary;
        EXPECT_NE(std::wstring::npos, summary.find(pathPart ? pathPart : c.name.c_str())) << summary;
    }

    static std::vector<ReadCase> ArchiveCases() {
        return {
            {L"dir\\MainFrame.XML", nullptr},
            {L"DIR/mainframe.xml", nullptr},
            {L"exact.xml", nullptr},
            {std::wstring(251, L'N') + L".xml", nullptr},
            {std::wstring(252, L'n') + L".xml", L"Could not find ziped file"},
            {L"mainframe.xml", L"Could not find ziped file"},
            {L"empty.xml", L"File is empty"},
            {L"over.xml", L"File too large"},
            {L"damaged.xml", L"Could not unzip file"},
        };
    }
};

}  // namespace

TEST_F(SkinMarkupFile, FromTheSkinFolder) {
    CSkinMarkup markup;
    ASSERT_TRUE(markup.ParseSkinFile(L"mainframe.xml")) << markup.ErrorText();
    EXPECT_EQ(kMainframeTree, SkinMarkupTest::DumpDocument(markup));
    const ReadCase cases[] = {
        {L"exact.xml", nullptr},
        {L"over.xml", L"File too large"},
        {L"empty.xml", L"File is empty"},
        {L"missing.xml", L"Error opening file"},
        {L"sub\\missing.xml", L"Error opening file"},
        {L"skin.zip\\mainframe.xml", L"Error opening file"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name.c_str());
        ExpectRead(c);
    }
}

TEST_F(SkinMarkupFile, FromAnArchiveOpenedForEachRead) {
    // A private copy, so that only this test's reads can hold it open.
    const std::wstring copy = SkinDataFolder() + L"per-read.zip";
    ASSERT_TRUE(CopyFileW((SkinDataFolder() + L"skin.zip").c_str(), copy.c_str(), FALSE));
    CWindowManagerUI::SetSkinArchive(L"per-read.zip", false);
    CSkinMarkup markup;
    ASSERT_TRUE(markup.ParseSkinFile(L"dir/mainframe.xml")) << markup.ErrorText();
    EXPECT_EQ(kMainframeTree, SkinMarkupTest::DumpDocument(markup));
    for (const ReadCase& c : ArchiveCases()) {
        SCOPED_TRACE(c.name.c_str());
        ExpectRead(c);
        EXPECT_TRUE(OpenExclusively(copy)) << "the archive was left open";
    }
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

TEST_F(SkinMarkupFile, FromTheKeptArchive) {
    const std::wstring archive = SkinDataFolder() + L"skin.zip";
    CWindowManagerUI::SetSkinArchive(L"skin.zip", true);
    ASSERT_NE(nullptr, CWindowManagerUI::GetKeptSkinArchive());
    SkinKit::CSkinArchive* const kept = CWindowManagerUI::GetKeptSkinArchive();
    for (const ReadCase& c : ArchiveCases()) {
        SCOPED_TRACE(c.name.c_str());
        ExpectRead(c);
        EXPECT_EQ(kept, CWindowManagerUI::GetKeptSkinArchive());
        EXPECT_TRUE(kept->IsOpen());
        EXPECT_FALSE(OpenExclusively(archive)) << "the kept archive was closed";
    }
}

TEST_F(SkinMarkupFile, MissingArchive) {
    for (const bool keep : {false, true}) {
        CWindowManagerUI::SetSkinArchive(L"absent.zip", keep);
        ExpectRead({L"dir/mainframe.xml", L"Error opening zip file"}, L"\\skin\\absent.zip");
        CWindowManagerUI::SetSkinArchive(L"", false);
    }
    // A file that is not a ZIP archive cannot be opened as one either.
    CWindowManagerUI::SetSkinArchive(L"mainframe.xml", false);
    ExpectRead({L"dir/mainframe.xml", L"Error opening zip file"}, L"\\skin\\mainframe.xml");
}
