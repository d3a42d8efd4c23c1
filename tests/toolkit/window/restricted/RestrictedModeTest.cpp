/*
 * Checks the decisions of CRestrictedModeUI without a window: each test makes an error log, hands
 * it to a mode object and asks about addresses, controls and names before or after Enable. The
 * answers come back as booleans and the refusals land in the log, so the tests read both. An
 * application's filter can replace the default rule for addresses, though not the ban on shares.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "toolkit/window/RestrictedModeUI.h"

using SkinKit::CRestrictedModeUI;
using SkinKit::CSkinErrorLog;

namespace {

// Allows the pages of one site, as a help viewer would.
class CHelpSiteOnly : public SkinKit::INavigationFilterUI {
public:
    bool AllowsNavigation(const wchar_t* url) override {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The slash after the host belongs to the prefix, so a longer host name that
        // begins alike does not match.
        return std::wstring(url).rfind(L"https://help.example.com/", 0) == 0;
    }
};

// The newest entry's text; back() needs a log that is not empty, hence the test first.
std::wstring LastText(const CSkinErrorLog& errors) {
    return errors.Errors().empty() ? std::wstring() : std::wstring(errors.Errors().back().text.Data());
}

}  // namespace

// Where the web browser may go, by mode: network and device addresses never, and a restricted
// window only to https: and about:blank unless the application says otherwise.
TEST(RestrictedMode, WhereTheBrowserMayGo) {
    // The scheme is matched whatever its case, but in restricted mode a leading space, a fragment
    // after about:blank or an empty address is enough for a refusal.
    struct Case {
        const wchar_t* url;
        bool ordinary;
        bool restricted;
    } const cases[] = {
        {L"https://www.example.com/", true, true},
        {L"HTTPS://www.example.com/", true, true},
        {L"about:blank", true, true},
        {L"http://www.example.com/", true, false},
        {L"javascript:alert(1)", true, false},
        {L" https://www.example.com/", true, false},
        {L"about:blank#x", true, false},
        {L"file:///C:/users/page.html", true, false},
        {L"ms-its:help.chm::/a.htm", true, false},
        {L"", true, false},
        {L"file://host/share/page.html", false, false},
        {L"FILE:////host/share/page.html", false, false},
        {L"\\\\host\\share\\page.html", false, false},
        {L"//host/share/page.html", false, false},
        {L"file://\\\\?\\C:\\page.html", false, false},
    };
    for (const Case& c : cases) {
        CSkinErrorLog errors;
        CRestrictedModeUI mode(errors);
        EXPECT_EQ(c.ordinary, mode.AdmitsNavigation(c.url)) << "ordinary: " << c.url;
        mode.Enable();
        EXPECT_EQ(c.restricted, mode.AdmitsNavigation(c.url)) << "restricted: " << c.url;
        // One refusal that names the address: the same one is not reported twice.
        EXPECT_EQ(c.restricted ? 0u : 1u, errors.Errors().size()) << c.url;
        if (!c.restricted) {
            EXPECT_NE(std::wstring::npos, LastText(errors).find(std::wstring(L"\"") + c.url + L"\""))
                << c.url;
        }
    }
}

TEST(RestrictedMode, TheApplicationsFilterDecidesButNeverOpensAShare) {
    CSkinErrorLog errors;
    CRestrictedModeUI mode(errors);
    CHelpSiteOnly filter;
    mode.Enable();
    mode.SetNavigationFilter(&filter);
    EXPECT_TRUE(mode.AdmitsNavigation(L"https://help.example.com/start.html"));
    EXPECT_FALSE(mode.AdmitsNavigation(L"https://www.example.com/"));
    // The filter replaces the default rule instead of adding to it: about:blank is refused here
    // and admitted again once the filter is taken away.
    EXPECT_FALSE(mode.AdmitsNavigation(L"about:blank"));
    mode.SetNavigationFilter(nullptr);
    EXPECT_TRUE(mode.AdmitsNavigation(L"about:blank"));

    class CEverything : public SkinKit::INavigationFilterUI {
    public:
        bool AllowsNavigation(const wchar_t*) override { return true; }
    } everything;
    mode.SetNavigationFilter(&everything);
    EXPECT_TRUE(mode.AdmitsNavigation(L"http://www.example.com/"));
    // The share is refused although this filter says yes to everything.
    EXPECT_FALSE(mode.AdmitsNavigation(L"file://host/share/page.html"));
}

// Only a restricted window refuses hosted controls, new windows and names outside the skin; the
// same refusal is reported once, however often the skin asks.
TEST(RestrictedMode, RefusalsByModeAndReportedOnce) {
    CSkinErrorLog errors;
    CRestrictedModeUI mode(errors);
    EXPECT_TRUE(mode.AdmitsHostedControl(L"{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(mode.AdmitsNewWindow(L"https://www.example.com/"));
    EXPECT_TRUE(mode.AdmitsSkinName(L"C:\\images\\a.png", L"image"));
    // Refused before Enable as well, so this becomes entry 0 of the log.
    EXPECT_FALSE(mode.AdmitsSkinName(L"\\\\host\\share\\a.png", L"image"));
    ASSERT_EQ(1u, errors.Errors().size());
    EXPECT_EQ(errors.Errors()[0].file, L"\\\\host\\share\\a.png");
    EXPECT_NE(std::wstring::npos, LastText(errors).find(L"network"));

    mode.Enable();
    // Nine refusals over three rounds add three entries, in the order first asked: control, new
    // window, image. With the share's entry that makes four.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(mode.AdmitsHostedControl(L"{00000000-0000-0000-0000-000000000001}"));
        EXPECT_FALSE(mode.AdmitsNewWindow(L"https://www.example.com/"));
        EXPECT_FALSE(mode.AdmitsSkinName(L"C:\\images\\a.png", L"image"));
    }
    EXPECT_TRUE(mode.AdmitsSkinName(L"images\\a.png", L"image"));
    ASSERT_EQ(4u, errors.Errors().size());
    EXPECT_NE(std::wstring::npos, std::wstring(errors.Errors()[1].text.Data()).find(L"ActiveX"));
    EXPECT_NE(std::wstring::npos, std::wstring(errors.Errors()[2].text.Data()).find(L"new window"));
    EXPECT_EQ(errors.Errors()[3].file, L"C:\\images\\a.png");
    EXPECT_TRUE(errors.HasErrors());
}
