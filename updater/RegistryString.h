#pragma once

#include <windows.h>

#include <string>

// Narrow (ANSI code page) registry strings shared by the installer handshake and the update window.

// Reads a value of any type as text up to its first zero byte, at most 260 bytes. False, with an
// empty text, when the key or value is missing or the value is longer than that.
bool ReadRegistryString(HKEY root,
                        const std::string& keyPath,
                        const std::string& valueName,
                        std::string& text);

// Writes text as REG_EXPAND_SZ under HKEY_CURRENT_USER, creating the key when needed.
bool WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text);
