#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/lists/ComboDropWnd.h"
#include "toolkit/controls/lists/ComboUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/skin/SkinBuilder.h"

using SkinKit::CComboUI;
using SkinKit::CControlUI;
using SkinKit::CListLabelElementUI;
using SkinKit::PlaceDropDown;
using namespace SkinKitTest;

namespace {

constexpr int kRowHeight = 20;
constexpr DWORD kHotRow = 0x00FF00;
constexpr DWORD kSelectedRow = 0x0000FF;
constexpr DWORD kPlainRow = 0xFFFFFF;
// The combo's face in client coordinates of its 300 × 200 host window.
const RECT kFace = {10, 10, 160, 34};

struct TCounter {
    int count = 0;
    bool Count(void*) {
        ++count;
        return true;
    }
};

struct TPlaceCase {
    const char* name;
    RECT anchor;
    SIZE wanted;
    RECT expected;
};

}  // namespace

// Placement --------------------------------------------------------------------------------------

TEST(ComboDropPlacement, BelowAboveOrOnTheRoomierSideInsideTheWorkArea) {
    const RECT work = {0, 0, 800, 600};
    const TPlaceCase cases[] = {
        {"room below", {100, 100, 250, 124}, {150, 200}, {100, 124, 250, 324}},
        {"exactly enough below", {100, 376, 250, 400}, {150, 200}, {100, 400, 250, 600}},
        {"no room below", {100, 500, 250, 524}, {150, 200}, {100, 300, 250, 500}},
        {"no room either side, more above", {100, 350, 250, 374}, {150, 500}, {100, 0, 250, 350}},
        {"no room either side, more below", {100, 200, 250, 224}, {150, 500}, {100, 224, 250, 600}},
        {"past the right edge", {700, 100, 850, 124}, {150, 100}, {650, 124, 800, 224}},
        {"wider than the work area", {100, 100, 250, 124}, {900, 100}, {0, 124, 900, 224}},
    };
    for (const TPlaceCase& test : cases) {
        SCOPED_TRACE(test.name);
        const RECT place = PlaceDropDown(test.anchor, test.wanted, work);
        EXPECT_EQ(test.expected.left, place.left);
        EXPECT_EQ(test.expected.top, place.top);
        EXPECT_EQ(test.expected.right, place.right);
        EXPECT_EQ(test.expected.bottom, place.bottom);
    }
}

