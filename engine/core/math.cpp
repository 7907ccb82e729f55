/*
 * Holds the vector and rounding functions that math.h only declares; the two- and
 * three-dimensional versions follow the same steps.
 */
#include "engine/core/math.h"

namespace engine {

float Vec2::Angle(Vec2 from, Vec2 to) {
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // Catches zero and tiny vectors before the division.
    if (denom < 1e-15f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float c = Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    const float unsignedAngle = Angle(from, to);
    // The sign gives the turning direction: from (1, 0) to (0, 1) it is 1, so the result is +90.
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float sq = d.SqrMagnitude();
    // The zero test prevents dividing by a zero distance. A negative maxDelta never lands here
    // otherwise and moves away from the target.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta))
        return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float sq = d.SqrMagnitude();
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta))
        return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec2 RotateZ(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int RoundHalfEven(double v) {
    // Halves go to even under the default floating-point rounding mode, which nearbyint follows.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace engine
