// Small helpers for building query fixtures.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/world_box.h"

namespace engine::test {

/// A box on `layer` by its centre and half size, in world units.
inline WorldBox Box(uint32_t collider, Vec2 centre, Vec2 halfSize, int layer = 0) {
    return WorldBox{collider, layer, centre, halfSize};
}

/// The box [-1, 1] x [-1, 1] on layer 0, collider 1.
inline WorldBox UnitBox() {
    return Box(1, {0.0f, 0.0f}, {1.0f, 1.0f});
}

/// Reference: the distance from a point to the box, in double.
inline double DistanceToBox(const WorldBox& box, double x, double y) {
    const double dx = std::max(std::abs(x - box.centre.x) - box.halfSize.x, 0.0);
    const double dy = std::max(std::abs(y - box.centre.y) - box.halfSize.y, 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

/// The distance to a convex box along a line is convex in the travelled distance, so a ternary search
/// finds its minimum over [0, length].
inline double ClosestApproach(const WorldBox& box, Vec2 origin, Vec2 unit, double length) {
    double lo = 0.0, hi = length;
    for (int i = 0; i < 200; ++i) {
        const double a = lo + (hi - lo) / 3.0, b = hi - (hi - lo) / 3.0;
        if (DistanceToBox(box, origin.x + unit.x * a, origin.y + unit.y * a) <
            DistanceToBox(box, origin.x + unit.x * b, origin.y + unit.y * b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    return DistanceToBox(box, origin.x + unit.x * lo, origin.y + unit.y * lo);
}

}  // namespace engine::test
