/*
 * Runs a small window whose look and tabs come from an inline skin string. wWinMain sets the
 * module instance and the skin folder first, then hands over to the window's Run. Build attaches
 * the skin, registers the window as a listener and fills the tile grid, in that order, because the
 * grid exists only once the skin is attached. Afterwards OnNotify receives the control messages: a
 * slider's new value goes to ShowValue, which writes it to the label that shares the slider's name
 * plus "_value". Switching tabs needs no code here, since each Option names its page in the skin.
 */
#include <windows.h>

#include <wchar.h>

#include "SampleFrame.h"
#include "toolkit/SkinKit.h"

namespace {

// A row of options drives a tab layout through their "page": sliders on the first page, a
// scrolling tile grid on the second, and on the third a page built by a ChildLayout from a file
// of its own (pages_skin\network_page.xml beside the program).
const wchar_t kSkin[] =
    LR"(<Window size="480,330" caption="0,0,0,36">)"
    LR"(<Font id="0" name="Tahoma" size="13" default="true"/>)"
    LR"(<Font id="1" name="Tahoma" size="14" bold="true"/>)"
    LR"(<Default name="Option" value="selectedbkcolor=&quot;#FFFFFFFF&quot; hotbkcolor=&quot;#FFE6ECF7&quot; )"
    LR"(selectedtextcolor=&quot;#FF3A7BEA&quot;"/>)"
    LR"(<Default name="Slider" value="height=&quot;20&quot; thumbsize=&quot;10,20&quot; bkcolor=&quot;#FFE1E7F0&quot; )"
    LR"(bordercolor=&quot;#FFE1E7F0&quot; focusbordercolor=&quot;#FF1D4AA8&quot; bordersize=&quot;1&quot; )"
    LR"(foreimage=&quot;color='#FF9DBDF5'&quot; thumbimage=&quot;color='#FF3A7BEA'&quot; )"
    LR"(thumbhotimage=&quot;color='#FF2A5FD0'&quot; thumbpushedimage=&quot;color='#FF1D4AA8'&quot; )"
    LR"(thumbdisabledimage=&quot;color='#FFB8C4D8'&quot;"/>)"
    LR"(<VerticalLayout bkcolor="#FFF4F6FA" bordercolor="#FFD5DCE8" bordersize="1">)"
    LR"(<HorizontalLayout height="36" bkcolor="#FF3A7BEA" bkcolor2="#FF2A5FD0" inset="12,0,6,0">)"
    LR"(<Label text="SkinKit pages" font="1" textcolor="#FFFFFFFF"/>)"
    LR"(<Button name="close" text="X" width="28" height="24" padding="0,6,0,0" textcolor="#FFFFFFFF" )"
    LR"(hotbkcolor="#FF2A5FD0"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<HorizontalLayout height="32" bkcolor="#FFE9EEF6" inset="8,4,8,0" childpadding="4">)"
    LR"(<Option name="tab_sliders" text="Sliders" width="100" group="tabs" page="pages:0" selected="true"/>)"
    LR"(<Option name="tab_tiles" text="Tiles" width="100" group="tabs" page="pages:1"/>)"
    LR"(<Option name="tab_file" text="From a file" width="100" group="tabs" page="pages:2"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<TabLayout name="pages" bkcolor="#FFFFFFFF">)"
    // Page 0: sliders.
    LR"(<VerticalLayout inset="16,16,16,16" childpadding="10">)"
    LR"(<HorizontalLayout childpadding="16">)"
    LR"(<VerticalLayout childpadding="10">)"
    LR"(<Label name="volume_value" text="Volume: 40" height="20"/>)"
    LR"(<Slider name="volume" min="0" max="100" value="40" step="5"/>)"
    LR"(<Label name="balance_value" text="Balance: 0" height="20"/>)"
    LR"(<Slider name="balance" min="-50" max="50" value="0" step="10"/>)"
    LR"(<Label text="Disabled" height="20"/>)"
    LR"(<Slider min="0" max="10" value="7" enabled="false"/>)"
    LR"(<Control/>)"
    LR"(</VerticalLayout>)"
    LR"(<VerticalLayout width="60" childpadding="6">)"
    LR"(<Slider name="level" hor="false" height="200" width="20" thumbsize="20,10" min="0" max="10" value="6"/>)"
    LR"(<Label name="level_value" text="Level 6" height="20"/>)"
    LR"(</VerticalLayout>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    // Page 1: a tile grid, filled in by the program.
    LR"(<TileLayout name="tiles" inset="12,12,4,12" cellsize="104,64" childpadding="8" vscrollbar="true" )"
    LR"(vscrollbarstyle="width=&quot;8&quot; thumbcolor=&quot;#FFB8C4D8&quot; bkcolor=&quot;#FFEEF1F6&quot;"/>)"
    // Page 2: from its own file.
    LR"(<ChildLayout source="network_page.xml"/>)"
    LR"(</TabLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</Window>)";

