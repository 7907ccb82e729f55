// Ray cast: the first box a ray meets.
#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/physics/world_box.h"

namespace engine {

/// The first box struck by a ray.
struct RayHit {
    /// The collider struck.
    uint32_t collider = 0;
    /// Where the ray meets the box, in world units. On a face hit it lies exactly on that face.
    Vec2 point;
    /// Outward unit normal of the face struck; for a ray that starts inside the box, the negated
    /// ray direction (unit).
    Vec2 normal;
    /// Distance from the origin to `point`, in world units.
    float distance = 0.0f;
    /// `distance` divided by the cast's distance limit; 0 when the limit is 0 or unlimited.
    float fraction = 0.0f;
};

/// Casts a ray from `origin` along `direction` (any length; only its direction counts) up to
/// `distance` world units (kUnlimitedDistance for no limit), against the boxes whose layer `mask`
/// sees. Returns the nearest hit, or nothing.
///
/// Conventions:
/// - Boxes are closed: a ray that grazes a face or passes exactly through a corner hits it, at the
///   first point it touches. Entering through a corner, the normal is the x face's.
/// - A ray that starts inside a box, or on its boundary, hits it at distance 0 at `origin`, with the
///   normal -direction. A ray that starts on a face and heads into the box counts as a face hit at
///   distance 0 with that face's normal.
/// - A hit exactly at `distance` counts; a negative distance finds nothing.
/// - A direction of length 1e-5 or less finds nothing, even from inside a box: to ask which box lies
///   under a point, use FirstOverlapPoint.
/// - Equal distances go to the box registered first (earlier in `boxes`).
std::optional<RayHit> RayCast(std::span<const WorldBox> boxes, Vec2 origin, Vec2 direction, float distance,
                              LayerMask mask = kDefaultLayerMask);

/// One ray, prepared once, for callers that test boxes one at a time in an order of their own:
/// Hit(box) is RayCast over that one box, step for step, without normalising the direction for
/// every box.
class PreparedRay {
public:
    PreparedRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kDefaultLayerMask);
    /// What RayCast(span of `box`, ...) returns.
    std::optional<RayHit> Hit(const WorldBox& box) const;

private:
    Vec2 origin_;
    Vec2 unit_;
    Vec2 inverse_;  ///< 1 / unit_ per axis (0 on an axis where it is 0)
    float distance_;
    LayerMask mask_;
};

}  // namespace engine