namespace {

// A combo at kFace in a 300 × 200 window, with rows of kRowHeight pixels.
class ComboHost : public ::testing::Test {
public:
    // The face is kFace moved down to faceTop in a window of height pixels.
    CComboUI* Show(const std::vector<std::wstring>& texts,
                   const std::wstring& attributes = L"",
                   int height = 200,
                   int faceTop = kFace.top) {
        // The open pop-up holds the capture and follows the real cursor wherever it is: it waits
        // far from the window until a test moves it.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        window_ = std::make_unique<CTestWindow>(300, height);
        combo_ = new CComboUI;
        combo_->ApplyAttributeList((L"itemhotcolor=\"#FF00FF00\" itemselectedcolor=\"#FF0000FF\" "
                                    L"itemcolor=\"#FFFFFFFF\" " +
                                    attributes)
                                       .c_str());
        for (const std::wstring& text : texts)
            combo_->Add(Row(text));
        root_ = new SkinKit::CContainerUI;
        root_->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
        // The content rectangle, which the only child fills, is kFace.
        root_->SetContentInset(kFace.left, faceTop, 300 - kFace.right,
                               height - faceTop - (kFace.bottom - kFace.top));
        root_->Add(combo_);
        window_->Attach(root_);
        window_->Manager().SetFocusedControl(combo_, false);
        return combo_;
    }
    static CControlUI* Row(const std::wstring& text) {
        auto* row = new CListLabelElementUI;
        row->SetDisplayText(text.c_str());
        row->SetPresetHeight(kRowHeight);
        return row;
    }
    void ClickFace() { window_->Click(80, 20); }
    HWND Drop() const { return combo_->GetDropDownWindow(); }
    RECT DropRect() const {
        RECT rect = {};
        GetWindowRect(Drop(), &rect);
        return rect;
    }
    // Mouse input as the pop-up receives it while it holds the capture, in its client coordinates.
    void DropMouse(UINT message, int x, int y) {
        POINT screen = {x, y};
        ClientToScreen(Drop(), &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageW(Drop(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
        window_->Pump();
    }
    void DropClick(int x, int y) {
        DropMouse(WM_MOUSEMOVE, x, y);
        DropMouse(WM_LBUTTONDOWN, x, y);
        if (Drop())
            DropMouse(WM_LBUTTONUP, x, y);
    }
    int CountChanges() const { return window_->CountNotes(L"selectionchanged", combo_); }
    DWORD DropPixel(int x, int y) {
        RECT client = {};
        GetClientRect(Drop(), &client);
        CPixels pixels(client.right, client.bottom);
        UpdateWindow(Drop());
        SendMessageW(Drop(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
        return pixels.At(x, y);
    }

    std::unique_ptr<CTestWindow> window_;
    SkinKit::CContainerUI* root_ = nullptr;
    CComboUI* combo_ = nullptr;
};

const std::vector<std::wstring> kFive = {L"one", L"two", L"three", L"four", L"five"};

std::vector<std::wstring> Rows(int count) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(L"row " + std::to_wstring(i));
    return texts;
}

}  // namespace

// Opening and placing ----------------------------------------------------------------------------

TEST_F(ComboHost, ClickOpensANonActivatingPopupRightBelowTheFace) {
    Show(kFive);
    ClickFace();
    ASSERT_TRUE(combo_->IsDropDownOpen());
    ASSERT_TRUE(IsWindowVisible(Drop()));
    EXPECT_EQ(1, window_->CountNotes(L"dropdown", combo_));
    const RECT place = DropRect();
    EXPECT_EQ(kFace.left, place.left);
    EXPECT_EQ(kFace.bottom, place.top);
    EXPECT_EQ(kFace.right, place.right);
    // Five rows and the one-pixel border above and below.
    EXPECT_EQ(kFace.bottom + 5 * kRowHeight + 2, place.bottom);
    EXPECT_EQ(window_->Hwnd(), GetWindow(Drop(), GW_OWNER));
    EXPECT_EQ(WS_POPUP, GetWindowLongW(Drop(), GWL_STYLE) & (WS_POPUP | WS_CHILD));
    EXPECT_NE(Drop(), GetActiveWindow());
    EXPECT_NE(Drop(), GetFocus());
    // The items are drawn in the pop-up, in the combo's item look.
    EXPECT_EQ(kPlainRow, DropPixel(2, 1 + kRowHeight + kRowHeight / 2));
}

TEST_F(ComboHost, OpensAboveWhenTheWorkAreaHasNoRoomBelow) {
    // A window as high as the work area, with the face 40 pixels above its bottom edge. (Moving
    // a window there would make Wine activate it.)
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int faceTop = monitor.rcWork.bottom - 40;
    Show(kFive, L"", monitor.rcWork.bottom, faceTop);
    ASSERT_TRUE(combo_->OpenDropDown());
    const RECT place = DropRect();
    EXPECT_EQ(faceTop, place.bottom);
    EXPECT_EQ(faceTop - 5 * kRowHeight - 2, place.top);
}

TEST_F(ComboHost, DropHeightCapsThePopupAndTheListScrollsToTheSelection) {
    Show(Rows(20), L"dropheight=\"100\"");
    combo_->SelectItem(15);
    ASSERT_TRUE(combo_->OpenDropDown());
    const RECT place = DropRect();
    EXPECT_EQ(100, place.bottom - place.top);
    const RECT& row = combo_->ItemAt(15)->GetItemRect();
    EXPECT_GE(row.top, 1);
    EXPECT_LE(row.bottom, 99);
}

TEST_F(ComboHost, NothingToDropWithoutItemsOrWhenDisabled) {
    Show({});
    EXPECT_FALSE(combo_->OpenDropDown());
    ClickFace();
    window_->KeyDown(VK_F4);
    window_->KeyDown(VK_DOWN);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(-1, combo_->GetCurSel());
    EXPECT_EQ(0, window_->CountNotes(L"dropdown"));
    EXPECT_EQ(0, CountChanges());

    combo_->Add(Row(L"only"));
    combo_->SetInteractive(false);
    ClickFace();
    EXPECT_FALSE(combo_->IsDropDownOpen());
}

// The face -------------------------------------------------------------------------------------

TEST_F(ComboHost, FaceShowsItsStateImageAndTheSelectedItemsText) {
    const std::wstring images = L"normalimage=\"" + ColorImage(0x0000FF) + L"\" hotimage=\"" +
                                ColorImage(0x00FF00) + L"\" pushedimage=\"" + ColorImage(0xFF0000) +
                                L"\" disabledimage=\"" + ColorImage(0x808080) +
                                L"\" itemtextcolor=\"#FFFFFFFF\" textpadding=\"20,0,0,0\"";
    Show(kFive, images);
    const auto face = [this] {
        auto pixels = std::make_unique<CPixels>(300, 200);
        window_->PrintInto(*pixels);
        return pixels;
    };
    const RECT text = {kFace.left + 20, kFace.top, kFace.right, kFace.bottom};
    EXPECT_EQ(0x0000FFu, face()->At(15, 20));
    EXPECT_EQ(0, face()->CountOther(text, 0x0000FF));
    combo_->SelectItem(2);
    // The item text padding of 4 keeps the text off the first pixels of the face's text area.
    EXPECT_GT(face()->Count(text, 0xFFFFFF), 0);
    EXPECT_EQ(0x0000FFu, face()->At(kFace.left + 22, 20));
    window_->MouseMove(80, 20);
    EXPECT_EQ(0x00FF00u, face()->At(15, 20));
    window_->Click(80, 20);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(0xFF0000u, face()->At(15, 20));
    combo_->CloseDropDown();
    combo_->SetInteractive(false);
    EXPECT_EQ(0x808080u, face()->At(15, 20));
}

// A press whose capture is taken away ends without opening: the face is no longer pushed, and a
// later release over it opens nothing.
TEST_F(ComboHost, APressThatLosesTheCaptureEndsWithoutOpening) {
    Show(kFive, L"normalimage=\"" + ColorImage(0x0000FF) + L"\" hotimage=\"" + ColorImage(0x00FF00) +
                    L"\" pushedimage=\"" + ColorImage(0xFF0000) + L"\"");
    window_->MouseMove(80, 20);
    window_->LButtonDown(80, 20);
    CPixels pressed(300, 200);
    window_->PrintInto(pressed);
    ASSERT_EQ(0xFF0000u, pressed.At(15, 20));
    TakeMouseCaptureAway();
    window_->LButtonUp(80, 20);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    CPixels after(300, 200);
    window_->PrintInto(after);
    EXPECT_NE(0xFF0000u, after.At(15, 20));
}

TEST_F(ComboHost, FaceWithoutImagesDrawsADropArrowAtItsRightEnd) {
    Show(kFive, L"itemtextcolor=\"#FFFF0000\"");
    CPixels pixels(300, 200);
    window_->PrintInto(pixels);
    const int side = kFace.bottom - kFace.top;
    const RECT square = {kFace.right - side, kFace.top, kFace.right, kFace.bottom};
    // Rows of 7, 5, 3 and 1 pixels.
    EXPECT_EQ(16, pixels.Count(square, 0xFF0000));
    EXPECT_EQ(0, pixels.Count(RECT{kFace.left, kFace.top, kFace.right - side, kFace.bottom}, 0xFF0000));
}

// Hot tracking and choosing ----------------------------------------------------------------------

TEST_F(ComboHost, PointerTracksTheHotRowAndAClickSelectsAndCloses) {
    Show(kFive);
    combo_->SelectItem(0);
    window_->ClearNotes();
    ClickFace();
    const int rowThree = 1 + 2 * kRowHeight + kRowHeight / 2;
    DropMouse(WM_MOUSEMOVE, 20, rowThree);
    EXPECT_EQ(2, combo_->GetHotItem());
    EXPECT_EQ(kHotRow, DropPixel(2, rowThree));
    EXPECT_EQ(kSelectedRow, DropPixel(2, 1 + kRowHeight / 2));
    // Leaving the pop-up keeps the row the pointer last reached.
    DropMouse(WM_MOUSEMOVE, 20, -30);
    EXPECT_EQ(2, combo_->GetHotItem());

    DropClick(20, rowThree);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(2, combo_->GetCurSel());
    ASSERT_EQ(1, CountChanges());
    EXPECT_EQ(2u, window_->Notes().back().wParam);
    // The items are the combo's again, in its tree and its window.
    for (int i = 0; i < combo_->ItemCount(); ++i) {
        EXPECT_EQ(combo_, combo_->ItemAt(i)->GetParentControl());
        EXPECT_EQ(&window_->Manager(), combo_->ItemAt(i)->GetWindowManager());
    }
}

TEST_F(ComboHost, SelectionChangeCarriesTheNewAndTheOldIndex) {
    Show(kFive);
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    struct TListener : SkinKit::INotifyUI {
        std::vector<std::pair<WPARAM, LPARAM>>* seen;
        void OnNotify(SkinKit::TNotifyMsg& msg) override {
            if (msg.type == L"selectionchanged")
                seen->push_back({msg.wParam, msg.lParam});
        }
    } listener;
    listener.seen = &seen;
    window_->Manager().AddNotifyListener(&listener);
    combo_->SelectItem(3);
    window_->KeyDown(VK_UP);
    combo_->SelectItem(-1);
    window_->Manager().RemoveNotifyListener(&listener);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{3, -1}, {2, 3}, {static_cast<WPARAM>(-1), 2}};
    EXPECT_EQ(expected, seen);
}

// Closing without a change -----------------------------------------------------------------------

TEST_F(ComboHost, EscapeClickOutsideAndOwnerDeactivationCloseWithoutChange) {
    struct TCase {
        const char* name;
        void (*close)(ComboHost& host);
    } const cases[] = {
        {"Escape", [](ComboHost& host) { host.window_->KeyDown(VK_ESCAPE); }},
        {"click outside, through the capture",
         [](ComboHost& host) { host.DropMouse(WM_LBUTTONDOWN, 200, -50); }},
        {"click on the face, through the capture",
         [](ComboHost& host) { host.DropMouse(WM_LBUTTONDOWN, 40, -10); }},
        {"click in the host window", [](ComboHost& host) { host.window_->LButtonDown(250, 150); }},
        {"host window deactivated",
         [](ComboHost& host) {
             SendMessageW(host.window_->Hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
             host.window_->Pump();
         }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        Show(kFive);
        combo_->SelectItem(1);
        window_->ClearNotes();
        ClickFace();
        ASSERT_TRUE(combo_->IsDropDownOpen());
        HWND const drop = Drop();
        // The keys move the hot row, never the selection, while open.
        window_->KeyDown(VK_DOWN);
        window_->KeyDown(VK_DOWN);
        EXPECT_EQ(3, combo_->GetHotItem());
        test.close(*this);
        EXPECT_FALSE(combo_->IsDropDownOpen());
        EXPECT_FALSE(IsWindow(drop));
        EXPECT_EQ(1, combo_->GetCurSel());
        EXPECT_EQ(0, CountChanges());
        EXPECT_EQ(-1, combo_->GetHotItem());
    }
}

// Keys -------------------------------------------------------------------------------------------

TEST_F(ComboHost, ArrowKeysWhileClosedStepThroughSelectableItems) {
    struct TCase {
        const char* name;
        int start;
        std::vector<WORD> keys;
        int expected;
        int changes;
    } const cases[] = {
        {"down from no selection", -1, {VK_DOWN}, 0, 1}, {"up from no selection", -1, {VK_UP}, 0, 1},
        {"down twice", 0, {VK_DOWN, VK_DOWN}, 3, 2},  // item 2 is disabled
        {"down at the last", 4, {VK_DOWN}, 4, 0},        {"up at the first", 0, {VK_UP}, 0, 0},
        {"up over the disabled item", 3, {VK_UP}, 1, 1}, {"end then home", 2 - 1, {VK_END, VK_HOME}, 0, 2},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        Show(kFive);
        combo_->ItemAt(2)->SetInteractive(false);
        combo_->SelectItem(test.start);
        window_->ClearNotes();
        for (WORD key : test.keys)
            window_->KeyDown(key);
        EXPECT_EQ(test.expected, combo_->GetCurSel());
        EXPECT_EQ(test.changes, CountChanges());
        EXPECT_FALSE(combo_->IsDropDownOpen());
    }
}

TEST_F(ComboHost, F4AndAltDownOpenAndReturnChoosesTheHotRow) {
    Show(kFive);
    window_->KeyDown(VK_F4);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    window_->KeyDown(VK_F4);
    EXPECT_FALSE(combo_->IsDropDownOpen());

    SendMessageW(window_->Hwnd(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    window_->Pump();
    ASSERT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(2, window_->CountNotes(L"dropdown", combo_));
    window_->KeyDown(VK_DOWN);
    window_->KeyDown(VK_DOWN);
    window_->KeyDown(VK_DOWN);
    window_->KeyDown(VK_UP);
    EXPECT_EQ(-1, combo_->GetCurSel());
    EXPECT_EQ(1, combo_->GetHotItem());
    window_->KeyDown(VK_RETURN);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(1, combo_->GetCurSel());
    EXPECT_EQ(1, CountChanges());
}

TEST_F(ComboHost, KeysWhileOpenMoveTheHotRowIntoViewAndTabClosesWithoutChange) {
    // Five rows show at a time: a page key moves four.
    Show(Rows(30), L"dropheight=\"102\"");
    combo_->ItemAt(9)->SetInteractive(false);
    struct TCase {
        WORD key;
        int hot;
    } const steps[] = {
        // Nothing hot yet: the first row.
        {VK_NEXT, 0}, {VK_NEXT, 4}, {VK_NEXT, 8},   {VK_DOWN, 10},
        {VK_END, 29}, {VK_UP, 28},  {VK_PRIOR, 24}, {VK_HOME, 0},
    };
    window_->KeyDown(VK_F4);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    for (const TCase& step : steps) {
        SCOPED_TRACE(step.key);
        window_->KeyDown(step.key);
        EXPECT_EQ(step.hot, combo_->GetHotItem());
        const RECT& row = combo_->ItemAt(step.hot)->GetItemRect();
        EXPECT_GE(row.top, 1);
        EXPECT_LE(row.bottom, 101);
    }
    window_->KeyDown(VK_TAB);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(-1, combo_->GetCurSel());
    EXPECT_EQ(0, CountChanges());
}

// A row that takes the capture when it paints, as a control that opens a window of its own may:
// the pop-up ends in the middle of its own paint.
class CCaptureTakingRow : public CListLabelElementUI {
public:
    explicit CCaptureTakingRow(HWND taker) : taker_(taker) {}
    bool armed = false;

protected:
    void PaintStateImage(HDC dc) override {
        CListLabelElementUI::PaintStateImage(dc);
        if (std::exchange(armed, false))
            SetCapture(taker_);
    }

private:
    HWND taker_;
};

TEST_F(ComboHost, APopupThatEndsWhileAKeyRepaintsItIsGoneCleanly) {
    Show(Rows(3));
    auto* const row = new CCaptureTakingRow(window_->Hwnd());
    row->SetDisplayText(L"takes the capture");
    row->SetPresetHeight(kRowHeight);
    combo_->Add(row);
    window_->KeyDown(VK_F4);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    row->armed = true;
    window_->KeyDown(VK_END);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(nullptr, Drop());
    EXPECT_EQ(4, combo_->ItemCount());
    ReleaseCapture();
    // The combo opens again as before.
    window_->KeyDown(VK_F4);
    EXPECT_TRUE(combo_->IsDropDownOpen());
    window_->KeyDown(VK_ESCAPE);
}

TEST_F(ComboHost, WheelOverTheHostScrollsTheOpenList) {
    Show(Rows(30), L"dropheight=\"102\"");
    ASSERT_TRUE(combo_->OpenDropDown());
    const int before = combo_->ItemAt(0)->GetItemRect().top;
    SendMessageW(window_->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(20, 20));
    window_->Pump();
    UpdateWindow(Drop());
    EXPECT_LT(combo_->ItemAt(0)->GetItemRect().top, before);
    EXPECT_TRUE(combo_->IsDropDownOpen());
}

TEST_F(ComboHost, DisabledRowsAreNotChosenAndStateChangesClose) {
    Show(kFive);
    combo_->ItemAt(1)->SetInteractive(false);
    ClickFace();
    DropClick(20, 1 + kRowHeight + kRowHeight / 2);
    EXPECT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(-1, combo_->GetCurSel());
    EXPECT_EQ(0, CountChanges());
    const struct {
        const char* name;
        void (*change)(CComboUI& combo);
    } changes[] = {
        {"hidden", [](CComboUI& combo) { combo.SetShown(false); }},
        {"disabled", [](CComboUI& combo) { combo.SetInteractive(false); }},
        {"parent hidden", [](CComboUI& combo) { combo.GetParentControl()->SetShown(false); }},
    };
    for (const auto& test : changes) {
        SCOPED_TRACE(test.name);
        Show(kFive);
        ClickFace();
        HWND const drop = Drop();
        test.change(*combo_);
        EXPECT_FALSE(combo_->IsDropDownOpen());
        EXPECT_FALSE(IsWindow(drop));
    }
}

TEST_F(ComboHost, AltDownStaysOpenWhenAltIsReleased) {
    Show(kFive);
    // A window with a system menu, which releasing Alt alone opens.
    SetWindowLongW(window_->Hwnd(), GWL_STYLE, GetWindowLongW(window_->Hwnd(), GWL_STYLE) | WS_SYSMENU);
    // The whole chord as the system sends it.
    const LPARAM alt = 0x20000001;
    SendMessageW(window_->Hwnd(), WM_SYSKEYDOWN, VK_MENU, alt);
    SendMessageW(window_->Hwnd(), WM_SYSKEYDOWN, VK_DOWN, alt);
    SendMessageW(window_->Hwnd(), WM_SYSKEYUP, VK_DOWN, alt | 0xC0000000);
    SendMessageW(window_->Hwnd(), WM_SYSKEYUP, VK_MENU, 0xC0000001);
    window_->Pump();
    EXPECT_TRUE(combo_->IsDropDownOpen());
}

// Lifetime ---------------------------------------------------------------------------------------

TEST_F(ComboHost, ThePopupNeverOutlivesTheCombo) {
    const struct {
        const char* name;
        void (*end)(ComboHost& host);
    } cases[] = {
        {"deleted at once",
         [](ComboHost& host) {
             host.root_->SetDefersChildDeletion(false);
             host.root_->RemoveItem(host.combo_);
         }},
        {"deletion queued by the parent", [](ComboHost& host) { host.root_->RemoveItem(host.combo_); }},
        {"the whole tree replaced", [](ComboHost& host) { host.window_->Manager().AttachRoot(nullptr); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Show(kFive);
        ClickFace();
        HWND const drop = Drop();
        ASSERT_TRUE(IsWindow(drop));
        TCounter destroyed;
        combo_->ItemAt(0)->DestroyListeners() += SkinKit::MakeDelegate(&destroyed, &TCounter::Count);
        test.end(*this);
        window_->Pump();
        EXPECT_FALSE(IsWindow(drop));
        EXPECT_EQ(1, destroyed.count);
    }
}

TEST_F(ComboHost, ThePopupGoesWithTheComboChosenFromIt) {
    // The listener deletes the combo while the pop-up's own click is still being handled.
    Show(kFive);
    root_->SetDefersChildDeletion(false);
    struct TDeleter : SkinKit::INotifyUI {
        SkinKit::CContainerUI* root;
        void OnNotify(SkinKit::TNotifyMsg& msg) override {
            if (msg.type == L"selectionchanged")
                root->RemoveItem(msg.sender);
        }
    } deleter;
    deleter.root = root_;
    window_->Manager().AddNotifyListener(&deleter);
    ClickFace();
    HWND const drop = Drop();
    DropClick(20, 1 + kRowHeight + kRowHeight / 2);
    window_->Manager().RemoveNotifyListener(&deleter);
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(0, root_->ItemCount());
}

TEST_F(ComboHost, ClosingTheHostWindowGivesTheItemsBackFirst) {
    Show(kFive);
    ClickFace();
    HWND const drop = Drop();
    CControlUI* const item = combo_->ItemAt(0);
    DestroyWindow(window_->Hwnd());
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_, item->GetParentControl());
    EXPECT_EQ(&window_->Manager(), item->GetWindowManager());
}

TEST_F(ComboHost, ItemsLentToThePopupAreNotInitialisedAgain) {
    Show(kFive);
    TCounter inits;
    combo_->ItemAt(1)->InitListeners() += SkinKit::MakeDelegate(&inits, &TCounter::Count);
    for (int i = 0; i < 3; ++i) {
        ClickFace();
        window_->KeyDown(VK_ESCAPE);
    }
    EXPECT_EQ(0, inits.count);
}

TEST_F(ComboHost, ChangingTheItemsClosesAndKeepsTheSelectionOnItsItem) {
    Show(kFive);
    combo_->SelectItem(2);
    ClickFace();
    combo_->InsertAt(Row(L"zero"), 0);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(3, combo_->GetCurSel());
    combo_->RemoveItemAt(0);
    EXPECT_EQ(2, combo_->GetCurSel());
    combo_->RemoveItemAt(2);
    EXPECT_EQ(-1, combo_->GetCurSel());
}

TEST_F(ComboHost, PopupDrawsWithTheHostWindowsFontsAndColours) {
    window_ = std::make_unique<CTestWindow>(300, 200);
    window_->Manager().AddFont(1, L"Arial", 28, false, false, false);
    window_->Manager().SetSelectedColor(0xFF123456);
    window_->Manager().SetDefaultTextColor(0xFF000000);
    combo_ = new CComboUI;
    combo_->ApplyAttributeList(L"itemfont=\"1\" itemcolor=\"#FFFFFFFF\"");
    for (const wchar_t* text : {L"HHH", L"HHH"}) {
        auto* row = new CListLabelElementUI;
        row->SetDisplayText(text);
        combo_->Add(row);
    }
    root_ = new SkinKit::CContainerUI;
    root_->SetContentInset(kFace.left, kFace.top, 300 - kFace.right, 200 - kFace.bottom);
    root_->Add(combo_);
    window_->Attach(root_);
    combo_->SelectItem(0);
    ASSERT_TRUE(combo_->OpenDropDown());
    // Rows without a height of their own are one line of the item font and 8 pixels high.
    const int rowHeight = window_->Manager().GetFontData(1)->metrics.tmHeight + 8;
    const RECT place = DropRect();
    EXPECT_EQ(2 * rowHeight + 2, place.bottom - place.top);
    EXPECT_EQ(0x123456u, DropPixel(2, 1 + rowHeight / 2));
    // The second row's text is drawn in the big font: its letters are most of the row high.
    RECT client = {};
    GetClientRect(Drop(), &client);
    CPixels pixels(client.right, client.bottom);
    SendMessageW(Drop(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
    int inked = 0;
    for (int y = 1 + rowHeight; y < 1 + 2 * rowHeight; ++y)
        inked += pixels.CountOther(RECT{1, y, client.right - 1, y + 1}, 0xFFFFFF) > 0 ? 1 : 0;
    EXPECT_GT(inked, 15);
}

TEST_F(ComboHost, BuiltFromBothTagsWithItsItemsAndAttributes) {
    for (const wchar_t* tag : {L"Combo", L"ComboBox"}) {
        SCOPED_TRACE(tag);
        window_ = std::make_unique<CTestWindow>(300, 200);
        const std::wstring text = std::wstring(L"<Window><") + tag +
                                  L" name=\"c\" dropheight=\"50\" itemheight=\"30\">"
                                  L"<ListLabelElement text=\"a\"/><ListLabelElement text=\"b\"/></" +
                                  tag + L"></Window>";
        SkinKit::CSkinBuilder builder;
        CControlUI* const top = builder.Build(text.c_str(), nullptr, nullptr, &window_->Manager());
        ASSERT_NE(nullptr, top);
        auto* combo = static_cast<CComboUI*>(top->GetInterfaceOf(L"Combo"));
        ASSERT_NE(nullptr, combo);
        EXPECT_STREQ(L"Combo", combo->GetControlClass());
        EXPECT_EQ(50, combo->GetDropHeight());
        EXPECT_EQ(30, combo->GetRowHeight());
        ASSERT_EQ(2, combo->ItemCount());
        auto* second = static_cast<SkinKit::IListItemUI*>(combo->ItemAt(1)->GetInterfaceOf(L"IListItem"));
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(1, second->GetItemIndex());
        EXPECT_EQ(combo->GetInterfaceOf(L"List"), second->GetListOwner());
        top->DeleteSelf();
    }
}
