#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FormsTestHost.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/fields/RichEditUI.h"
#include "toolkit/ground/MessageParam.h"

using SkinKit::CControlUI;
using SkinKit::CRichEditUI;
using SkinKit::CScrollBarUI;
using namespace SkinKitTest;

namespace {

// A rich edit at (20, 20, 220, 120) of a white 400 × 300 window, with a button below it.
std::wstring Skin(const std::wstring& attributes) {
    return LR"(<Window><Font id="0" name="Tahoma" size="14" default="true"/><Font id="1" name="Tahoma" size="40"/>
      <VerticalLayout bkcolor="#FFFFFFFF" inset="20,20,180,0">
        <RichEdit name="rich" height="100" bkcolor="#FFFFFFFF" )" +
           attributes +
           LR"(/>
        <Button name="next" height="30" text="Next"/>
      </VerticalLayout></Window>)";
}

class RichEditTest : public ::testing::Test {
protected:
    CRichEditUI* Show(const std::wstring& attributes) {
        window_.Show(Skin(attributes));
        CRichEditUI* const rich = Rich();
        if (!rich->HasTextServices())
            ADD_FAILURE() << "no windowless rich edit on this system";
        return rich;
    }
    CRichEditUI* Rich() { return window_.Find<CRichEditUI>(L"rich"); }
    std::wstring Text() { return Rich()->GetDisplayText().Data(); }
    // Pixels of the tree that are not white inside rect.
    int Ink(const RECT& rect) {
        const std::vector<DWORD> pixels = window_.PrintTree();
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += pixels[y * CFormsWindow::kWidth + x] != 0xFFFFFF ? 1 : 0;
        }
        return count;
    }

    CFormsWindow& window_ = CFormsWindow::Shared();
};

TEST_F(RichEditTest, TypedTextReachesTheControlWithANotificationPerChange) {
    CRichEditUI* const rich = Show(L"");
    window_.Click(60, 40);
    EXPECT_EQ(window_.Manager().GetFocusedControl(), rich);
    window_.Type(L"hello");
    EXPECT_EQ(Text(), L"hello");
    EXPECT_EQ(window_.CountNotes(L"textchanged", rich), 5);
    window_.Key(VK_BACK);
    EXPECT_EQ(Text(), L"hell");
    EXPECT_GT(Ink({20, 20, 220, 120}), 0);
}

// A selection drag cut short by a lost capture stops where it was: later moves with the button
// still held select no further.
TEST_F(RichEditTest, ASelectionDragThatLosesTheCaptureStopsThere) {
    CRichEditUI* const rich = Show(L"");
    window_.Click(60, 40);
    window_.Type(L"hello world and more");
    const auto send = [&](UINT message, WPARAM keys, int x) {
        SendMessageW(window_.Hwnd(), message, keys, MAKELPARAM(x, 30));
        window_.Pump();
    };
    const auto selection = [&] {
        CHARRANGE range = {};
        rich->SendEditMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    };
    send(WM_LBUTTONDOWN, MK_LBUTTON, 22);
    send(WM_MOUSEMOVE, MK_LBUTTON, 60);
    const CHARRANGE reached = selection();
    ASSERT_LT(reached.cpMin, reached.cpMax);
    TakeMouseCaptureAway();
    send(WM_MOUSEMOVE, MK_LBUTTON, 200);
    send(WM_LBUTTONUP, 0, 200);
    EXPECT_EQ(selection().cpMin, reached.cpMin);
    EXPECT_EQ(selection().cpMax, reached.cpMax);
}

TEST_F(RichEditTest, ReturnBreaksTheLineOrSendsEnter) {
    struct TCase {
        const wchar_t* attributes;
        int lines;
        int enters;
    } const cases[] = {
        {L"", 2, 0},
        {L"acceptreturn=\"false\"", 1, 1},
        {L"multiline=\"false\"", 1, 1},
    };
    for (const TCase& c : cases) {
        CRichEditUI* const rich = Show(c.attributes);
        window_.Click(60, 40);
        window_.Type(L"ab");
        window_.Key(VK_RETURN);
        window_.Type(L"c");
        const std::wstring text = Text();
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\r'));
        EXPECT_EQ(lines, c.lines) << c.attributes;
        EXPECT_EQ(window_.CountNotes(L"enter", rich), c.enters) << c.attributes;
    }
}

