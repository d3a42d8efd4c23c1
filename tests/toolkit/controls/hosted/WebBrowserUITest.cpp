#include <windows.h>

#include <exdispid.h>
#include <oleacc.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/hosted/WebBrowserUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/AccessibleUI.h"

using SkinKit::CUIRect;
using SkinKit::CWebBrowserUI;
using SkinKit::TNotifyMsg;
using SkinKit::TWebBrowserRequest;
using namespace SkinKitTest;

namespace {

bool IsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Wine asks to install its Gecko engine the first time a page needs one; the tests must never
// wait on that prompt, so under Wine they run only with the HTML engine switched off.
bool HtmlEngineIsOff() {
    const char* const overrides = getenv("WINEDLLOVERRIDES");
    return overrides && strstr(overrides, "mshtml=") != nullptr;
}

// Records the addresses of "navigating" and refuses those that contain blocked.
class CNavigationLog : public SkinKit::INotifyUI {
public:
    void OnNotify(TNotifyMsg& msg) override {
        if (msg.type != L"navigating")
            return;
        TWebBrowserRequest* const request = SkinKit::CWebBrowserUI::RequestOf(msg);
        ASSERT_NE(request, nullptr);
        EXPECT_STREQ(SkinKit::CWebBrowserUI::TextOf(msg), request->url);
        urls.push_back(request->url);
        if (!blocked.empty() && wcsstr(request->url, blocked.c_str()))
            request->cancel = true;
    }
    std::vector<std::wstring> urls;
    std::wstring blocked;
};

class WebBrowserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (IsUnderWine() && !HtmlEngineIsOff())
            GTEST_SKIP() << "run through wine-run: Wine's HTML engine would ask for Gecko";
        CoInitialize(nullptr);
        window_ = std::make_unique<CTestWindow>(300, 200);
        window_->Manager().AddNotifyListener(&log_);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        page_ = std::wstring(temp) + L"skinkit-browser-test.html";
        FILE* const file = _wfopen(page_.c_str(), L"wb");
        ASSERT_NE(nullptr, file);
        fputs("<html><head><title>Test page</title></head><body>page</body></html>", file);
        fclose(file);
        pageUrl_ = L"file:///" + page_;
    }
    void TearDown() override {
        if (!window_)
            return;
        window_->Manager().RemoveNotifyListener(&log_);
        window_.reset();
        DeleteFileW(page_.c_str());
        CoUninitialize();
    }

    CWebBrowserUI* Build(const std::wstring& attributes) {
        SkinKit::CSkinBuilder builder;
        const std::wstring skin = L"<Window><VBox inset=\"10,10,10,10\"><WebBrowser name=\"web\" " +
                                  attributes + L" /></VBox></Window>";
        window_->Attach(builder.Build(skin.c_str(), nullptr, nullptr, &window_->Manager()));
        return static_cast<CWebBrowserUI*>(window_->Manager().FindControlByName(L"web"));
    }

    std::wstring Location(CWebBrowserUI* browser) const {
        BSTR url = nullptr;
        browser->GetWebBrowser2()->get_LocationURL(&url);
        std::wstring text = url ? url : L"";
        SysFreeString(url);
        return text;
    }

    std::unique_ptr<CTestWindow> window_;
    CNavigationLog log_;
    std::wstring page_;
    std::wstring pageUrl_;
};

