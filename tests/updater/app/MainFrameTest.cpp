#include <windows.h>

#include <limits.h>
#include <shlwapi.h>
#include <stdlib.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MessagePump.h"
#include "WindowRegionCheck.h"
#include "tests/toolkit/window/accessibility/AccessibleReader.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "updater/MainFrame.h"

using SkinKit::CControlUI;
using SkinKit::CWindowManagerUI;

// Older MinGW headers declare it for Windows 8.1 and later only.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// No server listens on the discard port of loopback: the download fails at once.
constexpr wchar_t kUnreachable[] = L"https://127.0.0.1:9/update.exe";

std::wstring FromEnvironment(const char* name) {
    const char* value = getenv(name);
    return value ? SkinKit::ToWide(value) : std::wstring();
}

using SkinKitTest::PumpUntil;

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

// An address on the loopback servers of run_app_tests.py.
std::wstring Served(const wchar_t* path) {
    const std::wstring base = FromEnvironment("UPDATER_APP_HTTPS");
    return base.empty() ? std::wstring() : base + path;
}

bool InstallerHasRun() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrova", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A skin folder of plain files in the temporary folder holding document as mainframe.xml.
std::wstring WriteSkin(const wchar_t* name, const char* document) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"skinkit-skin-" + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const HANDLE file = CreateFileW((folder + L"mainframe.xml").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return folder;
    DWORD written = 0;
    WriteFile(file, document, static_cast<DWORD>(strlen(document)), &written, nullptr);
    CloseHandle(file);
    return folder;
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
    // A fresh start for the handshake: no completion value, no browser started.
    void ForgetEarlierInstalls() {
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova");
        DeleteFileW(BrowserMark().c_str());
    }
    CMainFrame* Open(const std::wstring& url) {
        EXPECT_FALSE(url.empty()) << "run under run_app_tests.py";
        return Open(url.c_str());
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
    } const cases[] = {{0, L"0%"},
                       {37, L"37%"},
                       {100, L"100%"},
                       {150, L"150%"},
                       {-5, L"-5%"},
                       {INT_MIN, L"-2147483648%"},
                       {INT_MAX, L"2147483647%"}};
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
    EXPECT_EQ(Text(result), L"安装失败，请稍候尝试");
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
    const std::wstring folder =
        WriteSkin(L"bare", "<Window><VerticalLayout><Label text=\"bare\" /></VerticalLayout></Window>");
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

// A skin that cannot be built gives the built-in one: the states show and the window closes.
TEST_F(MainFrameTest, BrokenSkinsGiveTheBuiltInSkin) {
    const std::wstring skins = FromEnvironment("UPDATER_BROKEN_SKINS");
    ASSERT_FALSE(skins.empty()) << "run under run_app_tests.py";
    for (const wchar_t* broken : {L"no-archive", L"damaged", L"no-document", L"malformed"}) {
        SCOPED_TRACE(SkinKit::ToNarrow(broken));
        UseSkinFolder(skins + L"\\" + broken + L"\\", L"update.zip");
        CMainFrame* frame = Open(kUnreachable);
        ASSERT_NE(hwnd_, nullptr);
        EXPECT_EQ(Text(Find(frame, L"progress_tip")), L"正在下载...");
        EXPECT_EQ(Text(Find(frame, L"progress_pos")), L"0%");
        CControlUI* result = Find(frame, L"progress_result");
        ASSERT_TRUE(PumpUntil([result] { return result->IsShown(); }, 15000));
        EXPECT_EQ(Text(result), L"安装失败，请稍候尝试");
        EXPECT_EQ(Text(Find(frame, L"button_ok")), L"关闭");
        // Laid out inside the window, where a click reaches it.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CControlUI* close = Find(frame, L"button_close");
        const RECT r = close->GetItemRect();
        EXPECT_TRUE(r.right > r.left && r.bottom > r.top && r.right <= 480 && r.bottom <= 390);
        Click(close);
        const HWND hwnd = hwnd_;
        EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
    }
}

TEST_F(MainFrameTest, DisplayStatesFollowTheUpdateInOrder) {
    ForgetEarlierInstalls();
    CMainFrame* frame = Open(Served(L"/paced/3/kestrova-setup-late.exe"));
    CControlUI* tip = Find(frame, L"progress_tip");
    CControlUI* percent = Find(frame, L"progress_pos");
    CControlUI* result = Find(frame, L"progress_result");
    auto* bar = static_cast<SkinKit::CProgressUI*>(Find(frame, L"progress")->GetInterfaceOf(L"Progress"));
    ASSERT_NE(bar, nullptr);

    // Every change of the percentage, with the phase it was shown in.
    std::vector<std::pair<std::wstring, int>> seen;
    ASSERT_TRUE(PumpUntil(
        [&] {
            const int value = _wtoi(Text(percent).c_str());
            if (seen.empty() || seen.back().second != value || seen.back().first != Text(tip))
                seen.emplace_back(Text(tip), value);
            EXPECT_EQ(bar->GetProgressValue(), value);
            return result->IsShown();
        },
        120000));
    EXPECT_EQ(Text(result), L"安装完成");
    EXPECT_EQ(Text(Find(frame, L"button_ok")), L"开始使用");

    std::vector<int> downloading, installing;
    for (const auto& step : seen)
        (step.first == L"正在下载..." ? downloading : installing).push_back(step.second);
    ASSERT_GE(downloading.size(), 3u) << "the paced download shows its progress";
    EXPECT_TRUE(std::is_sorted(downloading.begin(), downloading.end()));
    ASSERT_GE(installing.size(), 3u);
    EXPECT_EQ(installing[0], 0);
    for (size_t i = 1; i < installing.size(); ++i)
        EXPECT_EQ(installing[i], static_cast<int>(3 * i));
    for (const auto& step : seen)
        EXPECT_TRUE(step.first == L"正在下载..." || step.first == L"正在安装...");
}

TEST_F(MainFrameTest, ActionButtonStartsTheInstalledBrowserAndCloses) {
    ForgetEarlierInstalls();
    CMainFrame* frame = Open(Served(L"/file/kestrova-setup.exe"));
    CControlUI* result = Find(frame, L"progress_result");
    ASSERT_TRUE(PumpUntil([result] { return result->IsShown(); }, 120000));
    ASSERT_EQ(Text(result), L"安装完成");

    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Click(Find(frame, L"button_ok"));
    const HWND hwnd = hwnd_;
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
    EXPECT_TRUE(PumpUntil([] { return BrowserStarted(); }, 10000));
}

TEST_F(MainFrameTest, RefusedDownloadsFailWithoutRunningAnything) {
    for (const wchar_t* path : {L"/status/404", L"/file/kestrova-setup-unsigned.exe"}) {
        ForgetEarlierInstalls();
        CMainFrame* frame = Open(Served(path));
        CControlUI* result = Find(frame, L"progress_result");
        ASSERT_TRUE(PumpUntil([result] { return result->IsShown(); }, 60000)) << SkinKit::ToNarrow(path);
        EXPECT_EQ(Text(result), L"安装失败，请稍候尝试");
        EXPECT_FALSE(InstallerHasRun());

        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Click(Find(frame, L"button_ok"));
        const HWND hwnd = hwnd_;
        EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
        EXPECT_FALSE(BrowserStarted());
    }
}

// A closed window leaves its workers running in this process (the real updater exits with its
// window). Each case waits for the previous one's download or installer to be done with the
// installer file, and the last one, whose installer still runs, is waited out at the end.
TEST_F(MainFrameTest, CloseButtonClosesInEveryState) {
    struct Case {
        const wchar_t* path;
        const wchar_t* tip;  // the phase to close in, or null for the outcome
        const wchar_t* outcome;
    } const cases[] = {
        {L"/paced/4/kestrova-setup-unsigned.exe", L"正在下载...", nullptr},
        {L"/status/404", nullptr, L"安装失败，请稍候尝试"},
        {L"/file/kestrova-setup.exe", nullptr, L"安装完成"},
        {L"/file/kestrova-setup-late.exe", L"正在安装...", nullptr},
    };
    for (const Case& c : cases) {
        ForgetEarlierInstalls();
        CMainFrame* frame = Open(Served(c.path));
        CControlUI* tip = Find(frame, L"progress_tip");
        CControlUI* percent = Find(frame, L"progress_pos");
        CControlUI* result = Find(frame, L"progress_result");
        const auto reached = [&] {
            if (!c.tip)
                return result->IsShown() && Text(result) == c.outcome;
            return tip->IsShown() && Text(tip) == c.tip && _wtoi(Text(percent).c_str()) > 0;
        };
        ASSERT_TRUE(PumpUntil(reached, 120000)) << SkinKit::ToNarrow(c.path);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Click(Find(frame, L"button_close"));
        const HWND hwnd = hwnd_;
        EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000)) << SkinKit::ToNarrow(c.path);
        PumpUntil([] { return false; }, 6000);
    }
}

