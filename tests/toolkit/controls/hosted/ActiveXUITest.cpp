#include <windows.h>

#include <wchar.h>

#include <gtest/gtest.h>
#include <thread>

#include "Swatch.h"
#include "WidgetTestHost.h"
#include "toolkit/controls/hosted/ActiveXUI.h"
#include "toolkit/controls/hosted/WebBrowserUI.h"
#include "toolkit/controls/layout/HorizontalLayoutUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"
#include "toolkit/skin/SkinBuilder.h"

using SkinKit::CActiveXUI;
using SkinKit::CControlUI;
using SkinKit::CHorizontalLayoutUI;
using SkinKit::CUIRect;
using SkinKit::CVerticalLayoutUI;
using namespace SkinKitTest;

namespace {

constexpr DWORD kGrey = 0x808080;
constexpr DWORD kWhite = 0xFFFFFF;

std::wstring SwatchClassId() {
    wchar_t text[64] = {};
    StringFromGUID2(CLSID_SwatchControl, text, 64);
    return text;
}

// The window rectangle of child in the client coordinates of its top-level window.
CUIRect RectInTopWindow(HWND child) {
    CUIRect rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetAncestor(child, GA_ROOT), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A window with a horizontal layout: a grey spacer 30 wide, then the ActiveX control 60 x 40.
// The test keeps the swatch DLL loaded itself so that its counters can be read after the host
// has let go of it.
class ActiveXWindow : public ::testing::Test {
protected:
    ActiveXWindow() : window_(200, 80) {
        CoInitialize(nullptr);
        swatch_ = LoadLibraryW(L"SwatchControl.dll");
        references_ = Export(kSwatchReferencesExport);
        objects_ = Export(kSwatchObjectsExport);
    }
    ~ActiveXWindow() override {
        window_.Attach(nullptr);
        window_.Pump();
        FreeLibrary(swatch_);
        CoUninitialize();
    }

    SwatchCountFunction Export(const char* name) const {
        return reinterpret_cast<SwatchCountFunction>(reinterpret_cast<void*>(GetProcAddress(swatch_, name)));
    }

    CActiveXUI* Host(const std::wstring& attributes) {
        spacer_ = new CControlUI;
        spacer_->SetBackColor(0xFF000000 | kGrey);
        spacer_->SetPresetWidth(30);
        auto* host = new CActiveXUI;
        host->SetPresetWidth(60);
        host->SetPresetHeight(40);
        host->ApplyAttributeList(attributes.c_str());
        root_ = new CHorizontalLayoutUI;
        root_->Add(spacer_);
        root_->Add(host);
        window_.Attach(root_);
        return host;
    }

    CActiveXUI* HostSwatch(const std::wstring& more = L"") {
        return Host(L"clsid=\"" + SwatchClassId() + L"\" module=\"SwatchControl.dll\"" + more);
    }

    // Tests that read the screen or click through it: ctest runs other test programs on the same
    // display, whose windows sit at its top-left corner.
    void MoveAsideOnTop() {
        SetWindowPos(window_.Hwnd(), HWND_TOPMOST, 960, 800, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        window_.Pump();
    }

    // The swatch window's own pixels.
    DWORD SwatchPixel(CActiveXUI* host) {
        CPixels pixels(60, 40);
        SendMessageW(host->GetControlWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()),
                     PRF_CLIENT);
        return pixels.At(30, 20);
    }

    CTestWindow window_;
    HMODULE swatch_ = nullptr;
    SwatchCountFunction references_ = nullptr;
    SwatchCountFunction objects_ = nullptr;
    CHorizontalLayoutUI* root_ = nullptr;
    CControlUI* spacer_ = nullptr;
};

TEST_F(ActiveXWindow, TheTestControlIsNotRegistered) {
    IUnknown* object = nullptr;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_SwatchControl, nullptr, CLSCTX_ALL, IID_IUnknown,
                                                    reinterpret_cast<void**>(&object)));
    ASSERT_NE(nullptr, references_);
    ASSERT_NE(nullptr, objects_);
}

