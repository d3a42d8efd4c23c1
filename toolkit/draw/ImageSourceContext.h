#pragma once

#include <windows.h>

namespace SkinKit {

// The memory context images are selected into while they are drawn, one per thread. A face is
// drawn on every paint and a context made for each costs more than the blits, so a thread keeps
// its context while anything holds one of these; every window manager does.
class CImageSourceContext {
public:
    CImageSourceContext();
    // The thread's last holder deletes the context.
    ~CImageSourceContext();
    CImageSourceContext(const CImageSourceContext&) = delete;
    CImageSourceContext& operator=(const CImageSourceContext&) = delete;

    // The calling thread's context, made on first use; null while the thread holds none.
    static HDC Current();
};

}  // namespace SkinKit
