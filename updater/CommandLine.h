#pragma once

#include <string>

// The installer address in the updater's argument: everything after the first "--url=", which
// may stand anywhere in it. Empty when the marker is missing.
std::wstring AddressFromArgument(const std::wstring& argument);
