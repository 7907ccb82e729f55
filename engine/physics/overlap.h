// Overlap queries: which boxes contain a point, or touch a circle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/world_box.h"

namespace engine {

/// The colliders of every box that contains `point` (world units), boundary included, among the
/// boxes whose layer `mask` sees, in registration order.
std::vector<uint32_t> OverlapPoint(std::span<const WorldBox> boxes, Vec2 point,
                                   LayerMask mask = kDefaultLayerMask);

/// The first registered box that contains `point` (boundary included) among those `mask` sees, or
/// nothing. This is the query for "what lies under the pointer".
std::optional<uint32_t> FirstOverlapPoint(std::span<const WorldBox> boxes, Vec2 point,
                                          LayerMask mask = kDefaultLayerMask);

/// The colliders of every box that the circle around `centre` with `radius` (world units) touches:
/// the box's nearest point lies at `radius` or less from `centre`, so touching counts and a radius
/// of 0 finds the boxes that contain `centre`. Only boxes whose layer `mask` sees; in registration order.
std::vector<uint32_t> OverlapCircle(std::span<const WorldBox> boxes, Vec2 centre, float radius,
                                    LayerMask mask = kDefaultLayerMask);

}  // namespace engine
