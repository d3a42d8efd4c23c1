/*
 * Shows two forms built from one skin and reports a pretended sign-in in a status label. Build
 * attaches the skin and fills the signature, then OnNotify turns clicks and the Enter key into
 * SignIn or a close request. With the showcase switch, the first windowinit notification posts a
 * message that later reaches OnShowcase, which types an address into the e-mail field. No account
 * is contacted: the sign-in only formats text.
 */
#include <windows.h>

#include <wchar.h>

#include "SampleFrame.h"
#include "toolkit/SkinKit.h"

namespace {

// A sign-in form and a settings form side by side: edits with placeholders, a password edit, a
// digits-only edit, a date picker and a rich edit with a scroll bar.
const wchar_t kSkin[] =
    LR"(<Window size="640,362" caption="0,0,0,36">)"
    LR"(<Font id="0" name="Tahoma" size="13" default="true"/>)"
    LR"(<Font id="1" name="Tahoma" size="14" bold="true"/>)"
    LR"(<Default name="Edit" value="height=&quot;28&quot; textpadding=&quot;8,0,8,0&quot; )"
    LR"(bkcolor=&quot;#FFFFFFFF&quot; bordercolor=&quot;#FFC4CDDC&quot; bordersize=&quot;1&quot; )"
    LR"(focusbordercolor=&quot;#FF3A7BEA&quot; borderround=&quot;4,4&quot; )"
    LR"(placeholdercolor=&quot;#FF98A2B3&quot;"/>)"
    LR"(<Default name="Label" value="height=&quot;20&quot; textcolor=&quot;#FF445066&quot;"/>)"
    LR"(<Default name="Button" value="height=&quot;30&quot; bkcolor=&quot;#FF3A7BEA&quot; )"
    LR"(hotbkcolor=&quot;#FF2A5FD0&quot; textcolor=&quot;#FFFFFFFF&quot; borderround=&quot;6,6&quot;"/>)"
    LR"(<VerticalLayout bkcolor="#FFF4F6FA" bordercolor="#FFD5DCE8" bordersize="1">)"
    LR"(<HorizontalLayout height="36" bkcolor="#FF3A7BEA" bkcolor2="#FF2A5FD0" inset="12,0,6,0">)"
    LR"(<Label text="SkinKit forms" font="1" textcolor="#FFFFFFFF" height="36"/>)"
    LR"(<Button name="close" text="X" width="28" height="24" padding="0,6,0,0" tooltip="Close"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<HorizontalLayout inset="16,16,16,16" childpadding="24">)"
    // Sign in.
    LR"(<VerticalLayout width="260" childpadding="6">)"
    LR"(<Label text="Sign in" font="1" height="24"/>)"
    LR"(<Label text="E-mail"/>)"
    LR"(<Edit name="email" placeholder="name@example.com" maxlength="80"/>)"
    LR"(<Label text="Password"/>)"
    LR"(<Edit name="password" password="true" placeholder="Password" text="hunter22"/>)"
    LR"(<Control height="6"/>)"
    LR"(<Button name="signin" text="Sign in"/>)"
    LR"(<Label name="status" text="" textcolor="#FF2E8B57"/>)"
    LR"(</VerticalLayout>)"
    // Settings.
    LR"(<VerticalLayout childpadding="6">)"
    LR"(<Label text="Settings" font="1" height="24"/>)"
    LR"(<Label text="Cache size in MB"/>)"
    LR"(<Edit name="cache" text="512" digitsonly="true" maxlength="5" selectallonfocus="true"/>)"
    LR"(<Label text="Check for updates from"/>)"
    LR"(<DateTime name="since" height="28" textpadding="8,0,8,0" bkcolor="#FFFFFFFF" )"
    LR"(bordercolor="#FFC4CDDC" bordersize="1" borderround="4,4" format="dddd, d MMMM yyyy"/>)"
    LR"(<Label text="Signature"/>)"
    LR"(<RichEdit name="signature" height="120" vscrollbar="true" textpadding="6,4,4,4" )"
    LR"(bkcolor="#FFFFFFFF" bordercolor="#FFC4CDDC" bordersize="1" )"
    LR"(vscrollbarstyle="thumbcolor=&quot;#FFB8C4D8&quot; bkcolor=&quot;#FFEEF1F6&quot; width=&quot;10&quot;"/>)"
    LR"(</VerticalLayout>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</Window>)";

