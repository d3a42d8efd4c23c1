/*
 * Program entry: gives the toolkit the module instance, then passes the command line's words,
 * without the program's own name, to RunSkinView, whose result is the exit code.
 */
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "SkinViewer.h"
#include "toolkit/window/WindowManagerUI.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; words && i < count; ++i)
        arguments.emplace_back(words[i]);
    LocalFree(words);
    return RunSkinView(arguments);
}
