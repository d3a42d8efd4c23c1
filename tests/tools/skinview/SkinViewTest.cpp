#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "SkinViewer.h"
#include "TestFiles.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;
using SkinKitTest::Bytes;
using SkinKitTest::CTempFolder;

namespace {

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const char kGoodSkin[] =
    "<Window size=\"200,120\" caption=\"0,0,0,24\">\n"
    "<VerticalLayout bkcolor=\"#FF2060C0\">\n"
    "<Label name=\"hello\" text=\"Hi\" height=\"30\"/>\n"
    "<Button name=\"ok\" text=\"OK\" height=\"30\"/>\n"
    "<CheckBox name=\"check\" height=\"20\"/>\n"
    "<List name=\"files\"><ListHeader height=\"20\"><ListHeaderItem text=\"Name\" width=\"80\"/>"
    "<ListHeaderItem text=\"Size\" width=\"60\"/></ListHeader></List>\n"
    "<Combo name=\"mirror\" height=\"24\"/>\n"
    "<Tree name=\"bookmarks\"/>\n"
    "</VerticalLayout>\n"
    "</Window>\n";

// The label's element is never closed: the parser finds the fault where line 4 starts.
const char kBrokenSkin[] =
    "<Window size=\"200,120\">\n"
    "<VerticalLayout bkcolor=\"#FF2060C0\">\n"
    "<Label name=\"hello\" text=\"Hi\" height=\"30\"\n"
    "</VerticalLayout>\n"
    "</Window>\n";

// Dispatches messages until done says so or limit milliseconds have passed.
bool PumpUntil(const std::function<bool()>& done, DWORD limit = 10000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > limit)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(20);
    }
    return true;
}

RECT WindowRectOf(const CSkinViewer& viewer) {
    RECT rect = {};
    GetWindowRect(viewer.Window()->GetNativeHandle(), &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Width and height from a PNG's header, 0 when the file is no PNG.
SIZE PngSize(const std::wstring& path) {
    unsigned char header[24] = {};
    FILE* const file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return {0, 0};
    const size_t read = fread(header, 1, sizeof(header), file);
    fclose(file);
    if (read != sizeof(header) || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    auto number = [&](int at) {
        return static_cast<LONG>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                 header[at + 3]);
    };
    return {number(16), number(20)};
}

TViewerOptions OptionsFor(const CTempFolder& folder) {
    TViewerOptions options;
    options.source = folder.Path();
    options.window = L"main.xml";
    return options;
}

}  // namespace

TEST(SkinViewShot, WritesAPictureOfTheWindowAtEachScale) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    // Larger than the screen at 200 %: the picture still holds the whole window.
    folder.Write(L"large.xml", Text("<Window size=\"800,600\"><Control bkcolor=\"#FF102030\"/></Window>"));
    const struct {
        const wchar_t* document;
        const wchar_t* scale;
        LONG width, height;
    } cases[] = {{L"main.xml", L"100", 200, 120},
                 {L"main.xml", L"150", 300, 180},
                 {L"main.xml", L"200", 400, 240},
                 {L"large.xml", L"200", 1600, 1200}};
    for (const auto& c : cases) {
        const std::wstring shot = folder.Path() + L"shot.png";
        EXPECT_EQ(RunSkinView({folder.Path() + c.document, L"--shot", shot, L"--scale", c.scale}), 0)
            << c.scale;
        const SIZE size = PngSize(shot);
        EXPECT_EQ(size.cx, c.width) << c.document << " " << c.scale;
        EXPECT_EQ(size.cy, c.height) << c.document << " " << c.scale;
        DeleteFileW(shot.c_str());
    }
}

TEST(SkinViewShot, ABrokenSkinOrAWrongCommandLineFails) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kBrokenSkin));
    const std::wstring shot = folder.Path() + L"shot.png";
    // The picture shows the errors, and the exit code says so.
    EXPECT_EQ(RunSkinView({folder.Path(), L"--window", L"main.xml", L"--shot", shot}), 1);
    EXPECT_GT(PngSize(shot).cx, 0);
    DeleteFileW(shot.c_str());
    EXPECT_EQ(RunSkinView({folder.Path() + L"missing.xml", L"--shot", shot}), 2);
    EXPECT_EQ(RunSkinView({folder.Path(), L"--scale", L"20"}), 2);
    EXPECT_EQ(RunSkinView({L"--shot", shot}), 2);
}

