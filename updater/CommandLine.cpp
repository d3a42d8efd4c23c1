#include "updater/CommandLine.h"

std::wstring AddressFromArgument(const std::wstring& argument) {
    static const std::wstring marker = L"--url=";
    const size_t at = argument.find(marker);
    return at == std::wstring::npos ? std::wstring() : argument.substr(at + marker.size());
}
