// Geometry shared by the queries: closed axis-aligned boxes, the closest point in one, and where a
// ray enters one. Internal to engine/physics; distances along a ray are in world units.
//
// Header-only so the per-box tests inline into the query loops: the aim casts rays against every
// box of the board in each frame.
#pragma once

#include <limits>
#include <optional>

#include "engine/core/math.h"

namespace engine::detail {

/// A closed axis-aligned box by its corners, in world units (boundary included).
struct BoxBounds {
    Vec2 min;
    Vec2 max;
};

/// The corners of the box with this centre and half size.
inline BoxBounds BoundsOf(Vec2 centre, Vec2 halfSize) {
    return {centre - halfSize, centre + halfSize};
}

/// True when `point` lies inside the box or on its boundary.
inline bool ContainsPoint(const BoxBounds& box, Vec2 point) {
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y;
}

/// The point of the box nearest to `point`: `point` itself when it lies inside or on the boundary.
inline Vec2 ClosestPointInBox(Vec2 point, const BoxBounds& box) {
    return {Clamp(point.x, box.min.x, box.max.x), Clamp(point.y, box.min.y, box.max.y)};
}

/// A ray prepared for many box tests: origin + t * direction, t >= 0, with the direction's
/// reciprocal worked out once.
struct Ray {
    Vec2 origin;
    /// Unit length, not zero.
    Vec2 direction;
    /// 1 / direction per axis; unused on an axis where the direction is 0.
    Vec2 inverse;
};

/// The ray from `origin` along the unit vector `unitDirection`.
inline Ray MakeRay(Vec2 origin, Vec2 unitDirection) {
    const float ix = unitDirection.x != 0.0f ? 1.0f / unitDirection.x : 0.0f;
    const float iy = unitDirection.y != 0.0f ? 1.0f / unitDirection.y : 0.0f;
    return {origin, unitDirection, {ix, iy}};
}

/// Where a ray meets a box: it is inside the box for tEnter <= t <= tExit (distances along the ray).
struct RayBoxSpan {
    float tEnter = 0.0f;
    float tExit = 0.0f;
    /// Outward unit normal of the face the ray enters through; meaningful only when tEnter >= 0.
    /// When the ray enters through an edge of two faces at once (a corner), the x face is chosen.
    Vec2 enterNormal;
};

/// One axis of the slab test: the span [tNear, tFar] of the ray inside the slab, and the sign of
/// the normal of the face it enters through. False when the ray runs parallel outside the slab.
inline bool ClipToSlab(float origin, float direction, float inverse, float slabMin, float slabMax,
                       float& tNear, float& tFar, float& nearSign) {
    if (direction == 0.0f) {
        // Parallel: the slab constrains nothing, or excludes the whole ray. Using the reciprocal
        // here would give 0 * inf = NaN for an origin on the slab's boundary.
        tNear = -std::numeric_limits<float>::infinity();
        tFar = std::numeric_limits<float>::infinity();
        nearSign = 0.0f;
        return origin >= slabMin && origin <= slabMax;
    }
    const float tMin = (slabMin - origin) * inverse;
    const float tMax = (slabMax - origin) * inverse;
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

/// The part of the ray that lies in the box, or nothing when the ray misses it. Grazing a face or
/// passing exactly through a corner counts as meeting the box. tEnter < 0 means the origin lies
/// inside the box (or on its boundary, leaving it).
inline std::optional<RayBoxSpan> IntersectRayBox(const Ray& ray, const BoxBounds& box) {
    float xNear, xFar, xSign, yNear, yFar, ySign;
    if (!ClipToSlab(ray.origin.x, ray.direction.x, ray.inverse.x, box.min.x, box.max.x, xNear, xFar, xSign)) {
        return std::nullopt;
    }
    if (!ClipToSlab(ray.origin.y, ray.direction.y, ray.inverse.y, box.min.y, box.max.y, yNear, yFar, ySign)) {
        return std::nullopt;
    }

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
    if (span.tEnter > span.tExit || span.tExit < 0.0f)
        return std::nullopt;
    return span;
}

}  // namespace engine::detail
