/*
 * Checks RayCast on a table of hand-worked casts, on random boxes and on a chain of reflected
 * rays. A cast takes boxes, an origin, a direction that need not be unit, a distance limit and an
 * optional layer mask, and yields the nearest hit or an empty optional. The random test holds hits
 * and misses against the double-precision helpers DistanceToBox and ClosestApproach. The bounce
 * test builds each new ray from the last hit's point and normal, so an error in either would carry
 * on into the next cast.
 */
#include "engine/physics/ray_cast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/rng.h"
#include "tests/engine/physics/boxes.h"

namespace engine {
namespace {

using test::Box;
using test::ClosestApproach;
using test::DistanceToBox;
using test::UnitBox;

// `distance` is the limit handed to the cast and `hitDistance` the expected result. Where `hits`
// is false, the point, normal and `hitDistance` are filler that the test does not read.
struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float distance;
    bool hits;
    Vec2 point;
    Vec2 normal;
    float hitDistance;
};

// Used for the diagonal rows: (-3, -3) to (-1, -1) is 2 along both axes, so 2 * sqrt(2), and (-2,
// 0) to (-1, 1) is 1 along both, so sqrt(2).
const float kSqrt2 = std::sqrt(2.0f);

// Against the box [-1, 1] x [-1, 1].
const RayCase kRayCases[] = {
    {"from the left", {-3, 0}, {1, 0}, 10, true, {-1, 0}, {-1, 0}, 2},
    {"from the right", {3, 0.5f}, {-1, 0}, 10, true, {1, 0.5f}, {1, 0}, 2},
    {"from below", {0.25f, -4}, {0, 1}, 10, true, {0.25f, -1}, {0, -1}, 3},
    {"from above", {0, 5}, {0, -1}, 10, true, {0, 1}, {0, 1}, 4},
    {"direction need not be unit", {-3, 0}, {5, 0}, 10, true, {-1, 0}, {-1, 0}, 2},
    {"diagonal into a corner takes the x face", {-3, -3}, {1, 1}, 10, true, {-1, -1}, {-1, 0}, 2 * kSqrt2},
    {"grazing the top face", {-3, 1}, {1, 0}, 10, true, {-1, 1}, {-1, 0}, 2},
    {"touching only a corner", {-2, 0}, {1, 1}, 10, true, {-1, 1}, {-1, 0}, kSqrt2},
    {"on a face heading in: face normal", {-1, 0}, {1, 1}, 10, true, {-1, 0}, {-1, 0}, 0},
    {"a hit exactly at the limit", {-3, 0}, {1, 0}, 2, true, {-1, 0}, {-1, 0}, 2},
    {"unlimited distance", {-300, 0}, {1, 0}, kUnlimitedDistance, true, {-1, 0}, {-1, 0}, 299},
    {"just short of the limit", {-3, 0}, {1, 0}, 1.999f, false, {}, {}, 0},
    {"passing just beside", {-3, 1.001f}, {1, 0}, 10, false, {}, {}, 0},
    {"pointing away", {-3, 0}, {-1, 0}, 10, false, {}, {}, 0},
    {"zero direction", {-3, 0}, {0, 0}, 10, false, {}, {}, 0},
    {"zero direction from inside", {0, 0}, {0, 0}, 10, false, {}, {}, 0},
    {"direction below 1e-5", {-3, 0}, {1e-6f, 0}, 10, false, {}, {}, 0},
    {"negative distance", {-3, 0}, {1, 0}, -1, false, {}, {}, 0},
};

TEST(RayCast, HitsAndMissesOneBox) {
    const std::vector<WorldBox> boxes = {UnitBox()};
    for (const RayCase& c : kRayCases) {
        SCOPED_TRACE(c.name);
        const std::optional<RayHit> hit = RayCast(boxes, c.origin, c.direction, c.distance);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit)
            continue;
        EXPECT_EQ(hit->collider, 1u);
        EXPECT_FLOAT_EQ(hit->point.x, c.point.x);
        EXPECT_FLOAT_EQ(hit->point.y, c.point.y);
        EXPECT_EQ(hit->normal.x, c.normal.x);
        EXPECT_EQ(hit->normal.y, c.normal.y);
        EXPECT_NEAR(hit->distance, c.hitDistance, 1e-5f);
    }
}

