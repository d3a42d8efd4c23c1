#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/fetchwell/TestNetwork.h"
#include "tests/updater/TaskWait.h"
#include "toolkit/ground/TextConvert.h"
#include "updater/DownloadTask.h"
#include "updater/InstallTask.h"
#include "updater/InstallerFileLock.h"
#include "updater/LaunchVerb.h"
#include "updater/RegistryString.h"
#include "updater/UpdateFolder.h"

namespace {

// The test installers write these fixed names, as the browser's installer does.
const char kKey[] = "Software\\Kestrova";

std::string Installer(const char* name) {
    return TestNetwork::Env("UPDATER_INSTALLERS") + "\\" + name;
}

std::string ReadValue(HKEY root, const char* name) {
    std::string text;
    ReadRegistryString(root, kKey, name, text);
    return text;
}

void DeleteValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

class InstallTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestNetwork::Env("UPDATER_INSTALLERS").empty())
            GTEST_SKIP() << "run through run_updater_tests.py";
        DeleteValue("InstFinish");
        DeleteValue("LastInstaller");
    }

    TInstallSettings Settings(const char* installer, int waitAttempts) const {
        return SettingsFor(Installer(installer), waitAttempts);
    }
    TInstallSettings SettingsFor(const std::string& path, int waitAttempts) const {
        TInstallSettings settings;
        settings.installerPath = path;
        settings.expectedPublisher = SkinKit::ToWide(TestNetwork::Env("UPDATER_TEST_PUBLISHER"));
        settings.waitAttempts = waitAttempts;
        settings.waitIntervalMs = 250;
        return settings;
    }

    // Waits for a launched installer to leave its mark; empty if none ran.
    static std::string InstallerThatRan(DWORD timeoutMs) {
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        std::string name;
        while ((name = ReadValue(HKEY_CURRENT_USER, "LastInstaller")).empty() && GetTickCount64() < deadline)
            Sleep(50);
        return name;
    }
};

TEST_F(InstallTaskTest, OnlyTheExpectedPublishersIntactSignaturePasses) {
    const CInstallTask* task = new CInstallTask(Settings("missing.exe", 1));
    const struct {
        const char* file;
        bool trusted;
    } cases[] = {
        {"signed.exe", true},    {"signed-never.exe", true}, {"unsigned.exe", false},
        {"tampered.exe", false}, {"wrong-name.exe", false},  {"wrong-case.exe", false},
        {"missing.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(task->VerifyInstallerSignature(Installer(c.file)), c.trusted);
        CInstallerFileLock lock(SkinKit::ToWide(Installer(c.file)));
        EXPECT_EQ(task->VerifyInstallerSignature(Installer(c.file), lock.Handle()), c.trusted);
    }
    // The built-in publisher is not the test signer.
    TInstallSettings product;
    product.installerPath = Installer("missing.exe");
    EXPECT_EQ(product.expectedPublisher, SkinKit::ToWide(UPDATER_BUILT_IN_PUBLISHER));
    const CInstallTask* productTask = new CInstallTask(product);
    EXPECT_FALSE(productTask->VerifyInstallerSignature(Installer("signed.exe")));
}

TEST_F(InstallTaskTest, SignedInstallerRunsAndCompletes) {
    CInstallTask* task = new CInstallTask(Settings("signed.exe", 120));
    EXPECT_EQ(WaitForTaskEnd(task->state, 60000), TASK_DONE);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "LastInstaller"), "signed");
    const std::string folder = ReadValue(HKEY_LOCAL_MACHINE, "InstPath");
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(TestNetwork::FileExists(folder + "\\Kestrova.exe"));
}

TEST_F(InstallTaskTest, RejectedInstallersAreNeverRun) {
    CInstallTask* tasks[4] = {};
    const char* files[4] = {"unsigned.exe", "tampered.exe", "wrong-name.exe", "wrong-case.exe"};
    for (int i = 0; i < 4; ++i)
        tasks[i] = new CInstallTask(Settings(files[i], 600));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(WaitForTaskEnd(tasks[i]->state, 5000), TASK_FAILED);
    }
    // Give a wrongly started installer the time to show itself.
    EXPECT_EQ(InstallerThatRan(3000), "");
    // Nor was the handshake value touched.
    std::string finish;
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, kKey, "InstFinish", finish));
}

TEST_F(InstallTaskTest, StaleCompletionIsResetBeforeTheLaunch) {
    ASSERT_TRUE(WriteRegistryString(kKey, "InstFinish", "1"));
    CInstallTask* task = new CInstallTask(Settings("signed-never.exe", 8));
    EXPECT_EQ(WaitForTaskEnd(task->state, 20000), TASK_FAILED);
    EXPECT_EQ(InstallerThatRan(10000), "signed-never");
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "InstFinish"), "0");
}

