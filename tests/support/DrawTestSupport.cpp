/*
 * Compares pixels one channel at a time and points the toolkit's skin location elsewhere for the
 * length of a scope.
 */
#include "DrawTestSupport.h"

#include <stdio.h>

#include "toolkit/window/WindowManagerUI.h"

namespace SkinKitTest {

::testing::AssertionResult PixelNear(DWORD actual, DWORD expected, int tolerance) {
    // Bytes are compared separately so that no difference carries between channels: 0x00010000 and
    // 0x0000FFFF are 1 apart as numbers, yet the lowest channel gives 0 against 255 and fails.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF;
        const int e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance) {
            char text[64];
            snprintf(text, sizeof(text), "pixel %08lX, expected %08lX", static_cast<unsigned long>(actual),
                     static_cast<unsigned long>(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

CSkinLocationScope::CSkinLocationScope(const std::wstring& folder, const wchar_t* archive, bool keep) {
    SkinKit::CWindowManagerUI::SetSkinFolder(folder.c_str());
    SkinKit::CWindowManagerUI::SetSkinArchive(archive, keep);
}

CSkinLocationScope::~CSkinLocationScope() {
    SkinKit::CWindowManagerUI::SetSkinArchive(L"", false);
    SkinKit::CWindowManagerUI::SetSkinFolder(L"");
}

}  // namespace SkinKitTest
