/*
 * Checks that the random jitter along an edge depends on the edge and not on the direction in
 * which it is walked. The seed combines both end points symmetrically, and points are drawn from
 * the lower end, then reversed if the caller started at the other. Expected lists come from
 * makeLinePoints with an identically seeded generator, so both sides must draw in the same order.
 * The form with an origin edge takes seed and count from that edge but amplitude from the current
 * one, which lets moved copies of an edge keep matching shapes.
 */
#include "geometry/EdgeRandomizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/DefaultRandom.h"
#include "geometry/PointsGenerator2D.h"
#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const float2 kP{3.7f, 1.2f};
const float2 kQ{10.3f, 6.9f};

// Exclusive-or ignores order, so an edge and its reverse get the same seed.
int edgeSeed(float2 a, float2 b) { return Utils::hash(a) ^ Utils::hash(b); }

// The list of an edge traversed the other way: its start, then the other list's points reversed.
std::vector<float2> reversedEdge(float2 start, const std::vector<float2>& forward) {
    // A list holds its start but not its far end. For P, a, b the reverse from Q is Q, b, a: the
    // added start replaces the missing end, and rend() - 1 drops P. The input must not be empty.
    std::vector<float2> result{start};
    result.insert(result.end(), forward.rbegin(), forward.rend() - 1);
    return result;
}

TEST(EdgeRandomizer, CreateSeedsFromBothEndsAndMarksBackwardEdges) {
    const EdgeRandomizer forward = EdgeRandomizer::create(kP, kQ);
    EXPECT_EQ(forward.seed, edgeSeed(kP, kQ));
    // The coordinates enter the hash as the whole numbers 3, 1, 10 and 6, which combine to 14; the
    // fractions play no part here.
    EXPECT_EQ(forward.seed, 3 ^ 1 ^ 10 ^ 6);
    EXPECT_FALSE(forward.inversed);
    const EdgeRandomizer backward = EdgeRandomizer::create(kQ, kP);
    EXPECT_EQ(backward.seed, forward.seed);
    EXPECT_TRUE(backward.inversed);
    EXPECT_TRUE(EdgeRandomizer::create({1, 5}, {1, 2}).inversed);   // equal x, lower y
    EXPECT_FALSE(EdgeRandomizer::create({1, 2}, {1, 5}).inversed);
    EXPECT_FALSE(EdgeRandomizer::create({1, 2}, {1, 2}).inversed);
}

// The instance form and the static seed form both take four arguments with their defaults, so a
// four-argument call is ambiguous: the tests name the fifth argument (nullptr / std::nullopt).

TEST(EdgeRandomizer, InstanceGenerateDrawsFromItsSeed) {
    const EdgeRandomizer r = EdgeRandomizer::create(kP, kQ);
    DefaultRandom reference(r.seed);
    const std::vector<float2> expected = PointsGenerator2D::makeLinePoints(kP, kQ, 1.5f, {0.2f, 0.3f}, &reference);
    // Guards against a trivial pass: with only the start in the list, the jitter would not be
    // compared at all.
    ASSERT_GT(expected.size(), 5u);
    EXPECT_THAT(r.generate(kP, kQ, 1.5f, {0.2f, 0.3f}, nullptr), ElementsAreArray(expected));

    // A given source replaces the seeded one.
    DefaultRandom given(99);
    // A second generator with the same seed is needed because each call advances the one it is
    // given.
    DefaultRandom reference99(99);
    EXPECT_THAT(r.generate(kP, kQ, 1.5f, {0.2f, 0.3f}, &given),
                ElementsAreArray(PointsGenerator2D::makeLinePoints(kP, kQ, 1.5f, {0.2f, 0.3f}, &reference99)));
}

TEST(EdgeRandomizer, InversedInstanceGeneratesFromTheOtherEndAndStartsWithFrom) {
    const EdgeRandomizer r = EdgeRandomizer::create(kQ, kP);
    ASSERT_TRUE(r.inversed);
    const std::vector<float2> points = r.generate(kQ, kP, 1.5f, {0.2f, 0.3f}, nullptr);
    DefaultRandom reference(r.seed);
    // The reference is drawn from P to Q although the call went from Q to P, since the noise must
    // be consumed from the same end in both directions.
    const std::vector<float2> fromP = PointsGenerator2D::makeLinePoints(kP, kQ, 1.5f, {0.2f, 0.3f}, &reference);
    EXPECT_THAT(points, ElementsAreArray(reversedEdge(kQ, fromP)));
    EXPECT_EQ(points.front(), kQ);
    EXPECT_EQ(std::count(points.begin(), points.end(), kP), 0);
}

TEST(EdgeRandomizer, StaticFormScalesTheNoiseByTheEdgeLength) {
    // The edge is about 8.72 long, so a noise of 0.05 becomes about 0.44 here. The instance form
    // above takes its noise as an absolute amount.
    const float L = length(kQ - kP);
    DefaultRandom reference(edgeSeed(kP, kQ));
    const std::vector<float2> expected =
        PointsGenerator2D::makeLinePoints(kP, kQ, 1.0f, float2(0.05f, 0.02f) * L, &reference);
    EXPECT_THAT(EdgeRandomizer::generate(kP, kQ, 1.0f, {0.05f, 0.02f}, std::nullopt), ElementsAreArray(expected));

    DefaultRandom seeded(1234);
    // An explicit seed replaces the one derived from the end points.
    EXPECT_THAT(EdgeRandomizer::generate(kP, kQ, 1.0f, {0.05f, 0.02f}, 1234),
                ElementsAreArray(PointsGenerator2D::makeLinePoints(kP, kQ, 1.0f, float2(0.05f, 0.02f) * L, &seeded)));
}

