// Small value types of the engine: vectors, sizes, rectangles, colours.
// Design units, y up, origin at the bottom left, unless a comment says otherwise.
#pragma once

#include <cmath>
#include <cstdint>

namespace qe {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without a tolerance: results of different calculations may differ in the
    // last bit and then count as unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared limit, so "within 5 units" is
    // lengthSquared() <= 25.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // A zero vector stays zero.
    Vec2 getNormalized() const {
        float l = length();
        // The test avoids 0/0, which would fill both components with NaN. (3, 4) has length 5 and
        // becomes (0.6, 0.8).
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    void normalize() { *this = getNormalized(); }

    static const Vec2 ZERO;
    // Anchors are fractions of a size, not design units: (0.5, 0.5) is the middle whatever the
    // size.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Lets the factor stand on the left as well; the member operator only covers v * s.
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
// The constants are defined after the struct because a constexpr object needs its complete type.
// Being inline, they can sit in a header that many sources include and still be one object each.
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }

    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0.0f, 0.0f};

// Stored as a corner and a size; the far edges and the middle are computed on demand, so moving
// the origin moves them all. The tests below expect sizes that are not negative: with x 0 and
// width -5 the maximum is -5, and containsPoint() finds nothing inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges included, as a finger on the border counts as inside.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless a gap separates the two on some axis. Touching edges count as intersecting:
    // spans 0 to 10 and 10 to 20 meet, spans 0 to 10 and 11 to 20 do not.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

// Default construction gives white, not black.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Adds an alpha to an opaque colour type; the alpha has no default here and must be given.
    constexpr Color4B(Color3B c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Node-to-world mapping without rotation: world = (sx * x + tx, sy * y + ty).
struct Affine {
    // The defaults form the identity, so a default-constructed mapping leaves points where they
    // are.
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(Vec2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
    // this after inner: first inner, then this.
    Affine compose(const Affine& inner) const {
        // The inner offset is scaled by the outer mapping, so the order matters. Outer scale 2
        // offset 10 after inner scale 3 offset 4 gives scale 6 offset 2 * 4 + 10 = 18: x = 1 goes
        // to 7 and then 24, and 6 * 1 + 18 is 24 too.
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    Affine inverse() const {
        // A scale of zero has no inverse. Using 0 instead of dividing keeps infinities out, and
        // each point then maps to 0 on that axis.
        float ix = sx != 0.0f ? 1.0f / sx : 0.0f;
        float iy = sy != 0.0f ? 1.0f / sy : 0.0f;
        // Solves world = s * x + t for x. Scale 2 offset 10 inverts to scale 0.5 offset -5, which
        // takes 24 back to 7.
        return {ix, iy, -tx * ix, -ty * iy};
    }
    static const Affine IDENTITY;
};
inline constexpr Affine Affine::IDENTITY{1.0f, 1.0f, 0.0f, 0.0f};

} // namespace qe
