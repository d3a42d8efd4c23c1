#pragma once

#include <string>

// The installer address in the updater's argument: everything after the first "--url=", which
// may stand anywhere in it. Empty when the marker is missing.
std::wstring AddressFromArgument(const std::wstring& argument);

// The installer address from this process's command line, or empty when there is none to act on.
std::wstring InstallerAddress();