TEST_F(WebBrowserWindow, TheSystemBrowserIsHostedInPlace) {
    CWebBrowserUI* const browser = Build(L"");
    ASSERT_NE(nullptr, browser);
    ASSERT_TRUE(browser->IsControlCreated()) << std::hex << browser->GetCreateResult();
    ASSERT_NE(nullptr, browser->GetWebBrowser2());
    ASSERT_NE(nullptr, browser->GetControlWindow());
    CUIRect rect;
    GetWindowRect(browser->GetControlWindow(), &rect);
    MapWindowPoints(nullptr, window_->Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(CUIRect(10, 10, 290, 190), rect);
    EXPECT_TRUE(browser->Stop());
    // Nothing to go back or forward to yet.
    EXPECT_FALSE(browser->GoBack());
    EXPECT_FALSE(browser->GoForward());
}

TEST_F(WebBrowserWindow, TheUrlAttributeNavigatesOnceCreatedAndNavigatingIsNotified) {
    CWebBrowserUI* const browser = Build(L"url=\"" + pageUrl_ + L"\"");
    ASSERT_NE(nullptr, browser);
    ASSERT_TRUE(window_->PumpUntil([&] { return !log_.urls.empty(); }));
    EXPECT_NE(std::wstring::npos, log_.urls.front().find(L"skinkit-browser-test.html")) << log_.urls.front();
    EXPECT_NE(std::wstring::npos, Location(browser).find(L"skinkit-browser-test.html"));
}

TEST_F(WebBrowserWindow, ANavigationCancelledByTheListenerDoesNotHappen) {
    CWebBrowserUI* const browser = Build(L"");
    ASSERT_NE(nullptr, browser);
    log_.blocked = L"skinkit-browser-test";
    ASSERT_TRUE(browser->Navigate(pageUrl_.c_str()));
    ASSERT_TRUE(window_->PumpUntil([&] { return !log_.urls.empty(); }));
    window_->Pump();
    EXPECT_EQ(std::wstring::npos, Location(browser).find(L"skinkit-browser-test")) << Location(browser);
}

// Stands in for the browser's NavigateComplete2, which Wine without its HTML engine never fires.
class CCompletingBrowser : public CWebBrowserUI {
public:
    void CompleteNavigation(IDispatch* frame) {
        VARIANT arguments[2];
        VariantInit(&arguments[0]);
        arguments[1].vt = VT_DISPATCH;
        arguments[1].pdispVal = frame;
        DISPPARAMS params = {arguments, nullptr, 2, 0};
        OnControlEvent(DISPID_NAVIGATECOMPLETE2, &params, nullptr);
    }
};

int valueChanges = 0;
void CALLBACK CountValueChange(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    ++valueChanges;
}

// A screen reader reads the page's address as the browser's value, as it does Internet
// Explorer's document, and hears of a new one when the top-level document (not a frame) is in.
TEST_F(WebBrowserWindow, TheAddressIsTheAccessibleValueAndAnnouncedOnArrival) {
    auto* const box = new SkinKit::CVerticalLayoutUI;
    auto* const browser = new CCompletingBrowser;
    box->Add(browser);
    window_->Attach(box);
    ASSERT_TRUE(window_->PumpUntil([&] { return browser->GetWebBrowser2() != nullptr; }));
    ASSERT_TRUE(browser->Navigate(pageUrl_.c_str()));
    ASSERT_TRUE(window_->PumpUntil([&] { return !Location(browser).empty(); }));
    SkinKit::TAccessibleInfo info;
    browser->DescribeForAccessibility(info);
    EXPECT_EQ(std::wstring(info.value.Data()), Location(browser));
    EXPECT_NE(std::wstring::npos, Location(browser).find(L"skinkit-browser-test.html"));

    valueChanges = 0;
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, CountValueChange,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(nullptr, hook);
    browser->CompleteNavigation(nullptr);
    window_->Pump();
    EXPECT_EQ(0, valueChanges);
    browser->CompleteNavigation(browser->GetWebBrowser2());
    window_->PumpUntil([&] { return valueChanges > 0; }, 1000);
    UnhookWinEvent(hook);
    EXPECT_EQ(1, valueChanges);
}

TEST_F(WebBrowserWindow, NoNavigationWithoutABrowser) {
    CWebBrowserUI detached;
    EXPECT_FALSE(detached.Navigate(L"about:blank"));
    EXPECT_FALSE(detached.Refresh());
    EXPECT_EQ(nullptr, detached.GetWebBrowser2());
}

}  // namespace
