#include "ListTestSupport.h"

#include <ctype.h>
#include <oleacc.h>
#include <wchar.h>

#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/window/NotifyMsg.h"

using SkinKit::CListLabelElementUI;
using SkinKit::CListUI;

namespace SkinKitTest {

namespace {

bool IsListNote(const wchar_t* type) {
    for (const wchar_t* listed : {L"selectionchanged", L"itemclicked", L"itemactivated", L"columnclicked"}) {
        if (wcscmp(type, listed) == 0)
            return true;
    }
    return false;
}

bool IsTreeNote(const wchar_t* type) {
    return wcscmp(type, L"expanded") == 0 || wcscmp(type, L"collapsed") == 0 || wcscmp(type, L"checked") == 0;
}

}  // namespace

CListNotes::CListNotes(SkinKit::CWindowManagerUI& manager) : manager_(manager) {
    manager_.AddNotifyListener(this);
}

CListNotes::~CListNotes() {
    manager_.RemoveNotifyListener(this);
}

void CListNotes::OnNotify(SkinKit::TNotifyMsg& msg) {
    const wchar_t* const type = msg.type.Data();
    if (!IsListNote(type) && !IsTreeNote(type))
        return;
    if (!seen_.empty())
        seen_ += L" ";
    seen_ += type;
    seen_ += L"(" + std::to_wstring(static_cast<int>(msg.wParam));
    if (wcscmp(type, L"selectionchanged") == 0)
        seen_ += L"," + std::to_wstring(static_cast<int>(msg.lParam));
    seen_ += L")";
}

std::wstring CListNotes::Take() {
    std::wstring seen;
    seen.swap(seen_);
    return seen;
}

namespace {

CWinEventLog* activeLog = nullptr;

const wchar_t* EventKind(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_SELECTION:
            return L"selection";
        case EVENT_OBJECT_STATECHANGE:
            return L"statechange";
        case EVENT_OBJECT_FOCUS:
            return L"focus";
        default:
            return L"other";
    }
}

std::wstring NameOf(HWND window, LONG object, LONG child) {
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                         &accessible, &id)))
        return L"?";
    BSTR text = nullptr;
    const HRESULT hr = accessible->get_accName(id, &text);
    std::wstring name = SUCCEEDED(hr) && text ? std::wstring(text) : std::wstring();
    SysFreeString(text);
    accessible->Release();
    return name;
}

}  // namespace

CWinEventLog::CWinEventLog(DWORD first, DWORD last) {
    activeLog = this;
    hook_ = SetWinEventHook(first, last, nullptr, OnEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
}

CWinEventLog::~CWinEventLog() {
    if (hook_)
        UnhookWinEvent(hook_);
    activeLog = nullptr;
}

void CALLBACK
CWinEventLog::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (activeLog)
        activeLog->seen_.push_back(std::wstring(EventKind(event)) + L"(" + NameOf(window, object, child) +
                                   L")");
}

void CWinEventLog::WaitFor(CTestWindow& window, size_t count) {
    window.PumpUntil([&] { return seen_.size() >= count; }, 5000);
    // Anything more that was on its way.
    window.PumpUntil([] { return false; }, 100);
}

std::wstring CWinEventLog::Text() const {
    std::wstring text;
    for (const std::wstring& each : seen_)
        text += (text.empty() ? L"" : L" ") + each;
    return text;
}

std::string CaseName(const char* description) {
    std::string name = description;
    for (char& c : name)
        c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

void ClickWith(CTestWindow& window, int x, int y, WPARAM modifiers) {
    window.MouseMove(x, y);
    SendMessageW(window.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON | modifiers, MAKELPARAM(x, y));
    SendMessageW(window.Hwnd(), WM_LBUTTONUP, modifiers, MAKELPARAM(x, y));
    window.Pump();
}

void DoubleClick(CTestWindow& window, int x, int y) {
    window.Click(x, y);
    SendMessageW(window.Hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    window.Pump();
}

void KeyWithShift(CTestWindow& window, WORD key) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    window.KeyDown(key);
    keys[VK_SHIFT] = shift;
    SetKeyboardState(keys);
}

TListWindow::TListWindow(int width, int height, const std::wstring& attributes)
    : window(std::make_unique<CTestWindow>(width, height)), list(new CListUI) {
    list->AttachToManager(&window->Manager(), nullptr, false);
    list->ApplyAttributeList((L"itemheight=\"20\" " + attributes).c_str());
    list->AttachToManager(nullptr, nullptr, false);
    notes = std::make_unique<CListNotes>(window->Manager());
}

void TListWindow::AddRows(int count) {
    for (int i = 0; i < count; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetControlName((L"row" + std::to_wstring(list->ItemCount())).c_str());
        row->SetDisplayText((L"row " + std::to_wstring(list->ItemCount())).c_str());
        list->Add(row);
    }
}

POINT TListWindow::RowCentre(int index) const {
    const RECT& rect = list->ItemAt(index)->GetItemRect();
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace SkinKitTest
