#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/controls/lists/ListUI.h"
#include "toolkit/window/UIListeners.h"

namespace SkinKitTest {

// The list and tree notifications a window's manager sends, written "type(wParam,lParam)" and
// separated by spaces; lParam is left out where it carries a pointer.
class CListNotes : public SkinKit::INotifyUI {
public:
    explicit CListNotes(SkinKit::CWindowManagerUI& manager);
    ~CListNotes();
    void OnNotify(SkinKit::TNotifyMsg& msg) override;
    // What was seen since the last call.
    std::wstring Take();

private:
    SkinKit::CWindowManagerUI& manager_;
    std::wstring seen_;
};

// The WinEvents of this process from first to last, as a screen reader hooks them (out of
// context), written "kind(name)" with the object's name.
class CWinEventLog {
public:
    CWinEventLog(DWORD first, DWORD last);
    ~CWinEventLog();
    // Pumps until count events came or a second passed.
    void WaitFor(CTestWindow& window, size_t count);
    std::wstring Text() const;

private:
    static void CALLBACK
    OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);

    HWINEVENTHOOK hook_ = nullptr;
    std::vector<std::wstring> seen_;
};

// A parameterised test's name from its case's description: letters and digits, '_' for the rest.
std::string CaseName(const char* description);

// Mouse input with modifier keys (MK_CONTROL, MK_SHIFT), in client coordinates.
void ClickWith(CTestWindow& window, int x, int y, WPARAM modifiers);
void DoubleClick(CTestWindow& window, int x, int y);
// A key pressed while Shift is held, as the thread's key state reports it.
void KeyWithShift(CTestWindow& window, WORD key);

// A window of width × height whose root is a list; "itemheight" 20 unless attributes say
// otherwise. Rows are label elements named "row<n>".
struct TListWindow {
    TListWindow(int width, int height, const std::wstring& attributes);
    void AddRows(int count);
    // The centre of row index as laid out now.
    POINT RowCentre(int index) const;

    std::unique_ptr<CTestWindow> window;
    SkinKit::CListUI* list = nullptr;
    std::unique_ptr<CListNotes> notes;
};

}  // namespace SkinKitTest
