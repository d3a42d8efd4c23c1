#include <windows.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>

#include <shlwapi.h>

#include <functional>
#include <string>

#include "updater/MainFrame.h"

using SkinKit::CControlUI;
using SkinKit::CWindowManagerUI;

namespace {

// No server listens on the discard port of loopback: the download fails at once.
constexpr wchar_t kUnreachable[] = L"http://127.0.0.1:9/update.exe";

std::wstring FromEnvironment(const char* name) {
    const char* value = getenv(name);
    return value ? SkinKit::ToWide(value) : std::wstring();
}

// Runs the thread's messages the way the updater's loop does, pre-filters included, until done
// says so or the time is up. A quit message only ends the wait.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (!done() && GetTickCount() - start < timeoutMs) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            if (!CWindowManagerUI::TranslateThreadMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return done();
}

// The stand-in browser leaves its mark in the temporary folder when it starts.
std::wstring BrowserMark() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"kestrova-started.txt";
}

bool BrowserStarted() {
    return GetFileAttributesW(BrowserMark().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Text(const CControlUI* control) {
    return control->GetDisplayText().Data();
}

void UseSkinFolder(const std::wstring& folder, const wchar_t* archive) {
    CWindowManagerUI::SetSkinFolder(folder.c_str());
    CWindowManagerUI::SetSkinArchive(archive, false);
}

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring skin = FromEnvironment("SKINKIT_UPDATE_SKIN_DIR");
        ASSERT_FALSE(skin.empty());
        UseSkinFolder(L"Z:" + skin, L"update.zip");
    }
    void TearDown() override {
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        PumpUntil([] { return false; }, 50);
    }
    CMainFrame* Open(const wchar_t* url) {
        auto* frame = new CMainFrame(url);
        hwnd_ = frame->CreateNativeWindow(nullptr, L"升级", 0x10CF0000, 0, 0, 0, 480, 390);
        return frame;
    }
    // Every control of the product skin that the window drives; a test stops at the first missing.
    CControlUI* Find(CMainFrame* frame, const wchar_t* name) {
        CControlUI* control = frame->Manager().FindControlByName(name);
        EXPECT_NE(control, nullptr) << "the skin has no control named " << SkinKit::ToNarrow(name);
        return control ? control : &missing_;
    }
    void Click(CControlUI* control) {
        const RECT r = control->GetItemRect();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessageW(hwnd_, WM_MOUSEMOVE, 0, at);
        PostMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(hwnd_, WM_LBUTTONUP, 0, at);
    }

    HWND hwnd_ = nullptr;
    // Stands in for a missing control so that a failed lookup fails the test, not the process.
    CControlUI missing_;
};

}  // namespace

TEST(MainFrame, PercentTextHoldsAnyNumber) {
    struct Case {
        int value;
        const wchar_t* text;
    } const cases[] = {{0, L"0%"}, {37, L"37%"}, {100, L"100%"}, {150, L"150%"}, {-5, L"-5%"},
                       {INT_MIN, L"-2147483648%"}, {INT_MAX, L"2147483647%"}};
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::PercentText(c.value), c.text) << c.value;
}

TEST_F(MainFrameTest, StartsDownloadingWithTheSkinsControls) {
    CMainFrame* frame = Open(kUnreachable);
    ASSERT_NE(hwnd_, nullptr);
    EXPECT_EQ(Text(Find(frame, L"progress_tip")), L"正在下载...");
    EXPECT_EQ(Text(Find(frame, L"progress_pos")), L"0%");
    EXPECT_FALSE(Find(frame, L"button_ok")->IsShown());
    EXPECT_FALSE(Find(frame, L"progress_result")->IsShown());
    EXPECT_TRUE(Find(frame, L"button_close")->IsShown());
}

TEST_F(MainFrameTest, FailedDownloadShowsTheOutcomeAndCloses) {
    CMainFrame* frame = Open(kUnreachable);
    CControlUI* result = Find(frame, L"progress_result");
    ASSERT_TRUE(PumpUntil([result] { return result->IsShown(); }, 15000));
    EXPECT_EQ(Text(result), L"安装失败，请稍侯尝试");
    CControlUI* ok = Find(frame, L"button_ok");
    EXPECT_TRUE(ok->IsShown());
    EXPECT_EQ(Text(ok), L"关闭");
    EXPECT_FALSE(Find(frame, L"progress")->IsShown());
    EXPECT_FALSE(Find(frame, L"progress_tip")->IsShown());
    EXPECT_FALSE(Find(frame, L"progress_pos")->IsShown());

    // Let the next paint lay the outcome out before clicking it.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Click(ok);
    const HWND hwnd = hwnd_;
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
}

TEST_F(MainFrameTest, SkinWithoutTheNamedControlsKeepsRunningAndClosesWithAltF4) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"skinkit-bare-skin\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const HANDLE file = CreateFileW((folder + L"mainframe.xml").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const char document[] = "<Window><VerticalLayout><Label text=\"bare\" /></VerticalLayout></Window>";
    DWORD written = 0;
    WriteFile(file, document, sizeof(document) - 1, &written, nullptr);
    CloseHandle(file);
    UseSkinFolder(folder, L"");

    Open(kUnreachable);
    ASSERT_NE(hwnd_, nullptr);
    // The download fails and its outcome finds nothing to show; the window lives on.
    PumpUntil([] { return false; }, 2500);
    ASSERT_TRUE(IsWindow(hwnd_));

    PostMessageW(hwnd_, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    const HWND hwnd = hwnd_;
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
}

TEST_F(MainFrameTest, SignedInstallerFromTheServerInstallsAndTheBrowserStarts) {
    const std::wstring url = FromEnvironment("UPDATER_APP_INSTALLER_URL");
    ASSERT_FALSE(url.empty()) << "run under run_app_tests.py";
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova");
    DeleteFileW(BrowserMark().c_str());

    CMainFrame* frame = Open(url.c_str());
    CControlUI* result = Find(frame, L"progress_result");
    CControlUI* percent = Find(frame, L"progress_pos");
    bool sawInstalling = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            sawInstalling = sawInstalling || Text(Find(frame, L"progress_tip")) == L"正在安装...";
            return result->IsShown();
        },
        180000));
    EXPECT_TRUE(sawInstalling);
    EXPECT_EQ(Text(result), L"安装完成");
    CControlUI* ok = Find(frame, L"button_ok");
    EXPECT_EQ(Text(ok), L"开始使用");
    EXPECT_FALSE(percent->IsShown());

    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Click(ok);
    const HWND hwnd = hwnd_;
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
    EXPECT_TRUE(PumpUntil([] { return BrowserStarted(); }, 10000));
}
