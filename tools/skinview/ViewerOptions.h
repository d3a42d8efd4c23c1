#pragma once

#include <string>
#include <utility>
#include <vector>

// What the command line asks of the viewer:
//   skinview <folder | archive.zip | file.xml> [--window FILE.xml] [--shot OUT.png]
//            [--scale PERCENT] [--state NAME=VALUE...] [--trusted]
struct TViewerOptions {
    std::wstring source;
    // The document inside the folder or archive; empty for the default.
    std::wstring window;
    // Empty unless a picture is to be written, after which the viewer exits.
    std::wstring shot;
    // 0 keeps the screen's scale.
    int scalePercent = 0;
    // A trusted skin may make ActiveX controls and read files outside itself; by default a skin
    // is data, built in the window manager's restricted mode.
    bool trusted = false;
    // Control name and what to put it in, in the order given.
    std::vector<std::pair<std::wstring, std::wstring>> states;
};

// False, with why in error, for a command line the viewer cannot follow.
bool ParseViewerArguments(const std::vector<std::wstring>& arguments,
                          TViewerOptions& options,
                          std::wstring& error);

// The usage text, for a wrong command line.
const wchar_t* ViewerUsage();