TEST_F(RichEditTest, TabIsKeptOrMovesTheFocusByAcceptTab) {
    CRichEditUI* rich = Show(L"accepttab=\"true\"");
    window_.Click(60, 40);
    window_.Key(VK_TAB);
    EXPECT_EQ(window_.Manager().GetFocusedControl(), rich);
    EXPECT_EQ(Text(), L"\t");

    rich = Show(L"");
    window_.Click(60, 40);
    window_.Key(VK_TAB);
    EXPECT_EQ(window_.Manager().GetFocusedControl(), window_.Find<CControlUI>(L"next"));
    EXPECT_EQ(Text(), L"");
}

TEST_F(RichEditTest, ALongTextScrollsThroughItsScrollBar) {
    CRichEditUI* const rich = Show(L"vscrollbar=\"true\"");
    std::wstring text;
    for (int line = 0; line < 40; ++line)
        text += L"line " + std::to_wstring(line) + L"\r";
    rich->SetDisplayText(text.c_str());
    window_.Pump();
    UpdateWindow(window_.Hwnd());
    CScrollBarUI* const bar = rich->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShown());
    EXPECT_GT(bar->GetScrollRange(), 100);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    EXPECT_LE(rich->GetTextRect().right, bar->GetItemRect().left);
    const std::vector<DWORD> top = window_.PrintTree();

    // A press on the track below the thumb pages down.
    const SkinKit::CUIRect thumb = bar->GetThumbRect();
    const SkinKit::CUIRect track = bar->GetItemRect();
    window_.Click((track.left + track.right) / 2, (thumb.bottom + track.bottom) / 2);
    EXPECT_GT(bar->GetScrollPos(), 0);
    EXPECT_NE(window_.PrintTree(), top);
    // The wheel scrolls the text services too, and the bar follows them.
    const int paged = bar->GetScrollPos();
    POINT screen = {100, 60};
    ClientToScreen(window_.Hwnd(), &screen);
    SendMessageW(window_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    window_.Pump();
    EXPECT_GT(bar->GetScrollPos(), paged);
    const auto textScroll = [&] {
        POINT position = {};
        rich->SendEditMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
        return static_cast<int>(position.y);
    };
    EXPECT_EQ(textScroll(), bar->GetScrollPos());
    // Dragging the thumb back to the top scrolls the text there.
    const SkinKit::CUIRect grip = bar->GetThumbRect();
    const int x = (grip.left + grip.right) / 2;
    const int y = (grip.top + grip.bottom) / 2;
    SendMessageW(window_.Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(window_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window_.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 0));
    SendMessageW(window_.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, 0));
    window_.Pump();
    EXPECT_EQ(bar->GetScrollPos(), 0);
    EXPECT_EQ(textScroll(), 0);
    EXPECT_EQ(window_.PrintTree(), top);
}

TEST_F(RichEditTest, PaintingStaysInsideTheControlAndItsParent) {
    // One long line that does not wrap runs far past the control's right edge; the control is
    // wider than its parent, which ends at x 150.
    window_.Show(
        LR"(<Window><Font id="0" name="Tahoma" size="20" default="true"/>
      <HorizontalLayout bkcolor="#FFFFFFFF" inset="20,20,0,0">
        <HorizontalLayout width="130" height="60">
          <RichEdit name="rich" width="200" height="60" multiline="false" autohscroll="true"/>
        </HorizontalLayout>
      </HorizontalLayout></Window>)");
    EXPECT_EQ(Ink({0, 0, 400, 300}), 0);
    Rich()->SetDisplayText(std::wstring(60, L'W').c_str());
    EXPECT_GT(Ink({20, 20, 150, 80}), 200);
    EXPECT_EQ(Ink({150, 0, 400, 300}), 0);
    EXPECT_EQ(Ink({0, 80, 400, 300}), 0);
}

