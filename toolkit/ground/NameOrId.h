#pragma once

#include <stdint.h>

namespace SkinKit {

// A resource reference: the address of a name (not owned) or a 16-bit number, told apart as
// Win32 does with MAKEINTRESOURCE: a value whose higher 16 bits are zero is a number.
class CNameOrId {
public:
    CNameOrId(const wchar_t* name) : value_(reinterpret_cast<uintptr_t>(name)) {}
    CNameOrId(unsigned id) : value_(id & 0xFFFFu) {}

    bool IsId() const { return (value_ >> 16) == 0; }
    unsigned short Id() const { return static_cast<unsigned short>(value_); }
    const wchar_t* Name() const { return IsId() ? nullptr : reinterpret_cast<const wchar_t*>(value_); }
    // The form the resource functions take (MAKEINTRESOURCEW for numbers).
    const wchar_t* ResourceName() const { return reinterpret_cast<const wchar_t*>(value_); }

private:
    uintptr_t value_;
};

}  // namespace SkinKit
