#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "toolkit/ground/SkinPath.h"

using SkinKit::IsNameInsideSkin;
using SkinKit::IsNetworkOrDevicePath;

namespace {

std::wstring TempFolder() {
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, path);
    return path;
}

}  // namespace

// Every spelling Windows reads as a share or a device, and paths of this machine beside them.
TEST(SkinPath, NetworkAndDevicePathsInEverySpelling) {
    const std::wstring local = TempFolder() + L"a.png";
    struct Case {
        std::wstring path;
        bool refused;
    } const cases[] = {
        {L"\\\\host\\share\\a.png", true},
        {L"//host/share/a.png", true},
        {L"\\/host\\share\\a.png", true},
        {L"/\\host/share/a.png", true},
        {L"\\\\?\\" + local, true},
        {L"\\\\?\\UNC\\host\\share\\a.png", true},
        {L"//?/" + local, true},
        {L"\\\\.\\" + local, true},
        {L"\\\\.\\pipe\\skin", true},
        {L"\\??\\UNC\\host\\share\\a.png", true},
        {L"\\??\\" + local, true},
        // A DOS device name is the device itself.
        {L"NUL", true},
        {L"COM1", true},
        {local, false},
        {L"a.png", false},
        {L"images\\a.png", false},
        {L"C:\\skin\\..\\a.png", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refused, IsNetworkOrDevicePath(c.path.c_str())) << c.path;
    EXPECT_FALSE(IsNetworkOrDevicePath(nullptr));
}

// A name of a restricted skin stays inside the folder or archive it is looked up in.
TEST(SkinPath, NamesThatStayInsideTheSkin) {
    struct Case {
        const wchar_t* name;
        bool inside;
    } const cases[] = {
        {L"a.png", true},
        {L"images\\a.png", true},
        {L"images/a.png", true},
        {L".\\a.png", true},
        {L"a..b.png", true},
        {L"C:\\a.png", false},
        {L"C:a.png", false},
        {L"\\a.png", false},
        {L"/a.png", false},
        {L"\\\\host\\share\\a.png", false},
        {L"..\\a.png", false},
        {L"images/../../a.png", false},
        {L"images\\..", false},
        // Windows drops trailing dots and spaces from a step: these are the parent too.
        {L".. \\a.png", false},
        {L"...\\a.png", false},
        {L"a.png:hidden", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, IsNameInsideSkin(c.name)) << c.name;
    EXPECT_FALSE(IsNameInsideSkin(nullptr));
}
