#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "toolkit/controls/basic/GifAnimUI.h"
#include "toolkit/controls/hosted/ActiveXUI.h"
#include "toolkit/controls/hosted/WebBrowserUI.h"

using namespace SkinKit;

namespace {

// Each hosted control takes its own names and the base control's, and keeps other names as
// custom attributes; "bkimage" of a GifAnim is its animation, not a background image.
TEST(HostedAttributes, EachClassTakesItsVocabulary) {
    struct {
        std::function<CControlUI*()> make;
        std::vector<const wchar_t*> known;
        std::vector<const wchar_t*> foreign;
    } const cases[] = {
        {[] { return new CGifAnimUI; },
         {L"bkimage", L"autoplay", L"autosize", L"loop", L"width"},
         {L"clsid", L"url"}},
        {[] { return new CActiveXUI; }, {L"clsid", L"module", L"delaycreate", L"bkcolor"}, {L"url", L"loop"}},
        {[] { return new CWebBrowserUI; },
         {L"url", L"clsid", L"module", L"delaycreate"},
         {L"autoplay", L"Url"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CControlUI> control(c.make());
        for (const wchar_t* name : c.known) {
            control->ApplyAttribute(name, L"1");
            EXPECT_EQ(nullptr, control->GetExtraAttribute(name)) << control->GetControlClass() << " " << name;
        }
        for (const wchar_t* name : c.foreign) {
            control->ApplyAttribute(name, L"1");
            EXPECT_STREQ(L"1", control->GetExtraAttribute(name)) << control->GetControlClass() << " " << name;
        }
    }
    CGifAnimUI gif;
    gif.ApplyAttribute(L"bkimage", L"spinner.gif");
    EXPECT_EQ(gif.GetAnimationImage(), L"spinner.gif");
    EXPECT_EQ(gif.GetBackImage(), L"");
}

}  // namespace
