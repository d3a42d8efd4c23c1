/*
 * Checks which embedded controls a window makes and where its web browser may go, in restricted
 * and in ordinary windows. BuildBrowser makes a window whose browser is a CPageBrowser; FollowLink
 * and OpenWindow hand that browser the events of a page, and their result tells whether it
 * cancelled. CBrowserListener allows whatever it is asked about, so a refusal is the browser's
 * own, and an empty heard shows that the application was not even asked. Refusals in a restricted
 * window are also looked for in the manager's skin errors.
 */
#include <windows.h>

#include <exdispid.h>
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "HostileSkinFixture.h"
#include "Swatch.h"
#include "toolkit/controls/hosted/ActiveXUI.h"
#include "toolkit/controls/hosted/WebBrowserUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CActiveXUI;
using SkinKit::CWebBrowserUI;
using SkinKit::TNotifyMsg;
using SkinKit::TWebBrowserRequest;
using namespace SkinKitTest;

namespace {

constexpr wchar_t kBrowserClassId[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

std::wstring SwatchClassId() {
    // The braced form takes 38 characters and a null, so 64 is enough.
    wchar_t text[64] = {};
    StringFromGUID2(CLSID_SwatchControl, text, 64);
    return text;
}

// Wine asks to install its Gecko engine the first time a page needs one; the browser tests run
// only with the HTML engine switched off, as the Wine wrapper does.
bool BrowserCanBeMade() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports wine_get_version and Windows' own does not, so on Windows the browser
    // tests run.
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return true;
    const char* const overrides = getenv("WINEDLLOVERRIDES");
    // An unset variable means no. Otherwise it is enough that mshtml= occurs, as in mshtml=d; what
    // follows is not looked at.
    return overrides && strstr(overrides, "mshtml=") != nullptr;
}

// Stands in for a page: its link and its script's window.open reach the browser as the events
// a real page fires.
class CPageBrowser : public CWebBrowserUI {
public:
    // True when the browser cancelled the navigation.
    bool FollowLink(const wchar_t* url) {
        VARIANT address;
        address.vt = VT_BSTR;
        address.bstrVal = SysAllocString(url);
        // COM passes event arguments last first. BeforeNavigate2 has seven, so cancel, the last,
        // is at 0 and the address, the second, is at 5. The others stay empty.
        VARIANT arguments[7];
        for (VARIANT& argument : arguments)
            VariantInit(&argument);
        VARIANT_BOOL cancel = VARIANT_FALSE;
        arguments[0].vt = VT_BYREF | VT_BOOL;
        arguments[0].pboolVal = &cancel;
        arguments[5].vt = VT_BYREF | VT_VARIANT;
        arguments[5].pvarVal = &address;
        DISPPARAMS params = {arguments, nullptr, 7, 0};
        OnControlEvent(DISPID_BEFORENAVIGATE2, &params, nullptr);
        // address owns the string and arguments[5] only points to it, so this one clear is enough.
        VariantClear(&address);
        return cancel != VARIANT_FALSE;
    }
    // True when the browser kept the new window closed.
    bool OpenWindow(const wchar_t* url) {
        IDispatch* opened = nullptr;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // Last first again: NewWindow3 ends with the address, here at 0, and begins with the new
        // window's object and cancel, here at 4 and 3.
        VARIANT arguments[5];
        for (VARIANT& argument : arguments)
            VariantInit(&argument);
        arguments[0].vt = VT_BSTR;
        arguments[0].bstrVal = SysAllocString(url);
        arguments[3].vt = VT_BYREF | VT_BOOL;
        arguments[3].pboolVal = &cancel;
        arguments[4].vt = VT_BYREF | VT_DISPATCH;
        arguments[4].ppdispVal = &opened;
        DISPPARAMS params = {arguments, nullptr, 5, 0};
        OnControlEvent(DISPID_NEWWINDOW3, &params, nullptr);
        VariantClear(&arguments[0]);
        return cancel != VARIANT_FALSE;
    }
};

class CPageBrowserMaker : public SkinKit::IDialogBuilderCallback {
public:
    SkinKit::CControlUI* CreateCustomControl(const wchar_t* tag) override {
        return wcscmp(tag, L"PageBrowser") == 0 ? new CPageBrowser : nullptr;
    }
};

// Hears every navigation and opens every new window it is asked about, as a generous
// application would.
class CBrowserListener : public SkinKit::INotifyUI {
public:
    void OnNotify(TNotifyMsg& msg) override {
        TWebBrowserRequest* const request = SkinKit::CWebBrowserUI::RequestOf(msg);
        if (!request)
            return;
        heard.push_back(std::wstring(msg.type.Data()) + L" " + request->url);
        request->cancel = false;
    }
    std::vector<std::wstring> heard;
};

}  // namespace

