/*
 * Converts strings between the ANSI code page of the calling thread and UTF-16 in two passes: a
 * first system call with no buffer measures the result, a second one fills a buffer of just that
 * size. The bool functions tell success from failure; ToWide and ToNarrow build on them and turn a
 * failure into an empty string.
 */
#include "toolkit/ground/TextConvert.h"

#include <windows.h>

#include <vector>

namespace SkinKit {

namespace {

// An assertion report that does not end the process: the caller goes on with a failed result.
void ReportConversionFailure(int line) {
    wchar_t text[96];
    // wsprintfW takes no buffer size: with the widest int the line needs 64 characters including
    // its terminator, so 96 are enough.
    wsprintfW(text, L"Assertion failed: false, file convert_string, line %d\n", line);
    OutputDebugStringW(text);
}

}  // namespace

bool NarrowToWide(const std::string& narrow, std::wstring& wide) {
    if (narrow.empty()) {
        wide.clear();
        return true;
    }
    const int inputLength = static_cast<int>(narrow.size());
    DWORD flags = MB_ERR_INVALID_CHARS;
    int length = MultiByteToWideChar(CP_THREAD_ACP, flags, narrow.data(), inputLength, nullptr, 0);
    if (length <= 0) {
        // Strict decoding failed, so the length is measured again without the flag. The second
        // pass must use the same flags, or its length could differ from the measured one.
        flags = 0;
        length = MultiByteToWideChar(CP_THREAD_ACP, flags, narrow.data(), inputLength, nullptr, 0);
    }
    if (length <= 0) {
        ReportConversionFailure(24);
        return false;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(length));
    MultiByteToWideChar(CP_THREAD_ACP, flags, narrow.data(), inputLength, buffer.data(), length);
    wide.assign(buffer.data(), buffer.size());
    return true;
}

bool WideToNarrow(const std::wstring& wide, std::string& narrow) {
    if (wide.empty()) {
        narrow.clear();
        return true;
    }
    const int inputLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), inputLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        ReportConversionFailure(47);
        return false;
    }
    std::vector<char> buffer(static_cast<size_t>(length));
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), inputLength, buffer.data(), length, nullptr, nullptr);
    narrow.assign(buffer.data(), buffer.size());
    return true;
}

std::wstring ToWide(const std::string& narrow) {
    std::wstring wide;
    return NarrowToWide(narrow, wide) ? wide : std::wstring();
}

std::string ToNarrow(const std::wstring& wide) {
    std::string narrow;
    return WideToNarrow(wide, narrow) ? narrow : std::string();
}

}  // namespace SkinKit
