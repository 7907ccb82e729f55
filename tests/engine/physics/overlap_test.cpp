/*
 * Pins down the overlap queries on small hand-built lists of boxes. A query takes the boxes, a
 * point or a circle, and a layer mask that may be left out. It gives back the collider ids of the
 * boxes reached, in the order they stand in the list, while FirstOverlapPoint gives just the first
 * of them as an optional. Boundaries are closed, so touching counts.
 */
#include "engine/physics/overlap.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/boxes.h"

namespace engine {
namespace {

using test::Box;
using test::UnitBox;
using Ids = std::vector<uint32_t>;

TEST(OverlapPoint, BoundaryIsInside) {
    const std::vector<WorldBox> boxes = {UnitBox()};
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},        {{0.5f, -0.5f}, true},  {{1, 0}, true},
        {{0, -1}, true},       {{1, 1}, true},         {{-1, -1}, true},
        {{1.0001f, 0}, false}, {{0, -1.0001f}, false}, {{1.0001f, 1.0001f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        // The braces matter: Ids{1} is a list holding UnitBox's id 1, while Ids(1) would be a list
        // holding one zero.
        EXPECT_EQ(OverlapPoint(boxes, c.point), c.inside ? Ids{1} : Ids{});
        EXPECT_EQ(FirstOverlapPoint(boxes, c.point).has_value(), c.inside);
    }
}

TEST(OverlapPoint, KeepsRegistrationOrderAndHonoursTheMask) {
    // Registered neither by id nor by size, so only registration order explains the result.
    const std::vector<WorldBox> boxes = {
        Box(7, {0, 0}, {1, 1}),
        Box(3, {0, 0}, {5, 5}, /*layer=*/2),
        Box(9, {0.5f, 0}, {0.5f, 0.5f}, /*layer=*/8),
        Box(1, {0, 0}, {3, 3}),
        Box(4, {4, 4}, {0.5f, 0.5f}),
    };
    // In x the point lies within box 7's [-1, 1], box 9's [0, 1] and box 1's [-3, 3], but box 4
    // starts only at 3.5.
    EXPECT_EQ(OverlapPoint(boxes, {0.5f, 0}), (Ids{7, 9, 1}));
    EXPECT_EQ(OverlapPoint(boxes, {0.5f, 0}, kAllLayers), (Ids{7, 3, 9, 1}));
    EXPECT_EQ(OverlapPoint(boxes, {0.5f, 0}, 1u << 8), (Ids{9}));

    EXPECT_EQ(FirstOverlapPoint(boxes, {0.5f, 0}), 7u);
    EXPECT_EQ(FirstOverlapPoint(boxes, {0.5f, 0}, 1u << 8), 9u);
    EXPECT_EQ(FirstOverlapPoint(boxes, {2, 2}), 1u);  // box 3 is on the ignored layer 2
    EXPECT_FALSE(FirstOverlapPoint(boxes, {10, 10}).has_value());
}

TEST(OverlapCircle, TouchingCountsAndCornersAreRound) {
    // Box [0, 2] x [0, 2]; integer distances keep the touching cases exact in floats.
    const std::vector<WorldBox> boxes = {Box(1, {1, 1}, {1, 1})};
    struct Case {
        const char* name;
        Vec2 centre;
        float radius;
        bool touches;
    };
    // From (5, 6) the nearest point of the box is the corner (2, 2), 3 across and 4 down, so 5
    // away. At radius 4.999 the circle's bounding square still covers that corner, and only a
    // round test says no.
    const Case cases[] = {
        {"centre inside", {1, 1}, 0.1f, true},
        {"touching a face", {5, 1}, 3, true},
        {"just short of a face", {5, 1}, 2.999f, false},
        {"touching a corner (3-4-5)", {5, 6}, 5, true},
        {"short of a corner, inside its bounding square", {5, 6}, 4.999f, false},
        {"zero radius on the boundary", {2, 2}, 0, true},
        {"zero radius outside", {2.001f, 2}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlapCircle(boxes, c.centre, c.radius), c.touches ? Ids{1} : Ids{});
    }
}

TEST(OverlapCircle, KeepsRegistrationOrderAndHonoursTheMask) {
    const std::vector<WorldBox> boxes = {
        Box(5, {3, 0}, {0.5f, 0.5f}),               // farthest, registered first
        Box(6, {1, 0}, {0.5f, 0.5f}, /*layer=*/2),  // ignored by default
        Box(2, {0, 0}, {0.5f, 0.5f}),
        Box(8, {0, 10}, {0.5f, 0.5f}),  // out of reach
        Box(4, {-2, 0}, {0.5f, 0.5f}, /*layer=*/5),
    };
    // Box 5's left face is at 3 - 0.5 = 2.5, so the radius just touches it. Box 4's near face is
    // at -1.5, and box 8 starts at y = 9.5.
    EXPECT_EQ(OverlapCircle(boxes, {0, 0}, 2.5f), (Ids{5, 2, 4}));
    EXPECT_EQ(OverlapCircle(boxes, {0, 0}, 2.5f, kAllLayers), (Ids{5, 6, 2, 4}));
    EXPECT_EQ(OverlapCircle(boxes, {0, 0}, 2.5f, 1u << 5), (Ids{4}));
}

}  // namespace
}  // namespace engine
