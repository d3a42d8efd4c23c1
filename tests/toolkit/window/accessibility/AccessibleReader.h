#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace SkinKitTest {

// What a screen reader reads of one object; depth 0 is the object the walk started at.
struct TRead {
    int depth;
    LONG role;
    std::wstring name;
    std::wstring value;
    LONG state;
    // Left, top, width and height on the screen.
    RECT location;
};

VARIANT SelfChild();
// Calls get (a getter taking a BSTR*) and returns the string it gave, empty for none.
template <typename Get>
std::wstring ReadString(Get get) {
    BSTR text = nullptr;
    const HRESULT hr = get(&text);
    std::wstring out = SUCCEEDED(hr) && text ? std::wstring(text) : std::wstring();
    SysFreeString(text);
    return out;
}

// The window's client object with a reference, as AccessibleObjectFromWindow gives it; null
// when there is none.
IAccessible* ClientObject(HWND window);
TRead ReadOne(IAccessible* object, int depth);
// The whole tree as a client walks it: AccessibleChildren on every object, depth first.
void ReadTree(IAccessible* object, int depth, std::vector<TRead>& out);
// The first object of the tree under object (itself included, depth first) named name, with a
// reference; null when there is none.
IAccessible* FindNamed(IAccessible* object, const std::wstring& name);
// What the system's own push button names its default action; empty where it names none.
std::wstring SystemPushButtonAction();
// One line a person can read: indentation, role text, quoted name, value and state texts.
std::wstring FormatRead(const TRead& read);

}  // namespace SkinKitTest
