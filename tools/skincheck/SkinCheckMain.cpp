// skincheck <folder | archive.zip | file.xml>: every fault the toolkit finds in a skin, one a line.
// Exits with 0 when there is no error, 1 when there are errors, 2 when the skin cannot be read.
#include <windows.h>

#include <stdio.h>

#include <string>

#include "tools/skincheck/SkinCheck.h"

namespace {

void PrintLine(const std::wstring& line) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    printf("%s\n", bytes.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: skincheck <folder | archive.zip | file.xml>\n");
        return CSkinCheck::UNREADABLE;
    }
    // ActiveX and web browser controls of a skin are made as the window would make them.
    const HRESULT com = CoInitialize(nullptr);
    CSkinCheck check;
    const CSkinCheck::TOutcome outcome = check.Run(argv[1]);
    for (const std::wstring& line : check.Lines())
        PrintLine(line);
    if (SUCCEEDED(com))
        CoUninitialize();
    return outcome;
}
