// The same inputs give bit-identical results: the queries keep no state and read no clock, and
// their order rules leave nothing to chance.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/rng.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/boxes.h"

namespace engine {
namespace {

// Every float of a run's results, in order, so two runs can be compared bit for bit.
std::vector<uint32_t> RunScenario(const std::vector<WorldBox>& boxes) {
    std::vector<uint32_t> out;
    auto bits = [&out](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        out.push_back(u);
    };
    Rng rng(7);
    for (int i = 0; i < 200; ++i) {
        const Vec2 origin{rng.Range(-3.0f, 3.0f), rng.Range(-5.0f, 0.0f)};
        const Vec2 direction{rng.Range(-1.0f, 1.0f), 1.0f};
        if (const std::optional<RayHit> hit = RayCast(boxes, origin, direction, 100.0f)) {
            out.push_back(hit->collider);
            for (float f : {hit->point.x, hit->point.y, hit->normal.x, hit->normal.y, hit->distance}) bits(f);
        }
        for (const CircleHit& hit : CircleCastAll(boxes, origin, 0.25f, direction, kUnlimitedDistance)) {
            out.push_back(hit.collider);
            for (float f : {hit.distance, hit.centroid.x, hit.centroid.y, hit.point.x, hit.point.y}) bits(f);
        }
        for (uint32_t id : OverlapCircle(boxes, origin, 0.7f)) out.push_back(id);
    }
    Vec2 position{0, 5};
    Vec2 velocity{0.3f, 0};
    for (int i = 0; i < 240; ++i) IntegrateBody(position, velocity, 1.0f, 1.0f / 120.0f);
    bits(position.x);
    bits(position.y);
    return out;
}

TEST(Physics, SameInputsGiveBitIdenticalResults) {
    std::vector<WorldBox> boxes;
    Rng rng(42);
    for (uint32_t i = 0; i < 300; ++i) {
        boxes.push_back(
            test::Box(i, {rng.Range(-3.0f, 3.0f), rng.Range(0.0f, 10.0f)}, {0.11f, 0.11f}, rng.Range(0, 6)));
    }
    const std::vector<uint32_t> first = RunScenario(boxes);
    const std::vector<WorldBox> copy = boxes;
    EXPECT_EQ(RunScenario(copy), first);
    EXPECT_GT(first.size(), 1000u);  // the scenario did hit things
}

}  // namespace
}  // namespace engine
