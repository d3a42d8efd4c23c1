#pragma once

#include <windows.h>

namespace SkinKit {

// System controls take structures, strings and handles through a message's parameters. These
// are the only place that packs a pointer into one: the toolkit's own notifications and events
// carry typed values instead.
template <typename T>
LPARAM PointerLParam(T* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

template <typename T>
WPARAM PointerWParam(T* pointer) {
    return reinterpret_cast<WPARAM>(pointer);
}

}  // namespace SkinKit
