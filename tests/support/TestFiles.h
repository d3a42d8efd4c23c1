#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace SkinKitTest {

using Bytes = std::vector<unsigned char>;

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

}  // namespace SkinKitTest