TEST(EdgeRandomizer, StaticFormGeneratesFromTheLowerEnd) {
    const std::vector<float2> forward = EdgeRandomizer::generate(kP, kQ, 1.0f, {0.05f, 0.02f}, std::nullopt);
    const std::vector<float2> backward = EdgeRandomizer::generate(kQ, kP, 1.0f, {0.05f, 0.02f}, std::nullopt);
    ASSERT_GT(forward.size(), 3u);
    EXPECT_EQ(forward.front(), kP);
    EXPECT_THAT(backward, ElementsAreArray(reversedEdge(kQ, forward)));
}

TEST(EdgeRandomizer, AnEdgeAndItsReverseGiveTheSameJitterInReverseOrder) {
    // The first pair starts at its lower end and the other two at their higher one. The second is
    // vertical, so there y alone decides the direction.
    for (const auto& [p, q] : {std::pair{kP, kQ}, std::pair{float2(-2, 5), float2(-2, -7)},
                               std::pair{float2(0, 0), float2(-6.5f, 0.25f)}}) {
        const std::vector<float2> pq = EdgeRandomizer::generate(p, q, 1.3f, {0.08f, 0.06f}, p, q);
        const std::vector<float2> qp = EdgeRandomizer::generate(q, p, 1.3f, {0.08f, 0.06f}, q, p);
        ASSERT_GT(pq.size(), 4u);
        EXPECT_EQ(pq.front(), p);
        EXPECT_EQ(qp.front(), q);
        EXPECT_EQ(std::count(pq.begin(), pq.end(), q), 0);
        EXPECT_EQ(std::count(qp.begin(), qp.end(), p), 0);
        EXPECT_THAT(qp, ElementsAreArray(reversedEdge(q, pq)));
    }
}

TEST(EdgeRandomizer, RegionFormCountsOnTheOriginEdgeAndScalesOnTheCurrentOne) {
    // The current edge is half the origin edge: the count follows the origin, the amplitude the
    // current edge.
    const float2 from{1, 1};
    const float2 to{3, 1};
    const float2 originFrom{0, 1};
    const float2 originTo{4, 1};
    const std::vector<float2> points = EdgeRandomizer::generate(from, to, 2.0f, {0.1f, 0.1f}, originFrom, originTo);
    DefaultRandom reference(edgeSeed(originFrom, originTo));
    // The result of 9 holds because EPSILON is lost in rounding at this size: 8 stays 8 when
    // truncated, and one is added.
    const int n = static_cast<int>(4.0f * 2.0f - Utils::EPSILON) + 1;
    EXPECT_EQ(n, 9);
    // The amplitude is 0.1 times the current length of 2, so 0.2; using the origin length of 4
    // would double it.
    const std::vector<float2> expected =
        PointsGenerator2D::makeLinePoints(from, to, n, float2(0.1f, 0.1f) * 2.0f, &reference);
    EXPECT_THAT(points, ElementsAreArray(expected));
}

TEST(EdgeRandomizer, RegionEdgesMovedApartStayParallel) {
    // Two regions share the origin edge P-Q and have moved it apart by +-s.
    const float2 s{0.0f, 0.5f};
    const std::vector<float2> a = EdgeRandomizer::generate(kP + s, kQ + s, 1.0f, {0.05f, 0.05f}, kP, kQ);
    // The second region walks the edge backwards, so its origin ends are swapped as well. Seed and
    // drawing end then agree with the first region, and equal lengths give equal amplitudes.
    const std::vector<float2> b = EdgeRandomizer::generate(kQ - s, kP - s, 1.0f, {0.05f, 0.05f}, kQ, kP);
    ASSERT_EQ(a.size(), b.size());
    const std::vector<float2> bReversed = reversedEdge(kP - s, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, bReversed[i].x, 1e-5f);
        // The copies were moved by +0.5 and -0.5 in y, so matching points lie 1 apart. The
        // tolerance covers rounding at the different positions.
        EXPECT_NEAR(a[i].y, bReversed[i].y + 1.0f, 1e-5f);
    }
}

TEST(EdgeRandomizer, ShortOriginEdgeGivesOnlyItsStart) {
    // The point returned is the start of the current edge, (5, 5), and not that of the origin
    // edge, although the origin's length decides the count.
    EXPECT_THAT(EdgeRandomizer::generate({5, 5}, {0, 0}, 0.1f, {0.3f, 0.3f}, {0, 0}, {10, 0}),
                ElementsAre(float2(5, 5)));  // 10 * 0.1 = 1: one point
    // Here 9 * 0.1 = 0.9 stays below one, yet the list is not empty: the start is still returned.
    EXPECT_THAT(EdgeRandomizer::generate({0, 0}, {5, 5}, 0.1f, {0.3f, 0.3f}, {0, 0}, {9, 0}),
                ElementsAre(float2(0, 0)));
}

}  // namespace
}  // namespace territory
