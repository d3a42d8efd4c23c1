#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestCanvas.h"

namespace SkinKitTest {

using Bytes = std::vector<unsigned char>;

// Each of the four channels within tolerance.
::testing::AssertionResult PixelNear(DWORD actual, DWORD expected, int tolerance = 1);

// Pixels given as 0xAARRGGBB, row by row from the top.
Bytes EncodePng(int width, int height, const std::vector<DWORD>& pixels);
// A 24-bit bitmap file: the alpha bytes are dropped.
Bytes EncodeBmp24(int width, int height, const std::vector<DWORD>& pixels);
// A ZIP archive of stored (uncompressed) items.
Bytes EncodeStoredZip(const std::vector<std::pair<std::string, Bytes>>& items);

// A fresh folder under the temporary folder, removed with its files when the object goes away.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    // With a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring Write(const std::wstring& name, const Bytes& bytes);

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

// Points the toolkit's skin location at a folder (and archive) for one test and back afterwards.
class CSkinLocationScope {
public:
    CSkinLocationScope(const std::wstring& folder, const wchar_t* archive, bool keep = false);
    ~CSkinLocationScope();
};

}  // namespace SkinKitTest