class HostileHosted : public HostileSkin {
protected:
    CPageBrowser* BuildBrowser(const std::wstring& attributes, bool restricted) {
        // The mode and the listener are set before Build, so an address in the skin already meets
        // both. A test may call this again with another mode, as each call renews the manager.
        window_->RenewManager();
        Manager().RestrictedMode().Enable(restricted);
        Manager().AddNotifyListener(&listener_);
        const std::wstring skin =
            L"<Window><VBox><Button name=\"button\" text=\"ok\" height=\"20\" />"
            L"<PageBrowser name=\"web\" " +
            attributes + L" /></VBox></Window>";
        window_->Build(skin.c_str(), &maker_);
        window_->PaintAt(160, 60);
        return static_cast<CPageBrowser*>(Find(L"web"));
    }
    void TearDown() override {
        // Unregistered before the base class tears down, while the manager can still be reached.
        if (window_)
            Manager().RemoveNotifyListener(&listener_);
        HostileSkin::TearDown();
    }

    CPageBrowserMaker maker_;
    CBrowserListener listener_;
};

// A restricted window makes no ActiveX control, whatever class or module the skin names, and
// builds and paints the rest of the window around the empty place.
TEST_F(HostileSkin, ARestrictedWindowMakesNoActiveXControl) {
    struct Case {
        std::wstring element;
        // What an ordinary window is expected to do; the browser classes depend on
        // BrowserCanBeMade.
        bool ordinaryMakes;
    } const cases[] = {
        {L"<ActiveX name=\"x\" clsid=\"" + SwatchClassId() + L"\" module=\"SwatchControl.dll\" />", true},
        {L"<ActiveX name=\"x\" clsid=\"" + std::wstring(kBrowserClassId) + L"\" />", BrowserCanBeMade()},
        {L"<WebBrowser name=\"x\" clsid=\"" + SwatchClassId() + L"\" module=\"SwatchControl.dll\" />", true},
        {L"<ActiveX name=\"x\" clsid=\"Shell.Explorer.2\" />", BrowserCanBeMade()},
    };
    for (const Case& c : cases) {
        for (const bool restricted : {false, true}) {
            SCOPED_TRACE((restricted ? L"restricted " : L"ordinary ") + c.element);
            const std::wstring skin =
                L"<Window><VBox><Button name=\"button\" text=\"ok\" />" + c.element + L"</VBox></Window>";
            ASSERT_NE(nullptr, Build(skin, restricted));
            auto* const host = static_cast<CActiveXUI*>(Find(L"x"));
            ASSERT_NE(nullptr, host);
            // Both must hold: where the browser cannot be made, the ordinary window has no control
            // either, and the restricted one still has to give the refusal checked below.
            EXPECT_EQ(c.ordinaryMakes && !restricted, host->IsControlCreated())
                << std::hex << host->GetCreateResult();
            EXPECT_NE(nullptr, Find(L"button"));
            if (!restricted)
                continue;
            // This code tells a refusal from a class that could not be found or started.
            EXPECT_EQ(E_ACCESSDENIED, host->GetCreateResult());
            ASSERT_FALSE(Manager().SkinErrors().Errors().empty());
            EXPECT_NE(std::wstring::npos,
                      std::wstring(Manager().SkinErrors().Errors().back().text.Data()).find(L"ActiveX"));
        }
    }
}

