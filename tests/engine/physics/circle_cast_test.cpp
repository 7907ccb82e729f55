#include "engine/physics/circle_cast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/rng.h"
#include "engine/physics/overlap.h"
#include "tests/engine/physics/boxes.h"

namespace engine {
namespace {

using test::Box;
using test::ClosestApproach;
using test::DistanceToBox;

// The box [0, 1] x [0, 1].
const WorldBox kSquare = Box(1, {0.5f, 0.5f}, {0.5f, 0.5f});

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CircleCast, FaceContact) {
    const std::vector<CircleHit> hits = CircleCastAll(std::vector{kSquare}, {-3, 0.5f}, 0.5f, {2, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    ExpectNear(hits[0].centroid, {-0.5f, 0.5f});
    ExpectNear(hits[0].point, {0, 0.5f});
    EXPECT_EQ(hits[0].normal.x, -1.0f);
    EXPECT_EQ(hits[0].normal.y, 0.0f);
}

TEST(CircleCast, CornerContactIsLaterThanTheBoundingSquare) {
    // y = 1.6 runs 0.6 above the top face, inside the square grown by r = 1 (which would say x = -1),
    // but meets the rounded corner at (0, 1) only at x = -0.8.
    const std::vector<CircleHit> hits = CircleCastAll(std::vector{kSquare}, {-3, 1.6f}, 1.0f, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 2.2f, 1e-5f);
    ExpectNear(hits[0].centroid, {-0.8f, 1.6f});
    ExpectNear(hits[0].point, {0, 1});
    ExpectNear(hits[0].normal, {-0.8f, 0.6f});
}

TEST(CircleCast, MissesAndGrazes) {
    const std::vector<WorldBox> boxes = {kSquare};
    // Cuts the corner of the grown bounding square [-1, 2]^2 near (-0.9, 1.9) but stays 1.27 from
    // the corner (0, 1): a bounding-square test would call this a hit.
    EXPECT_TRUE(CircleCastAll(boxes, {-3, -0.2f}, 1.0f, {1, 1}, 10).empty());
    EXPECT_TRUE(CircleCastAll(boxes, {-3, 2.01f}, 1.0f, {1, 0}, 10).empty());
    EXPECT_TRUE(CircleCastAll(boxes, {-3, 0.5f}, 0.5f, {-1, 0}, 10).empty());

    // Passing exactly r above the top face touches it, with the top face's normal.
    const std::vector<CircleHit> graze = CircleCastAll(boxes, {-3, 2}, 1.0f, {1, 0}, 10);
    ASSERT_EQ(graze.size(), 1u);
    EXPECT_FLOAT_EQ(graze[0].distance, 3.0f);
    ExpectNear(graze[0].point, {0, 1});
    ExpectNear(graze[0].normal, {0, 1});
}

TEST(CircleCast, DistanceLimitAndDegenerateInputs) {
    const std::vector<WorldBox> boxes = {kSquare};
    EXPECT_EQ(CircleCastAll(boxes, {-3, 0.5f}, 0.5f, {1, 0}, 2.5f).size(), 1u);  // contact at the limit
    EXPECT_TRUE(CircleCastAll(boxes, {-3, 0.5f}, 0.5f, {1, 0}, 2.49f).empty());
    EXPECT_EQ(CircleCastAll(boxes, {-300, 0.5f}, 0.5f, {1, 0}, kUnlimitedDistance).size(), 1u);
    EXPECT_TRUE(CircleCastAll(boxes, {-3, 0.5f}, 0.5f, {1, 0}, -1).empty());
    // A zero direction finds nothing, even a box the circle already overlaps.
    EXPECT_TRUE(CircleCastAll(boxes, {0.5f, 0.5f}, 0.5f, {0, 0}, 10).empty());
    // A zero radius is a ray.
    const std::vector<CircleHit> ray = CircleCastAll(boxes, {-3, 0.25f}, 0.0f, {1, 0}, 10);
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_FLOAT_EQ(ray[0].distance, 3.0f);
    EXPECT_EQ(ray[0].normal.x, -1.0f);
}

TEST(CircleCast, BoxesTouchedAtTheStartAreHitAtDistanceZero) {
    const std::vector<WorldBox> boxes = {kSquare};
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 point;
        Vec2 normal;
    };
    const Case cases[] = {
        {"centre outside, within reach", {-0.3f, 0.5f}, {0, 0.5f}, {-1, 0}},
        {"centre outside a corner", {1.15f, 1.2f}, {1, 1}, {0.6f, 0.8f}},
        {"centre inside: normal against the cast", {0.5f, 0.25f}, {0.5f, 0.25f}, {0, -1}},
        // A cast from where a ray met the box: the contact is the start point itself.
        {"centre on a face", {0, 0.7f}, {0, 0.7f}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CircleHit> hits = CircleCastAll(boxes, c.origin, 0.5f, {0, 1}, 10);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].centroid.x, c.origin.x);
        EXPECT_EQ(hits[0].centroid.y, c.origin.y);
        ExpectNear(hits[0].point, c.point);
        ExpectNear(hits[0].normal, c.normal);
    }
    const std::vector<CircleHit> fromSurface = CircleCastAll(boxes, {0, 0.7f}, 0.25f, {-1, 0.2f}, 10);
    ASSERT_EQ(fromSurface.size(), 1u);
    EXPECT_EQ(fromSurface[0].point.x, 0.0f);
    EXPECT_EQ(fromSurface[0].point.y, 0.7f);
}

TEST(CircleCast, SortedByDistanceThenRegistrationAndMasked) {
    const std::vector<WorldBox> boxes = {
        Box(50, {9, 0}, {0.5f, 0.5f}),     Box(40, {6, 3}, {0.5f, 0.5f}),  // off the path
        Box(30, {5, 0.5f}, {0.5f, 0.5f}),                                  // face at x 4.5, tied with 20
        Box(20, {5, -0.5f}, {0.5f, 0.5f}), Box(15, {3, 0}, {0.5f, 0.5f}, /*layer=*/2),  // ignored by default
        Box(10, {0.2f, 0}, {0.5f, 0.5f}),  // overlapping at the start
    };
    auto ids = [](const std::vector<CircleHit>& hits) {
        std::vector<uint32_t> out;
        for (const CircleHit& h : hits) out.push_back(h.collider);
        return out;
    };
    const std::vector<uint32_t> byDefault = ids(CircleCastAll(boxes, {0, 0}, 0.5f, {1, 0}, 100));
    EXPECT_EQ(byDefault, (std::vector<uint32_t>{10, 30, 20, 50}));
    const std::vector<uint32_t> every = ids(CircleCastAll(boxes, {0, 0}, 0.5f, {1, 0}, 100, kAllLayers));
    EXPECT_EQ(every, (std::vector<uint32_t>{10, 15, 30, 20, 50}));
    EXPECT_TRUE(CircleCastAll(boxes, {0, 0}, 0.5f, {1, 0}, 100, 1u << 9).empty());
}

TEST(CircleCast, ManyEqualDistancesKeepRegistrationOrder) {
    // Enough ties that an unstable sort would reorder them; every left face is at x = 4.5.
    std::vector<WorldBox> boxes;
    for (uint32_t i = 0; i < 40; ++i) {
        boxes.push_back(Box((i * 17) % 40, {5, 0}, {0.5f, 0.1f + 0.05f * static_cast<float>(i)}));
    }
    const std::vector<CircleHit> hits = CircleCastAll(boxes, {0, 0}, 0.5f, {1, 0}, 100);
    ASSERT_EQ(hits.size(), boxes.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider, boxes[i].collider) << "at " << i;
        EXPECT_EQ(hits[i].distance, hits[0].distance);
    }
}

