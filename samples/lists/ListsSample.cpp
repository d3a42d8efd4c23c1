/*
 * Fills a list, a virtual list and a tree from code, beside a combo box whose items stand in the
 * skin. Build does the filling: real row objects for the files, only a count and a callback for
 * the virtual list, and check marks set by node name. The virtual list then asks GetCellText for
 * its texts while painting. In showcase mode Build also posts a message, so that OnShowcase runs
 * from the message loop once the window is shown.
 */
#include <windows.h>

#include <wchar.h>

#include "SampleFrame.h"
#include "toolkit/SkinKit.h"

namespace {

// Row indexes run from 0 to 99,999. The heading "100,000 virtual rows" in the skin is plain text
// and has to be changed along with this number.
constexpr int kVirtualRows = 100000;

// The list family in one borderless 820 x 500 window: a list with a header of resizable
// columns, a virtual list of 100,000 rows whose texts the window gives at paint time, a combo
// box and a tree with check boxes.
const wchar_t kSkin[] =
    LR"(<Window size="820,500" caption="0,0,0,36">)"
    LR"(<Font id="0" name="Tahoma" size="13" default="true"/>)"
    LR"(<Font id="1" name="Tahoma" size="14" bold="true"/>)"
    LR"(<Default name="ListHeaderItem" value="bkcolor=&quot;#FFEEF1F6&quot; hotbkcolor=&quot;#FFE0E6F0&quot; )"
    LR"(bordercolor=&quot;#FFD5DCE8&quot; bordersize=&quot;1&quot; align=&quot;left&quot; )"
    LR"(textpadding=&quot;6,0,0,0&quot; resizable=&quot;true&quot; minwidth=&quot;40&quot;"/>)"
    LR"(<VerticalLayout bkcolor="#FFF4F6FA" bordercolor="#FFD5DCE8" bordersize="1">)"
    LR"(<HorizontalLayout height="36" bkcolor="#FF3A7BEA" bkcolor2="#FF2A5FD0" inset="12,0,6,0">)"
    LR"(<Label text="SkinKit lists, combo box and tree" font="1" textcolor="#FFFFFFFF"/>)"
    LR"(<Button name="close" text="X" width="28" height="24" padding="0,6,0,0" textcolor="#FFFFFFFF" )"
    LR"(hotbkcolor="#FF2A5FD0" tooltip="Close"/>)"
    LR"(</HorizontalLayout>)"
    LR"(<HorizontalLayout inset="12,12,12,12" childpadding="12">)"
    LR"(<VerticalLayout width="300" childpadding="10">)"
    LR"(<Label text="Downloads" height="18" font="1"/>)"
    LR"(<List name="files" bkcolor="#FFFFFFFF" bordercolor="#FFD5DCE8" bordersize="1" inset="1,1,1,1" )"
    LR"(itemheight="24" itemhotcolor="#FFE5F1FB" itemselectedcolor="#FFCCE4F7" )"
    LR"(itemselectedtextcolor="#FF000000" stripecolor="#FFF8FAFC" gridcolor="#FFEDF0F4">)"
    LR"(<ListHeader height="26">)"
    LR"(<ListHeaderItem text="Name" width="130"/>)"
    LR"(<ListHeaderItem text="Size" width="70"/>)"
    LR"(<ListHeaderItem text="Type" width="96"/>)"
    LR"(</ListHeader>)"
    LR"(</List>)"
    LR"(<HorizontalLayout height="26" childpadding="8">)"
    LR"(<Label text="Mirror" width="50"/>)"
    LR"(<Combo name="mirror" bkcolor="#FFFFFFFF" bordercolor="#FF9AA8BE" bordersize="1" )"
    LR"(textpadding="2,0,26,0" dropheight="150" itemheight="24" itemhotcolor="#FFE5F1FB" )"
    LR"(itemselectedcolor="#FFCCE4F7" itemselectedtextcolor="#FF000000" itemtextcolor="#FF1F2A3C">)"
    LR"(<ListLabelElement text="Amsterdam"/><ListLabelElement text="Berlin" selected="true"/>)"
    LR"(<ListLabelElement text="Frankfurt"/><ListLabelElement text="Lisbon" enabled="false"/>)"
    LR"(<ListLabelElement text="London"/><ListLabelElement text="Madrid"/>)"
    LR"(<ListLabelElement text="Paris"/><ListLabelElement text="Stockholm"/>)"
    LR"(<ListLabelElement text="Warsaw"/>)"
    LR"(</Combo>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(<VerticalLayout width="250" childpadding="10">)"
    LR"(<Label text="100,000 virtual rows" height="18" font="1"/>)"
    LR"(<List name="virtual" bkcolor="#FFFFFFFF" bordercolor="#FFD5DCE8" bordersize="1" inset="1,1,1,1" )"
    LR"(itemheight="22" itemhotcolor="#FFE5F1FB" itemselectedcolor="#FFCCE4F7" )"
    LR"(itemselectedtextcolor="#FF000000" gridcolor="#FFEDF0F4">)"
    LR"(<ListHeader height="26">)"
    LR"(<ListHeaderItem text="Row" width="120"/>)"
    LR"(<ListHeaderItem text="Checksum" width="110"/>)"
    LR"(</ListHeader>)"
    LR"(</List>)"
    LR"(</VerticalLayout>)"
    LR"(<VerticalLayout childpadding="10">)"
    LR"(<Label text="Bookmarks" height="18" font="1"/>)"
    LR"(<Tree name="tree" checkboxes="true" indent="16" bkcolor="#FFFFFFFF" bordercolor="#FFD5DCE8" )"
    LR"(bordersize="1" inset="1,1,1,1" itemheight="24" itemhotcolor="#FFE5F1FB" )"
    LR"(itemselectedcolor="#FFCCE4F7" itemselectedtextcolor="#FF000000">)"
    LR"(<TreeNode text="Toolbar" expanded="true">)"
    LR"(<TreeNode text="News" expanded="true">)"
    LR"(<TreeNode name="world" text="World"/><TreeNode text="Science"/>)"
    LR"(</TreeNode>)"
    LR"(<TreeNode name="mail" text="Mail"/>)"
    LR"(<TreeNode text="Maps"/>)"
    LR"(</TreeNode>)"
    LR"(<TreeNode text="Reading list" expanded="true">)"
    LR"(<TreeNode name="longread" text="Long read"/><TreeNode name="recipes" text="Recipes"/>)"
    LR"(</TreeNode>)"
    LR"(<TreeNode text="Other bookmarks">)"
    LR"(<TreeNode text="Archive"/>)"
    LR"(</TreeNode>)"
    LR"(</Tree>)"
    LR"(</VerticalLayout>)"
    LR"(</HorizontalLayout>)"
    LR"(</VerticalLayout>)"
    LR"(</Window>)";