// Unlike the WebBrowser with a clsid in the test above, one that names no class is made, and
// leaves no entry in the errors.
TEST_F(HostileHosted, ARestrictedWindowKeepsItsWebBrowser) {
    if (!BrowserCanBeMade())
        GTEST_SKIP() << "run through wine-run: Wine's HTML engine would ask for Gecko";
    CPageBrowser* const browser = BuildBrowser(L"", true);
    ASSERT_NE(nullptr, browser);
    EXPECT_TRUE(browser->IsControlCreated()) << std::hex << browser->GetCreateResult();
    EXPECT_TRUE(Manager().SkinErrors().Errors().empty());
}

// The skin's address, the application's and a page's links all meet the window's rules: a
// restricted window goes to https: and about:blank only, and no window goes to a share.
TEST_F(HostileHosted, WhereARestrictedBrowserGoes) {
    if (!BrowserCanBeMade())
        GTEST_SKIP() << "run through wine-run: Wine's HTML engine would ask for Gecko";
    CPageBrowser* const browser = BuildBrowser(L"url=\"javascript:alert(document.cookie)\"", true);
    ASSERT_NE(nullptr, browser);
    ASSERT_NE(nullptr, browser->GetWebBrowser2());
    window_->Pump();
    // The message is evaluated only on failure, when heard has a first entry.
    EXPECT_TRUE(listener_.heard.empty()) << listener_.heard.front();
    EXPECT_NE(nullptr, Find(L"button"));

    const wchar_t* const refused[] = {L"javascript:alert(document.cookie)", L"file:///C:/windows/win.ini",
                                      L"http://www.example.com/", L"file://127.0.0.1/share/page.html"};
    for (const wchar_t* url : refused) {
        SCOPED_TRACE(url);
        // The two results point opposite ways: Navigate returns false when it refuses, FollowLink
        // true when the link was cancelled.
        EXPECT_FALSE(browser->Navigate(url));
        EXPECT_TRUE(browser->FollowLink(url));
        EXPECT_TRUE(listener_.heard.empty());
        ASSERT_FALSE(Manager().SkinErrors().Errors().empty());
        EXPECT_NE(std::wstring::npos,
                  std::wstring(Manager().SkinErrors().Errors().back().text.Data()).find(url));
    }
    // Exactly one entry proves that the listener hears what is allowed, which gives the empty
    // lists above their meaning.
    EXPECT_FALSE(browser->FollowLink(L"https://www.example.com/"));
    EXPECT_EQ(std::vector<std::wstring>{L"navigating https://www.example.com/"}, listener_.heard);
    EXPECT_TRUE(browser->Navigate(L"about:blank"));
}

TEST_F(HostileHosted, ARestrictedBrowserOpensNoWindow) {
    if (!BrowserCanBeMade())
        GTEST_SKIP() << "run through wine-run: Wine's HTML engine would ask for Gecko";
    for (const bool restricted : {false, true}) {
        // The listener outlives each round, so entries of the last one have to go first.
        listener_.heard.clear();
        CPageBrowser* const browser = BuildBrowser(L"", restricted);
        ASSERT_NE(nullptr, browser);
        // An ordinary window asks the listener, which lets the popup open; a restricted one
        // refuses without asking.
        EXPECT_EQ(restricted, browser->OpenWindow(L"https://www.example.com/popup")) << restricted;
        EXPECT_EQ(restricted, listener_.heard.empty()) << restricted;
        // A share stays closed in every window.
        EXPECT_TRUE(browser->OpenWindow(L"file://127.0.0.1/share/page.html"));
    }
}

// An ordinary window trusts its skin's addresses, all but those of a share.
TEST_F(HostileHosted, AnOrdinaryBrowserGoesToNoShare) {
    if (!BrowserCanBeMade())
        GTEST_SKIP() << "run through wine-run: Wine's HTML engine would ask for Gecko";
    CPageBrowser* const browser = BuildBrowser(L"", false);
    ASSERT_NE(nullptr, browser);
    // A script address passes here, though the restricted window above refuses such an address.
    EXPECT_FALSE(browser->FollowLink(L"javascript:void(0)"));
    // The same share as a file: address and as a plain network path; both ways in, link and
    // Navigate, must refuse it.
    for (const wchar_t* url : {L"file://127.0.0.1/share/page.html", L"\\\\127.0.0.1\\share\\page.html"}) {
        EXPECT_TRUE(browser->FollowLink(url)) << url;
        EXPECT_FALSE(browser->Navigate(url)) << url;
    }
}
