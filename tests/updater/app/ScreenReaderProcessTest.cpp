// What a screen reader in another process hears of the updater: it hooks the events of every
// process out of context and reads each object as the event names it, as readers do.
#include <windows.h>

#include <oleacc.h>
#include <shlwapi.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/toolkit/window/accessibility/AccessibleReader.h"
#include "tests/updater/app/UpdaterProcess.h"

namespace {

using SkinKitTest::ReadString;

struct THeard {
    DWORD event;
    LONG role;
    std::wstring name;
    std::wstring value;
    std::wstring description;
    std::wstring action;
};

std::vector<THeard> heard;

bool IsUpdateWindow(HWND hwnd) {
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    return wcscmp(name, L"UIMainFrame") == 0;
}

THeard Read(DWORD event, IAccessible* object, VARIANT child) {
    THeard read = {event, 0, L"", L"", L"", L""};
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4)
        read.role = role.lVal;
    read.name = ReadString([&](BSTR* text) { return object->get_accName(child, text); });
    read.value = ReadString([&](BSTR* text) { return object->get_accValue(child, text); });
    read.description = ReadString([&](BSTR* text) { return object->get_accDescription(child, text); });
    read.action = ReadString([&](BSTR* text) { return object->get_accDefaultAction(child, text); });
    return read;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD) {
    const bool wanted = event == EVENT_SYSTEM_ALERT || event == EVENT_OBJECT_FOCUS ||
                        event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_VALUECHANGE ||
                        event == EVENT_OBJECT_DESCRIPTIONCHANGE;
    if (!wanted || objectId != OBJID_CLIENT || !hwnd || !IsUpdateWindow(hwnd))
        return;
    // The calls below wait in a loop that delivers the next events: the place in the log is taken
    // first, so that it keeps the order the events were raised in.
    const size_t at = heard.size();
    heard.push_back({event, 0, L"", L"", L"", L""});
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(hwnd, objectId, childId, &object, &child)) || !object)
        return;
    const THeard read = Read(event, object, child);
    heard[at] = read;
    object->Release();
    VariantClear(&child);
}

// Pumps this thread's messages, which is where out-of-context events arrive.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    return true;
}

std::wstring ServedAddress(const wchar_t* path) {
    const char* base = getenv("UPDATER_APP_HTTPS");
    return base ? SkinKit::ToWide(base) + path : std::wstring();
}

size_t LastWhere(const std::vector<THeard>& events,
                 bool (*match)(const THeard&, const wchar_t*),
                 const wchar_t* text) {
    for (size_t i = events.size(); i-- > 0;) {
        if (match(events[i], text))
            return i;
    }
    return events.size();
}

size_t FirstWhere(const std::vector<THeard>& events,
                  bool (*match)(const THeard&, const wchar_t*),
                  const wchar_t* text) {
    for (size_t i = 0; i < events.size(); ++i) {
        if (match(events[i], text))
            return i;
    }
    return events.size();
}

bool IsAlertOn(const THeard& e, const wchar_t* text) {
    return e.event == EVENT_SYSTEM_ALERT && e.name == text;
}

bool IsFocusOn(const THeard& e, const wchar_t* text) {
    return e.event == EVENT_OBJECT_FOCUS && e.role == ROLE_SYSTEM_PUSHBUTTON && e.name == text;
}

bool IsBarAt(const THeard& e, const wchar_t* text) {
    return e.event == EVENT_OBJECT_VALUECHANGE && e.role == ROLE_SYSTEM_PROGRESSBAR &&
           e.name == L"正在下载..." && e.value == text;
}

class ScreenReaderProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (ServedAddress(L"").empty())
            GTEST_SKIP() << "run under run_app_tests.py";
        CoInitialize(nullptr);
        heard.clear();
        // Only hooks for every process, out of context, receive events under Wine.
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override {
        if (hook_)
            UnhookWinEvent(hook_);
        CoUninitialize();
    }

    HWINEVENTHOOK hook_ = nullptr;
};

// The outcome is said before the focus lands on its button, the button carries it as its
// description, the window says what it is, the download's 100 % is heard, and the action is named
// in the system's language or else the skin's.
TEST_F(ScreenReaderProcess, TheOutcomeIsAnnouncedBeforeTheFocusMovesToItsButton) {
    const struct {
        const wchar_t* path;
        const wchar_t* outcome;
        const wchar_t* action;
    } cases[] = {
        {L"/file/kestrova-setup-unsigned.exe", L"安装失败，请稍候尝试", L"关闭"},
        {L"/file/kestrova-setup.exe", L"安装完成", L"开始使用"},
    };
    const std::wstring systemPress = SkinKitTest::SystemPushButtonAction();
    for (const auto& c : cases) {
        SCOPED_TRACE(SkinKit::ToNarrow(c.path));
        heard.clear();
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova");
        const UpdaterProcess updater(L"--url=" + ServedAddress(c.path));
        ASSERT_TRUE(updater.Started());
        HWND window = nullptr;
        ASSERT_TRUE(
            PumpUntil([&] { return (window = FindWindowW(L"UIMainFrame", nullptr)) != nullptr; }, 20000));
        SetForegroundWindow(window);

        IAccessible* const client = SkinKitTest::ClientObject(window);
        ASSERT_NE(client, nullptr);
        const SkinKitTest::TRead top = SkinKitTest::ReadOne(client, 0);
        client->Release();
        EXPECT_EQ(top.name, L"升级");
        EXPECT_EQ(top.role, ROLE_SYSTEM_DIALOG);

        const wchar_t* const outcome = c.outcome;
        EXPECT_TRUE(
            PumpUntil([outcome] { return FirstWhere(heard, IsAlertOn, outcome) < heard.size(); }, 120000));
        // The focus lands on the button after the alert; 关闭 may have had it since the start.
        PumpUntil([] { return false; }, 1000);
        const size_t alert = FirstWhere(heard, IsAlertOn, c.outcome);
        const size_t focus = LastWhere(heard, IsFocusOn, c.action);
        ASSERT_LT(focus, heard.size());
        EXPECT_LT(alert, focus) << "the outcome was not announced before the focus moved";
        EXPECT_EQ(heard[focus].description, c.outcome);
        EXPECT_EQ(heard[focus].action, systemPress.empty() ? L"按下" : systemPress);
        EXPECT_LT(FirstWhere(heard, IsBarAt, L"100%"), heard.size()) << "100 % was never announced";

        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(updater.ExitCodeAfter(20000), 0u);
    }
}

}  // namespace
