#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "updater/InstallTask.h"
#include "updater/RegistryString.h"

namespace {

const char kTestKey[] = "Software\\Kestrova\\RegistryTests";

void SetRaw(const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

class RegistryStringTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }
    void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }
};

TEST_F(RegistryStringTest, WrittenValueIsAnExpandableStringWithItsZero) {
    ASSERT_TRUE(WriteRegistryString(kTestKey, "Value", "0"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    char data[8] = {};
    DWORD size = sizeof(data);
    EXPECT_EQ(RegQueryValueExA(key, "Value", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(size, 2u);
    std::string text;
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, kTestKey, "Value", text));
    EXPECT_EQ(text, "0");
}

TEST_F(RegistryStringTest, ReadsTextUpToTheFirstZeroAndNeverPastItsBuffer) {
    const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        bool ok;
        std::string text;
    } cases[] = {
        {"plain", REG_SZ, std::string("C:\\Kestrova\0", 12), true, "C:\\Kestrova"},
        {"embedded", REG_BINARY, std::string("1\0more", 6), true, "1"},
        {"expand", REG_EXPAND_SZ, std::string("%TEMP%\0", 7), true, "%TEMP%"},
        // 260 bytes without a zero: the whole of them, and nothing from beyond.
        {"full", REG_BINARY, std::string(260, 'a'), true, std::string(260, 'a')},
        {"long", REG_SZ, std::string(300, 'b') + '\0', false, ""},
        {"dword", REG_DWORD, std::string("\1\0\0\0", 4), true, "\1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(c.name, c.type, c.bytes);
        std::string text = "old";
        EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kTestKey, c.name, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
    std::string text = "old";
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, kTestKey, "missing", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Kestrova\\NoSuchKey", "InstFinish", text));
}

TEST_F(RegistryStringTest, OnlyTheTextOneCompletesTheHandshake) {
    TInstallSettings settings;
    settings.installerPath = "C:\\does-not-exist.exe";
    settings.keyPath = kTestKey;
    settings.waitAttempts = 2;
    settings.waitIntervalMs = 1;
    // The worker fails at once on the missing file; the waits below run on this thread.
    const CInstallTask* task = new CInstallTask(settings);
    const struct {
        DWORD type;
        std::string bytes;
        bool finished;
    } cases[] = {
        {REG_SZ, std::string("1\0", 2), true},
        {REG_EXPAND_SZ, std::string("1\0", 2), true},
        {REG_BINARY, std::string("1\0and more", 10), true},
        {REG_SZ, std::string("01\0", 3), false},
        {REG_SZ, std::string("11\0", 3), false},
        {REG_SZ, std::string("1 \0", 3), false},
        {REG_SZ, std::string("true\0", 5), false},
        {REG_SZ, std::string("0\0", 2), false},
        {REG_DWORD, std::string("\1\0\0\0", 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SetRaw("InstFinish", c.type, c.bytes);
        EXPECT_EQ(task->WaitForInstallFinish(), c.finished);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    EXPECT_FALSE(task->WaitForInstallFinish());
}

TEST_F(RegistryStringTest, MissingInstallerIsNotStartedButTheValueIsReset) {
    TInstallSettings settings;
    settings.installerPath = "C:\\does-not-exist.exe";
    settings.keyPath = kTestKey;
    const CInstallTask* task = new CInstallTask(settings);
    SetRaw("InstFinish", REG_SZ, std::string("1\0", 2));
    EXPECT_FALSE(task->RunInstaller("C:\\does-not-exist.exe"));
    std::string text;
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, kTestKey, "InstFinish", text));
    EXPECT_EQ(text, "0");
    // A path the launch buffer cannot hold is refused rather than cut to another file's name.
    EXPECT_FALSE(task->RunInstaller("C:\\" + std::string(300, 'a') + ".exe"));
}

}  // namespace