TEST_F(InstallTaskTest, CompletionAfterTheLimitFails) {
    CInstallTask* task = new CInstallTask(Settings("signed-late.exe", 4));
    EXPECT_EQ(WaitForTaskEnd(task->state, 20000), TASK_FAILED);
    // The installer does finish, only too late.
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (ReadValue(HKEY_CURRENT_USER, "InstFinish") != "1" && GetTickCount64() < deadline)
        Sleep(100);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "InstFinish"), "1");
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "LastInstaller"), "signed-late");
}

TEST_F(InstallTaskTest, CheckedFileCannotBeChangedOrDeletedWhileHeld) {
    const std::wstring copy = SkinKit::ToWide(TestNetwork::ScratchFolder("lock") + "\\update_file.exe");
    ASSERT_TRUE(CopyFileW(SkinKit::ToWide(Installer("signed.exe")).c_str(), copy.c_str(), FALSE));
    {
        CInstallerFileLock lock(copy);
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_EQ(
            CreateFileW(copy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
        EXPECT_FALSE(DeleteFileW(copy.c_str()));
        EXPECT_FALSE(MoveFileExW(copy.c_str(), (copy + L".moved").c_str(), 0));
        HANDLE reader =
            CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        CloseHandle(reader);
    }
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

// A copy of a test installer under the name the updater downloads to.
std::string UpdateFileCopy(const char* installer, const char* folder) {
    const std::string copy = TestNetwork::ScratchFolder(folder) + "\\update_file.exe";
    CopyFileA(Installer(installer).c_str(), copy.c_str(), FALSE);
    return copy;
}

// Starts a Windows program under the same Wine and hands back its process.
HANDLE StartProgram(std::wstring commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

// Another local program renames the running installer's file away and puts an unsigned one in
// its place, from the moment the file is held until well into the installation.
TEST_F(InstallTaskTest, InstallerFileCannotBeSwappedWhileTheInstallerRuns) {
    const std::string target = UpdateFileCopy("signed-late.exe", "swap");
    const std::wstring command = L"\"" + BesideThisProgram(L"swap_watcher.exe") + L"\" \"" +
                                 SkinKit::ToWide(target) + L"\" \"" +
                                 SkinKit::ToWide(Installer("unsigned.exe")) + L"\" 3000";
    const HANDLE watcher = StartProgram(command);
    ASSERT_NE(watcher, nullptr);
    CInstallTask* task = new CInstallTask(SettingsFor(target, 120));
    EXPECT_EQ(WaitForTaskEnd(task->state, 60000), TASK_DONE);
    ASSERT_EQ(WaitForSingleObject(watcher, 30000), WAIT_OBJECT_0);
    DWORD swaps = 0;
    GetExitCodeProcess(watcher, &swaps);
    CloseHandle(watcher);
    EXPECT_EQ(swaps, 0u) << "the installer file was replaced while the installer ran";
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "LastInstaller"), "signed-late");
}

// An installer that ends without reporting completion does not keep its file held for the rest
// of the wait.
TEST_F(InstallTaskTest, InstallerFileIsLetGoOnceTheInstallerHasEnded) {
    const std::string target = UpdateFileCopy("signed-never.exe", "let-go");
    CInstallTask* task = new CInstallTask(SettingsFor(target, 240));
    EXPECT_EQ(InstallerThatRan(20000), "signed-never");
    const ULONGLONG deadline = GetTickCount64() + 20000;
    bool deleted = false;
    while (!(deleted = DeleteFileA(target.c_str()) != FALSE) && GetTickCount64() < deadline)
        Sleep(100);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(task->state.load(), TASK_RUNNING);
}

// The Range and If-Range headers the server saw for a key, one request a line.
std::string ServerLog(const std::string& key) {
    const std::string url = TestNetwork::HttpUrl("/requests?key=" + key);
    const std::string log = TestNetwork::ScratchFolder("logs") + "\\" + key + ".log";
    TDownloadOptions options = {};
    if (HttpsDownloadFile(&url, &log, &options) != 0)
        return "(no log)";
    const std::vector<char> bytes = TestNetwork::ReadFileBytes(log);
    return std::string(bytes.begin(), bytes.end());
}

bool FolderExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A server that replaced the installer by one of the same length and kept its ETag splices the
// two when the download resumes; only a file that was resumed is worth fetching again, and only once.
TEST_F(InstallTaskTest, AResumedFileFailingItsCheckIsFetchedOnceMoreFromTheStart) {
    const struct {
        const char* path;
        const char* key;
        bool resumed;
        int32_t state;
        const char* requests;
    } cases[] = {
        // The first half of a tampered file, then the rest of the signed one: fetched again whole.
        {"/replaced/early-tampered.exe/signed.exe", "rp-good", true, TASK_DONE, "|\nbytes=*|\"same\"\n|"},
        // The server now has a tampered file: it fails the second check too.
        {"/replaced/signed.exe/tampered.exe", "rp-bad", true, TASK_FAILED, "|\nbytes=*|\"same\"\n|"},
        // Not resumed: a failed check is final.
        {"/file/tampered.exe", "rp-whole", false, TASK_FAILED, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DeleteValue("LastInstaller");
        const std::string url = TestNetwork::HttpsUrl(std::string(c.path) + "?key=" + c.key);
        const auto folder = CUpdateFolder::Create();
        ASSERT_TRUE(folder);
        CDownloadTask* download = new CDownloadTask(url, folder, &HttpsDownloadFileReport);
        ASSERT_EQ(WaitForTaskEnd(download->state, 30000), TASK_DONE);
        EXPECT_EQ(download->Resumed(), c.resumed);
        CInstallTask* task = StartInstallTask(download, Settings("unused.exe", 120));
        EXPECT_EQ(WaitForTaskEnd(task->state, 60000), c.state);
        EXPECT_EQ(InstallerThatRan(c.state == TASK_DONE ? 10000 : 2000),
                  c.state == TASK_DONE ? "signed" : "");
        std::string log = ServerLog(c.key);
        // The resume's offset depends on how much arrived before the cut.
        const size_t range = log.find("bytes=");
        if (range != std::string::npos)
            log.replace(range + 6, log.find('|', range) - range - 6, "*");
        EXPECT_EQ(log, c.requests);
        EXPECT_FALSE(FolderExists(folder->Path()));
    }
}

// The installer runs from the folder made for it, without what lies in the shared temporary
// folder, and the folder is gone once the installation has ended.
TEST_F(InstallTaskTest, TheInstallerRunsFromItsOwnFolderWhichIsRemovedAfterwards) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string planted = std::string(temp) + "version.dll";
    ASSERT_TRUE(CopyFileA(Installer("unsigned.exe").c_str(), planted.c_str(), FALSE));
    const auto folder = CUpdateFolder::Create();
    ASSERT_TRUE(folder);
    CDownloadTask* download =
        new CDownloadTask(TestNetwork::HttpsUrl("/file/signed.exe"), folder, &HttpsDownloadFileReport);
    ASSERT_EQ(WaitForTaskEnd(download->state, 30000), TASK_DONE);
    // Held from the check on: the folder can be neither renamed nor deleted.
    CInstallTask* task = StartInstallTask(download, Settings("unused.exe", 120));
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (task->state.load() == TASK_IDLE && GetTickCount64() < deadline)
        Sleep(20);
    std::string moved = folder->Path();
    moved.back() = '-';
    EXPECT_FALSE(MoveFileA(folder->Path().c_str(), moved.c_str()));
    EXPECT_EQ(WaitForTaskEnd(task->state, 60000), TASK_DONE);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "LastInstaller"), "signed");
    std::string ranFrom = ReadValue(HKEY_CURRENT_USER, "InstallerFolder") + "\\";
    EXPECT_EQ(_stricmp(ranFrom.c_str(), folder->Path().c_str()), 0) << ranFrom;
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "PlantedDllBeside"), "0");
    EXPECT_FALSE(FolderExists(folder->Path()));
    DeleteFileA(planted.c_str());
}