TEST(SkinViewReload, ABrokenFileShowsItsErrorsAndTheFixBringsTheWindowBack) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    CSkinViewer viewer(OptionsFor(folder));
    std::wstring error;
    ASSERT_TRUE(viewer.Open(error)) << error;
    ASSERT_NE(viewer.Window(), nullptr);
    ASSERT_NE(viewer.Window()->Manager().FindControlByName(L"hello"), nullptr);
    SetWindowPos(viewer.Window()->GetNativeHandle(), nullptr, 40, 50, 260, 170,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT kept = WindowRectOf(viewer);

    folder.Write(L"main.xml", Text(kBrokenSkin));
    ASSERT_TRUE(PumpUntil(
        [&] { return viewer.Reloads() >= 1 && viewer.Window() && viewer.Window()->ShowsErrors(); }));
    ASSERT_FALSE(viewer.Window()->Findings().empty());
    EXPECT_EQ(viewer.Window()->Findings()[0].rfind(L"main.xml:4:1: error: ", 0), 0u)
        << viewer.Window()->Findings()[0];
    EXPECT_TRUE(SameRect(kept, WindowRectOf(viewer)));

    folder.Write(L"main.xml", Text(kGoodSkin));
    ASSERT_TRUE(PumpUntil([&] { return viewer.Window() && !viewer.Window()->ShowsErrors(); }));
    EXPECT_NE(viewer.Window()->Manager().FindControlByName(L"hello"), nullptr);
    EXPECT_TRUE(SameRect(kept, WindowRectOf(viewer)));
}

TEST(SkinViewReload, AnArchiveReloadsWhenItChangesAndNotForItsNeighbours) {
    CTempFolder folder;
    folder.Write(L"skin.zip", SkinKitTest::EncodeStoredZip({{"main.xml", Text(kGoodSkin)}}));
    TViewerOptions options;
    options.source = folder.Path() + L"skin.zip";
    options.window = L"main.xml";
    CSkinViewer viewer(options);
    std::wstring error;
    ASSERT_TRUE(viewer.Open(error)) << error;
    ASSERT_FALSE(viewer.Window()->ShowsErrors());

    folder.Write(L"notes.txt", Text("not part of the skin"));
    EXPECT_FALSE(PumpUntil([&] { return viewer.Reloads() > 0; }, 1000));

    folder.Write(L"skin.zip", SkinKitTest::EncodeStoredZip({{"main.xml", Text(kBrokenSkin)}}));
    ASSERT_TRUE(PumpUntil([&] { return viewer.Window() && viewer.Window()->ShowsErrors(); }));
    EXPECT_EQ(viewer.Window()->Findings()[0].rfind(L"main.xml:4:1: error: ", 0), 0u)
        << viewer.Window()->Findings()[0];
}

TEST(SkinViewContent, ApplicationListsGetPlaceholderRowsAndControlsKnowTheirMarkup) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    CSkinViewer viewer(OptionsFor(folder));
    std::wstring error;
    ASSERT_TRUE(viewer.Open(error)) << error;
    SkinKit::CWindowManagerUI& manager = viewer.Window()->Manager();
    for (const wchar_t* name : {L"files", L"mirror", L"bookmarks"}) {
        auto* const container = static_cast<SkinKit::IContainerUI*>(
            manager.FindControlByName(name)->GetInterfaceOf(L"IContainer"));
        ASSERT_NE(container, nullptr) << name;
        EXPECT_GT(container->ItemCount(), 0) << name;
    }

    const TMarkupOrigin* const origin = viewer.Origins().Find(manager.FindControlByName(L"ok"));
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->attributes, L"name=\"ok\" text=\"OK\" height=\"30\"");
    EXPECT_EQ(viewer.Origins().PlaceText(manager.FindControlByName(L"ok")), L"main.xml:4");
    EXPECT_EQ(viewer.Origins().PlaceText(manager.FindControlByName(L"files")), L"main.xml:6");
    // The list's body is the list's own part, made by no element.
    auto* const list = static_cast<SkinKit::CListUI*>(manager.FindControlByName(L"files"));
    EXPECT_EQ(viewer.Origins().Find(list->GetBody()), nullptr);
    EXPECT_NE(viewer.Origins().Find(list->GetHeader()), nullptr);
}

TEST(SkinViewContent, StatesFromTheCommandLine) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    TViewerOptions options = OptionsFor(folder);
    options.states = {{L"ok", L"disabled"},       {L"check", L"checked"},
                      {L"hello", L"Hello there"}, {L"hello", L"textcolor=#FFFF0000"},
                      {L"nobody", L"hot"},        {L"hello", L"open"}};
    CSkinViewer viewer(options);
    std::wstring error;
    ASSERT_TRUE(viewer.Open(error)) << error;
    SkinKit::CWindowManagerUI& manager = viewer.Window()->Manager();
    EXPECT_FALSE(manager.FindControlByName(L"ok")->IsInteractive());
    EXPECT_TRUE(static_cast<SkinKit::COptionUI*>(manager.FindControlByName(L"check"))->IsSelected());
    EXPECT_EQ(manager.FindControlByName(L"hello")->GetDisplayText(), L"Hello there");
    ASSERT_EQ(viewer.StateProblems().size(), 2u);
    EXPECT_EQ(viewer.StateProblems()[0], L"no control is named nobody");
    EXPECT_EQ(viewer.StateProblems()[1], L"hello cannot be open");
}

