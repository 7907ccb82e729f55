// Geometry shared by the queries: closed axis-aligned boxes, the closest point in one, and where a
// ray enters one. Internal to engine/physics; distances along a ray are in world units.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine::detail {

/// A closed axis-aligned box by its corners, in world units (boundary included).
struct BoxBounds {
    Vec2 min;
    Vec2 max;
};

/// The corners of the box with this centre and half size.
BoxBounds BoundsOf(Vec2 center, Vec2 halfSize);

/// True when `point` lies inside the box or on its boundary.
bool ContainsPoint(const BoxBounds& box, Vec2 point);

/// The point of the box nearest to `point`: `point` itself when it lies inside or on the boundary.
Vec2 ClosestPointInBox(Vec2 point, const BoxBounds& box);

/// Where a ray meets a box: it is inside the box for tEnter <= t <= tExit (distances along the ray).
struct RayBoxSpan {
    float tEnter = 0.0f;
    float tExit = 0.0f;
    /// Outward unit normal of the face the ray enters through; meaningful only when tEnter >= 0.
    /// When the ray enters through an edge of two faces at once (a corner), the x face is chosen.
    Vec2 enterNormal;
};

/// The part of the ray origin + t * unitDirection, t >= 0, that lies in the box, or nothing when the
/// ray misses it. Grazing a face or passing exactly through a corner counts as meeting the box.
/// tEnter < 0 means the origin lies inside the box (or on its boundary, leaving it).
std::optional<RayBoxSpan> IntersectRayBox(Vec2 origin, Vec2 unitDirection, const BoxBounds& box);

}  // namespace engine::detail
