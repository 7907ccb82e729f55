// The engine's small math, on the values the game's rules lean on: half-way rounding (the cell a
// point goes to, the rows a board moves), the length below which a vector has no direction, the
// aim's signed angle, and the moves and blends that place nodes.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourAndTheRestToTheNearest) {
    struct Case {
        double v;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49, 0},
        {0.51, 1},
        {2.5000001, 3},
        {2.4999999, 2},
        {7.0, 7},
        {-7.0, -7},
        {1000000.5, 1000000},
        {1000001.5, 1000002},
        {-0.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.expected) << c.v;
}

TEST(Normalized, AVectorOfLength1eMinus5OrLessHasNoDirection) {
    struct Case {
        float length;
        bool unit;  ///< normalises to length 1 (else to the zero vector)
    };
    for (const Case c : {Case{0.0f, false}, Case{1e-6f, false}, Case{1e-5f, false}, Case{1.1e-5f, true},
                         Case{1.0f, true}, Case{1e6f, true}}) {
        // Along a diagonal, so both components are divided.
        const float side = c.length / std::sqrt(2.0f);
        const Vec2 v2 = Vec2{side, -side}.Normalized();
        const Vec3 v3 = Vec3{side, 0.0f, -side}.Normalized();
        if (c.unit) {
            EXPECT_NEAR(v2.Magnitude(), 1.0f, 1e-6f) << c.length;
            EXPECT_NEAR(v3.Magnitude(), 1.0f, 1e-6f) << c.length;
            EXPECT_GT(v2.x, 0.0f) << c.length;
            EXPECT_LT(v3.z, 0.0f) << c.length;
        } else {
            EXPECT_EQ(v2.x, 0.0f) << c.length;
            EXPECT_EQ(v2.y, 0.0f) << c.length;
            EXPECT_EQ(v3.SqrMagnitude(), 0.0f) << c.length;
        }
    }
}

TEST(SignedAngle, CounterClockwiseIsPositiveAndDegenerateVectorsGiveZero) {
    const Vec2 up{0.0f, 1.0f};
    struct Case {
        Vec2 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},
        {{1, 0}, {0, -1}, -90.0f},
        {up, {-1, 1}, 45.0f},  // aiming left of straight up is positive
        {up, {1, 1}, -45.0f},
        {up, {-1, 0.17632698f}, 80.0f},  // the aim's steepest left
        {up, {0, 5}, 0.0f},              // lengths do not matter
        {up, {0, -1}, 180.0f},           // straight back: no cross product, counted positive
        {up, {0, 0}, 0.0f},              // no direction
        {{0, 0}, up, 0.0f},
        {{1, 1e-4f}, {3, 3e-4f}, 0.0f},  // parallel: rounding past 1 in the cosine is clamped
    };
    for (const Case& c : cases) {
        const float a = Vec2::SignedAngle(c.from, c.to);
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Vec2::Angle(c.from, c.to), std::fabs(c.degrees), 1e-3f);
    }
}

TEST(VectorMath, EqualityMovesBlendsAndRotations) {
    // Two points are equal below a squared distance of 1e-10.
    EXPECT_EQ((Vec2{1, 2}), (Vec2{1, 2.000001f}));
    EXPECT_NE((Vec2{1, 2}), (Vec2{1, 2.0001f}));
    EXPECT_EQ((Vec3{1, 2, 3}), (Vec3{1, 2, 3.000001f}));
    EXPECT_NE((Vec3{1, 2, 3}), (Vec3{1, 2, 3.0001f}));

    // A move lands exactly on its target once within reach, and never overshoots.
    const Vec2 moved = Vec2::MoveTowards({0, 0}, {3, 4}, 2.0f);
    EXPECT_FLOAT_EQ(moved.x, 1.2f);
    EXPECT_FLOAT_EQ(moved.y, 1.6f);
    for (const float reach : {5.0f, 10.0f}) {
        const Vec2 at = Vec2::MoveTowards({0, 0}, {3, 4}, reach);
        EXPECT_EQ(at.x, 3.0f);
        EXPECT_EQ(at.y, 4.0f);
        const Vec3 at3 = Vec3::MoveTowards({0, 0, 0}, {3, 4, 12}, reach * 2.6f);
        EXPECT_EQ(at3.z, 12.0f);
    }

    // Blends clamp their share to 0..1.
    EXPECT_EQ(Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Vec2::Lerp({0, 0}, {4, 8}, 3.0f), (Vec2{4, 8}));
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {4, 8, 2}, 0.5f), (Vec3{2, 4, 1}));
    EXPECT_EQ(Clamp(5.0f, -1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5.0f, -1.0f, 1.0f), -1.0f);

    // The z rotation is counter-clockwise; a wall's reflection flips the component along its normal.
    EXPECT_EQ(RotateZ({1, 0}, 90.0f), (Vec2{0, 1}));
    EXPECT_EQ(RotateZ({1, 0}, -90.0f), (Vec2{0, -1}));
    EXPECT_EQ(Vec2::Reflect({3, 4}, {-1, 0}), (Vec2{-3, 4}));
}

}  // namespace
}  // namespace engine