// A ray that enters through no face gets its own reversed unit direction as the normal, here about
// (-0.949, -0.316) for (3, 1). The origins are an inner point, a point on the right face and the
// corner (1, 1), and from the last two the ray leaves at once. The table's row that starts on a
// face heading in gets the face normal instead.
TEST(RayCast, StartingInsideOrOnTheBoundaryLeavingHitsAtDistanceZero) {
    const std::vector<WorldBox> boxes = {UnitBox()};
    const Vec2 direction{3.0f, 1.0f};
    for (Vec2 origin : {Vec2{0.5f, 0.25f}, Vec2{1.0f, 0.0f}, Vec2{1.0f, 1.0f}}) {
        const std::optional<RayHit> hit = RayCast(boxes, origin, direction, 10.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->distance, 0.0f);
        EXPECT_EQ(hit->fraction, 0.0f);
        EXPECT_EQ(hit->point.x, origin.x);
        EXPECT_EQ(hit->point.y, origin.y);
        EXPECT_FLOAT_EQ(hit->normal.x, -direction.Normalized().x);
        EXPECT_FLOAT_EQ(hit->normal.y, -direction.Normalized().y);
    }
}

TEST(RayCast, FractionIsDistanceOverTheLimit) {
    const std::vector<WorldBox> boxes = {UnitBox()};
    // The left face at x = -1 is 2 away from the origin, and 2 / 8 = 0.25.
    EXPECT_FLOAT_EQ(RayCast(boxes, {-3, 0}, {1, 0}, 8.0f)->fraction, 0.25f);
    EXPECT_EQ(RayCast(boxes, {-3, 0}, {1, 0}, kUnlimitedDistance)->fraction, 0.0f);
    // The start is inside, so both the hit distance and the limit are 0. A plain quotient would be
    // NaN, which compares unequal to 0 and would fail here.
    EXPECT_EQ(RayCast(boxes, {0, 0}, {1, 0}, 0.0f)->fraction, 0.0f);
}

TEST(RayCast, NearestWinsAndTiesGoToTheEarlierRegistered) {
    const WorldBox far = Box(10, {5, 0}, {1, 1});
    const WorldBox near = Box(20, {3, 0}, {1, 1});
    // The near faces are at x = 4 and x = 2, and the farther box is registered first, so order
    // alone would give the wrong answer.
    EXPECT_EQ(RayCast(std::vector{far, near}, {0, 0}, {1, 0}, 100)->collider, 20u);

    // Same face at x = 2, different extents.
    const WorldBox a = Box(30, {3, 0}, {1, 1});
    const WorldBox b = Box(40, {3, 0.5f}, {1, 2});
    EXPECT_EQ(RayCast(std::vector{a, b}, {0, 0}, {1, 0}, 100)->collider, 30u);
    // Swapping the two boxes swaps the winner, which rules out the id or the size as the
    // tie-breaker.
    EXPECT_EQ(RayCast(std::vector{b, a}, {0, 0}, {1, 0}, 100)->collider, 40u);
}

TEST(RayCast, MaskFiltersLayers) {
    // The left faces stand at x = 1.5, 3.5 and 5.5, so the expected answer is the nearest box
    // whose layer bit is set in the mask.
    const std::vector<WorldBox> boxes = {
        Box(2, {2, 0}, {0.5f, 1}, /*layer=*/2),
        Box(3, {4, 0}, {0.5f, 1}, /*layer=*/3),
        Box(5, {6, 0}, {0.5f, 1}, /*layer=*/5),
    };
    EXPECT_EQ(RayCast(boxes, {0, 0}, {1, 0}, 100)->collider, 3u);  // default mask skips layer 2
    EXPECT_EQ(RayCast(boxes, {0, 0}, {1, 0}, 100, kAllLayers)->collider, 2u);
    EXPECT_EQ(RayCast(boxes, {0, 0}, {1, 0}, 100, 1u << 5)->collider, 5u);
    EXPECT_FALSE(RayCast(boxes, {0, 0}, {1, 0}, 100, 1u << 7).has_value());
}

