/*
 * Steps one body with IntegrateBody and checks the semi-implicit Euler rule: gravity changes the
 * velocity first, then the position moves by the new velocity. One test checks single steps over
 * several gravity scales and step lengths, the other the sum of many small steps.
 */
#include "engine/physics/falling_body.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(IntegrateBody, VelocityFirstThenPosition) {
    struct Case {
        float gravityScale;
        float dt;
        Vec2 velocity;  // after one step from (1, 2) m/s
        Vec2 position;  // after one step from (0, 10)
    };
    const float g = 9.81f;
    // In the first row the velocity falls to 2 - 4.905 = -2.905, so y ends at 10 - 1.4525 =
    // 8.5475; moving by the old velocity would give 11.
    const Case cases[] = {
        {1.0f, 0.5f, {1, 2 - g * 0.5f}, {0.5f, 10 + (2 - g * 0.5f) * 0.5f}},
        {2.0f, 0.5f, {1, 2 - g}, {0.5f, 10 + (2 - g) * 0.5f}},
        {0.0f, 0.5f, {1, 2}, {0.5f, 11}},
        {1.0f, 0.0f, {1, 2}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.gravityScale << ", dt " << c.dt);
        Vec2 position{0, 10};
        Vec2 velocity{1, 2};
        IntegrateBody(position, velocity, c.gravityScale, c.dt);
        EXPECT_FLOAT_EQ(velocity.x, c.velocity.x);
        EXPECT_FLOAT_EQ(velocity.y, c.velocity.y);
        EXPECT_FLOAT_EQ(position.x, c.position.x);
        EXPECT_FLOAT_EQ(position.y, c.position.y);
    }
}

TEST(IntegrateBody, FallsTheSemiImplicitDistanceOverOneSecond) {
    // 120 steps of 1/120 s from rest: v = -g, y = -g * dt^2 * (1 + 2 + ... + 120) = -g * 121 / 240.
    Vec2 position;
    Vec2 velocity;
    for (int i = 0; i < 120; ++i) IntegrateBody(position, velocity, 1.0f, 1.0f / 120.0f);
    EXPECT_NEAR(velocity.y, -9.81f, 1e-4f);
    // About -4.946, against -4.905 for a continuous fall, so the tolerance of 1e-4 tells the two
    // apart.
    EXPECT_NEAR(position.y, -9.81f * 121.0f / 240.0f, 1e-4f);
    EXPECT_EQ(position.x, 0.0f);
}

}  // namespace
}  // namespace engine
