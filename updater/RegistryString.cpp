#include "updater/RegistryString.h"

namespace {

constexpr DWORD kValueBytes = 260;

// Closes the key it was given.
class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey() {
        if (key_)
            RegCloseKey(key_);
    }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    HKEY* Receive() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

bool ReadRegistryString(HKEY root,
                        const std::string& keyPath,
                        const std::string& valueName,
                        std::string& text) {
    text.clear();
    CRegistryKey key;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return false;
    // One byte more than the value may fill: a value of exactly 260 bytes with no zero among them
    // still ends inside the buffer.
    char buffer[kValueBytes + 1] = {};
    DWORD size = kValueBytes;
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                         &size) != ERROR_SUCCESS)
        return false;
    text = buffer;
    return true;
}

bool WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    CRegistryKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    return RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_EXPAND_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