namespace {

std::wstring WindowText(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The tree item that stands for control, searched depth first from item.
HTREEITEM FindItem(HWND tree, HTREEITEM item, const CControlUI* control) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        TVITEMW data = {};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        TreeView_GetItem(tree, &data);
        if (reinterpret_cast<const CControlUI*>(data.lParam) == control)
            return item;
        if (const HTREEITEM found = FindItem(tree, TreeView_GetChild(tree, item), control))
            return found;
    }
    return nullptr;
}

void PressControlKey(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

}  // namespace

TEST(SkinViewExplorer, OutlinesThePointedControlListsTheTreeAndCopiesItsPlace) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    CSkinViewer viewer(OptionsFor(folder));
    std::wstring error;
    ASSERT_TRUE(viewer.Open(error)) << error;
    const HWND window = viewer.Window()->GetNativeHandle();
    EXPECT_NE(WindowText(window).find(L"F12"), std::wstring::npos);  // the title names the key

    SendMessageW(window, WM_KEYDOWN, VK_F12, 0);
    const HWND explorer = FindWindowW(L"SkinViewExplorer", nullptr);
    ASSERT_NE(explorer, nullptr);
    EXPECT_TRUE(IsWindowVisible(explorer));
    const HWND tree = FindWindowExW(explorer, nullptr, WC_TREEVIEWW, nullptr);
    const HWND details = FindWindowExW(explorer, nullptr, L"EDIT", nullptr);
    // Window, layout, four controls and a combo, and the list's and tree's own parts and rows.
    EXPECT_GE(TreeView_GetCount(tree), 8u);

    CControlUI* const ok = viewer.Window()->Manager().FindControlByName(L"ok");
    const RECT button = ok->GetItemRect();
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(button.left + 5, button.top + 5));
    const std::wstring described = WindowText(details);
    EXPECT_NE(described.find(L"Class: Button"), std::wstring::npos) << described;
    EXPECT_NE(described.find(L"Name: ok"), std::wstring::npos) << described;
    EXPECT_NE(described.find(L"text=\"OK\""), std::wstring::npos) << described;
    UpdateWindow(window);
    const HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, button.left, button.top + 5), RGB(255, 0, 170));
    ReleaseDC(window, dc);

    PressControlKey(true);
    SendMessageW(window, WM_KEYDOWN, 'C', 0);
    PressControlKey(false);
    EXPECT_EQ(ClipboardText(), viewer.Origins().PlaceText(ok));
    EXPECT_EQ(ClipboardText(), L"main.xml:4");

    // A click in the tree selects a control: the outline and the copied place follow it.
    CControlUI* const files = viewer.Window()->Manager().FindControlByName(L"files");
    const HTREEITEM item = FindItem(tree, TreeView_GetRoot(tree), files);
    ASSERT_NE(item, nullptr);
    TreeView_SelectItem(tree, item);
    EXPECT_NE(WindowText(details).find(L"Class: List"), std::wstring::npos);
    PressControlKey(true);
    SendMessageW(window, WM_KEYDOWN, 'C', 0);
    PressControlKey(false);
    EXPECT_EQ(ClipboardText(), L"main.xml:6");

    SendMessageW(window, WM_KEYDOWN, VK_F12, 0);
    EXPECT_FALSE(IsWindowVisible(explorer));
}

TEST(SkinViewContent, ASkinIsDataUnlessTrusted) {
    CTempFolder folder;
    folder.Write(L"main.xml", Text(kGoodSkin));
    for (const bool trusted : {false, true}) {
        TViewerOptions options = OptionsFor(folder);
        options.trusted = trusted;
        CSkinViewer viewer(options);
        std::wstring error;
        ASSERT_TRUE(viewer.Open(error)) << error;
        EXPECT_EQ(viewer.Window()->Manager().RestrictedMode().IsOn(), !trusted);
    }
    TViewerOptions parsed;
    std::wstring error;
    ASSERT_TRUE(
        ParseViewerArguments({L"skin.zip", L"--trusted", L"--state", L"a=hot", L"b=x=1"}, parsed, error));
    EXPECT_TRUE(parsed.trusted);
    ASSERT_EQ(parsed.states.size(), 2u);
    EXPECT_EQ(parsed.states[1].second, L"x=1");
}
