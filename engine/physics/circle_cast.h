// Circle cast: every box a moving circle touches along its path.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/world_box.h"

namespace engine {

/// One box touched by a moving circle.
struct CircleHit {
    /// The collider touched.
    uint32_t collider = 0;
    /// How far the circle's centre has travelled from the origin at first contact, in world units.
    float distance = 0.0f;
    /// The circle's centre at first contact, in world units.
    Vec2 centroid;
    /// The point of the box nearest to `centroid` at first contact, in world units: on a face or at
    /// a corner when the circle arrives from outside; `centroid` itself when that lies in the box.
    Vec2 point;
    /// Unit normal of the box at `point`, pointing towards `centroid`: the face's normal, or from the
    /// corner to the centroid. When `centroid` lies in the box (or on its boundary, with nothing in
    /// between), the negated cast direction.
    Vec2 normal;
};

/// Sweeps the circle of `radius` (world units, not negative) around `origin` along `direction` (any length;
/// only its direction counts) for `distance` world units (kUnlimitedDistance for no limit), and reports every
/// box whose layer `mask` sees that the circle touches on the way, sorted by distance; equal distances keep
/// registration order.
///
/// Contact is exact for the box grown by the circle: its flat faces and its rounded corners, so a
/// circle that passes a corner diagonally meets it later than the box's bounding square would say,
/// or not at all.
///
/// Conventions:
/// - Touching counts: a circle that passes at exactly `radius` from a box hits it.
/// - A box the circle already touches at `origin` is hit at distance 0, centroid `origin`, with
///   `point` its nearest point to `origin`. So a cast that starts on a box's surface reports that
///   box at distance 0 with `point` equal to `origin`.
/// - A contact exactly at `distance` counts; a negative distance finds nothing.
/// - A direction of length 1e-5 or less finds nothing, not even the boxes touched at the start:
///   use OverlapCircle for those.
std::vector<CircleHit> CircleCastAll(std::span<const WorldBox> boxes, Vec2 origin, float radius,
                                     Vec2 direction, float distance, LayerMask mask = kDefaultLayerMask);

}  // namespace engine
