#pragma once

#include <windows.h>

#include <type_traits>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

class CControlUI;

// A pointer a notification carries beside its numbers, read back only as the type it was given
// with: a listener that asks for another type gets null instead of a misread structure. Valid
// for the time of the notification, as what it points at.
class CNotifyPayload {
public:
    CNotifyPayload() = default;
    template <typename T>
    explicit CNotifyPayload(T* value)
        : value_(const_cast<std::remove_const_t<T>*>(value)),
          kind_(KindOf<std::remove_const_t<T>>()),
          writable_(!std::is_const<T>::value) {}

    // The pointer, when it was given as a T (or a T the listener may not change, for const T).
    template <typename T>
    T* As() const {
        if (kind_ != KindOf<std::remove_const_t<T>>() || (!std::is_const<T>::value && !writable_))
            return nullptr;
        return static_cast<T*>(value_);
    }
    bool IsEmpty() const { return value_ == nullptr; }

private:
    template <typename T>
    static const void* KindOf() {
        static const char kind = 0;
        return &kind;
    }

    void* value_ = nullptr;
    const void* kind_ = nullptr;
    bool writable_ = false;
};

// A notification the window manager sends to the application about one control. Numbers travel
// in wParam and lParam; pointers and structures in payload, read through the sending control's
// typed accessors.
struct TNotifyMsg {
    CUIString type;
    // Filled only when the manager tracks virtual windows.
    CUIString virtualWindow;
    CControlUI* sender = nullptr;
    DWORD tickCount = 0;
    // The manager's last known mouse position, in client coordinates.
    POINT cursor = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CNotifyPayload payload;
};

}  // namespace SkinKit