// FillTiles picks from these with i % 6, so the divisor has to change together with the number of
// entries.
const DWORD kTileColors[] = {0xFF6FCF97, 0xFF56CCF2, 0xFFF2C94C, 0xFFEB5757, 0xFFBB6BD9, 0xFF2F80ED};

class CPagesWindow : public CSampleFrame, public SkinKit::INotifyUI {
public:
    using CSampleFrame::CSampleFrame;

    void OnNotify(SkinKit::TNotifyMsg& msg) override {
        // The branches below match on the sender's name, so a message without a sender is dropped
        // before the pointer is used.
        if (!msg.sender)
            return;
        const SkinKit::CUIString name = msg.sender->GetControlName();
        // Showcase work waits for this message instead of running in Build. The slider branch
        // below casts wParam back to int, which brings negative values through: balance at -10
        // arrives as a large unsigned number and becomes -10 again.
        if (msg.type == L"windowinit" && showcase_)
            PostShowcase();
        else if (msg.type == L"click" && name == L"close")
            RequestClose();
        else if (msg.type == L"valuechanging" || msg.type == L"valuechanged")
            ShowValue(name, static_cast<int>(msg.wParam));
    }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitPagesSample"; }

    void Build() override {
        // Has to come first, because FillTiles and Showcase look up controls by the names given in
        // the skin.
        AttachSkin(kSkin);
        manager_.AddNotifyListener(this);
        FillTiles();
        if (showcase_)
            Showcase();
    }

private:
    void FillTiles() {
        SkinKit::CControlUI* const tiles = manager_.FindControlByName(L"tiles");
        // The grid is reached through its container interface, asked for by name. If the skin has
        // no control called tiles, or that control offers no such interface, the pointer is null
        // and the page simply stays empty.
        auto* const grid =
            tiles ? static_cast<SkinKit::IContainerUI*>(tiles->GetInterfaceOf(L"IContainer")) : nullptr;
        if (!grid)
            return;
        for (int i = 0; i < 24; ++i) {
            // Created here and handed to the grid by Add; nothing in this class deletes it or
            // keeps the pointer.
            auto* const tile = new SkinKit::CLabelUI;
            wchar_t text[32];
            swprintf(text, 32, L"Tile %d", i + 1);
            tile->SetDisplayText(text);
            // Colours repeat every six tiles: tile 7 has i = 6, and 6 % 6 = 0 gives it the first
            // colour again.
            tile->SetBackColor(kTileColors[i % 6]);
            tile->SetCornerRound(8, 8);
            tile->ApplyAttribute(L"align", L"center");
            tile->ApplyAttribute(L"textcolor", L"#FFFFFFFF");
            grid->Add(tile);
        }
    }

    // The page built from its own file shows sliders, a tile grid and the ChildLayout at once.
    void Showcase() {
        // The cast is unchecked, so tab_file must stay an Option in kSkin. Selecting it shows page
        // 2 through its page="pages:2" attribute, just as a click would.
        auto* const tab = static_cast<SkinKit::COptionUI*>(manager_.FindControlByName(L"tab_file"));
        if (tab)
            tab->SetSelection(true);
    }

    // Once the first paint has moved the focus to the first tab stop.
    void OnShowcase() override {
        // No control of this name is in kSkin; it can only come from the page file. If that file
        // did not load, the lookup gives null and the focus stays where it was.
        SkinKit::CControlUI* const slider = manager_.FindControlByName(L"download_limit");
        if (slider)
            manager_.SetFocusedControl(slider);
    }

    // Works by naming convention: volume at 45 writes "Volume: 45" into volume_value. Sliders not
    // listed, such as those of the page file, get the bare number.
    void ShowValue(const SkinKit::CUIString& slider, int value) {
        wchar_t text[64];
        if (slider == L"volume")
            swprintf(text, 64, L"Volume: %d", value);
        else if (slider == L"balance")
            swprintf(text, 64, L"Balance: %d", value);
        else if (slider == L"level")
            swprintf(text, 64, L"Level %d", value);
        else
            swprintf(text, 64, L"%d", value);
        const SkinKit::CUIString label = slider + L"_value";
        // A slider without a matching label is legal, as the disabled one in kSkin shows, so a
        // failed lookup is ignored.
        SkinKit::CControlUI* const target = manager_.FindControlByName(label.Data());
        if (target)
            target->SetDisplayText(text);
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // Both settings are static on the window manager and are made before any window exists, so
    // that the skin and the page file are looked up in the right place.
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    // The page files lie beside the program, as a skin folder of their own.
    SkinKit::CWindowManagerUI::SetSkinFolder(
        (SkinKit::CWindowManagerUI::GetModuleFolder() + L"pages_skin").Data());
    CPagesWindow window(commandLine);
    // The size repeats the one in the Window element of kSkin; keep the two in step.
    return window.Run(L"SkinKit pages", 480, 330);
}
