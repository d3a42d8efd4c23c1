#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestCanvas.h"
#include "TestFiles.h"

namespace SkinKitTest {

// Each of the four channels within tolerance.
::testing::AssertionResult PixelNear(DWORD actual, DWORD expected, int tolerance = 1);

// Points the toolkit's skin location at a folder (and archive) for one test and back afterwards.
class CSkinLocationScope {
public:
    CSkinLocationScope(const std::wstring& folder, const wchar_t* archive, bool keep = false);
    ~CSkinLocationScope();
};

}  // namespace SkinKitTest
