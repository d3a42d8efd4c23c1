// Prints what a screen reader reads of the updater's window, one object a line, in UTF-8.
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "tests/toolkit/window/accessibility/AccessibleReader.h"

int wmain() {
    const HWND window = FindWindowW(nullptr, L"升级");
    if (!window) {
        fputs("no update window\n", stdout);
        return 1;
    }
    CoInitialize(nullptr);
    IAccessible* const client = SkinKitTest::ClientObject(window);
    if (!client) {
        fputs("the window has no accessible object\n", stdout);
        CoUninitialize();
        return 1;
    }
    std::vector<SkinKitTest::TRead> tree;
    SkinKitTest::ReadTree(client, 0, tree);
    client->Release();
    for (const SkinKitTest::TRead& read : tree) {
        const std::wstring line = SkinKitTest::FormatRead(read);
        const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &utf8[0], size, nullptr, nullptr);
        printf("%s\n", utf8.c_str());
    }
    CoUninitialize();
    return 0;
}
