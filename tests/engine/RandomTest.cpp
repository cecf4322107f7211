/*
 * Checks that the seeded generator repeats its sequence, keeps to its bounds and spreads its
 * values evenly. The seeds are fixed, so the draws are the same on each run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace territory {
namespace {

TEST(RandomTest, ASeedReplaysTheSameSequence) {
    SeededRandom a(1234), b(1234), other(1235);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 97;
        const int x = a.range(n);
        EXPECT_EQ(x, b.range(n));
        const float f = a.fraction();
        EXPECT_EQ(f, b.fraction());
        // Once range differs, || skips other's fraction and it falls out of step, which does not
        // matter because differs is already true.
        differs |= other.range(n) != x || other.fraction() != f;
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";
}

TEST(RandomTest, RangeStaysBelowItsBoundAndReachesEveryValue) {
    SeededRandom r(7);
    for (int n : {1, 2, 7, 1000}) {
        SCOPED_TRACE(n);
        std::vector<int> seen(static_cast<std::size_t>(n), 0);
        // For n = 7 this is 240 draws, about 34 per value, so a value that never turns up is not
        // down to chance.
        for (int i = 0; i < 20 * n + 100; ++i) {
            const int x = r.range(n);
            ASSERT_GE(x, 0);
            ASSERT_LT(x, n);
            ++seen[static_cast<std::size_t>(x)];
        }
        if (n <= 7) {
            for (int count : seen) EXPECT_GT(count, 0);
        }
    }
    // A bound of zero or less leaves no value to choose, and 0 comes back.
    EXPECT_EQ(r.range(0), 0);
    EXPECT_EQ(r.range(-5), 0);
    EXPECT_GE(r.range(2147483647), 0);
}

TEST(RandomTest, FractionsLieInTheClosedUnitInterval) {
    SeededRandom r(99);
    float lowest = 1, highest = 0;
    double sum = 0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float f = r.fraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        sum += f;
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

}  // namespace
}  // namespace territory
