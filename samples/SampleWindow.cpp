/*
 * Opens one window from an XML skin held in a string literal and lets two buttons move a progress
 * bar. Run creates the window, WM_CREATE leads to Build, and Build attaches the skin, registers
 * for notifications and fills the list. After that the message loop drives everything through
 * OnNotify. The control names in the skin are the only link between markup and code, so a name has
 * to change in both places.
 */
#include <windows.h>

#include "SampleFrame.h"
#include "toolkit/SkinKit.h"

namespace {

// Every control of the toolkit in one borderless 480 x 390 window: box layouts with padding,
// alignment and a separator, a scrolling list of rows, labels, marked-up text with a link,
// buttons, options in a group, a check box and a progress bar that the buttons move.
const wchar_t kSkin[] =
    LR"(<Window size="480,390" caption="0,0,0,36">)"
    LR"(<Font id="0" name="Tahoma" size="13" default="true"/>)"
    LR"(<Font id="1" name="Tahoma" size="14" bold="true"/>)"
    LR"(<Default name="Option" value="align=&quot;left&quot; textpadding=&quot;6,0,0,0&quot; )"
    LR"(selectedbkcolor=&quot;#FFDCE6FA&quot; borderround=&quot;4,4&quot;"/>)"
    LR"(<Default name="CheckBox" value="align=&quot;left&quot; textpadding=&quot;6,0,0,0&quot; )"
    LR"(selectedbkcolor=&quot;#FFDCF5E6&quot; borderround=&quot;4,4&quot;"/>)"
    LR"(<Default name="Button" value="bkcolor=&quot;#FF3A7BEA&quot; hotbkcolor=&quot;#FF2A5FD0&quot; )"
    LR"(textcolor=&quot;#FFFFFFFF&quot; borderround=&quot;6,6&quot;"/>)"
    LR"(<VerticalLayout bkcolor="#FFF4F6FA" bordercolor="#FFD5DCE8" bordersize="1">)"
    LR"(<HorizontalLayout height="36" bkcolor="#FF3A7BEA" bkcolor2="#FF2A5FD0" inset="12,0,6,0">)"
    LR"(<Label text="SkinKit controls" font="1" textcolor="#FFFFFFFF"/>)"
    LR"(<Button name="close" text="X" width="28" height="24" padding="0,6,0,0" tooltip="Close"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<HorizontalLayout inset="12,12,12,12" childpadding="12">)"
    LR"(<VerticalLayout width="210" childpadding="8">)"
    LR"(<Label text="A label whose text is far too long for its place" endellipsis="true" height="20"/>)"
    LR"(<Text text="Text with a {a}link{/a} in it" showhtml="true" height="20"/>)"
    LR"(<Option name="first" text="First option" group="sample" selected="true" height="20"/>)"
    LR"(<Option name="second" text="Second option" group="sample" height="20"/>)"
    LR"(<CheckBox name="check" text="A check box" height="20"/>)"
    LR"(<Progress name="progress" height="12" min="0" max="100" value="40" bkcolor="#FFE0E6F0" )"
    LR"(foreimage="color='#FF3A7BEA'"/>)"
    LR"(<HorizontalLayout height="28" childpadding="10">)"
    LR"(<Button name="less" text="Less"/><Button name="more" text="More"/>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(<VerticalLayout name="list" vscrollbar="true" bkcolor="#FFFFFFFF" bordercolor="#FFD5DCE8" )"
    LR"(bordersize="1" inset="1,1,1,1" vscrollbarstyle="thumbcolor=&quot;#FFB8C4D8&quot; )"
    LR"(bkcolor=&quot;#FFEEF1F6&quot; width=&quot;10&quot;">)"
    LR"(</VerticalLayout>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</Window>)";

// The rows of the scrolling list, built from a document of their own into the list.
const wchar_t kRow[] =
    LR"(<Window><HorizontalLayout height="30" inset="8,0,8,0" childvalign="vcenter">)"
    LR"(<Label text="A row of the list"/><Control width="14" height="14" bkcolor="#FF6FCF97"/>)"
    LR"(</HorizontalLayout></Window>)";

// The window is its own notification listener. It passes no command line to the base class, so
// showcase_ is false here.
class CSampleWindow : public CSampleFrame, public SkinKit::INotifyUI {
public:
    void OnNotify(SkinKit::TNotifyMsg& msg) override {
        // The sender is tested before its name is read, since a notification may come without one.
        // Click notifications from controls with other names, such as the options, fall through
        // without effect.
        if (msg.type != L"click" || !msg.sender)
            return;
        const SkinKit::CUIString name = msg.sender->GetControlName();
        if (name == L"close")
            RequestClose();
        else if (name == L"less")
            MoveProgress(-10);
        else if (name == L"more")
            MoveProgress(10);
    }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitSample"; }

    // Runs inside CreateNativeWindow, before the window is centred and shown, so the rows are in
    // place when it first appears. The skin must be attached first, because the lookup by name
    // searches the attached tree.
    void Build() override {
        AttachSkin(kSkin);
        manager_.AddNotifyListener(this);
        SkinKit::CControlUI* const listControl = manager_.FindControlByName(L"list");
        // GetInterfaceOf hands back an untyped pointer, so the requested interface name and the
        // type in the cast must agree. A missing control or interface ends in null, and the window
        // then simply opens with an empty list.
        auto* list = listControl
                         ? static_cast<SkinKit::IContainerUI*>(listControl->GetInterfaceOf(L"IContainer"))
                         : nullptr;
        if (!list)
            return;
        // Each row is built detached and then added, so that it is attached as a whole.
        SkinKit::CSkinBuilder rows;
        // One builder parses kRow afresh for each row. Twelve rows of 30 pixels need 360, more
        // than the 330 or so left in a 390-pixel window below the 36-pixel title bar and inside
        // the 12-pixel insets, so the list has something to scroll.
        for (int i = 0; i < 12; ++i)
            list->Add(rows.Build(kRow, nullptr, nullptr, &manager_));
    }

private:
    // The step is added to the current value: from the skin's starting value of 40, one click on
    // "more" asks for 50 and one on "less" for 30. The cast is unchecked and relies on the skin
    // giving the name "progress" to a Progress element.
    void MoveProgress(int step) {
        auto* progress = static_cast<SkinKit::CProgressUI*>(manager_.FindControlByName(L"progress"));
        if (progress)
            progress->SetProgressValue(progress->GetProgressValue() + step);
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    CSampleWindow window;
    return window.Run(L"SkinKit", 480, 390);
}
