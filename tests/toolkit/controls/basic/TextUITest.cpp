/*
 * Tests the links in a text control's markup: their order, targets and rectangles, the notes that
 * clicks send, and the hover and cursor over them. Show puts the control in a window and leaves
 * its links ready to read; the tests aim the mouse at the centres of their rectangles and read the
 * collected notes. After changing the text or switching markup off, a test prints the window
 * before it reads the link count.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "WidgetTestHost.h"
#include "toolkit/controls/basic/TextUI.h"

using SkinKit::CTextUI;
using SkinKit::UIFLAG_SETCURSOR;
using namespace SkinKitTest;

namespace {

const wchar_t kTwoLinks[] = L"{a first}one{/a} and {a second}two{/a}";

// Halves are cut to whole pixels: 10 to 21 gives 15. The centre of a rectangle that is not empty
// lies inside it.
POINT Centre(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A text control filling a 300 × 60 window.
class TextHost : public ::testing::Test {
protected:
    // Attributes passed in replace the default, so a test that gives its own must name showhtml
    // again if it needs markup. Notes are cleared last, leaving only those the test causes.
    CTextUI* Show(const wchar_t* text, const wchar_t* attributes = L"showhtml=\"true\"") {
        window_ = std::make_unique<CTestWindow>(300, 60);
        text_ = new CTextUI;
        text_->ApplyAttributeList(attributes);
        text_->SetDisplayText(text);
        window_->Attach(text_);
        window_->ClearNotes();
        return text_;
    }
    void Click(POINT p) { window_->Click(p.x, p.y); }

    std::unique_ptr<CTestWindow> window_;
    CTextUI* text_ = nullptr;
};

TEST_F(TextHost, LinksAreRecordedInDrawingOrder) {
    Show(kTwoLinks);
    ASSERT_EQ(text_->GetLinkCount(), 2);
    EXPECT_EQ(text_->GetLinkTarget(0), L"first");
    EXPECT_EQ(text_->GetLinkTarget(1), L"second");
    const RECT& one = text_->GetLinkRect(0);
    const RECT& two = text_->GetLinkRect(1);
    EXPECT_FALSE(IsRectEmpty(&one));
    EXPECT_FALSE(IsRectEmpty(&two));
    EXPECT_LE(one.right, two.left);
    EXPECT_EQ(text_->GetBehaviourFlags(), static_cast<UINT>(UIFLAG_SETCURSOR));
}

TEST_F(TextHost, ClickingALinkReportsItsIndex) {
    Show(kTwoLinks);
    ASSERT_EQ(text_->GetLinkCount(), 2);
    // The order is mixed and one link is clicked twice, so the indexes 1, 0, 0 can only come from
    // the link hit, not from a count of clicks. The last click is near the window's corner, off
    // both links.
    Click(Centre(text_->GetLinkRect(1)));
    Click(Centre(text_->GetLinkRect(0)));
    Click(Centre(text_->GetLinkRect(0)));
    Click({290, 50});
    const auto& notes = window_->Notes();
    std::vector<WPARAM> indexes;
    for (const TSeenNote& note : notes) {
        if (note.type == L"link") {
            EXPECT_EQ(note.sender, text_);
            indexes.push_back(note.wParam);
        }
    }
    EXPECT_EQ(indexes, (std::vector<WPARAM>{1, 0, 0}));
}

TEST_F(TextHost, TextWithoutMarkupNeverLinks) {
    Show(kTwoLinks, L"showhtml=\"false\"");
    EXPECT_EQ(text_->GetLinkCount(), 0);
    EXPECT_EQ(text_->GetBehaviourFlags(), 0u);
    // Thirty clicks, from x 5 to 295, sweep the line where the links would be.
    for (int x = 5; x < 300; x += 10)
        Click({x, 8});
    EXPECT_EQ(window_->CountNotes(L"link"), 0);
}

TEST_F(TextHost, SwitchingMarkupOffDropsTheOldLinks) {
    Show(kTwoLinks);
    // The point is taken while the link still exists; after the print there is no rectangle to ask
    // for.
    const POINT first = Centre(text_->GetLinkRect(0));
    text_->SetShowMarkup(false);
    // The print is wanted only for the drawing it causes; the buffer is dropped at the end of the
    // statement.
    window_->PrintInto(*std::make_unique<CPixels>(300, 60));
    EXPECT_EQ(text_->GetLinkCount(), 0);
    Click(first);
    EXPECT_EQ(window_->CountNotes(L"link"), 0);
}

TEST_F(TextHost, EmptyTextHasNoLinks) {
    Show(kTwoLinks);
    text_->SetDisplayText(L"");
    window_->PrintInto(*std::make_unique<CPixels>(300, 60));
    EXPECT_EQ(text_->GetLinkCount(), 0);
}

TEST_F(TextHost, DisabledTextSendsNoLink) {
    Show(kTwoLinks);
    text_->SetInteractive(false);
    // The cursor flag is gone at once, without a print, while the link's rectangle can still be
    // read for the click.
    EXPECT_EQ(text_->GetBehaviourFlags(), 0u);
    Click(Centre(text_->GetLinkRect(0)));
    EXPECT_EQ(window_->CountNotes(L"link"), 0);
}

TEST_F(TextHost, HoverTracksTheLinkUnderTheMouse) {
    Show(kTwoLinks);
    const POINT second = Centre(text_->GetLinkRect(1));
    window_->MouseMove(second.x, second.y);
    EXPECT_EQ(text_->GetHoverLink(), 1);
    const POINT first = Centre(text_->GetLinkRect(0));
    window_->MouseMove(first.x, first.y);
    EXPECT_EQ(text_->GetHoverLink(), 0);
    window_->MouseMove(290, 50);
    // An index of -1 means that no link is under the mouse.
    EXPECT_EQ(text_->GetHoverLink(), -1);
}

TEST_F(TextHost, HandCursorOnlyOverLinks) {
    Show(kTwoLinks);
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const POINT link = Centre(text_->GetLinkRect(0));
    window_->MouseMove(link.x, link.y);
    // The message is sent by hand, with the hit code and mouse message packed as the system packs
    // them. The move before it tells the control where the mouse is.
    SendMessageW(window_->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window_->Hwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), hand);
    window_->MouseMove(290, 50);
    SendMessageW(window_->Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window_->Hwnd()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), hand);
}

TEST_F(TextHost, LinksAreCappedAtEight) {
    std::wstring many;
    for (int i = 0; i < 10; ++i)
        many += L"{a " + std::to_wstring(i) + L"}L{/a} ";
    Show(many.c_str());
    ASSERT_EQ(text_->GetLinkCount(), CTextUI::kMaxLinks);
    // Ten links are given, with targets 0 to 9. The first ones are kept, so index 7 still has
    // target 7.
    EXPECT_EQ(text_->GetLinkTarget(7), L"7");
    Click(Centre(text_->GetLinkRect(7)));
    ASSERT_EQ(window_->CountNotes(L"link"), 1);
    // Reading the last note without a filter relies on the click sending nothing after the link
    // note.
    EXPECT_EQ(window_->Notes().back().wParam, 7u);
}

}  // namespace