TEST(CircleCast, AgreesWithABruteForceReferenceOnRandomCasts) {
    Rng rng(20240611);
    const float length = 100.0f;
    int hitCount = 0;
    for (int i = 0; i < 2000; ++i) {
        const WorldBox box = Box(1, {rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)},
                                 {rng.Range(0.05f, 1.5f), rng.Range(0.05f, 1.5f)});
        const float radius = rng.Range(0.05f, 1.0f);
        // Far starts too: the aim's casts cross a board some 30 world units tall.
        const float reach = i % 2 == 0 ? 6.0f : 40.0f;
        const Vec2 origin{rng.Range(-reach, reach), rng.Range(-reach, reach)};
        // Aimed near the box, so that most casts meet it.
        const Vec2 unit =
            (box.centre + Vec2{rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)} - origin).Normalized();
        if (DistanceToBox(box, origin.x, origin.y) <= radius + 1e-3)
            continue;  // start overlaps have their test

        SCOPED_TRACE(testing::Message() << "case " << i);
        const std::vector<CircleHit> hits = CircleCastAll(std::vector{box}, origin, radius, unit, length);
        const double closest = ClosestApproach(box, origin, unit, length);
        if (hits.empty()) {
            EXPECT_GT(closest, radius - 1e-4);
            continue;
        }
        ++hitCount;
        ASSERT_EQ(hits.size(), 1u);
        const CircleHit& hit = hits[0];
        EXPECT_LE(closest, radius + 1e-4);
        // At first contact the circle just touches; a little earlier it did not, and by convexity
        // it touched nowhere before.
        EXPECT_NEAR(DistanceToBox(box, hit.centroid.x, hit.centroid.y), radius, 1e-4);
        const double earlier = hit.distance - 1e-3;
        EXPECT_GT(DistanceToBox(box, origin.x + unit.x * earlier, origin.y + unit.y * earlier), radius);
        ExpectNear(hit.centroid, origin + unit * hit.distance, 1e-4f);
        // The contact point is on the box, the normal points from it to the centroid.
        EXPECT_NEAR(DistanceToBox(box, hit.point.x, hit.point.y), 0.0, 1e-6);
        ExpectNear(hit.point + hit.normal * radius, hit.centroid, 1e-4f);
        EXPECT_NEAR(hit.normal.Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_GT(hitCount, 200);  // the sample exercised hits, not only misses
}

}  // namespace
}  // namespace engine
