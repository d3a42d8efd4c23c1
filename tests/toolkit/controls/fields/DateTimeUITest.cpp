/*
 * Tests the date control: the text it shows for a date and format, the limits on formats, and the
 * picker window it hosts while open. Show loads a skin into a window shared by all tests and sets
 * 10 February 2024, the date later checks rely on. A click or F4 opens the picker; a day chosen in
 * its calendar is stored and reported once, while leaving it otherwise keeps the old date and
 * reports nothing.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FormsTestHost.h"
#include "toolkit/controls/fields/DateTimeUI.h"

using SkinKit::CControlUI;
using SkinKit::CDateTimeUI;
using namespace SkinKitTest;

namespace {

// Nothing is checked here, so a date that does not exist, such as 29 February 2023, can be built
// to see it refused.
SYSTEMTIME Date(WORD year, WORD month, WORD day) {
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    return time;
}

// A date control at (0, 0, 200, 30) above a button.
class DateTimeTest : public ::testing::Test {
protected:
    // The attributes are pasted into the tag as they are, so they must be valid markup. Each call
    // loads a new skin, so a test fetches the control again instead of keeping an earlier pointer.
    CDateTimeUI* Show(const std::wstring& attributes = L"") {
        window_.Show(
            LR"(<Window><VerticalLayout bkcolor="#FFFFFFFF">
            <DateTime name="date" width="200" height="30" )" +
            attributes +
            LR"(/>
            <Button name="other" height="30" text="Other"/></VerticalLayout></Window>)");
        CDateTimeUI* const date = window_.Find<CDateTimeUI>(L"date");
        date->SetTime(Date(2024, 2, 10));
        return date;
    }
    // The point of the dropped-down calendar that shows day of the calendar's current month, in
    // the calendar's client coordinates.
    static bool FindDay(HWND calendar, WORD day, POINT& found) {
        RECT client;
        GetClientRect(calendar, &client);
        // Asks the calendar itself what lies at every second pixel, so the test needs no knowledge
        // of its layout. If no point matches, the result is false and found is left as it was.
        for (int y = client.top; y < client.bottom; y += 2) {
            for (int x = client.left; x < client.right; x += 2) {
                MCHITTESTINFO hit = {};
                // This size covers the structure up to st, the last member read here.
                hit.cbSize = MCHITTESTINFO_V1_SIZE;
                hit.pt = {x, y};
                SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                // Days of the neighbouring months can be on view too, so the month must match as
                // well. It is the February that Show sets.
                if (hit.uHit == MCHT_CALENDARDATE && hit.st.wDay == day && hit.st.wMonth == 2) {
                    found = hit.pt;
                    return true;
                }
            }
        }
        return false;
    }

    // The window outlives each test, so skin errors are cleared before a test looks for new ones.
    CFormsWindow& window_ = CFormsWindow::Shared();
};

TEST_F(DateTimeTest, SetTimeIsShownInTheFormat) {
    CDateTimeUI* const date = Show();
    // Without a format, the user's short date.
    SYSTEMTIME leap = Date(2024, 2, 29);
    ASSERT_TRUE(date->SetTime(leap));
    wchar_t expected[64] = {};
    // The short date depends on the user's settings, so the expected text comes from the system
    // instead of being written out.
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &leap, nullptr, expected, 64);
    EXPECT_STREQ(date->GetDisplayText().Data(), expected);

    // The new format applies to the date already held, without another SetTime.
    date->SetFormat(L"yyyy'-'MM'-'dd");
    EXPECT_STREQ(date->GetDisplayText().Data(), L"2024-02-29");
    // 2023 has no 29 February: the call fails and the leap day of 2024 stays.
    EXPECT_FALSE(date->SetTime(Date(2023, 2, 29)));
    EXPECT_EQ(date->GetTime().wYear, 2024);
    // Dates set from code are not reported.
    EXPECT_EQ(window_.CountNotes(L"datechanged"), 0);
}

TEST_F(DateTimeTest, AFormatBeyondTheLimitsIsRefusedAsASkinError) {
    auto repeat = [](const std::wstring& part, size_t times) {
        std::wstring out;
        for (size_t i = 0; i < times; ++i)
            out += part;
        return out;
    };
    // The rows stand on both sides of each limit. The two quotes count towards the length, so
    // kMaxFormatLength - 2 letters between them just fit and one more does not. Each "d " is one
    // field. Each "dM" is two, so half the limit plus one pair is too many: were the limit 10, 6
    // pairs would make 12 fields.
    const struct {
        std::wstring format;
        bool taken;
    } cases[] = {
        {L"yyyy'-'MM'-'dd", true},
        {L"'" + std::wstring(CDateTimeUI::kMaxFormatLength - 2, L'x') + L"'", true},
        {L"'" + std::wstring(CDateTimeUI::kMaxFormatLength - 1, L'x') + L"'", false},
        {repeat(L"d ", CDateTimeUI::kMaxFormatFields), true},
        {repeat(L"d ", CDateTimeUI::kMaxFormatFields + 1), false},
        // Letters side by side of different kinds are fields of their own.
        {repeat(L"dM", CDateTimeUI::kMaxFormatFields / 2 + 1), false},
        // What once overran the system's own buffer: long day and month names many times over.
        {repeat(L"dddd MMMM ", 120), false},
    };
    for (const auto& c : cases) {
        CDateTimeUI* const date = Show(L"format=\"yyyy\"");
        // Cleared after Show, so that an error found below can only come from SetFormat.
        window_.Manager().SkinErrors().Clear();
        // A copy, so the text can be compared after the call that might change it.
        const std::wstring before = date->GetDisplayText().Data();
        EXPECT_EQ(date->SetFormat(c.format.c_str()), c.taken) << c.format.size();
        EXPECT_EQ(window_.Manager().SkinErrors().HasErrors(), !c.taken) << c.format.size();
        if (c.taken) {
            EXPECT_EQ(date->GetFormat(), c.format.c_str());
            continue;
        }
        EXPECT_EQ(date->GetFormat(), L"yyyy");
        EXPECT_EQ(date->GetDisplayText().Data(), before);
    }
    // From a skin, the same.
    window_.Manager().SkinErrors().Clear();
    // Here the errors are cleared before Show, since loading the skin is what must report one. The
    // refused format leaves none set.
    CDateTimeUI* const date = Show(L"format=\"" + repeat(L"dddd", 300) + L"\"");
    EXPECT_TRUE(date->GetFormat().IsEmpty());
    EXPECT_TRUE(window_.Manager().SkinErrors().HasErrors());
}

TEST_F(DateTimeTest, AChoiceInTheCalendarKeepsTheDateAndNotifies) {
    CDateTimeUI* const date = Show(L"format=\"yyyy'-'MM'-'dd\"");
    window_.Click(100, 15);
    const HWND picker = date->GetHostedWindow();
    ASSERT_NE(picker, nullptr);
    // The picker answers with null unless its calendar is dropped down, so this also shows that
    // one click opened both.
    const HWND calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr) << "the calendar did not drop down";
    const LRESULT fieldFont = SendMessageW(picker, WM_GETFONT, 0, 0);
    // Checked first, because two missing fonts would also compare equal.
    EXPECT_NE(fieldFont, 0);
    EXPECT_EQ(SendMessageW(calendar, WM_GETFONT, 0, 0), fieldFont) << "the calendar has its own font";
    POINT day = {};
    ASSERT_TRUE(FindDay(calendar, 17, day));
    SendMessageW(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(day.x, day.y));
    SendMessageW(calendar, WM_LBUTTONUP, 0, MAKELPARAM(day.x, day.y));
    // Lets queued messages run before the results are read.
    window_.Pump();
    EXPECT_EQ(date->GetTime().wDay, 17);
    EXPECT_STREQ(date->GetDisplayText().Data(), L"2024-02-17");
    EXPECT_EQ(window_.CountNotes(L"datechanged", date), 1);
    EXPECT_EQ(date->GetHostedWindow(), nullptr);
    // The old handle shows that the picker was destroyed, not just forgotten by the control.
    EXPECT_FALSE(IsWindow(picker));
}

TEST_F(DateTimeTest, EscapeOrLosingTheFocusClosesWithoutAChange) {
    struct TCase {
        const char* name;
        // The window is passed in because a lambda must capture nothing to become a plain function
        // pointer.
        void (*leave)(CFormsWindow& window);
    } const cases[] = {
        {"Escape", [](CFormsWindow& window) { window.Key(VK_ESCAPE); }},
        {"click elsewhere", [](CFormsWindow& window) { window.Click(100, 45); }},
        {"Tab", [](CFormsWindow& window) { window.Key(VK_TAB); }},
    };
    for (const TCase& c : cases) {
        CDateTimeUI* const date = Show();
        window_.Manager().SetFocusedControl(date);
        window_.Key(VK_F4);
        const HWND picker = date->GetHostedWindow();
        ASSERT_NE(picker, nullptr) << c.name;
        // A change in the picker's own field that is never confirmed.
        const HWND calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
        // Escape goes to the calendar alone, so that the picker stays open and its field can take
        // the next key.
        if (calendar)
            SendMessageW(calendar, WM_KEYDOWN, VK_ESCAPE, 0);
        SetFocus(picker);
        // Up changes the part of the date selected in the field, so both day and month are checked
        // afterwards.
        window_.Key(VK_UP);
        c.leave(window_);
        window_.Pump();
        EXPECT_FALSE(IsWindow(picker)) << c.name;
        EXPECT_EQ(date->GetTime().wDay, 10) << c.name;
        EXPECT_EQ(date->GetTime().wMonth, 2) << c.name;
        EXPECT_EQ(window_.CountNotes(L"datechanged"), 0) << c.name;
    }
}

TEST_F(DateTimeTest, DisabledDateTimeOpensNothing) {
    CDateTimeUI* const date = Show(L"enabled=\"false\"");
    window_.Click(100, 15);
    EXPECT_EQ(date->GetHostedWindow(), nullptr);
    // Opening from code is refused as well, not only the click.
    EXPECT_FALSE(date->OpenPicker());
}

TEST(DateTimeBuilder, TagAndDefaultListReachTheControl) {
    CFormsWindow& window = CFormsWindow::Shared();
    // The tag has no format of its own, so the text 1999 can only come from the default list. Its
    // inner quotes are escaped because the list is itself an attribute value.
    window.Show(
        LR"(<Window><Default name="DateTime" value="format=&quot;yyyy&quot;"/>
        <VerticalLayout><DateTime name="d"/></VerticalLayout></Window>)");
    auto* date = window.Find<CDateTimeUI>(L"d");
    ASSERT_NE(date, nullptr);
    EXPECT_STREQ(date->GetControlClass(), L"DateTime");
    date->SetTime(Date(1999, 12, 31));
    EXPECT_STREQ(date->GetDisplayText().Data(), L"1999");
}

// A closed field shows that it opens: an arrow in its right 20 pixels, unless its own back image
// draws the face.
TEST_F(DateTimeTest, AClosedFieldShowsTheDropDownArrowUnlessItsImageDrawsTheFace) {
    // Counts the pixels that are not white in the right 20 columns, leaving out the top and bottom
    // two rows. The format d shows just 10, too short to reach them.
    const auto inkAtTheRight = [&](const std::wstring& attributes) {
        Show(L"format=\"d\" " + attributes);
        const std::vector<DWORD> pixels = window_.PrintTree();
        int ink = 0;
        for (int y = 2; y < 28; ++y) {
            for (int x = 180; x < 200; ++x)
                ink += pixels[y * CFormsWindow::kWidth + x] != 0xFFFFFF ? 1 : 0;
        }
        return ink;
    };
    EXPECT_GT(inkAtTheRight(L""), 10);
    // The image is as white as the background, so any pixel counted here would be the arrow.
    EXPECT_EQ(inkAtTheRight(L"bkimage=\"color='#FFFFFFFF'\""), 0);
}

}  // namespace
