#include "toolkit/window/AccessibleActionName.h"

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <mutex>
#include <string>

#include "toolkit/ground/ComRef.h"
#include "toolkit/ground/SystemLibrary.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// The English names the controls give, in the order of their language texts.
const wchar_t* const kActionNames[] = {L"Press", L"Check",  L"Uncheck",  L"Select",       L"Switch", L"Open",
                                       L"Close", L"Expand", L"Collapse", L"Double Click", L"Jump"};

// A standard control of the system whose default action is the same action.
struct TSystemAction {
    const wchar_t* english;
    DWORD style;
    bool checked;
};
const TSystemAction kSystemActions[] = {
    {L"Press", BS_PUSHBUTTON, false},
    {L"Check", BS_AUTOCHECKBOX, false},
    {L"Uncheck", BS_AUTOCHECKBOX, true},
};

typedef HRESULT(STDAPICALLTYPE* TAccessibleObjectFromWindow)(HWND, DWORD, REFIID, void**);

// What the system's own accessible object of a hidden button says its default action is; empty
// when the system says nothing.
CUIString AskSystemButton(const TSystemAction& action) {
    const auto fromWindow = LookupFunction<TAccessibleObjectFromWindow>(LoadSystemLibrary(L"oleacc.dll"),
                                                                        "AccessibleObjectFromWindow");
    if (!fromWindow)
        return CUIString();
    const HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | action.style, 0, 0, 10, 10,
                                        HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!button)
        return CUIString();
    if (action.checked)
        SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    CUIString name;
    CComRef<IAccessible> object;
    if (SUCCEEDED(fromWindow(button, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, object.OutVoid())) &&
        object) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (object->get_accDefaultAction(self, &text) == S_OK && text)
            name = text;
        SysFreeString(text);
    }
    DestroyWindow(button);
    return name;
}

CUIString SystemActionName(const CUIString& english) {
    // Asked once a process: the system's language does not change under a running program.
    static std::mutex lock;
    static std::map<std::wstring, CUIString> known;
    const std::lock_guard<std::mutex> hold(lock);
    const auto found = known.find(english.Data());
    if (found != known.end())
        return found->second;
    CUIString name;
    for (const TSystemAction& action : kSystemActions) {
        if (english == action.english)
            name = AskSystemButton(action);
    }
    known[english.Data()] = name;
    return name;
}

CUIString SkinActionName(const CUIString& english) {
    for (size_t i = 0; i < sizeof(kActionNames) / sizeof(kActionNames[0]); ++i) {
        if (english != kActionNames[i])
            continue;
        const wchar_t* const text =
            CWindowManagerUI::GetLanguageText(kFirstActionNameText + static_cast<int>(i));
        return text ? CUIString(text) : CUIString();
    }
    return CUIString();
}

}  // namespace

CUIString LocalisedActionName(const CUIString& english) {
    if (english.IsEmpty())
        return english;
    const CUIString system = SystemActionName(english);
    if (!system.IsEmpty())
        return system;
    const CUIString skin = SkinActionName(english);
    return skin.IsEmpty() ? english : skin;
}

}  // namespace SkinKit