// The members are in the order of the columns in the "files" header: Name, Size, Type. FillFiles
// relies on that order when it numbers the columns.
struct TFileRow {
    const wchar_t* name;
    const wchar_t* size;
    const wchar_t* type;
};

// Sizes are display text, not numbers, so nothing here can add them up or sort them by value.
const TFileRow kFiles[] = {
    {L"kestrova-setup.exe", L"84 MB", L"Application"},
    {L"report-2026.pdf", L"2.1 MB", L"PDF document"},
    {L"holiday.jpg", L"3.4 MB", L"JPEG image"},
    {L"notes.txt", L"4 KB", L"Text document"},
    {L"archive.zip", L"120 MB", L"ZIP archive"},
    {L"talk.mp4", L"310 MB", L"Video"},
    {L"budget.xlsx", L"88 KB", L"Spreadsheet"},
    {L"logo.svg", L"12 KB", L"Vector image"},
    {L"podcast.mp3", L"46 MB", L"Audio"},
    {L"readme.md", L"6 KB", L"Markdown"},
    {L"drivers.cab", L"18 MB", L"Cabinet"},
    {L"slides.pptx", L"9.7 MB", L"Presentation"},
};

// One object serves as frame, notification listener and data source of the virtual list, so Build
// can hand out this for both roles.
class CListsSampleWindow : public CSampleFrame, public SkinKit::IListCallbackUI, public SkinKit::INotifyUI {
public:
    using CSampleFrame::CSampleFrame;

    void OnNotify(SkinKit::TNotifyMsg& msg) override {
        // The only notification acted on is the close button's click. The sender is tested before
        // its name is read.
        if (msg.type == L"click" && msg.sender && msg.sender->GetControlName() == L"close")
            RequestClose();
    }

