/*
 * Hosts a GIF, an ActiveX control and a web browser in one skinned window and shows their events
 * in two labels. wWinMain prepares the skin folder and COM, then Run leads to Build, which creates
 * the Swatch control and starts the browser on a local page. From then on OnNotify sends clicks to
 * OnClick and the events of the hosted controls to the methods that write the labels. Recolour
 * works in the other direction, calling the control through its ISwatch interface.
 */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

#include "SampleFrame.h"
#include "Swatch.h"
#include "toolkit/SkinKit.h"

namespace {

// The hosted-content controls in one window: an animated GIF made by the build, the Swatch test
// control hosted from SwatchControl.dll beside the program, and the system web browser showing a
// page that lies beside the program too.
const wchar_t kSkin[] =
    LR"(<Window size="520,420" caption="0,0,0,36">)"
    LR"(<Font id="0" name="Tahoma" size="13" default="true"/>)"
    LR"(<Font id="1" name="Tahoma" size="14" bold="true"/>)"
    LR"(<Default name="Button" value="bkcolor=&quot;#FF3A7BEA&quot; hotbkcolor=&quot;#FF2A5FD0&quot; )"
    LR"(textcolor=&quot;#FFFFFFFF&quot; borderround=&quot;6,6&quot;"/>)"
    LR"(<VerticalLayout bkcolor="#FFF4F6FA" bordercolor="#FFD5DCE8" bordersize="1">)"
    LR"(<HorizontalLayout height="36" bkcolor="#FF3A7BEA" bkcolor2="#FF2A5FD0" inset="12,0,6,0">)"
    LR"(<Label text="SkinKit hosted content" font="1" textcolor="#FFFFFFFF"/>)"
    LR"(<Button name="close" text="X" width="28" height="24" padding="0,6,0,0"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<VerticalLayout inset="12,12,12,12" childpadding="10">)"
    LR"(<HorizontalLayout height="64" childpadding="12">)"
    LR"(<GifAnim name="spinner" bkimage="spinner.gif" autosize="true" padding="0,8,0,0"/>)"
    LR"(<ActiveX name="swatch" module="SwatchControl.dll" width="120" bkcolor="#FF6FCF97"/>)"
    LR"(<VerticalLayout childpadding="6">)"
    LR"(<Label name="swatchinfo" text="The Swatch control, hosted from its DLL" height="20" endellipsis="true"/>)"
    LR"(<HorizontalLayout height="26" childpadding="8">)"
    LR"(<Button name="recolour" text="Recolour" width="90"/>)"
    LR"(<Button name="pause" text="Pause GIF" width="90"/>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</HorizontalLayout>)"
    LR"(<Label name="browserinfo" text="Web browser" height="20" endellipsis="true"/>)"
    LR"(<WebBrowser name="browser" bordercolor="#FFD5DCE8" bordersize="1"/>)"
    LR"(</VerticalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</Window>)";

// The first entry equals the swatch's bkcolor in the skin, so index 0 stands for the colour the
// control is declared with.
const COLORREF kSwatchColours[] = {RGB(0x6F, 0xCF, 0x97), RGB(0xEB, 0x57, 0x57), RGB(0xF2, 0xC9, 0x4C),
                                   RGB(0x3A, 0x7B, 0xEA)};

class CHostedSampleWindow : public CSampleFrame, public SkinKit::INotifyUI {
public:
    using CSampleFrame::CSampleFrame;

    void OnNotify(SkinKit::TNotifyMsg& msg) override {
        if (!msg.sender)
            return;
        const SkinKit::CUIString name = msg.sender->GetControlName();
        // The message type decides how its payload is read: EventParamsOf for control events,
        // TextOf for browser events. The two must not be swapped.
        if (msg.type == L"click")
            OnClick(name);
        else if (msg.type == L"activexevent")
            OnSwatchEvent(msg.wParam, SkinKit::CActiveXUI::EventParamsOf(msg));
        else if (msg.type == L"navigating" || msg.type == L"navigated" || msg.type == L"loaded")
            ShowBrowserState(msg.type.Data(), SkinKit::CWebBrowserUI::TextOf(msg));
        else if (msg.type == L"titlechanged")
            ShowBrowserState(L"title", SkinKit::CWebBrowserUI::TextOf(msg));
    }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitHostedSample"; }