TEST_F(MainFrameTest, ProgressAboveTheBarsMaximumFillsItWhileTheTextShowsTheNumber) {
    const std::wstring folder =
        WriteSkin(L"bar-max-10",
                  "<Window><VerticalLayout>"
                  "<Label name=\"progress_tip\" /><Label name=\"progress_pos\" />"
                  "<Progress name=\"progress\" max=\"10\" /><Label name=\"progress_result\" />"
                  "<Button name=\"button_ok\" /><Button name=\"button_close\" />"
                  "</VerticalLayout></Window>");
    UseSkinFolder(folder, L"");
    CMainFrame* frame = Open(Served(L"/paced/3/medium.bin"));
    CControlUI* percent = Find(frame, L"progress_pos");
    auto* bar = static_cast<SkinKit::CProgressUI*>(Find(frame, L"progress")->GetInterfaceOf(L"Progress"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(PumpUntil([percent] { return _wtoi(Text(percent).c_str()) > 20; }, 30000));
    EXPECT_EQ(bar->GetProgressValue(), 10);
    EXPECT_EQ(Text(percent).back(), L'%');
}

// Moved to a 150 % monitor, the window takes the system's rectangle and scales its band, close
// button and round corners with it.
TEST_F(MainFrameTest, At144DpiTheWindowItsCaptionAndRegionScale) {
    CMainFrame* frame = Open(kUnreachable);
    ASSERT_NE(hwnd_, nullptr);
    RECT suggested = {0, 0, 720, 585};
    SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    UpdateWindow(hwnd_);
    PumpUntil([] { return false; }, 100);

    RECT window;
    GetWindowRect(hwnd_, &window);
    EXPECT_EQ(window.right - window.left, 720);
    EXPECT_EQ(window.bottom - window.top, 585);
    // 28 x 28 at 8 from the top and 8 from the right at 96 DPI.
    EXPECT_EQ(SkinKit::CUIRect(Find(frame, L"button_close")->GetItemRect()),
              SkinKit::CUIRect(666, 12, 708, 54));

    const auto hitTest = [this](int x, int y) {
        return SendMessageW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    };
    EXPECT_EQ(hitTest(300, 60), HTCAPTION);  // below the 96-DPI band, inside the scaled one
    EXPECT_EQ(hitTest(300, 70), HTCLIENT);
    EXPECT_EQ(hitTest(687, 33), HTCLIENT);  // the close button

    EXPECT_TRUE(HasRoundedRegion(hwnd_, 720, 585, 15));
}

namespace {

// What a screen reader reads of the window: every object but the layouts, which only group.
struct TSpoken {
    LONG role;
    std::wstring name;
    std::wstring value;
    LONG state;
    bool operator==(const TSpoken& other) const {
        return role == other.role && name == other.name && value == other.value && state == other.state;
    }
};

std::ostream& operator<<(std::ostream& out, const TSpoken& spoken) {
    return out << spoken.role << " \"" << SkinKit::ToNarrow(spoken.name.c_str()) << "\" \""
               << SkinKit::ToNarrow(spoken.value.c_str()) << "\" " << std::hex << spoken.state << std::dec;
}

// Reads the window as a screen reader does, and checks that every object lies inside it.
std::vector<TSpoken> Spoken(HWND window) {
    CoInitialize(nullptr);
    std::vector<SkinKitTest::TRead> tree;
    if (IAccessible* const client = SkinKitTest::ClientObject(window)) {
        SkinKitTest::ReadTree(client, 0, tree);
        client->Release();
    }
    RECT bounds;
    GetWindowRect(window, &bounds);
    std::vector<TSpoken> spoken;
    for (const SkinKitTest::TRead& read : tree) {
        const RECT& at = read.location;
        EXPECT_TRUE(at.left >= bounds.left && at.top >= bounds.top && at.left + at.right <= bounds.right &&
                    at.top + at.bottom <= bounds.bottom)
            << SkinKit::ToNarrow(SkinKitTest::FormatRead(read).c_str());
        if (read.role != ROLE_SYSTEM_GROUPING)
            spoken.push_back({read.role, read.name, read.value, read.state});
    }
    CoUninitialize();
    return spoken;
}

constexpr LONG kText = STATE_SYSTEM_READONLY;
constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;

// The window by its title, the title band and the product name, read first in every state, then
// what the state shows.
std::vector<TSpoken> ReadFirstThen(std::vector<TSpoken> state) {
    std::vector<TSpoken> spoken = {
        {ROLE_SYSTEM_DIALOG, L"升级", L"", 0},
        {ROLE_SYSTEM_STATICTEXT, L"升级", L"", kText},
        {ROLE_SYSTEM_PUSHBUTTON, L"关闭", L"", kFocusable},
        {ROLE_SYSTEM_STATICTEXT, L"Kestrova 浏览器", L"", kText},
    };
    spoken.insert(spoken.end(), state.begin(), state.end());
    return spoken;
}

TEST_F(MainFrameTest, AScreenReaderReadsTheDownloadAndItsFailure) {
    CMainFrame* frame = Open(kUnreachable);
    ASSERT_NE(hwnd_, nullptr);
    const std::vector<TSpoken> downloading = ReadFirstThen({
        {ROLE_SYSTEM_STATICTEXT, L"正在下载...", L"", kText},
        {ROLE_SYSTEM_STATICTEXT, L"0%", L"", kText},
        {ROLE_SYSTEM_PROGRESSBAR, L"正在下载...", L"0%", kText},
    });
    EXPECT_EQ(Spoken(hwnd_), downloading);

    CControlUI* result = Find(frame, L"progress_result");
    ASSERT_TRUE(PumpUntil([result] { return result->IsShown(); }, 15000));
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<TSpoken> failed = ReadFirstThen({
        {ROLE_SYSTEM_STATICTEXT, L"安装失败，请稍候尝试", L"", kText},
        {ROLE_SYSTEM_PUSHBUTTON, L"关闭", L"", kFocusable | STATE_SYSTEM_FOCUSED},
    });
    EXPECT_EQ(Spoken(hwnd_), failed);
}

// The value a screen reader reads of the bar follows the download and the installation, and the
// action button's default action does what its click does.
TEST_F(MainFrameTest, AScreenReaderFollowsTheUpdateAndPressesTheActionButton) {
    // The workers of the windows closed before this one are done with their files first.
    PumpUntil([] { return false; }, 6000);
    ForgetEarlierInstalls();
    CMainFrame* frame = Open(Served(L"/paced/3/kestrova-setup-late.exe"));
    CControlUI* percent = Find(frame, L"progress_pos");
    CControlUI* result = Find(frame, L"progress_result");
    std::vector<std::wstring> phases;
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (result->IsShown())
                return true;
            const std::vector<TSpoken> spoken = Spoken(hwnd_);
            const auto bar = std::find_if(spoken.begin(), spoken.end(),
                                          [](const TSpoken& s) { return s.role == ROLE_SYSTEM_PROGRESSBAR; });
            EXPECT_NE(bar, spoken.end());
            if (bar == spoken.end())
                return true;
            // The bar's maximum is 100, so its whole percent is the number beside it.
            EXPECT_EQ(bar->value, Text(percent));
            if (!phases.empty() && phases.back() == bar->name)
                return false;
            phases.push_back(bar->name);
            if (bar->name == L"正在安装...") {
                const std::vector<TSpoken> installing = ReadFirstThen({
                    {ROLE_SYSTEM_STATICTEXT, L"正在安装...", L"", kText},
                    {ROLE_SYSTEM_STATICTEXT, Text(percent), L"", kText},
                    {ROLE_SYSTEM_PROGRESSBAR, L"正在安装...", Text(percent), kText},
                });
                // Where the focus is while installing is not this test's matter.
                std::vector<TSpoken> unfocused = spoken;
                for (TSpoken& object : unfocused)
                    object.state &= ~STATE_SYSTEM_FOCUSED;
                EXPECT_EQ(unfocused, installing);
            }
            return false;
        },
        120000));
    EXPECT_EQ(phases, (std::vector<std::wstring>{L"正在下载...", L"正在安装..."}));
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<TSpoken> completed = ReadFirstThen({
        {ROLE_SYSTEM_STATICTEXT, L"安装完成", L"", kText},
        {ROLE_SYSTEM_PUSHBUTTON, L"开始使用", L"", kFocusable | STATE_SYSTEM_FOCUSED},
    });
    EXPECT_EQ(Spoken(hwnd_), completed);

    CoInitialize(nullptr);
    IAccessible* const client = SkinKitTest::ClientObject(hwnd_);
    ASSERT_NE(client, nullptr);
    const RECT button = Find(frame, L"button_ok")->GetItemRect();
    POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ClientToScreen(hwnd_, &centre);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(client->accHitTest(centre.x, centre.y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* action = nullptr;
    hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&action));
    VariantClear(&hit);
    client->Release();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->accDoDefaultAction(SkinKitTest::SelfChild()), S_OK);
    action->Release();
    CoUninitialize();
    const HWND hwnd = hwnd_;
    EXPECT_TRUE(PumpUntil([hwnd] { return !IsWindow(hwnd); }, 5000));
    EXPECT_TRUE(PumpUntil([] { return BrowserStarted(); }, 10000));
    // The installer that reports late is done before the process ends.
    PumpUntil([] { return false; }, 6000);
}

}  // namespace