TEST_F(ActiveXWindow, CreatedFromItsModuleInPlaceAtTheControlsRectangle) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated()) << std::hex << host->GetCreateResult();
    EXPECT_EQ(S_OK, host->GetCreateResult());
    EXPECT_EQ(1, objects_());
    const HWND control = host->GetControlWindow();
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(host->GetHostedWindow(), GetParent(control));
    EXPECT_EQ(window_.Hwnd(), GetParent(host->GetHostedWindow()));
    EXPECT_EQ(CUIRect(30, 0, 90, 40), host->GetItemRect());
    EXPECT_EQ(CUIRect(30, 0, 90, 40), RectInTopWindow(control));
    EXPECT_TRUE(IsWindowVisible(control));
}

// Repainting the toolkit's window must leave the hosted control's pixels alone on the screen.
TEST_F(ActiveXWindow, TheWindowPaintsAroundTheHostedControl) {
    CActiveXUI* const host = HostSwatch(L" bkcolor=\"#FF2040C0\"");
    ASSERT_TRUE(host->IsControlCreated());
    ISwatch* swatch = nullptr;
    ASSERT_EQ(S_OK, host->GetControl(IID_ISwatch, reinterpret_cast<void**>(&swatch)));
    swatch->SetColor(RGB(0x10, 0xE0, 0x30));
    swatch->Release();
    MoveAsideOnTop();
    UpdateWindow(host->GetControlWindow());
    InvalidateRect(window_.Hwnd(), nullptr, FALSE);
    RedrawWindow(window_.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
    const HDC screen = GetDC(nullptr);
    POINT point = {60, 20};
    ClientToScreen(window_.Hwnd(), &point);
    EXPECT_EQ(RGB(0x10, 0xE0, 0x30), GetPixel(screen, point.x, point.y));
    ReleaseDC(nullptr, screen);
}

TEST_F(ActiveXWindow, TheChildWindowFollowsTheLayout) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated());
    spacer_->SetPresetWidth(50);
    window_.Pump();
    UpdateWindow(window_.Hwnd());
    EXPECT_EQ(CUIRect(50, 0, 110, 40), host->GetItemRect());
    EXPECT_EQ(CUIRect(50, 0, 110, 40), RectInTopWindow(host->GetControlWindow()));
    host->SetPresetHeight(25);
    UpdateWindow(window_.Hwnd());
    EXPECT_EQ(CUIRect(50, 0, 110, 25), RectInTopWindow(host->GetControlWindow()));
}

// A control that sticks out of its parent shows only the part inside; one wholly outside, none.
TEST_F(ActiveXWindow, ClippedToItsAncestors) {
    auto* host = new CActiveXUI;
    host->ApplyAttribute(L"clsid", SwatchClassId().c_str());
    host->ApplyAttribute(L"module", L"SwatchControl.dll");
    auto* panel = new CFixedPanel;
    panel->SetPresetWidth(50);
    panel->Add(host, {20, 0, 80, 40});
    root_ = new CHorizontalLayoutUI;
    root_->Add(panel);
    root_->Add(new CControlUI);
    window_.Attach(root_);
    ASSERT_TRUE(host->IsControlCreated());
    // The control keeps its size; its host window covers only the part inside the panel.
    EXPECT_EQ(CUIRect(20, 0, 80, 40), RectInTopWindow(host->GetControlWindow()));
    EXPECT_EQ(CUIRect(20, 0, 50, 40), RectInTopWindow(host->GetHostedWindow()));
    EXPECT_TRUE(IsWindowVisible(host->GetHostedWindow()));

    host->SetItemRect({60, 0, 120, 40});
    EXPECT_FALSE(IsWindowVisible(host->GetHostedWindow()));
    host->SetItemRect({10, 0, 40, 40});
    EXPECT_TRUE(IsWindowVisible(host->GetHostedWindow()));
    EXPECT_EQ(CUIRect(10, 0, 40, 40), RectInTopWindow(host->GetHostedWindow()));
    EXPECT_EQ(CUIRect(10, 0, 40, 40), RectInTopWindow(host->GetControlWindow()));
}

