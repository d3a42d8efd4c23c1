#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "updater/CommandLine.h"

namespace {

// The second argument as the updater sees it, split by the system's own rules.
std::wstring SecondArgument(const wchar_t* commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    std::wstring second = count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    return second;
}

}  // namespace

TEST(CommandLine, AddressFollowsTheFirstMarkerAnywhereInTheSecondArgument) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* address;
    } const cases[] = {
        {L"updater.exe --url=X", L"X"},
        {L"updater.exe abc--url=X", L"X"},
        {L"updater.exe --url=a--url=b", L"a--url=b"},
        {L"updater.exe --URL=X", L""},
        {L"updater.exe -url=X", L""},
        {L"updater.exe --url=", L""},
        {L"updater.exe word --url=X", L""},
        {L"updater.exe \"--url=http://host/a b.exe\"", L"http://host/a b.exe"},
        {L"updater.exe", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressFromArgument(SecondArgument(c.commandLine)), c.address) << c.commandLine;
}