TEST(RayCast, AgreesWithABruteForceReferenceOnRandomRays) {
    Rng rng(5150);
    for (int i = 0; i < 2000; ++i) {
        const WorldBox box = Box(1, {rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 10.0f)},
                                 {rng.Range(0.05f, 2.0f), rng.Range(0.05f, 2.0f)});
        // A box reaches down to -3 - 2 = -5 at the lowest, so the ray starts at least about 0.5
        // below it. No case begins in an overlap, which would break the check just before the hit.
        const Vec2 origin{rng.Range(-3.0f, 3.0f), rng.Range(-6.0f, -5.5f)};
        // The angle is measured from straight up, hence sine for x and cosine for y. Within 1.4
        // radians either way the ray always climbs.
        const float angle = rng.Range(-1.4f, 1.4f);
        const Vec2 unit{std::sin(angle), std::cos(angle)};

        SCOPED_TRACE(testing::Message() << "case " << i);
        const std::optional<RayHit> hit = RayCast(std::vector{box}, origin, unit, 100.0f);
        if (!hit) {
            // A miss is right only if the ray's closest approach keeps clear of the box. The small
            // margin also catches a graze wrongly reported as a miss.
            EXPECT_GT(ClosestApproach(box, origin, unit, 100.0), 1e-5);
            continue;
        }
        // Just before the hit the ray is still outside; the hit point lies on the ray and exactly on
        // the face its normal names.
        const double before = hit->distance - 1e-3;
        EXPECT_GT(DistanceToBox(box, origin.x + unit.x * before, origin.y + unit.y * before), 0.0);
        EXPECT_NEAR(hit->point.x, origin.x + unit.x * hit->distance, 1e-5f);
        EXPECT_NEAR(hit->point.y, origin.y + unit.y * hit->distance, 1e-5f);
        // The faces are computed in float, as centre minus or plus half size, because the hit
        // point is compared with them for exact equality, without a tolerance.
        const Vec2 min = box.centre - box.halfSize;
        const Vec2 max = box.centre + box.halfSize;
        if (hit->normal.x != 0.0f) {
            EXPECT_EQ(hit->point.x, hit->normal.x < 0.0f ? min.x : max.x);
        } else {
            EXPECT_EQ(hit->point.y, hit->normal.y < 0.0f ? min.y : max.y);
        }
    }
}

// The aim's bounce: rays between two side walls reflect off their inner faces until the top.
TEST(RayCast, BouncesBetweenSideWallsWithFaceNormalsAndPointsOnTheFaces) {
    const float unit = 10.0f / 2208.0f;  // world units per canvas unit
    // About 2.59 world units. Each wall's centre lies half a unit further out and its half width
    // is 0.5, so the inner faces land at plus and minus this value.
    const float inner = 571.9f * unit;
    const WorldBox left = Box(1, {-inner - 0.5f, 10.0f}, {0.5f, 15.0f}, 5);
    const WorldBox right = Box(2, {inner + 0.5f, 10.0f}, {0.5f, 15.0f}, 5);
    // The underside is at y = 11.5, and the slab spans x from -3 to 3, past both inner faces, so
    // no gap is left at the upper corners.
    const WorldBox top = Box(3, {0.0f, 12.0f}, {3.0f, 0.5f}, 5);
    const std::vector<WorldBox> boxes = {left, right, top};

    Vec2 origin{0.0f, -680.0f * unit};
    Vec2 direction{std::sin(70.0f * kDegToRad), std::cos(70.0f * kDegToRad)};
    int bounces = 0;
    std::optional<RayHit> hit;
    // Ten casts are enough: the first bounce is near y = -2.14 and each crossing climbs about
    // 1.89, so the eighth is near 11.06 and the ninth cast meets the top.
    for (int cast = 0; cast < 10; ++cast) {
        hit = RayCast(boxes, origin, direction, 100.0f, 1u << 5);
        ASSERT_TRUE(hit.has_value());
        if (hit->collider == top.collider)
            break;
        const bool rightWall = hit->collider == right.collider;
        EXPECT_EQ(hit->normal.x, rightWall ? -1.0f : 1.0f);
        EXPECT_EQ(hit->normal.y, 0.0f);
        EXPECT_EQ(hit->point.x,
                  rightWall ? right.centre.x - right.halfSize.x : left.centre.x + left.halfSize.x);
        EXPECT_EQ(rightWall, bounces % 2 == 0);  // first the right wall, then alternating
        const Vec2 onRay = origin + direction.Normalized() * hit->distance;
        EXPECT_NEAR(onRay.y, hit->point.y, 1e-5f);

        const Vec2 reflection = Vec2::Reflect(direction.Normalized(), hit->normal);
        EXPECT_NEAR(reflection.x, -direction.Normalized().x, 1e-6f);
        // The next ray starts slightly off the wall. A start on the face itself would strike the
        // same wall again at distance zero, even when leaving it.
        origin = hit->point + reflection.Normalized() * 0.1f;
        direction = reflection;
        ++bounces;
    }
    // This also fails if the loop ran out of casts, since `hit` would then still name a wall.
    EXPECT_EQ(hit->collider, top.collider);
    EXPECT_EQ(hit->normal.y, -1.0f);
    EXPECT_GE(bounces, 2);
}

}  // namespace
}  // namespace engine