// Paragraphs end in a lone carriage return, the paragraph mark that rich edit controls use
// themselves. The text is long enough to overflow the 120-pixel field, which gives its scroll bar
// work.
const wchar_t kSignature[] =
    L"Ada Lovelace\r"
    L"Analytical Engine Company\r"
    L"\r"
    L"\"The Analytical Engine weaves algebraic patterns just as the Jacquard loom weaves flowers "
    L"and leaves.\"\r"
    L"\r"
    L"Sent with Kestrova, the browser that keeps itself up to date while you are busy with "
    L"more important things, such as notes on the engine.\r"
    L"\r"
    L"Note A: the engine has no limit but the number of its cards.\r"
    L"Note G: Bernoulli numbers, step by step.";

// The inherited constructor passes the command line on to the base class, which sets showcase_
// from it.
class CFormsWindow : public CSampleFrame, public SkinKit::INotifyUI {
public:
    using CSampleFrame::CSampleFrame;

    void OnNotify(SkinKit::TNotifyMsg& msg) override {
        // All branches below may use the sender's name, so a notification without a sender is
        // dropped first. Enter signs in only from the password field; in the e-mail field it does
        // nothing here.
        if (!msg.sender)
            return;
        const SkinKit::CUIString name = msg.sender->GetControlName();
        // The first paint moves the focus to the first tab stop after this notification.
        if (msg.type == L"windowinit" && showcase_)
            PostShowcase();
        else if (msg.type == L"click" && name == L"close")
            RequestClose();
        else if ((msg.type == L"click" && name == L"signin") || (msg.type == L"enter" && name == L"password"))
            SignIn();
    }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitFormsSample"; }

    // The signature is set from code after the skin is attached, since the field cannot be found
    // by name before that.
    void Build() override {
        AttachSkin(kSkin);
        manager_.AddNotifyListener(this);
        SkinKit::CControlUI* const signature = manager_.FindControlByName(L"signature");
        if (signature)
            signature->SetDisplayText(kSignature);
    }

private:
    // Reads the e-mail field alone; the password plays no part in the result. Both controls are
    // looked up before anything is written, so a skin without one of them leaves the form
    // unchanged.
    void SignIn() {
        SkinKit::CControlUI* const email = manager_.FindControlByName(L"email");
        SkinKit::CControlUI* const status = manager_.FindControlByName(L"status");
        if (!email || !status)
            return;
        const SkinKit::CUIString address = email->GetDisplayText();
        wchar_t text[160] = {};
        // The first format has no placeholder, so the address passed along is ignored when it is
        // empty. Otherwise "Signed in as " takes 13 characters and the skin limits the address to
        // 80, so 93 and the terminator fit in the 160. A larger maxlength in the skin needs a look
        // at this buffer.
        swprintf(text, 160, address.IsEmpty() ? L"Enter an e-mail address" : L"Signed in as %ls",
                 address.Data());
        status->SetDisplayText(text);
    }

    // The e-mail field focused, its system EDIT up and an address typed into it.
    void OnShowcase() override {
        SkinKit::CControlUI* const email = manager_.FindControlByName(L"email");
        if (!email)
            return;
        // Focus comes before the window handle is asked for, because the field's system EDIT is up
        // only while it has the focus.
        manager_.SetFocusedControl(email);
        const HWND field = email->GetHostedWindow();
        // Posts one WM_CHAR per character, 15 in all, with a repeat count of 1. They are handled
        // by the message loop after this method returns, in the order posted. A null field ends
        // the loop before its first pass.
        for (const wchar_t* c = L"ada@example.com"; field && *c; ++c)
            PostMessageW(field, WM_CHAR, *c, 1);
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    CFormsWindow window(commandLine);
    // WS_CLIPCHILDREN keeps the frame's own painting out of the area of child windows, so it does
    // not draw over the system edits. Passing a style replaces Run's default, which is why
    // WS_POPUP is repeated.
    return window.Run(L"SkinKit forms", 640, 362, WS_POPUP | WS_CLIPCHILDREN);
}
