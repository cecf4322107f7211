/*
 * Pins a seeded integer generator to exact known samples, then checks that its other draws come
 * from the same stream. firstInts reads that stream and moves the generator on, so an expected
 * value depends on how many samples a test has already taken. Doubles, floats, ranged integers and
 * bytes are recomputed from the literal samples of seeds 0 and 1. A stub with a constant sample
 * exercises the ranged draw that the interface itself supplies.
 */
#include "geometry/DefaultRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace territory {
namespace {

using ::testing::ElementsAre;

// Takes the generator by reference, so the samples are consumed: a second call on the same object
// continues where the first stopped.
std::vector<int> firstInts(DefaultRandom& random, int count) {
    std::vector<int> result;
    for (int i = 0; i < count; ++i) result.push_back(random.nextInt());
    return result;
}

TEST(DefaultRandom, SeedZeroGivesTheReferenceSequence) {
    DefaultRandom random(0);
    EXPECT_THAT(firstInts(random, 5), ElementsAre(1559595546, 1755192844, 1649316166, 1198642031, 442452829));
}

TEST(DefaultRandom, SeedOneGivesTheReferenceSequence) {
    DefaultRandom random(1);
    EXPECT_THAT(firstInts(random, 5), ElementsAre(534011718, 237820880, 1002897798, 1657007234, 1412011072));
}

TEST(DefaultRandom, SameSeedSameSequence) {
    DefaultRandom a(123456789);
    DefaultRandom b(123456789);
    EXPECT_EQ(firstInts(a, 200), firstInts(b, 200));
}

TEST(DefaultRandom, NegatedSeedGivesTheSameSequence) {
    DefaultRandom a(987654);
    DefaultRandom b(-987654);
    EXPECT_EQ(firstInts(a, 100), firstInts(b, 100));
}

// INT_MIN has no positive counterpart in an int, so it cannot simply be negated like the seed in
// the test above; it shares the sequence of INT_MAX instead.
TEST(DefaultRandom, SmallestSeedBehavesLikeTheLargest) {
    DefaultRandom a(INT_MIN);
    DefaultRandom b(INT_MAX);
    EXPECT_EQ(firstInts(a, 100), firstInts(b, 100));
}

TEST(DefaultRandom, SamplesStayInRangeForExtremeSeeds) {
    // The large seeds drive the seeding through 32-bit wrap-around.
    for (int seed : {INT_MIN, INT_MAX, INT_MAX - 1, -1, 161803398, -161803398, 1985680249}) {
        DefaultRandom random(seed);
        for (int i = 0; i < 2000; ++i) {
            const int r = random.nextInt();
            ASSERT_GE(r, 0) << "seed " << seed;
            ASSERT_LT(r, IRandom::MAX_INT) << "seed " << seed;
        }
    }
}

TEST(DefaultRandom, FirstFloatForSeedZeroIsExact) {
    DefaultRandom random(0);
    const float f = random.nextFloat();
    // The product is formed in double and narrowed to float once, at the end. Multiplying in float
    // could round differently and break the exact comparison.
    EXPECT_EQ(f, static_cast<float>(1559595546 * (1.0 / 2147483647)));
    EXPECT_EQ(f, 0.72624326f);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.7f", static_cast<double>(f));
    EXPECT_STREQ(printed, "0.7262433");
}

TEST(DefaultRandom, DoubleIsTheSampleTimesTheInverseOfM) {
    DefaultRandom random(1);
    EXPECT_EQ(random.nextDouble(), 534011718 * (1.0 / 2147483647));
    // Getting the second sample of seed 1 here shows that nextDouble used up exactly one.
    EXPECT_EQ(random.nextInt64(), std::int64_t{237820880});
}

TEST(DefaultRandom, RangedIntTakesTheTruncatingRemainder) {
    DefaultRandom random(0);
    EXPECT_EQ(random.nextInt(0, 10), 6);  // 1559595546 mod 10
    // The calls consume samples one after another, so their order matters. 1755192844 leaves 1 for
    // a span of 3, giving 6; 1649316166 leaves 1 for a span of 5, giving -6.
    EXPECT_EQ(random.nextInt(5, 8), 5 + 1755192844 % 3);
    EXPECT_EQ(random.nextInt(-7, -2), -7 + 1649316166 % 5);
    // A span wider than an int does not overflow.
    EXPECT_EQ(random.nextInt(INT_MIN, INT_MAX), static_cast<int>(std::int64_t{INT_MIN} + 1198642031));
}

// A source that answers a fixed sample, to reach the interface's own nextInt(from, to).
class FixedRandom final : public IRandom {
public:
    IRandom& reinit(int) override { return *this; }
    int nextInt() override { return 1559595546; }
    std::int64_t nextInt64() override { return nextInt(); }
    void nextBytes(std::span<std::uint8_t>) override {}
    float nextFloat() override { return 0.0f; }
    double nextDouble() override { return 0.0; }
    using IRandom::nextInt;
};

TEST(DefaultRandom, InterfaceDefaultRangedIntUsesNextInt) {
    FixedRandom random;
    EXPECT_EQ(random.nextInt(0, 10), 6);
    // 1559595546 leaves 5 for the span of 7, so the result is 105.
    EXPECT_EQ(random.nextInt(100, 107), 100 + 1559595546 % 7);
}

// Each byte costs a whole sample, of which the low eight bits are kept: the first is 1559595546
// mod 256 = 26.
TEST(DefaultRandom, BytesTakeTheLowBitsOfOneSampleEach) {
    DefaultRandom random(0);
    std::array<std::uint8_t, 5> bytes{};
    random.nextBytes(bytes);
    EXPECT_THAT(bytes, ElementsAre(1559595546 & 0xFF, 1755192844 & 0xFF, 1649316166 & 0xFF, 1198642031 & 0xFF,
                                   442452829 & 0xFF));
}

TEST(DefaultRandom, ReinitStartsOverAndReturnsTheSameObject) {
    DefaultRandom random(1);
    random.nextInt();
    random.nextInt();
    // Two draws have moved the state on, so matching seed 0 from its first sample shows that
    // nothing of the earlier run survives.
    DefaultRandom& same = random.reinit(0);
    EXPECT_EQ(&same, &random);
    EXPECT_THAT(firstInts(random, 3), ElementsAre(1559595546, 1755192844, 1649316166));
}

TEST(DefaultRandom, UnseededSourcesDrawInRange) {
    DefaultRandom a;
    DefaultRandom b;
    const std::vector<int> first = firstInts(a, 50);
    const std::vector<int> second = firstInts(b, 50);
    for (int r : first) EXPECT_TRUE(r >= 0 && r < IRandom::MAX_INT);
    // Two entropy seeds agreeing on 50 samples would mean a fixed seed.
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace territory
