#pragma once

#include <string>

namespace SkinKit {

// Conversions between the thread's ANSI code page and UTF-16. Bytes that are invalid in the code
// page become its default character rather than failing the conversion.
bool NarrowToWide(const std::string& narrow, std::wstring& wide);
bool WideToNarrow(const std::wstring& wide, std::string& narrow);
std::wstring ToWide(const std::string& narrow);
std::string ToNarrow(const std::wstring& wide);

}  // namespace SkinKit
