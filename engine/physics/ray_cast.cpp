#include "engine/physics/ray_cast.h"

#include <cmath>

#include "engine/physics/box_math.h"

namespace engine {

namespace {

// The contact point on the entered face: pinned to the face's coordinate and clamped to the box,
// so the point lies on the box's boundary despite rounding in origin + t * direction.
Vec2 PointOnEnteredFace(Vec2 origin, Vec2 unit, float t, Vec2 normal, const detail::BoxBounds& box) {
    Vec2 point = detail::ClosestPointInBox(origin + unit * t, box);
    if (normal.x < 0.0f)
        point.x = box.min.x;
    if (normal.x > 0.0f)
        point.x = box.max.x;
    if (normal.y < 0.0f)
        point.y = box.min.y;
    if (normal.y > 0.0f)
        point.y = box.max.y;
    return point;
}

}  // namespace

std::optional<RayHit> RayCast(std::span<const WorldBox> boxes, Vec2 origin, Vec2 direction, float distance,
                              LayerMask mask) {
    const Vec2 unit = direction.Normalized();
    if (unit.SqrMagnitude() == 0.0f)
        return std::nullopt;

    const detail::Ray ray = detail::MakeRay(origin, unit);
    std::optional<RayHit> best;
    for (const WorldBox& box : boxes) {
        if (!IsLayerInMask(box.layer, mask))
            continue;
        const detail::BoxBounds bounds = detail::BoundsOf(box.centre, box.halfSize);
        const std::optional<detail::RayBoxSpan> span = detail::IntersectRayBox(ray, bounds);
        if (!span)
            continue;

        const bool startsInside = span->tEnter < 0.0f;
        // Written so that -0 (an origin on the entered face) reads as 0.
        const float t = span->tEnter > 0.0f ? span->tEnter : 0.0f;
        if (!(t <= distance))
            continue;
        // Strictly nearer only, so ties keep the earlier registered box.
        if (best && !(t < best->distance))
            continue;

        RayHit hit;
        hit.collider = box.collider;
        hit.distance = t;
        if (startsInside) {
            hit.point = origin;
            hit.normal = -unit;
        } else {
            hit.normal = span->enterNormal;
            hit.point = PointOnEnteredFace(origin, unit, t, hit.normal, bounds);
        }
        best = hit;
    }
    if (best && distance > 0.0f && std::isfinite(distance))
        best->fraction = best->distance / distance;
    return best;
}

}  // namespace engine
