// Small vector math for a 2D engine with 3D positions (z is kept but only used for ordering).
//
// Conventions: a vector of length 1e-5 or less normalises to the zero vector; two points are
// equal when their squared distance is below 1e-10. Angles are in degrees unless named *Rad.
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }

    /// Equal when the squared distance is below 1e-10.
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Unit vector in the same direction; the zero vector when the length is 1e-5 or less.
    Vec2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    /// Reflects `dir` off a surface with unit normal `normal`.
    static constexpr Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    /// Unsigned angle between two vectors in degrees (0..180); 0 when either is zero.
    static float Angle(Vec2 from, Vec2 to);
    /// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);
    /// Moves `current` toward `target` by at most `maxDelta`, landing exactly on it.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
    /// Linear interpolation with t clamped to 0..1.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D engines we model

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }

    /// Equal when the squared distance is below 1e-10.
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
};

inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

/// Clamps t to 0..1.
inline constexpr float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
inline constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// a + (b - a) * clamp01(t), in single precision.
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Rotates a point about the origin by `degrees` counter-clockwise (z rotation).
Vec2 RotateZ(Vec2 v, float degrees);

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundHalfEven(double v);

}  // namespace engine
