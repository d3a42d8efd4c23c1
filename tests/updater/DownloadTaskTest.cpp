#include <windows.h>

#include <string.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/fetchwell/TestNetwork.h"
#include "tests/updater/TaskWait.h"
#include "updater/DownloadTask.h"
#include "updater/UpdateFolder.h"

namespace {

// What the stand-in download call saw and does; one task at a time.
struct TFakeLibrary {
    int32_t result = 0;
    unsigned char record[sizeof(TDownloadOptions)] = {};
    size_t reservedLength = 99;
    std::string url;
    std::string path;
    int32_t stateDuringCall = -1;
    bool resumed = false;
    int calls = 0;
    CDownloadTask* task = nullptr;
};
TFakeLibrary fake;

int32_t __cdecl FakeDownload(const std::string* url,
                             const std::string* path,
                             const TDownloadOptions* options,
                             TDownloadReport* report) {
    ++fake.calls;
    report->resumed = fake.resumed;
    memcpy(fake.record, options, sizeof(fake.record));
    fake.reservedLength = options->reserved.size();
    fake.url = *url;
    fake.path = *path;
    // The worker may reach this before the constructor has handed the task back.
    auto* task = static_cast<CDownloadTask*>(options->progressContext);
    fake.stateDuringCall = task->state.load();
    options->progressFn(options->progressContext, 42);
    return fake.result;
}

CDownloadTask* StartFake(int32_t result, const std::string& url = "https://example.invalid/setup.exe") {
    fake = TFakeLibrary();
    fake.result = result;
    return new CDownloadTask(url, "C:\\target.exe", &FakeDownload);
}

template <typename T>
T At(const unsigned char* record, size_t offset) {
    T value;
    memcpy(&value, record + offset, sizeof(value));
    return value;
}

TEST(DownloadTask, LibraryResultsMapToStates) {
    const struct {
        int32_t result;
        int32_t state;
    } cases[] = {{0, TASK_DONE}, {28, TASK_FAILED}, {35, TASK_FAILED}, {7, TASK_DONE}, {-1, TASK_DONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        CDownloadTask* task = StartFake(c.result);
        EXPECT_EQ(WaitForTaskEnd(task->state, 5000), c.state);
        EXPECT_EQ(fake.stateDuringCall, TASK_RUNNING);
        // The last value reported stays after the call.
        EXPECT_EQ(task->percent.load(), 42);
    }
}

TEST(DownloadTask, OnlyHttpsAddressesReachTheLibrary) {
    const struct {
        const char* url;
        int calls;
    } cases[] = {
        {"https://example.invalid/setup.exe", 1},
        {"HTTPS://example.invalid/setup.exe", 1},
        {"http://example.invalid/setup.exe", 0},
        {"ftp://example.invalid/setup.exe", 0},
        {"file:///C:/setup.exe", 0},
        {"https:example.invalid/setup.exe", 0},
        {"https://", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        CDownloadTask* task = StartFake(0, c.url);
        EXPECT_EQ(WaitForTaskEnd(task->state, 5000), c.calls ? TASK_DONE : TASK_FAILED);
        EXPECT_EQ(fake.calls, c.calls);
    }
}

TEST(DownloadTask, RecordHandedToTheLibrary) {
    CDownloadTask* task = StartFake(0);
    ASSERT_EQ(WaitForTaskEnd(task->state, 5000), TASK_DONE);
    EXPECT_EQ(sizeof(TDownloadOptions), 40u);
    EXPECT_EQ(At<TDownloadProgressFn>(fake.record, 0), &CDownloadTask::OnDownloadProgress);
    EXPECT_EQ(At<void*>(fake.record, 4), task);
    EXPECT_EQ(At<uint16_t>(fake.record, 8), 0);
    EXPECT_EQ(fake.reservedLength, 0u);
    EXPECT_EQ(At<int32_t>(fake.record, 36), 60);
    EXPECT_EQ(fake.url, "https://example.invalid/setup.exe");
    EXPECT_EQ(fake.path, "C:\\target.exe");
}

TEST(DownloadTask, ProgressIsStoredUnchanged) {
    CDownloadTask* task = StartFake(0);
    ASSERT_EQ(WaitForTaskEnd(task->state, 5000), TASK_DONE);
    for (const int32_t value : {0, 150, -5, 100}) {
        EXPECT_TRUE(CDownloadTask::OnDownloadProgress(task, value));
        EXPECT_EQ(task->percent.load(), value);
    }
    EXPECT_FALSE(CDownloadTask::OnDownloadProgress(nullptr, 7));
    EXPECT_EQ(task->percent.load(), 100);
}

std::string TemporaryFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteFile(const std::string& path, const char* text) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

// A DLL planted where the installer used to land stays out of the folder it lands in now.
TEST(UpdateFolder, EachUpdateGetsANewEmptyFolderOfItsOwn) {
    const std::string temp = TemporaryFolder();
    const std::string planted = temp + "version.dll";
    WriteFile(planted, "MZ planted");
    const auto first = CUpdateFolder::Create();
    const auto second = CUpdateFolder::Create();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Path(), second->Path());
    for (const auto& folder : {first, second}) {
        SCOPED_TRACE(folder->Path());
        EXPECT_EQ(folder->Path().compare(0, temp.size(), temp), 0);
        EXPECT_GT(folder->Path().size(), temp.size() + 8);
        EXPECT_TRUE(FolderExists(folder->Path()));
        EXPECT_EQ(folder->InstallerPath(), folder->Path() + "update_file.exe");
        EXPECT_FALSE(TestNetwork::FileExists(folder->Path() + "version.dll"));
        EXPECT_FALSE(folder->HoldsOnlyInstaller());
    }
    WriteFile(first->InstallerPath(), "MZ installer");
    EXPECT_TRUE(first->HoldsOnlyInstaller());
    WriteFile(first->Path() + "version.dll", "MZ planted");
    EXPECT_FALSE(first->HoldsOnlyInstaller());
    first->Remove();
    second->Remove();
    EXPECT_FALSE(FolderExists(first->Path()));
    EXPECT_FALSE(FolderExists(second->Path()));
    DeleteFileA(planted.c_str());
}

TEST(UpdateFolder, TheDownloadGoesIntoItAndAFailureRemovesIt) {
    for (const int32_t result : {0, 28}) {
        SCOPED_TRACE(result);
        fake = TFakeLibrary();
        fake.result = result;
        const auto folder = CUpdateFolder::Create();
        ASSERT_TRUE(folder);
        CDownloadTask* task = new CDownloadTask("https://example.invalid/setup.exe", folder, &FakeDownload);
        WaitForTaskEnd(task->state, 5000);
        EXPECT_EQ(fake.path, folder->InstallerPath());
        EXPECT_EQ(FolderExists(folder->Path()), result == 0);
        folder->Remove();
    }
    // Without a folder nothing is fetched.
    fake = TFakeLibrary();
    CDownloadTask* task = new CDownloadTask("https://example.invalid/setup.exe",
                                            std::shared_ptr<CUpdateFolder>(), &FakeDownload);
    EXPECT_EQ(WaitForTaskEnd(task->state, 5000), TASK_FAILED);
    EXPECT_EQ(fake.calls, 0);
}

// Through the real library ---

TEST(DownloadTask, DownloadsWithTheLibrary) {
    if (!TestNetwork::HaveServers())
        GTEST_SKIP() << "run through run_updater_tests.py";
    const std::string target = TestNetwork::ScratchFolder("download-task") + "\\update_file.exe";
    const struct {
        std::string url;
        int32_t state;
    } cases[] = {
        {TestNetwork::HttpsUrl("/file/medium.bin"), TASK_DONE},
        {TestNetwork::HttpsUrl("/status/404"), TASK_FAILED},
        {TestNetwork::HttpUrl("/file/medium.bin"), TASK_FAILED},
        {TestNetwork::UntrustedUrl("/file/medium.bin"), TASK_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto* task = new CDownloadTask(c.url, target, &HttpsDownloadFileReport);
        EXPECT_EQ(WaitForTaskEnd(task->state, 30000), c.state);
        if (c.state == TASK_DONE) {
            EXPECT_EQ(task->percent.load(), 100);
            EXPECT_EQ(TestNetwork::ReadFileBytes(target), TestNetwork::ServedFile("medium.bin"));
            EXPECT_FALSE(task->Resumed());
        } else {
            EXPECT_FALSE(TestNetwork::FileExists(target));
        }
    }
}

// Whether the library continued a file, as it says after a dropped connection.
TEST(DownloadTask, TheLibraryTellsAResumedFile) {
    if (!TestNetwork::HaveServers())
        GTEST_SKIP() << "run through run_updater_tests.py";
    const std::string target = TestNetwork::ScratchFolder("resumed") + "\\update_file.exe";
    const struct {
        const char* path;
        bool resumed;
    } cases[] = {
        {"/drop/resume/medium.bin?key=dt-r", true},
        // Ranges refused: the file starts over and comes from one answer.
        {"/drop/full/medium.bin?key=dt-f", false},
        {"/file/medium.bin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto* task = new CDownloadTask(TestNetwork::HttpsUrl(c.path), target, &HttpsDownloadFileReport);
        ASSERT_EQ(WaitForTaskEnd(task->state, 30000), TASK_DONE);
        EXPECT_EQ(task->Resumed(), c.resumed);
        EXPECT_EQ(TestNetwork::ReadFileBytes(target), TestNetwork::ServedFile("medium.bin"));
    }
}

}  // namespace