    // Asked by the virtual list for the rows it paints, and only for those.
    SkinKit::CUIString GetCellText(SkinKit::CControlUI*, int index, int column) override {
        wchar_t text[32] = {};
        // Indexes start at 0 and labels at 1, so index 41234 reads "Row 41235". Column 0 is the
        // label and any other column gets the checksum text.
        if (column == 0)
            swprintf(text, 32, L"Row %d", index + 1);
        else
            swprintf(text, 32, L"%08X", static_cast<unsigned>(index) * 2654435761u);
        return text;
    }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitListsSample"; }

    // The skin has to be attached first, since all the lookups below go by control name. A lookup
    // that fails skips its own step and leaves the others to run.
    void Build() override {
        AttachSkin(kSkin);
        manager_.AddNotifyListener(this);
        FillFiles();
        if (auto* list = FindList(L"virtual")) {
            // The callback is set before the count, so that the list has someone to ask by the
            // time it has rows.
            list->SetListCallback(this);
            list->SetVirtualRowCount(kVirtualRows);
        }
        // Checked from the leaves, so that their parents show the mixed and the checked states.
        for (const wchar_t* name : {L"world", L"mail", L"longread", L"recipes"}) {
            // World is checked and Science is not, so News ends up mixed, and Toolbar with it.
            // Both leaves of "Reading list" are checked, so that node shows as checked.
            if (auto* node = static_cast<SkinKit::CTreeNodeUI*>(FindInterface(name, L"TreeNode")))
                node->SetChecked(true);
        }
        if (showcase_)
            PostShowcase();
    }

private:
    void FillFiles() {
        SkinKit::CListUI* const list = FindList(L"files");
        if (!list)
            return;
        // Makes one row object per table entry. After Add this method keeps no pointer to the row
        // and leaves its lifetime to the list, so a row must not be deleted or shared between
        // lists here.
        for (const TFileRow& file : kFiles) {
            auto* row = new SkinKit::CListTextElementUI;
            // Column numbers follow the header's order. The three widths, 130, 70 and 96, add up
            // to 296 and so just fit the 300-pixel list inside its 1-pixel insets.
            row->SetColumnText(0, file.name);
            row->SetColumnText(1, file.size);
            row->SetColumnText(2, file.type);
            list->Add(row);
        }
        // Comes after the loop, because a row must exist before it can be selected.
        list->SelectItem(2);
    }

    // What is worth seeing: a widened column, rows far into the virtual list, the drop-down open.
    void OnShowcase() override {
        // The layout is only in place after the first paint.
        UpdateWindow(GetNativeHandle());
        if (auto* list = FindList(L"virtual")) {
            // Selecting and scrolling are asked for separately, with the same index in both calls.
            // The index must stay below kVirtualRows; at 22 pixels a row it lies some 907,000
            // pixels down the list.
            list->SelectItem(41234);
            list->EnsureVisible(41234);
        }
        if (auto* combo = static_cast<SkinKit::CComboUI*>(FindInterface(L"mirror", L"Combo")))
            combo->OpenDropDown();
    }

    // The result is untyped, so the caller must cast it to exactly the class that interfaceName
    // stands for; a mismatch would compile and then misread the object. Both an unknown name and
    // an unsupported interface give null.
    void* FindInterface(const wchar_t* name, const wchar_t* interfaceName) const {
        SkinKit::CControlUI* const control = manager_.FindControlByName(name);
        return control ? control->GetInterfaceOf(interfaceName) : nullptr;
    }

    SkinKit::CListUI* FindList(const wchar_t* name) const {
        SkinKit::CControlUI* const control = manager_.FindControlByName(name);
        // The class name is compared before the downcast, so a control of another kind that bears
        // the name gives null instead of a wrongly typed pointer. The comparison is exact and
        // case-sensitive, and a null control never reaches it.
        const bool isList = control && wcscmp(control->GetControlClass(), L"List") == 0;
        return isList ? static_cast<SkinKit::CListUI*>(control) : nullptr;
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // The module instance is set before the window exists, as creating the window and its class
    // depends on it. Run blocks until the window closes, so the window object on the stack
    // outlives its message loop.
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    CListsSampleWindow window(commandLine);
    return window.Run(L"SkinKit lists", 820, 500);
}
