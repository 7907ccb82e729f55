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

PreparedRay::PreparedRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask)
    : origin_(origin), unit_(direction.Normalized()), distance_(distance), mask_(mask) {
    inverse_ = detail::MakeRay(origin_, unit_).inverse;
}

std::optional<RayHit> PreparedRay::Hit(const WorldBox& box) const {
    if (unit_.SqrMagnitude() == 0.0f || !IsLayerInMask(box.layer, mask_))
        return std::nullopt;
    const detail::Ray ray{origin_, unit_, inverse_};
    const detail::BoxBounds bounds = detail::BoundsOf(box.centre, box.halfSize);
    const std::optional<detail::RayBoxSpan> span = detail::IntersectRayBox(ray, bounds);
    if (!span)
        return std::nullopt;
    const bool startsInside = span->tEnter < 0.0f;
    // Written so that -0 (an origin on the entered face) reads as 0.
    const float t = span->tEnter > 0.0f ? span->tEnter : 0.0f;
    if (!(t <= distance_))
        return std::nullopt;
    RayHit hit;
    hit.collider = box.collider;
    hit.distance = t;
    if (startsInside) {
        hit.point = origin_;
        hit.normal = -unit_;
    } else {
        hit.normal = span->enterNormal;
        hit.point = PointOnEnteredFace(origin_, unit_, t, hit.normal, bounds);
    }
    if (distance_ > 0.0f && std::isfinite(distance_))
        hit.fraction = hit.distance / distance_;
    return hit;
}

std::optional<RayHit> RayCast(std::span<const WorldBox> boxes, Vec2 origin, Vec2 direction, float distance,
                              LayerMask mask) {
    const PreparedRay ray(origin, direction, distance, mask);
    std::optional<RayHit> best;
    for (const WorldBox& box : boxes) {
        // Strictly nearer only, so ties keep the earlier registered box.
        const std::optional<RayHit> hit = ray.Hit(box);
        if (hit && (!best || hit->distance < best->distance))
            best = hit;
    }
    return best;
}

}  // namespace engine
