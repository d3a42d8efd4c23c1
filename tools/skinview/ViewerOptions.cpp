/*
 * Turns the viewer's arguments into a TViewerOptions in one pass from left to right. An option
 * with a value takes the next argument by advancing the loop index, and the first bare argument
 * becomes the source. The pass stops at the first problem with a message in error; options may by
 * then hold what was read before it.
 */
#include "ViewerOptions.h"

#include <cwchar>

namespace {

// The scales a skin is drawn at: from half to four times its own pixels.
constexpr int kMinScale = 50;
constexpr int kMaxScale = 400;

bool ParseScale(const std::wstring& text, int& percent) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // wcstol stops at the first character it cannot use, so "150%" leaves end on the percent sign
    // and fails. A number too large for long comes back as the type's limit, which the range turns
    // down.
    if (text.empty() || *end != L'\0' || value < kMinScale || value > kMaxScale)
        return false;
    percent = static_cast<int>(value);
    return true;
}

bool ParseState(const std::wstring& text, std::pair<std::wstring, std::wstring>& state) {
    const size_t equals = text.find(L'=');
    // A name is required but a value is not: "Title=" gives an empty value, and "a=b=c" splits at
    // the first sign into "a" and "b=c".
    if (equals == std::wstring::npos || equals == 0)
        return false;
    state = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

}  // namespace

const wchar_t* ViewerUsage() {
    return L"skinview <folder | archive.zip | file.xml> [--window FILE.xml] [--shot OUT.png] "
           L"[--scale PERCENT] [--state NAME=VALUE...] [--trusted]";
}

bool ParseViewerArguments(const std::vector<std::wstring>& arguments,
                          TViewerOptions& options,
                          std::wstring& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const bool takesValue = argument == L"--window" || argument == L"--shot" || argument == L"--scale" ||
                                argument == L"--state";
        // Checked once here, so that each arguments[++i] below stays inside the vector.
        if (takesValue && i + 1 == arguments.size()) {
            error = argument + L" needs a value";
            return false;
        }
        if (argument == L"--window") {
            options.window = arguments[++i];
        } else if (argument == L"--shot") {
            options.shot = arguments[++i];
        } else if (argument == L"--scale") {
            if (!ParseScale(arguments[++i], options.scalePercent)) {
                error = L"--scale takes a percentage from 50 to 400";
                return false;
            }
        } else if (argument == L"--trusted") {
            options.trusted = true;
        } else if (argument == L"--state") {
            std::pair<std::wstring, std::wstring> state;
            // Every NAME=VALUE after --state belongs to it.
            while (i + 1 < arguments.size() && ParseState(arguments[i + 1], state)) {
                options.states.push_back(state);
                ++i;
            }
        } else if (argument.rfind(L"--", 0) == 0 || !options.source.empty()) {
            error = L"unexpected " + argument;
            return false;
        } else {
            options.source = argument;
        }
    }
    if (options.source.empty()) {
        error = L"no skin named";
        return false;
    }
    return true;
}