TEST_F(ActiveXWindow, HiddenWithTheControlAndWithItsParent) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated());
    const HWND control = host->GetControlWindow();
    host->SetShown(false);
    EXPECT_FALSE(IsWindowVisible(control));
    host->SetShown(true);
    EXPECT_TRUE(IsWindowVisible(control));
    root_->SetShown(false);
    EXPECT_FALSE(IsWindowVisible(control));
    root_->SetShown(true);
    EXPECT_TRUE(IsWindowVisible(control));
    // Taken out of the layout but kept, it is no longer part of the window.
    ASSERT_TRUE(root_->RemoveItem(host, true));
    EXPECT_FALSE(IsWindowVisible(control));
    ASSERT_TRUE(root_->Add(host));
    UpdateWindow(window_.Hwnd());
    EXPECT_TRUE(IsWindowVisible(host->GetControlWindow()));
}

TEST_F(ActiveXWindow, CustomInterfaceAmbientColourAndEvents) {
    // The swatch starts with the ambient background colour, which the control's bkcolor gives.
    CActiveXUI* const host = HostSwatch(L" bkcolor=\"#FF2040C0\"");
    ASSERT_TRUE(host->IsControlCreated());
    EXPECT_EQ(0x2040C0u, SwatchPixel(host));

    ISwatch* swatch = nullptr;
    ASSERT_EQ(S_OK, host->GetControl(IID_ISwatch, reinterpret_cast<void**>(&swatch)));
    window_.ClearNotes();
    EXPECT_EQ(S_OK, swatch->SetColor(RGB(0x10, 0xE0, 0x30)));
    swatch->Release();
    EXPECT_EQ(0x10E030u, SwatchPixel(host));
    ASSERT_EQ(1, window_.CountNotes(L"activexevent", host));
    EXPECT_EQ(static_cast<WPARAM>(DISPID_SWATCH_COLORCHANGED), window_.Notes().back().wParam);

    IUnknown* none = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(E_NOINTERFACE, host->GetControl(IID_IPersistFile, reinterpret_cast<void**>(&none)));
    EXPECT_EQ(nullptr, none);
}

// A real click, through the system's input: only then does the host hear of it from its child.
TEST_F(ActiveXWindow, AClickFocusesTheHostedControl) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated());
    const HWND control = host->GetControlWindow();
    window_.ClearNotes();
    MoveAsideOnTop();
    POINT point = {60, 20};
    ClientToScreen(window_.Hwnd(), &point);
    SetCursorPos(point.x, point.y);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(2u, SendInput(2, clicks, sizeof(INPUT)));
    ASSERT_TRUE(window_.PumpUntil([&] { return window_.CountNotes(L"activexevent", host) > 0; }));
    EXPECT_EQ(control, GetFocus());
    EXPECT_EQ(host, window_.Manager().GetFocusedControl());
}

TEST_F(ActiveXWindow, EveryReferenceIsGivenBackWhenTheControlGoes) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated());
    const HWND hostWindow = host->GetHostedWindow();
    const HWND control = host->GetControlWindow();
    EXPECT_GT(references_(), 0);
    ASSERT_TRUE(root_->RemoveItem(host));
    window_.Pump();
    EXPECT_EQ(0, references_());
    EXPECT_EQ(0, objects_());
    EXPECT_FALSE(IsWindow(control));
    EXPECT_FALSE(IsWindow(hostWindow));
}

TEST_F(ActiveXWindow, DestroyingTheWindowReleasesTheControlWhileItsWindowIsThere) {
    CActiveXUI* const host = HostSwatch();
    ASSERT_TRUE(host->IsControlCreated());
    DestroyWindow(window_.Hwnd());
    EXPECT_FALSE(host->IsControlCreated());
    EXPECT_EQ(0, references_());
    EXPECT_EQ(0, objects_());
}

