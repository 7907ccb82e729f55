/*
 * Answers point and circle queries by a linear scan over the boxes given. Each box first passes
 * the layer test, then a geometric test on bounds built from its centre and half size. Matches are
 * appended as they are met, which is what keeps results in input order.
 */
#include "engine/physics/overlap.h"

#include "engine/physics/box_math.h"

namespace engine {

namespace {

bool CircleTouchesBox(const WorldBox& box, Vec2 centre, float radius) {
    const Vec2 closest = detail::ClosestPointInBox(centre, detail::BoundsOf(box.centre, box.halfSize));
    // Squared lengths are compared, so no square root is needed. For a box with corner (1, 1) and
    // a centre at (4, 5), the gap is (3, 4): 25 <= radius * radius first holds at radius 5.
    return (centre - closest).SqrMagnitude() <= radius * radius;
}

bool BoxContains(const WorldBox& box, Vec2 point) {
    return detail::ContainsPoint(detail::BoundsOf(box.centre, box.halfSize), point);
}

}  // namespace

std::vector<uint32_t> OverlapPoint(std::span<const WorldBox> boxes, Vec2 point, LayerMask mask) {
    std::vector<uint32_t> containing;
    for (const WorldBox& box : boxes) {
        if (IsLayerInMask(box.layer, mask) && BoxContains(box, point))
            containing.push_back(box.collider);
    }
    return containing;
}

std::optional<uint32_t> FirstOverlapPoint(std::span<const WorldBox> boxes, Vec2 point, LayerMask mask) {
    for (const WorldBox& box : boxes) {
        if (IsLayerInMask(box.layer, mask) && BoxContains(box, point))
            return box.collider;
    }
    return std::nullopt;
}

std::vector<uint32_t> OverlapCircle(std::span<const WorldBox> boxes, Vec2 centre, float radius,
                                    LayerMask mask) {
    std::vector<uint32_t> touched;
    for (const WorldBox& box : boxes) {
        if (IsLayerInMask(box.layer, mask) && CircleTouchesBox(box, centre, radius)) {
            touched.push_back(box.collider);
        }
    }
    return touched;
}

}  // namespace engine