// Anything beside the installer in its folder would be loaded with it: the check refuses it.
TEST_F(InstallTaskTest, AnythingBesideTheInstallerInItsFolderFailsTheCheck) {
    const auto folder = CUpdateFolder::Create();
    ASSERT_TRUE(folder);
    CDownloadTask* download =
        new CDownloadTask(TestNetwork::HttpsUrl("/file/signed.exe"), folder, &HttpsDownloadFileReport);
    ASSERT_EQ(WaitForTaskEnd(download->state, 30000), TASK_DONE);
    ASSERT_TRUE(
        CopyFileA(Installer("unsigned.exe").c_str(), (folder->Path() + "version.dll").c_str(), FALSE));
    CInstallTask* task = StartInstallTask(download, Settings("unused.exe", 120));
    EXPECT_EQ(WaitForTaskEnd(task->state, 20000), TASK_FAILED);
    EXPECT_EQ(InstallerThatRan(2000), "");
    EXPECT_FALSE(FolderExists(folder->Path()));
}

TEST(LaunchVerb, ElevatesEverywhereButWindowsXp) {
    EXPECT_STREQ(LaunchVerb(VER_PLATFORM_WIN32_NT, 5, 1), "");
    EXPECT_STREQ(LaunchVerb(VER_PLATFORM_WIN32_NT, 5, 2), "runas");
    EXPECT_STREQ(LaunchVerb(VER_PLATFORM_WIN32_NT, 6, 0), "runas");
    EXPECT_STREQ(LaunchVerb(VER_PLATFORM_WIN32_NT, 10, 0), "runas");
    EXPECT_STREQ(LaunchVerb(VER_PLATFORM_WIN32_WINDOWS, 5, 1), "runas");
}

}  // namespace
