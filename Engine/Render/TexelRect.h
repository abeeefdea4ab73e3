#pragma once
#include <algorithm>

namespace Engine {

// A box of texels, inclusive-exclusive: [x0, x1) x [y0, y1). Empty when either side is not
// positive.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static TexelRect Whole(int width, int height) { return {0, 0, width, height}; }

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return IsEmpty() ? 0 : x1 - x0; }
    int Height() const { return IsEmpty() ? 0 : y1 - y0; }
    long long Area() const { return static_cast<long long>(Width()) * Height(); }

    // The smallest box holding both; an empty side leaves the other unchanged.
    TexelRect United(const TexelRect& o) const {
        if (o.IsEmpty()) return *this;
        if (IsEmpty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // The part inside [0, width) x [0, height); an empty box when nothing is.
    TexelRect Clipped(int width, int height) const {
        const TexelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
        return r.IsEmpty() ? TexelRect{} : r;
    }
    bool operator==(const TexelRect&) const = default;
};

}  // namespace Engine
