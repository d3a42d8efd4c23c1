/*
 * Finds the installer address in the first argument after the program's name, with the command
 * line split by Windows' own rules.
 */
#include "updater/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

std::wstring AddressFromArgument(const std::wstring& argument) {
    static const std::wstring marker = L"--url=";
    const size_t at = argument.find(marker);
    return at == std::wstring::npos ? std::wstring() : argument.substr(at + marker.size());
}

std::wstring InstallerAddress() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return std::wstring();
    // The address is copied out before the argument block is freed.
    const std::wstring address = count > 1 ? AddressFromArgument(arguments[1]) : std::wstring();
    LocalFree(arguments);
    return address;
}
