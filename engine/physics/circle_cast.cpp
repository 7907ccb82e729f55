#include "engine/physics/circle_cast.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/box_math.h"

namespace engine {

namespace {

struct Contact {
    float t = 0.0f;
    /// The normal of the test that found the contact; needed only when the radius is 0.
    Vec2 normal;
};

// First t >= 0 at which the ray origin + t * unit enters the circle, for an origin outside it.
std::optional<float> RayEntersCircle(Vec2 origin, Vec2 unit, Vec2 centre, float radius) {
    const Vec2 toOrigin = origin - centre;
    const float along = Vec2::Dot(toOrigin, unit);
    if (along > 0.0f)
        return std::nullopt;  // moving away
    // Squared miss distance from the perpendicular, not b^2 - c: that form cancels badly when the
    // origin is far from a small circle.
    const Vec2 perpendicular = toOrigin - unit * along;
    const float inside = radius * radius - perpendicular.SqrMagnitude();
    if (inside < 0.0f)
        return std::nullopt;
    const float t = -along - std::sqrt(inside);
    return t > 0.0f ? t : 0.0f;
}

Vec2 UnitOr(Vec2 v, Vec2 fallback) {
    const float length = v.Magnitude();
    return length > 0.0f ? v / length : fallback;
}

// First contact of a circle starting clear of the box: the box grown by the radius is the union of
// two crossed boxes (the flat faces) and four circles at the corners.
std::optional<Contact> FirstContact(const detail::Ray& ray, float radius, const WorldBox& box) {
    // Most boxes lie off the path: the square around the grown box turns them away in one test.
    if (!detail::IntersectRayBox(ray, detail::BoundsOf(box.centre, box.halfSize + Vec2{radius, radius}))) {
        return std::nullopt;
    }

    std::optional<Contact> first;
    auto consider = [&first](float t, Vec2 normal) {
        if (!first || t < first->t)
            first = Contact{t, normal};
    };

    const Vec2 wide = box.halfSize + Vec2{radius, 0.0f};
    const Vec2 tall = box.halfSize + Vec2{0.0f, radius};
    for (Vec2 grown : {wide, tall}) {
        const auto span = detail::IntersectRayBox(ray, detail::BoundsOf(box.centre, grown));
        // A negative entry can only come from rounding at the boundary: treat it as touching now.
        if (span)
            consider(span->tEnter > 0.0f ? span->tEnter : 0.0f, span->enterNormal);
    }
    // With no radius there are no rounded corners: the crossed boxes are the box itself.
    if (radius <= 0.0f)
        return first;
    const Vec2 h = box.halfSize;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
        const Vec2 cornerPoint = box.centre + corner;
        const std::optional<float> t = RayEntersCircle(ray.origin, ray.direction, cornerPoint, radius);
        if (t)
            consider(*t, -ray.direction);
    }
    return first;
}

}  // namespace

std::vector<CircleHit> CircleCastAll(std::span<const WorldBox> boxes, Vec2 origin, float radius,
                                     Vec2 direction, float distance, LayerMask mask) {
    std::vector<CircleHit> hits;
    const Vec2 unit = direction.Normalized();
    if (unit.SqrMagnitude() == 0.0f || !(distance >= 0.0f))
        return hits;
    const detail::Ray ray = detail::MakeRay(origin, unit);

    for (const WorldBox& box : boxes) {
        if (!IsLayerInMask(box.layer, mask))
            continue;
        const detail::BoxBounds bounds = detail::BoundsOf(box.centre, box.halfSize);

        const Vec2 nearestAtStart = detail::ClosestPointInBox(origin, bounds);
        if ((origin - nearestAtStart).SqrMagnitude() <= radius * radius) {
            hits.push_back(
                {box.collider, 0.0f, origin, nearestAtStart, UnitOr(origin - nearestAtStart, -unit)});
            continue;
        }

        const std::optional<Contact> contact = FirstContact(ray, radius, box);
        if (!contact || !(contact->t <= distance))
            continue;
        const Vec2 centroid = origin + unit * contact->t;
        const Vec2 point = detail::ClosestPointInBox(centroid, bounds);
        // From the geometry rather than the test that found the contact: a circle grazing a face
        // meets a face test and a corner test at once, and only the geometry says which it touched.
        hits.push_back(
            {box.collider, contact->t, centroid, point, UnitOr(centroid - point, contact->normal)});
    }
    // Stable, so equal distances keep registration order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const CircleHit& a, const CircleHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
