#pragma once

#include <windows.h>

namespace SkinKit {

// Same layout as the Win32 RECT, so a CUIRect can be passed wherever a RECT is expected.
struct CUIRect : RECT {
    CUIRect() : RECT{0, 0, 0, 0} {}
    CUIRect(const RECT& r) : RECT(r) {}
    CUIRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Offset(int dx, int dy) { OffsetRect(this, dx, dy); }
    void MoveToOrigin() { Offset(-left, -top); }
    void UnionWith(const RECT& other);

    bool operator==(const RECT& r) const {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

struct CUISize : SIZE {
    CUISize() : SIZE{0, 0} {}
    CUISize(const SIZE& s) : SIZE(s) {}
    CUISize(LONG x, LONG y) : SIZE{x, y} {}
};

struct CUIPoint : POINT {
    CUIPoint() : POINT{0, 0} {}
    CUIPoint(const POINT& p) : POINT(p) {}
    CUIPoint(LONG px, LONG py) : POINT{px, py} {}
};

// True when the two rectangles share at least one pixel.
inline bool RectsMeet(const RECT& a, const RECT& b) {
    RECT both;
    return IntersectRect(&both, &a, &b) != FALSE;
}

inline void CUIRect::UnionWith(const RECT& other) {
    if (other.left < left)
        left = other.left;
    if (other.top < top)
        top = other.top;
    if (other.right > right)
        right = other.right;
    if (other.bottom > bottom)
        bottom = other.bottom;
}

}  // namespace SkinKit