    void Build() override {
        // Registered before the skin is attached and the controls are created, so that a
        // notification sent during those steps can already reach OnNotify.
        manager_.AddNotifyListener(this);
        AttachSkin(kSkin);
        auto* const swatch = Find<SkinKit::CActiveXUI>(L"swatch");
        if (swatch) {
            // A class ID in text form takes 39 characters with its braces and terminator, so 64 is
            // enough. The ID must be set before CreateControl, which needs to know what to create.
            wchar_t classId[64] = {};
            StringFromGUID2(CLSID_SwatchControl, classId, 64);
            swatch->SetClassId(classId);
            swatch->CreateControl();
        }
        auto* const browser = Find<SkinKit::CWebBrowserUI>(L"browser");
        if (browser)
            browser->Navigate((SkinKit::CUIString(L"file:///") +
                               SkinKit::CWindowManagerUI::GetModuleFolder() + L"page.html")
                                  .Data());
        // Comes last because Recolour needs the control created above.
        if (showcase_)
            Recolour();
    }

private:
    // The cast is unchecked: T must be the class the skin's element of that name produces. A name
    // that is not found stays null through the cast, so callers test the result.
    template <typename T>
    T* Find(const wchar_t* name) {
        return static_cast<T*>(manager_.FindControlByName(name));
    }

    void OnClick(const SkinKit::CUIString& name) {
        if (name == L"close") {
            RequestClose();
        } else if (name == L"recolour") {
            Recolour();
        } else if (name == L"pause") {
            // One button serves both ways: the spinner's own state decides between pausing and
            // playing, so no flag here can drift from it.
            auto* const spinner = Find<SkinKit::CGifAnimUI>(L"spinner");
            if (spinner && spinner->IsPlaying())
                spinner->Pause();
            else if (spinner)
                spinner->Play();
        }
    }

    void Recolour() {
        auto* const host = Find<SkinKit::CActiveXUI>(L"swatch");
        SkinKit::CComRef<ISwatch> swatch;
        // Gives up when the host is absent, the control does not supply the interface, or the
        // pointer is null. colour_ has not moved yet, so a failed attempt skips no colour.
        if (!host || FAILED(host->GetControl(IID_ISwatch, swatch.OutVoid())) || !swatch)
            return;
        // The index advances before use, so the first call takes entry 1. With four entries, index
        // 3 goes to (3 + 1) % 4 = 0.
        colour_ = (colour_ + 1) % (sizeof(kSwatchColours) / sizeof(kSwatchColours[0]));
        swatch->SetColor(kSwatchColours[colour_]);
    }

    void OnSwatchEvent(WPARAM id, DISPPARAMS* params) {
        wchar_t text[96] = L"The Swatch was clicked";
        // The argument is read only for a colour change that carries exactly one; other events
        // keep the default text. lVal is read without looking at the variant's type, so the event
        // must pass a long.
        if (id == DISPID_SWATCH_COLORCHANGED && params && params->cArgs == 1) {
            const COLORREF colour = static_cast<COLORREF>(params->rgvarg[0].lVal);
            // A COLORREF keeps red in its lowest byte, so the parts are taken out one by one:
            // 0x005757EB is shown as #EB5757.
            swprintf(text, 96, L"ColorChanged event: #%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                     GetBValue(colour));
        }
        if (auto* const info = Find<SkinKit::CLabelUI>(L"swatchinfo"))
            info->SetDisplayText(text);
    }

    void ShowBrowserState(const wchar_t* what, const wchar_t* detail) {
        if (auto* const info = Find<SkinKit::CLabelUI>(L"browserinfo"))
            info->SetDisplayText(
                (SkinKit::CUIString(L"Web browser, ") + what + L": " + (detail ? detail : L"")).Data());
    }

    size_t colour_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    SkinKit::CWindowManagerUI::SetSkinFolder(SkinKit::CWindowManagerUI::GetModuleFolder().Data());
    // COM must be initialised on this thread before the window creates its hosted controls. A
    // failure returns without CoUninitialize, since only a successful call has to be balanced.
    if (FAILED(CoInitialize(nullptr)))
        return 0;
    int result = 0;
    {
        // The inner scope destroys the window, and with it the manager, before CoUninitialize.
        // Without it the hosted controls could be released after COM had gone.
        CHostedSampleWindow window(commandLine);
        result = window.Run(L"SkinKit hosted content", 520, 420);
    }
    CoUninitialize();
    return result;
}
