/*
 * Drives the edit control through a real window: clicks, typed characters and keys go in, and the
 * control's text, its native field, the notifications and the painted pixels are checked. The
 * native field exists only while an edit is being edited, so much of the suite is about when it
 * opens, where it lies and when it goes. The tests share one window, and a call to Show replaces
 * its tree, so control pointers must be fetched again after each Show. Native messages read the
 * field's own state, while the control's getters read what the toolkit believes; several tests
 * compare the two.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FormsTestHost.h"
#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/fields/EditUI.h"

using SkinKit::CContainerUI;
using SkinKit::CControlUI;
using SkinKit::CEditUI;
using namespace SkinKitTest;

namespace {

// Two edits and a button stacked in a 400 × 300 window: "user" at y 10..40, "pin" at 40..70,
// "ok" at 70..100, below a 10-pixel spacer.
const wchar_t kForm[] =
    LR"(<Window><VerticalLayout name="page" bkcolor="#FFFFFFFF">
  <Control name="spacer" height="10"/>
  <Edit name="user" height="30" textpadding="4,0,4,0" placeholder="User name" %EXTRA%/>
  <Edit name="pin" height="30" digitsonly="true" maxlength="4"/>
  <Button name="ok" height="30" text="OK"/>
</VerticalLayout></Window>)";

// There is no set-up step: a test has to show a skin before it looks up a control, because the
// shared window still holds whatever the test before it left there.
class EditTest : public ::testing::Test {
protected:
    // The extra attributes take the place of the 7-character marker inside the tag of "user", so
    // they reach that edit alone. With no argument the marker is simply removed.
    CEditUI* Show(const std::wstring& extra = L"") {
        std::wstring skin = kForm;
        skin.replace(skin.find(L"%EXTRA%"), 7, extra);
        window_.Show(skin);
        return User();
    }
    CEditUI* User() { return window_.Find<CEditUI>(L"user"); }
    CEditUI* Pin() { return window_.Find<CEditUI>(L"pin"); }
    // Null while the edit has no native window, which is how the tests tell an edit being edited
    // from one that is merely drawn.
    HWND Field(CEditUI* edit) const { return edit->GetHostedWindow(); }
    // y 25 is the middle of the row at 10..40, so only x matters to the callers that place the
    // caret.
    void ClickUser(int x = 50) { window_.Click(x, 25); }
    std::wstring Text(CEditUI* edit) const { return edit->GetDisplayText().Data(); }
    // Without pointers EM_GETSEL packs the start into the low word and the end into the high word.
    // That is enough for the short texts here; positions above 65535 would not fit.
    DWORD Selection(CEditUI* edit) const {
        return static_cast<DWORD>(SendMessageW(Field(edit), EM_GETSEL, 0, 0));
    }

    CFormsWindow& window_ = CFormsWindow::Shared();
};

// Typing -----------------------------------------------------------------------------------------

TEST_F(EditTest, EveryTypedChangeReachesTheTextAndNotifies) {
    CEditUI* const user = Show();
    ClickUser();
    ASSERT_NE(Field(user), nullptr);
    EXPECT_TRUE(IsWindowVisible(Field(user)));
    EXPECT_EQ(GetFocus(), Field(user));
    window_.Type(L"abc");
    EXPECT_EQ(Text(user), L"abc");
    // One note for each character: three typed, three counted. Show cleared the list, so the count
    // starts at zero here.
    EXPECT_EQ(window_.CountNotes(L"textchanged", user), 3);
    window_.Key(VK_BACK);
    EXPECT_EQ(Text(user), L"ab");
    // The count runs on from the typing above: 3 + 1 for the backspace.
    EXPECT_EQ(window_.CountNotes(L"textchanged", user), 4);
    // Undo is the system's own.
    SendMessageW(Field(user), WM_UNDO, 0, 0);
    window_.Pump();
    EXPECT_EQ(Text(user), L"abc");
}

TEST_F(EditTest, CtrlASelectsAllSoTheNextKeyReplacesTheText) {
    CEditUI* const user = Show();
    ClickUser();
    window_.Type(L"hello");
    ASSERT_EQ(Text(user), L"hello");
    // Posted key messages do not change the thread's key state, so Ctrl is marked as down (0x80)
    // by hand. Key() reads this table again and alters only Shift in it, which lets Ctrl survive
    // until the message is handled.
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    window_.Key('A');
    // Ctrl has to be up again before the next Type, or the "x" would arrive as if Ctrl were held.
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Field(user), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    // The key's character (0x01) types nothing.
    EXPECT_EQ(Text(user), L"hello");
    window_.Type(L"x");
    EXPECT_EQ(Text(user), L"x");
}

TEST_F(EditTest, ReturnSendsEnterAndTypesNothing) {
    CEditUI* const user = Show();
    ClickUser();
    window_.Type(L"x");
    window_.Key(VK_RETURN);
    // The bare character must neither add a second "enter" nor end up in the text.
    window_.Type(L"\r");
    EXPECT_EQ(window_.CountNotes(L"enter", user), 1);
    EXPECT_EQ(Text(user), L"x");
}

TEST_F(EditTest, SetTextShowsInTheOpenFieldWithoutNotifying) {
    CEditUI* const user = Show();
    ClickUser();
    user->SetDisplayText(L"preset");
    window_.Pump();
    wchar_t shown[32] = {};
    // Asks the native window rather than the control, so this fails if the new text stops at the
    // control.
    GetWindowTextW(Field(user), shown, 32);
    EXPECT_STREQ(shown, L"preset");
    // No sender is given, so a note from any control would count.
    EXPECT_EQ(window_.CountNotes(L"textchanged"), 0);
}

// Focus ------------------------------------------------------------------------------------------

TEST_F(EditTest, LosingTheFocusRemovesTheFieldAndKeepsTheText) {
    // Each row is one way to lose the focus. The lambdas capture nothing, which is what lets them
    // convert to plain function pointers, so the window is handed in.
    struct TCase {
        const char* name;
        void (*leave)(CFormsWindow& window);
    } const cases[] = {
        {"click on the button", [](CFormsWindow& window) { window.Click(200, 85); }},
        {"click on the other edit", [](CFormsWindow& window) { window.Click(200, 55); }},
        {"Tab", [](CFormsWindow& window) { window.Key(VK_TAB); }},
        {"focus cleared", [](CFormsWindow& window) { window.Manager().SetFocusedControl(nullptr); }},
        {"another window takes the focus",
         [](CFormsWindow& window) {
             const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 500, 500, 50,
                                                50, nullptr, nullptr, nullptr, nullptr);
             SetActiveWindow(other);
             SetFocus(other);
             window.Pump();
             // The condition never holds, so this pumps for the full 50 ms and gives late
             // activation messages time to arrive.
             window.PumpUntil([] { return false; }, 50);
             DestroyWindow(other);
             // The next case types into the shared window, which must be active again for its
             // field to get the keyboard focus.
             SetActiveWindow(window.Hwnd());
         }},
    };
    for (const TCase& c : cases) {
        CEditUI* const user = Show();
        ClickUser();
        // Kept before the focus leaves, since afterwards the control no longer gives the handle
        // and only this copy can show that the window was really destroyed.
        const HWND field = Field(user);
        ASSERT_NE(field, nullptr) << c.name;
        window_.Type(L"kept");
        c.leave(window_);
        window_.Pump();
        EXPECT_EQ(Field(user), nullptr) << c.name;
        EXPECT_FALSE(IsWindow(field)) << c.name;
        EXPECT_EQ(Text(user), L"kept") << c.name;
        // Depending on the case the focus lands on another control or on none, so only "user" is
        // ruled out.
        EXPECT_NE(window_.Manager().GetFocusedControl(), user) << c.name;
    }
}

TEST_F(EditTest, TabMovesIntoTheNextEditAndOpensItsField) {
    CEditUI* const user = Show();
    ClickUser();
    window_.Key(VK_TAB);
    EXPECT_EQ(window_.Manager().GetFocusedControl(), Pin());
    ASSERT_NE(Field(Pin()), nullptr);
    EXPECT_EQ(GetFocus(), Field(Pin()));
    // A digit, because "pin" takes nothing else.
    window_.Type(L"7");
    EXPECT_EQ(Text(Pin()), L"7");
    EXPECT_EQ(Text(user), L"");
}

TEST_F(EditTest, CaretGoesWhereTheClickWas) {
    CEditUI* const user = Show(L"text=\"hello world\"");
    // x 6 is just 2 pixels past the left text padding of 4, so the caret belongs before the first
    // letter.
    ClickUser(6);
    EXPECT_EQ(LOWORD(Selection(user)), 0);
    user->SetDisplayText(L"hello world");
    // Closes the field, so that the second click has to open a new one and place its caret instead
    // of reaching one already open.
    window_.Manager().SetFocusedControl(nullptr);
    ClickUser(390);
    // x 390 is far right of the text, so the caret goes behind all 11 characters; start and end
    // being equal means nothing is selected.
    EXPECT_EQ(LOWORD(Selection(user)), 11);
    EXPECT_EQ(HIWORD(Selection(user)), 11);
}

TEST_F(EditTest, SelectAllOnFocusKeepsTheSelectionAfterTheOpeningClick) {
    CEditUI* const user = Show(L"text=\"hello\" selectallonfocus=\"true\"");
    ClickUser(20);
    // Start 0 in the low word, end 5 in the high word: all of "hello". A plain click would have
    // collapsed this to a caret.
    EXPECT_EQ(Selection(user), static_cast<DWORD>(MAKELONG(0, 5)));
}

TEST_F(EditTest, DisabledEditTakesNoFocusAndTabPassesIt) {
    CEditUI* const user = Show(L"enabled=\"false\"");
    ClickUser();
    EXPECT_EQ(Field(user), nullptr);
    window_.Manager().SetFocusedControl(nullptr);
    // "user" comes before "pin" in the tree, so landing on "pin" shows that the disabled edit was
    // passed over.
    window_.Manager().MoveFocus(true);
    EXPECT_EQ(window_.Manager().GetFocusedControl(), Pin());
    // Disabling the edit that holds the focus must leave it without a field as well.
    Pin()->SetInteractive(false);
    EXPECT_EQ(Field(Pin()), nullptr);
}

// Limits -----------------------------------------------------------------------------------------

TEST_F(EditTest, MaxLengthAndDigitsOnlyHoldForTypingAndSetText) {
    Show();
    window_.Click(200, 55);
    // The letter is dropped without using up the limit: 1, 2, 3 and 4 fill the four places, and 5,
    // 6 and 7 are refused.
    window_.Type(L"12a34567");
    EXPECT_EQ(Text(Pin()), L"1234");
    Pin()->SetDisplayText(L"987654");
    EXPECT_EQ(Text(Pin()), L"9876");
    // The default limit is 255 characters.
    User()->SetDisplayText(std::wstring(300, L'x').c_str());
    EXPECT_EQ(User()->GetDisplayText().Length(), 255);
    // Lowering the limit cuts the text already there, from 255 characters to 3.
    User()->SetMaxLength(3);
    EXPECT_EQ(Text(User()), L"xxx");
}

// Layout and lifetime ----------------------------------------------------------------------------

TEST_F(EditTest, FieldFollowsTheLayoutAndHidesWithTheControl) {
    CEditUI* const user = Show();
    ClickUser();
    // Looks the field up on every call and turns its screen rectangle into client coordinates. A
    // RECT is two points in a row, hence the count of 2.
    const auto fieldTop = [&] {
        RECT place;
        GetWindowRect(Field(user), &place);
        MapWindowPoints(nullptr, window_.Hwnd(), reinterpret_cast<POINT*>(&place), 2);
        return place.top;
    };
    const int before = fieldTop();
    // The field need not fill its row, so only its being inside 10..40 is checked.
    EXPECT_GT(before, 10);
    EXPECT_LT(before, 40);
    // The spacer grows from 10 to 60, so everything below it moves down by 50.
    window_.Find<CControlUI>(L"spacer")->SetPresetHeight(60);
    UpdateWindow(window_.Hwnd());
    window_.Pump();
    EXPECT_EQ(fieldTop(), before + 50);
    EXPECT_EQ(user->GetItemRect().top, 60);
    const HWND field = Field(user);
    window_.Find<CControlUI>(L"page")->SetShown(false);
    window_.Pump();
    // Destroying the field and hiding it are both accepted.
    EXPECT_FALSE(IsWindow(field) && IsWindowVisible(field));
}

TEST_F(EditTest, FieldIsCutWhereItsParentEnds) {
    // The edit floats at y 35..65 in a layout that ends at y 50.
    window_.Show(
        LR"(<Window><VerticalLayout bkcolor="#FFFFFFFF">
        <Container name="box" height="50"><Edit name="user" float="true" pos="0,35,200,65"/></Container>
        <Control/></VerticalLayout></Window>)");
    CEditUI* const user = User();
    window_.Manager().SetFocusedControl(user);
    ASSERT_NE(Field(user), nullptr);
    RECT place;
    GetWindowRect(Field(user), &place);
    MapWindowPoints(nullptr, window_.Hwnd(), reinterpret_cast<POINT*>(&place), 2);
    // The field has to straddle y 50, or the region checked below would prove nothing.
    ASSERT_LT(place.top, 50);
    ASSERT_GT(place.bottom, 50);
    RECT shown = {};
    EXPECT_NE(GetWindowRgnBox(Field(user), &shown), ERROR);
    // A window region is measured from the window's own top-left corner. A field starting at y 35,
    // for example, would keep 50 - 35 = 15 rows.
    EXPECT_EQ(shown.bottom, 50 - place.top);
    EXPECT_EQ(shown.top, 0);
}

TEST_F(EditTest, FieldClosesWhenTheControlLeavesTheTree) {
    CEditUI* const user = Show();
    ClickUser();
    const HWND field = Field(user);
    auto* page = static_cast<CContainerUI*>(window_.Find<CControlUI>(L"page"));
    // With true the control outlives its removal and belongs to the test, which deletes it at the
    // end. Nothing is pumped before the checks, so the field must be closed by the time this
    // returns.
    page->RemoveItem(user, true);
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(window_.Manager().GetFocusedControl(), nullptr);
    user->DeleteSelf();
}

TEST_F(EditTest, FieldIsGoneBeforeTheControlIs) {
    CEditUI* const user = Show();
    ClickUser();
    const HWND field = Field(user);
    ASSERT_TRUE(IsWindow(field));
    auto* page = static_cast<CContainerUI*>(window_.Find<CControlUI>(L"page"));
    struct TWatch {
        HWND field;
        // Starts as true so that the test also fails if the listener is never called.
        bool aliveAtDestruction = true;
        bool OnDestroy(void*) {
            aliveAtDestruction = IsWindow(field) != FALSE;
            return true;
        }
    } watch{field};
    user->DestroyListeners() += SkinKit::MakeDelegate(&watch, &TWatch::OnDestroy);
    // Unlike the test above, the control is not kept, so "user" must not be used from here on.
    page->RemoveItem(user);
    window_.Pump();
    EXPECT_FALSE(IsWindow(field));
    EXPECT_FALSE(watch.aliveAtDestruction);
}

// Painting ---------------------------------------------------------------------------------------

TEST_F(EditTest, PasswordEditNeverPaintsItsText) {
    const RECT field = {0, 10, 400, 40};
    const auto paint = [&](const wchar_t* attributes) {
        Show(attributes);
        std::vector<DWORD> all = window_.PrintTree();
        // Pixels are stored row by row, so rows 10 to 39 are the elements from 4000 up to 16000.
        std::vector<DWORD> rows(all.begin() + field.top * CFormsWindow::kWidth,
                                all.begin() + field.bottom * CFormsWindow::kWidth);
        return rows;
    };
    // Equal length with different letters must give identical pixels. The two inequalities show
    // the comparison can fail at all: plain text and a fifth character both change the picture.
    const auto secret = paint(L"password=\"true\" text=\"abcd\"");
    EXPECT_EQ(secret, paint(L"password=\"true\" text=\"WXYZ\""));
    EXPECT_NE(secret, paint(L"text=\"abcd\""));
    EXPECT_NE(secret, paint(L"password=\"true\" text=\"abcde\""));
    // The open field masks it too.
    CEditUI* const user = Show(L"password=\"true\" text=\"abcd\"");
    ClickUser();
    EXPECT_EQ(SendMessageW(Field(user), EM_GETPASSWORDCHAR, 0, 0), CEditUI::kDefaultPasswordChar);
}

// The password's dots are no taller than the text's small letters, in any font.
TEST_F(EditTest, PasswordDotsAreNoLargerThanTheText) {
    const RECT field = {0, 10, 400, 40};
    for (const wchar_t* face : {L"Tahoma", L"Arial", L"Microsoft YaHei"}) {
        SCOPED_TRACE(testing::Message() << face);
        // Counts the pixel rows that hold at least one non-white pixel, which is the height of
        // what was drawn.
        const auto inkRows = [&](const wchar_t* attributes) {
            window_.Show(
                std::wstring(L"<Window><Font id=\"0\" name=\"") + face +
                L"\" size=\"13\" default=\"true\"/><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                L"<Control height=\"10\"/><Edit name=\"user\" height=\"30\" textcolor=\"#FF000000\" " +
                attributes + L"/></VerticalLayout></Window>");
            const std::vector<DWORD> all = window_.PrintTree();
            int rows = 0;
            for (int y = field.top; y < field.bottom; ++y) {
                bool ink = false;
                for (int x = field.left; x < field.right && !ink; ++x)
                    ink = all[y * CFormsWindow::kWidth + x] != 0xFFFFFF;
                rows += ink ? 1 : 0;
            }
            return rows;
        };
        // The letter x has no part above or below the small letters, so its rows measure exactly
        // their height.
        const int dots = inkRows(L"password=\"true\" text=\"xxxx\"");
        // Without this, a password that painted nothing would pass the comparison below.
        EXPECT_GT(dots, 0);
        EXPECT_LE(dots, inkRows(L"text=\"xxxx\""));
    }
}

TEST_F(EditTest, PlaceholderOnlyWhileEmptyAndFieldColourWhileEditing) {
    const RECT text = {4, 10, 200, 40};
    // Counts exact matches only. Blended edge pixels of the letters are missed, which is fine for
    // a test of some against none.
    const auto countInk = [&](const std::vector<DWORD>& pixels, DWORD ink) {
        int count = 0;
        for (int y = text.top; y < text.bottom; ++y) {
            for (int x = text.left; x < text.right; ++x)
                count += pixels[y * CFormsWindow::kWidth + x] == ink ? 1 : 0;
        }
        return count;
    };
    Show(L"placeholdercolor=\"#FF00C000\" fieldcolor=\"#FF2040A0\"");
    EXPECT_GT(countInk(window_.PrintTree(), 0x00C000), 0);
    User()->SetDisplayText(L"typed");
    EXPECT_EQ(countInk(window_.PrintTree(), 0x00C000), 0);
    ClickUser();
    // Read from the screen because PrintTree leaves out native children. x 300 is well to the
    // right of "typed", so the background is hit and not a letter.
    EXPECT_EQ(window_.ScreenPixel(300, 25), 0x2040A0u);
}

TEST_F(EditTest, StateImagesFollowHoverFocusAndDisabling) {
    CEditUI* const user = Show(
        L"normalimage=\"color='#FFFF0000'\" hotimage=\"color='#FF00FF00'\" "
        L"focusedimage=\"color='#FF0000FF'\" disabledimage=\"color='#FF808080'\"");
    // x 1 lies left of the 4-pixel text padding, where no letter can cover the state image.
    const auto state = [&] { return window_.PrintTree()[25 * CFormsWindow::kWidth + 1]; };
    EXPECT_EQ(state(), 0xFF0000u);
    SendMessageW(window_.Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 25));
    EXPECT_EQ(state(), 0x00FF00u);
    // The pointer is still over the edit after the click, so this also shows that the focused
    // image wins over the hot one.
    ClickUser();
    EXPECT_EQ(state(), 0x0000FFu);
    user->SetInteractive(false);
    EXPECT_EQ(state(), 0x808080u);
}

// Builder ----------------------------------------------------------------------------------------

TEST(EditBuilder, TagAndDefaultListReachTheControl) {
    CFormsWindow& window = CFormsWindow::Shared();
    window.Show(
        LR"(<Window><Default name="Edit" value="maxlength=&quot;3&quot; password=&quot;true&quot;"/>
        <VerticalLayout><Edit name="e" text="abcdef"/></VerticalLayout></Window>)");
    auto* edit = window.Find<CEditUI>(L"e");
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetControlClass(), L"Edit");
    EXPECT_EQ(edit->GetInterfaceOf(L"Edit"), edit);
    // The limit of 3 comes from the default list alone, and it cuts the text given on the tag.
    EXPECT_STREQ(edit->GetDisplayText().Data(), L"abc");
    EXPECT_TRUE(edit->IsPassword());
}

}  // namespace
