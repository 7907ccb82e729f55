// The seeded random source: a seed replays the same draws, and every draw stays in its range (an
// empty integer range gives its lower end, which the bot and the board build rely on).
#include "engine/core/rng.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

TEST(Rng, ASeedReplaysItsDrawsAndEveryDrawStaysInItsRange) {
    Rng a(42), b(42), other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        differs = differs || x != other.NextU64();

        const int n = a.Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float f = a.Range(-80.0f, 80.0f);
        EXPECT_GE(f, -80.0f);
        EXPECT_LE(f, 80.0f);
        const float v = a.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        // b draws the same kinds, so the two stay in step.
        (void)b.Range(-3, 4);
        (void)b.Range(-80.0f, 80.0f);
        (void)b.Value();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    a.Seed(42);
    Rng fresh(42);
    EXPECT_EQ(a.NextU64(), fresh.NextU64());
}

}  // namespace
}  // namespace engine