TEST_F(RichEditTest, FontAndColourReachTheTextWhateverTheOrder) {
    const auto redInk = [&] {
        const std::vector<DWORD> pixels = window_.PrintTree();
        int count = 0;
        for (DWORD pixel : pixels)
            count +=
                ((pixel >> 16) & 0xFF) > 160 && ((pixel >> 8) & 0xFF) < 96 && (pixel & 0xFF) < 96 ? 1 : 0;
        return count;
    };
    Show(L"text=\"WWW\" textcolor=\"#FFFF0000\"");
    const int small = redInk();
    EXPECT_GT(small, 0);
    Show(L"text=\"WWW\" textcolor=\"#FFFF0000\" font=\"1\"");
    EXPECT_GT(redInk(), small * 2);
    Show(L"textcolor=\"#FFFF0000\" font=\"1\" text=\"WWW\"");
    EXPECT_GT(redInk(), small * 2);
    // A colour set by the program later reaches the text already there.
    Rich()->SetTextColor(0xFF00FF00);
    EXPECT_EQ(redInk(), 0);
}

TEST_F(RichEditTest, PasswordPaintsTheSameBulletsForAnyText) {
    const auto paint = [&](const wchar_t* attributes) {
        Show(attributes);
        return window_.PrintTree();
    };
    const std::vector<DWORD> secret = paint(L"password=\"true\" text=\"abcd\"");
    EXPECT_EQ(secret, paint(L"password=\"true\" text=\"WXYZ\""));
    EXPECT_NE(secret, paint(L"text=\"abcd\""));
}

TEST_F(RichEditTest, SingleLineAndPlainTextReachTheTextServices) {
    CRichEditUI* const rich = Show(L"multiline=\"false\" text=\"kept\" plaintext=\"true\"");
    EXPECT_EQ(Text(), L"kept");
    rich->SetDisplayText(std::wstring(200, L'w').c_str());
    EXPECT_EQ(rich->SendEditMessage(EM_GETLINECOUNT), 1);
    EXPECT_TRUE(rich->SendEditMessage(EM_GETTEXTMODE) & TM_PLAINTEXT);
    Show(L"");
    Rich()->SetDisplayText(std::wstring(200, L'w').c_str());
    EXPECT_GT(Rich()->SendEditMessage(EM_GETLINECOUNT), 1);
}

// A control narrower than a few characters of its font is laid out a few characters wide: at a
// line per character, Wine's text services took a second per layout of a long text.
TEST_F(RichEditTest, ANarrowControlWithAHugeFontLaysOutAFewCharactersPerLine) {
    CRichEditUI* const rich = Show(L"font=\"1\" width=\"30\"");
    const int characters = 24;
    rich->SetDisplayText(std::wstring(characters, L'x').c_str());
    window_.Pump();
    EXPECT_LE(rich->SendEditMessage(EM_GETLINECOUNT), characters / 3);
}

TEST_F(RichEditTest, MaxLengthAndReadOnlyHold) {
    CRichEditUI* rich = Show(L"maxlength=\"3\"");
    window_.Click(60, 40);
    window_.Type(L"abcdef");
    EXPECT_EQ(Text(), L"abc");
    rich->SetDisplayText(L"123456");
    EXPECT_EQ(Text(), L"123");

    rich = Show(L"readonly=\"true\" text=\"fixed\"");
    window_.Click(60, 40);
    window_.Type(L"x");
    EXPECT_EQ(Text(), L"fixed");
    EXPECT_EQ(window_.CountNotes(L"textchanged"), 0);
}

TEST(RichEditBuilder, TagAndDefaultListReachTheControl) {
    CFormsWindow& window = CFormsWindow::Shared();
    window.Show(
        LR"(<Window><Default name="RichEdit" value="accepttab=&quot;true&quot; maxlength=&quot;4&quot;"/>
        <VerticalLayout><RichEdit name="r" text="abcdef"/></VerticalLayout></Window>)");
    auto* rich = window.Find<CRichEditUI>(L"r");
    ASSERT_NE(rich, nullptr);
    EXPECT_STREQ(rich->GetControlClass(), L"RichEdit");
    EXPECT_TRUE(rich->AcceptsTab());
    EXPECT_STREQ(rich->GetDisplayText().Data(), L"abcd");
}

}  // namespace

