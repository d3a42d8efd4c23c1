#include "tests/toolkit/window/accessibility/AccessibleReader.h"

namespace SkinKitTest {

VARIANT SelfChild() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

TRead ReadOne(IAccessible* object, int depth) {
    TRead read{depth, 0, L"", L"", 0, {0, 0, 0, 0}};
    read.name = ReadString([&](BSTR* text) { return object->get_accName(SelfChild(), text); });
    read.value = ReadString([&](BSTR* text) { return object->get_accValue(SelfChild(), text); });
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    if (SUCCEEDED(object->get_accRole(SelfChild(), &role)) && role.vt == VT_I4)
        read.role = role.lVal;
    if (SUCCEEDED(object->get_accState(SelfChild(), &state)) && state.vt == VT_I4)
        read.state = state.lVal;
    LONG left = 0, top = 0, width = 0, height = 0;
    if (object->accLocation(&left, &top, &width, &height, SelfChild()) == S_OK)
        read.location = {left, top, width, height};
    return read;
}

void ReadTree(IAccessible* object, int depth, std::vector<TRead>& out) {
    out.push_back(ReadOne(object, depth));
    LONG count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    if (count == 0 || FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained)))
        return;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        IAccessible* childObject = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal &&
            SUCCEEDED(
                child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&childObject)))) {
            ReadTree(childObject, depth + 1, out);
            childObject->Release();
        }
        VariantClear(&child);
    }
}

IAccessible* FindNamed(IAccessible* object, const std::wstring& name) {
    if (ReadString([&](BSTR* text) { return object->get_accName(SelfChild(), text); }) == name) {
        object->AddRef();
        return object;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    if (count == 0 || FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained)))
        return nullptr;
    IAccessible* found = nullptr;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        IAccessible* childObject = nullptr;
        if (!found && child.vt == VT_DISPATCH && child.pdispVal &&
            SUCCEEDED(
                child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&childObject)))) {
            found = FindNamed(childObject, name);
            childObject->Release();
        }
        VariantClear(&child);
    }
    return found;
}

namespace {

std::wstring RoleText(LONG role) {
    wchar_t text[128] = L"";
    if (GetRoleTextW(static_cast<DWORD>(role), text, ARRAYSIZE(text)) == 0)
        return L"role " + std::to_wstring(role);
    return text;
}

// The system's text of every state bit that is set, separated by commas.
std::wstring StateText(LONG state) {
    std::wstring out;
    for (DWORD bit = 1; bit != 0 && bit <= static_cast<DWORD>(STATE_SYSTEM_VALID); bit <<= 1) {
        if (!(static_cast<DWORD>(state) & bit))
            continue;
        wchar_t text[128] = L"";
        GetStateTextW(bit, text, ARRAYSIZE(text));
        out += (out.empty() ? L"" : L", ") + std::wstring(text);
    }
    return out;
}

}  // namespace

std::wstring FormatRead(const TRead& read) {
    std::wstring line(static_cast<size_t>(read.depth) * 2, L' ');
    line += RoleText(read.role) + L" \"" + read.name + L"\"";
    if (!read.value.empty())
        line += L" value \"" + read.value + L"\"";
    const std::wstring states = StateText(read.state);
    if (!states.empty())
        line += L" [" + states + L"]";
    return line;
}

std::wstring SystemPushButtonAction() {
    const HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10,
                                        HWND_MESSAGE, nullptr, nullptr, nullptr);
    IAccessible* object = nullptr;
    std::wstring name;
    if (SUCCEEDED(AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object))) &&
        object) {
        name = ReadString([&](BSTR* text) { return object->get_accDefaultAction(SelfChild(), text); });
        object->Release();
    }
    DestroyWindow(button);
    return name;
}

}  // namespace SkinKitTest
