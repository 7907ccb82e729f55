// The input of every physics query: the enabled box colliders in world space, and layer masks.
//
// The scene passes its enabled colliders in registration order; every query that returns several
// colliders keeps that order (or sorts by distance, ties in that order), so runs are reproducible.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned box collider as the queries see it, in world units.
struct WorldBox {
    /// The collider's id, handed back in query results.
    uint32_t collider = 0;
    /// The collider's layer, 0..31.
    int layer = 0;
    /// Centre of the box, in world units.
    Vec2 centre;
    /// Half the width and half the height, in world units (not negative).
    Vec2 halfSize;
};

/// A set of layers: bit n set means layer n is seen.
using LayerMask = uint32_t;

/// Every layer but layer 2, which queries ignore unless asked for it.
inline constexpr LayerMask kDefaultLayerMask = ~(LayerMask{1} << 2);
/// Every layer, layer 2 included.
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// A cast distance with no limit.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

/// True when `mask` sees `layer`. A layer outside 0..31 is never seen.
inline constexpr bool IsLayerInMask(int layer, LayerMask mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace engine
