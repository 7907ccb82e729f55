#include "engine/physics/box_math.h"

#include <limits>

namespace engine::detail {

BoxBounds BoundsOf(Vec2 center, Vec2 halfSize) { return {center - halfSize, center + halfSize}; }

bool ContainsPoint(const BoxBounds& box, Vec2 point) {
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y;
}

Vec2 ClosestPointInBox(Vec2 point, const BoxBounds& box) {
    return {Clamp(point.x, box.min.x, box.max.x), Clamp(point.y, box.min.y, box.max.y)};
}

namespace {

// One axis of the slab test. Returns false when the ray runs parallel to the slab outside it.
bool ClipToSlab(float origin, float direction, float slabMin, float slabMax, float& tNear, float& tFar,
                float& nearSign) {
    if (direction == 0.0f) {
        // Parallel: the slab constrains nothing, or excludes the whole ray. Dividing by zero here
        // would give 0 * inf = NaN for an origin on the slab's boundary.
        tNear = -std::numeric_limits<float>::infinity();
        tFar = std::numeric_limits<float>::infinity();
        nearSign = 0.0f;
        return origin >= slabMin && origin <= slabMax;
    }
    const float tMin = (slabMin - origin) / direction;
    const float tMax = (slabMax - origin) / direction;
    if (direction > 0.0f) {
        tNear = tMin;
        tFar = tMax;
        nearSign = -1.0f;
    } else {
        tNear = tMax;
        tFar = tMin;
        nearSign = 1.0f;
    }
    return true;
}

}  // namespace

std::optional<RayBoxSpan> IntersectRayBox(Vec2 origin, Vec2 unitDirection, const BoxBounds& box) {
    float xNear, xFar, xSign, yNear, yFar, ySign;
    if (!ClipToSlab(origin.x, unitDirection.x, box.min.x, box.max.x, xNear, xFar, xSign)) return std::nullopt;
    if (!ClipToSlab(origin.y, unitDirection.y, box.min.y, box.max.y, yNear, yFar, ySign)) return std::nullopt;

    RayBoxSpan span;
    // On a tie (the ray enters through a corner) the x face wins: y must be strictly later.
    if (yNear > xNear) {
        span.tEnter = yNear;
        span.enterNormal = {0.0f, ySign};
    } else {
        span.tEnter = xNear;
        span.enterNormal = {xSign, 0.0f};
    }
    span.tExit = xFar < yFar ? xFar : yFar;
    // Inclusive on both ends, so grazing a face or touching a corner counts.
    if (span.tEnter > span.tExit || span.tExit < 0.0f) return std::nullopt;
    return span;
}

}  // namespace engine::detail
