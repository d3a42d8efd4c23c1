/*
 * Builds server addresses and file paths for the network tests from environment variables, and
 * offers small file helpers. Nothing is cached: each call reads the environment again, so the
 * variables must be set before the test program starts.
 */
#pragma once

#include <windows.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the server driver (run_with_servers.py) tells the test program.
namespace TestNetwork {

// An unset variable gives an empty string, because building a std::string from a null pointer is
// undefined.
inline std::string Env(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

inline std::string HttpUrl(const std::string& path) {
    return "http://localhost:" + Env("FETCHWELL_HTTP_PORT") + path;
}
inline std::string HttpsUrl(const std::string& path) {
    return "https://localhost:" + Env("FETCHWELL_HTTPS_PORT") + path;
}
inline std::string UntrustedUrl(const std::string& path) {
    return "https://localhost:" + Env("FETCHWELL_UNTRUSTED_PORT") + path;
}

// A plain server that /restart/ takes down for a while.
inline std::string RestartUrl(const std::string& path) {
    return "http://localhost:" + Env("FETCHWELL_RESTART_PORT") + path;
}

// A file that cannot be opened gives an empty vector, the same as an empty file; FileExists tells
// them apart.
inline std::vector<char> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<char> ServedFile(const std::string& name) {
    return ReadFileBytes(Env("FETCHWELL_FILES") + "\\" + name);
}

inline bool FileExists(const std::string& path) {
    // Also true for a folder, since only the lookup's success counts.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh, empty folder under the driver's work folder.
inline std::string ScratchFolder(const std::string& name) {
    const std::string folder = Env("FETCHWELL_WORK") + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

inline bool HaveServers() {
    return !Env("FETCHWELL_HTTP_PORT").empty();
}

}  // namespace TestNetwork