TEST_F(ActiveXWindow, DelayCreateWaitsUntilShown) {
    CActiveXUI* const host = HostSwatch(L" delaycreate=\"true\" visible=\"false\"");
    EXPECT_FALSE(host->IsControlCreated());
    EXPECT_EQ(S_FALSE, host->GetCreateResult());
    host->SetShown(true);
    UpdateWindow(window_.Hwnd());
    window_.Pump();
    ASSERT_TRUE(host->IsControlCreated());
    EXPECT_EQ(CUIRect(30, 0, 90, 40), RectInTopWindow(host->GetControlWindow()));
}

TEST_F(ActiveXWindow, ControlsThatCannotBeMadeFailCleanlyAndLeaveAnEmptyArea) {
    const std::wstring swatch = SwatchClassId();
    struct {
        std::wstring attributes;
        HRESULT expected;
    } const cases[] = {
        {L"clsid=\"{5B0F2C41-0000-0000-0000-000000000000}\"", REGDB_E_CLASSNOTREG},
        {L"clsid=\"{5B0F2C41-0000-0000-0000-000000000000}\" module=\"SwatchControl.dll\"",
         CLASS_E_CLASSNOTAVAILABLE},
        {L"clsid=\"" + swatch + L"\" module=\"NoSuchControl.dll\"", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        // Only a DLL beside the program is ever loaded: never one from elsewhere, nor one the
        // system would find on its search path.
        {L"clsid=\"" + swatch + L"\" module=\"..\\SwatchControl.dll\"",
         HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {L"clsid=\"" + swatch + L"\" module=\"ole32.dll\"", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {L"clsid=\"{not a class id}\"", CO_E_CLASSSTRING},
        {L"clsid=\"No.Such.ProgId\"", CO_E_CLASSSTRING},
        {L"", REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        CActiveXUI* const host = Host(c.attributes);
        EXPECT_FALSE(host->IsControlCreated()) << c.attributes.c_str();
        EXPECT_EQ(c.expected, host->GetCreateResult()) << c.attributes.c_str();
        EXPECT_FALSE(host->CreateControl());
        EXPECT_EQ(nullptr, host->GetHostedWindow());
        EXPECT_EQ(nullptr, GetWindow(window_.Hwnd(), GW_CHILD));
        CPixels pixels(200, 80);
        window_.PrintInto(pixels);
        EXPECT_EQ(0, pixels.CountOther({30, 0, 90, 40}, kWhite)) << c.attributes.c_str();
        EXPECT_EQ(0, pixels.CountOther({0, 0, 30, 80}, kGrey));
    }
    EXPECT_EQ(0, objects_());
    EXPECT_EQ(0, references_());
}

// A class whose factory makes an object that is no OLE control is refused like a class that is
// not there, when it is made at once, when it is made on first showing, and at teardown.
TEST_F(ActiveXWindow, AnObjectWithoutOleObjectIsRefused) {
    CLSID dictionary;
    if (FAILED(CLSIDFromProgID(L"Scripting.Dictionary", &dictionary)))
        GTEST_SKIP() << "no Scripting.Dictionary on this system";
    for (const wchar_t* delay : {L"false", L"true"}) {
        CActiveXUI* const host =
            Host(std::wstring(L"clsid=\"Scripting.Dictionary\" delaycreate=\"") + delay + L"\"");
        UpdateWindow(window_.Hwnd());
        window_.Pump();
        EXPECT_FALSE(host->IsControlCreated()) << delay;
        EXPECT_EQ(E_NOINTERFACE, host->GetCreateResult()) << delay;
        EXPECT_FALSE(host->CreateControl());
        EXPECT_EQ(nullptr, host->GetHostedWindow());
        host->ReleaseControl();
    }
    auto* const browser = new SkinKit::CWebBrowserUI;
    browser->ApplyAttributeList(L"clsid=\"Scripting.Dictionary\"");
    window_.Attach(browser);
    window_.Pump();
    EXPECT_FALSE(browser->IsControlCreated());
    EXPECT_EQ(nullptr, browser->GetWebBrowser2());
    EXPECT_FALSE(browser->Navigate(L"about:blank"));
}

// The arguments of a control's event reach the listener through the typed accessor only.
TEST(ActiveXNotifications, EventArgumentsAreReadAsWhatTheyAre) {
    DISPPARAMS params = {};
    SkinKit::TNotifyMsg msg;
    msg.type = L"activexevent";
    msg.payload = SkinKit::CNotifyPayload(&params);
    EXPECT_EQ(&params, CActiveXUI::EventParamsOf(msg));
    EXPECT_EQ(nullptr, SkinKit::CWebBrowserUI::RequestOf(msg));
    msg.type = L"click";
    EXPECT_EQ(nullptr, CActiveXUI::EventParamsOf(msg));
    // A text is not a request, whatever the type says.
    msg.type = L"navigating";
    msg.payload = SkinKit::CNotifyPayload(L"http://example.com/");
    EXPECT_EQ(nullptr, SkinKit::CWebBrowserUI::RequestOf(msg));
    // A read-only text cannot be read as a writable one.
    EXPECT_EQ(nullptr, msg.payload.As<wchar_t>());
    EXPECT_STREQ(L"http://example.com/", msg.payload.As<const wchar_t>());
}

// Hosted controls need a single-threaded apartment on the window's thread.
TEST(ActiveXWithoutCom, CreationFailsCleanlyWithoutASingleThreadedApartment) {
    struct {
        const char* thread;
        DWORD com;  // COINIT_ flags, or ~0u for no COM on the thread
        HRESULT expected;
    } const cases[] = {
        {"no COM", ~0u, CO_E_NOTINITIALIZED},
        {"multithreaded", COINIT_MULTITHREADED, RPC_E_WRONG_THREAD},
    };
    for (const auto& c : cases) {
        HRESULT result = S_OK;
        bool created = true;
        // A thread of its own: the test thread has COM from other tests' fixtures.
        std::thread([&] {
            if (c.com != ~0u)
                CoInitializeEx(nullptr, c.com);
            {
                CTestWindow window(100, 50);
                auto* host = new CActiveXUI;
                host->ApplyAttribute(L"clsid", SwatchClassId().c_str());
                host->ApplyAttribute(L"module", L"SwatchControl.dll");
                auto* root = new CVerticalLayoutUI;
                root->Add(host);
                window.Attach(root);
                created = host->IsControlCreated();
                result = host->GetCreateResult();
            }
            if (c.com != ~0u)
                CoUninitialize();
        }).join();
        EXPECT_FALSE(created) << c.thread;
        EXPECT_EQ(c.expected, result) << c.thread;
    }
}

TEST_F(ActiveXWindow, BuiltFromASkin) {
    SkinKit::CSkinBuilder builder;
    const std::wstring skin = L"<Window><VBox><ActiveX name=\"x\" clsid=\"" + SwatchClassId() +
                              L"\" module=\"SwatchControl.dll\" /></VBox></Window>";
    CControlUI* const root = builder.Build(skin.c_str(), nullptr, nullptr, &window_.Manager());
    ASSERT_NE(nullptr, root);
    // Built detached: nothing is created until the tree joins the window.
    EXPECT_EQ(0, objects_());
    window_.Attach(root);
    auto* const host = static_cast<CActiveXUI*>(window_.Manager().FindControlByName(L"x"));
    ASSERT_NE(nullptr, host);
    EXPECT_TRUE(host->IsControlCreated());
    EXPECT_EQ(CUIRect(0, 0, 200, 80), RectInTopWindow(host->GetControlWindow()));
}

}  // namespace