namespace {

// The shared window at a new client size, painted, and put back to its own size afterwards.
class CResizedForms {
public:
    explicit CResizedForms(CFormsWindow& window) : window_(window) {}
    ~CResizedForms() { Resize(CFormsWindow::kWidth, CFormsWindow::kHeight); }
    void Resize(int width, int height) {
        SetWindowPos(window_.Hwnd(), nullptr, 0, 0, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        InvalidateRect(window_.Hwnd(), nullptr, FALSE);
        UpdateWindow(window_.Hwnd());
        window_.Pump();
    }

private:
    CFormsWindow& window_;
};

// The shared window keeps the default attribute lists of skins shown before: the rich edits
// below say their length limit.
std::wstring BareRichEdit(const std::wstring& attributes = L"") {
    return L"<Window><RichEdit name=\"rich\" maxlength=\"32767\" " + attributes + L"/></Window>";
}

}  // namespace

// The text services were handed a client one pixel high, then one pixel wide, and read freed
// memory on the next keys.
TEST(RichEditRobustness, KeysAfterTinyResizesStillEdit) {
    CFormsWindow& window = CFormsWindow::Shared();
    window.Show(BareRichEdit(L"bkcolor=\"#FFFFFFFF\""));
    CResizedForms resized(window);
    window.Click(20, 20);
    for (const SIZE size : {SIZE{608, 576}, SIZE{500, 1}, SIZE{1, 279}, SIZE{0, 0}, SIZE{300, 200}}) {
        resized.Resize(size.cx, size.cy);
        for (const WORD key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT})
            window.Key(key);
        window.Type(L"ab");
    }
    EXPECT_EQ(std::wstring(window.Find<CRichEditUI>(L"rich")->GetDisplayText().Data()), L"ababababab");
}

// Each setting after a long text made the text services lay the whole text out again before the
// control had a width, a line a character: minutes inside the build. The figure is printed, for
// the record; the case's time limit is the test's.
TEST(RichEditRobustness, ALongTextWithSettingsAfterItBuildsAndResizesPromptly) {
    CFormsWindow& window = CFormsWindow::Shared();
    const std::wstring text(10000, L'w');
    const DWORD start = GetTickCount();
    window.Show(
        BareRichEdit(L"text=\"" + text +
                     L"\" multiline=\"true\" readonly=\"true\" password=\"true\" autohscroll=\"false\" "
                     L"autovscroll=\"true\" plaintext=\"true\" vscrollbar=\"true\""));
    CResizedForms resized(window);
    for (const SIZE size : {SIZE{240, 180}, SIZE{1, 1}, SIZE{800, 600}, SIZE{1, 279}})
        resized.Resize(size.cx, size.cy);
    printf("a 10,000-character text built and resized four times in %lu ms\n", GetTickCount() - start);
    EXPECT_EQ(window.Find<CRichEditUI>(L"rich")->GetDisplayText().Length(), 10000);
}

TEST(RichEditText, ParagraphSeparatorsComeBackAsTheyWereSet) {
    CFormsWindow& window = CFormsWindow::Shared();
    window.Show(BareRichEdit());
    CRichEditUI* const rich = window.Find<CRichEditUI>(L"rich");
    for (const wchar_t* text : {L"a\rb", L"a\r\rb", L"\rone\rtwo\rthree"}) {
        rich->SetDisplayText(text);
        EXPECT_EQ(std::wstring(rich->GetDisplayText().Data()), text);
    }
}

// The text services get the wheel's delta as it was measured: four steps of 30 scroll as far as
// one notch, where each used to be widened to a notch of its own.
TEST_F(RichEditTest, SmallWheelStepsScrollAsFarAsTheirSum) {
    const auto scrolledBy = [&](int delta, int times) {
        CRichEditUI* const rich = Show(L"vscrollbar=\"true\"");
        std::wstring text;
        for (int line = 0; line < 40; ++line)
            text += L"line " + std::to_wstring(line) + L"\r";
        rich->SetDisplayText(text.c_str());
        window_.Pump();
        POINT screen = {100, 60};
        ClientToScreen(window_.Hwnd(), &screen);
        for (int turn = 0; turn < times; ++turn)
            SendMessageW(window_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                         MAKELPARAM(screen.x, screen.y));
        window_.Pump();
        POINT position = {};
        rich->SendEditMessage(EM_GETSCROLLPOS, 0, SkinKit::PointerLParam(&position));
        return static_cast<int>(position.y);
    };
    const int notch = scrolledBy(-WHEEL_DELTA, 1);
    ASSERT_GT(notch, 0);
    EXPECT_EQ(scrolledBy(-30, 4), notch);
    EXPECT_LT(scrolledBy(-30, 2), notch);
}
