/*
 * Compares the point generators with results worked out by hand or replayed from a second random
 * source with the same seed. Many tests also take one more sample from the generator's source
 * afterwards and compare it with the reference, which shows how many draws were spent. The order
 * and number of draws is therefore part of what is fixed here: changing either breaks tests even
 * if the points still look reasonable. Sampling in a box and in a contour comes first, then points
 * along lines and borders, then merging of close points.
 */
#include "geometry/PointsGenerator2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The next sample of a source seeded like `seed` after `floats` float draws.
int sampleAfter(int seed, int floats) {
    // Replays the sequence from its start, so comparing the result with the tested source's next
    // integer proves that exactly `floats` float draws were made. A generated point costs two, one
    // per coordinate.
    DefaultRandom reference(seed);
    for (int i = 0; i < floats; ++i) reference.nextFloat();
    return reference.nextInt();
}

TEST(PointsGenerator2D, DomainMappingsAreInverse) {
    const Domain2d box(1, 2, 4, 8);
    // The box has its corner at (1, 2) and size 4 by 8, so x = 1 + 0.5 * 4 = 3 and y = 2 + 0.25 *
    // 8 = 4.
    EXPECT_EQ(PointsGenerator2D::pointToDomain({0.5f, 0.25f}, box), float2(3, 4));
    EXPECT_EQ(PointsGenerator2D::pointFromDomain({3, 4}, box), float2(0.5f, 0.25f));
}

TEST(PointsGenerator2D, UniformPointDrawsXThenY) {
    DefaultRandom random(0);
    const float2 p = PointsGenerator2D::makeUniformPoint(Domain2d(10, 20, 2, 4), random);
    DefaultRandom reference(0);
    // The draws go into named variables in separate statements because C++ leaves the evaluation
    // order of function arguments open, and x must get the first draw.
    const float u = reference.nextFloat();
    const float v = reference.nextFloat();
    EXPECT_EQ(p, float2(10 + u * 2, 20 + v * 4));
}

TEST(PointsGenerator2D, RandomFactories) {
    DefaultRandom a = PointsGenerator2D::random(17);
    DefaultRandom b(17);
    EXPECT_EQ(a.nextInt(), b.nextInt());
    const EdgeRandomizer r = PointsGenerator2D::random(float2(3, 4), float2(1, 9));
    const EdgeRandomizer e = EdgeRandomizer::create({3, 4}, {1, 9});
    EXPECT_EQ(r.seed, e.seed);
    EXPECT_EQ(r.inversed, e.inversed);
    // Without a seed there is no reference to compare with, so the range of the sample is all that
    // can be checked.
    DefaultRandom unpredictable = PointsGenerator2D::random();
    const int sample = unpredictable.nextInt();
    EXPECT_TRUE(sample >= 0 && sample < IRandom::MAX_INT);
}

TEST(PointsGenerator2D, NoPointsWantedDrawsNothing) {
    DefaultRandom random(5);
    EXPECT_TRUE(PointsGenerator2D::makePoints(0, Domain2d(), 0, 100, &random).empty());
    EXPECT_TRUE(PointsGenerator2D::makePoints(-3, Domain2d(), 0, 100, &random).empty());
    // Zero floats skipped: the source must still be at its very first sample after both calls.
    EXPECT_EQ(random.nextInt(), sampleAfter(5, 0));
}

TEST(PointsGenerator2D, WithoutSpacingPointsAreConsecutiveUniformPoints) {
    DefaultRandom random(3);
    const Domain2d box(0, 0, 10, 5);
    const std::vector<float2> points = PointsGenerator2D::makePoints(4, box, 0, 10, &random);
    DefaultRandom reference(3);
    std::vector<float2> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(PointsGenerator2D::makeUniformPoint(box, reference));
    EXPECT_THAT(points, ElementsAreArray(expected));
    EXPECT_EQ(random.nextInt(), reference.nextInt());  // stops as soon as it has four
}

TEST(PointsGenerator2D, SpacingLargerThanTheBoxGivesOnePointAfterMaxTriesFailures) {
    DefaultRandom random(11);
    // The first point has nothing to keep away from and is accepted. No other point of the default
    // box lies 2 away from it, so the following 37 candidates fail and the request for five ends
    // with one.
    const std::vector<float2> points = PointsGenerator2D::makePoints(5, Domain2d(), 2.0f, 37, &random);
    ASSERT_EQ(points.size(), 1u);
    DefaultRandom reference(11);
    EXPECT_EQ(points[0], PointsGenerator2D::makeUniformPoint(Domain2d(), reference));
    // One accepted and 37 rejected candidates at two floats each make 76 draws. The rejected ones
    // spend theirs too.
    EXPECT_EQ(random.nextInt(), sampleAfter(11, 2 * (1 + 37)));
}

TEST(PointsGenerator2D, SpacedPointsKeepTheirDistanceFromEachOtherAndTheCheckList) {
    DefaultRandom random(42);
    const std::vector<float2> check{{0.5f, 0.5f}};
    const std::vector<float2> points = PointsGenerator2D::makePoints(30, Domain2d(), 0.12f, 1000, &random, check);
    // 30 is an upper limit that the spacing may keep out of reach. The lower bound makes sure the
    // pairwise checks below have enough points to work on.
    ASSERT_GT(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(distance(points[i], check[0]), 0.12f);
        for (std::size_t j = i + 1; j < points.size(); ++j) EXPECT_GE(distance(points[i], points[j]), 0.12f);
    }
}

TEST(PointsGenerator2D, WithoutASourceEachCallDrawsAFreshOne) {
    const std::vector<float2> points = PointsGenerator2D::makePoints(20, Domain2d(1, 1, 2, 2));
    ASSERT_EQ(points.size(), 20u);
    for (const float2 p : points) EXPECT_TRUE(Domain2dExt::Contains(Domain2d(1, 1, 2, 2), p));
}

TEST(PointsGenerator2D, ContourPresetOfEnoughPointsIsReturnedWithoutDrawing) {
    DefaultRandom random(9);
    const std::vector<float2> contour{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<float2> preset{{5, 5}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    // Asking for two still returns all three preset points: the list isn't cut to the count, and
    // neither the point outside the contour nor the duplicates closer than 0.3 are removed.
    EXPECT_THAT(PointsGenerator2D::makePointsInContour(2, contour, 0.3f, 100, &random, {}, preset),
                ElementsAreArray(preset));
    EXPECT_THAT(PointsGenerator2D::makePointsInContour(3, contour, 0.3f, 100, &random, {}, preset),
                ElementsAreArray(preset));
    EXPECT_EQ(random.nextInt(), sampleAfter(9, 0));
}

TEST(PointsGenerator2D, ContourPointsAreTheInsideCandidatesInOrder) {
    // A triangle over half of its box: candidates beyond the diagonal are discarded.
    const std::vector<float2> contour{{0, 0}, {4, 0}, {0, 4}};
    DefaultRandom random(21);
    const std::vector<float2> points = PointsGenerator2D::makePointsInContour(6, contour, 0, 1000, &random);
    DefaultRandom reference(21);
    std::vector<float2> expected;
    int discarded = 0;
    // Repeats the sampling by hand: candidates come from the contour's bounding box, and a
    // discarded one has already used up its two draws, which keeps both sources in step.
    while (expected.size() < 6) {
        const float2 c = PointsGenerator2D::makeUniformPoint(Domain2d(0, 0, 4, 4), reference);
        if (Utils::countInsidePolygonWN(contour, c) == 0) {
            ++discarded;
            continue;
        }
        expected.push_back(c);
    }
    // Guards the test itself: had no candidate fallen beyond the diagonal, the discarding would
    // not have been exercised.
    EXPECT_GT(discarded, 0);
    EXPECT_THAT(points, ElementsAreArray(expected));
    // Equal next samples show that sampling stopped right at the sixth accepted point.
    EXPECT_EQ(random.nextInt(), reference.nextInt());
}

TEST(PointsGenerator2D, ContourPresetPointsTakePartInTheSpacing) {
    const std::vector<float2> contour{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<float2> preset{{0.5f, 0.5f}};
    const std::vector<float2> check{{0, 0}};
    DefaultRandom random(4);
    const std::vector<float2> points =
        PointsGenerator2D::makePointsInContour(12, contour, 0.2f, 500, &random, check, preset);
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points[0], preset[0]);
    // Starts at 1 because the preset point is taken as given. The inner loop starts at 0, so new
    // points are measured against the preset one as well.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_TRUE(Utils::isInsidePolygonWN(contour, points[i]));
        EXPECT_GE(distance(points[i], check[0]), 0.2f);
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE(distance(points[i], points[j]), 0.2f);
    }
}

TEST(PointsGenerator2D, ContourSamplingGivesUpAfterMaxTriesConsecutiveTries) {
    const std::vector<float2> contour{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DefaultRandom random(8);
    const std::vector<float2> points = PointsGenerator2D::makePointsInContour(4, contour, 5.0f, 25, &random);
    EXPECT_EQ(points.size(), 1u);
    // No two points of the unit square are 5 apart, so after the first point 25 candidates in a
    // row fail: 26 candidates, 52 floats.
    EXPECT_EQ(random.nextInt(), sampleAfter(8, 2 * (1 + 25)));
}

TEST(PointsGenerator2D, LineOfOnePointIsItsStartAndDrawsNothing) {
    DefaultRandom random(2);
    // The start is never jittered, so with a count of one the noise has nothing to act on and no
    // draw is made.
    EXPECT_THAT(PointsGenerator2D::makeLinePoints({1, 2}, {5, 2}, 1, {0.3f, 0.3f}, &random),
                ElementsAre(float2(1, 2)));
    EXPECT_THAT(PointsGenerator2D::makeLinePoints({1, 2}, {5, 2}, 1), ElementsAre(float2(1, 2)));
    EXPECT_EQ(random.nextInt(), sampleAfter(2, 0));
}

TEST(PointsGenerator2D, LineWithoutNoiseIsEvenlySpacedAndNeverIncludesItsEnd) {
    DefaultRandom random(2);
    // The step is a quarter of the segment, (1, 2). The end (4, 8) is left out so that consecutive
    // segments can be joined without repeating their shared vertex.
    EXPECT_THAT(PointsGenerator2D::makeLinePoints({0, 0}, {4, 8}, 4, {0, 0}, &random),
                ElementsAre(float2(0, 0), float2(1, 2), float2(2, 4), float2(3, 6)));
    EXPECT_EQ(random.nextInt(), sampleAfter(2, 6));  // two draws per inner point even without noise
}

TEST(PointsGenerator2D, LineJitterDrawsAlongThenAcross) {
    DefaultRandom random(7);
    const float2 from{1, 1};
    const float2 to{3, 1};
    const std::vector<float2> points = PointsGenerator2D::makeLinePoints(from, to, 2, {0.25f, 0.5f}, &random);
    DefaultRandom reference(7);
    const float r1 = reference.nextFloat();
    const float r2 = reference.nextFloat();
    // u = (1, 0), perpCCW(u) = (0, 1); offset = (d/2)*1 + a*u + b*perp.
    const float a = 0.25f * (2.0f * r1 - 1.0f);
    const float b = 0.5f * (2.0f * r2 - 1.0f);
    // The middle of the segment is 1 from its start. The draws, mapped from 0..1 to -1..1 and
    // scaled by the noise, move the point by up to 0.25 along the line and up to 0.5 across it.
    EXPECT_THAT(points, ElementsAre(from, float2(1 + (1 + a), 1 + b)));
}

TEST(PointsGenerator2D, NoiseAsAFractionOfTheSegment) {
    DefaultRandom random(7);
    const std::vector<float2> points =
        PointsGenerator2D::makeLinePoints({0, 0}, {0, 2}, 2, {0, 0.5f}, &random, false);
    DefaultRandom reference(7);
    // The draw for the movement along the line is made although its noise is zero, so it has to be
    // skipped to reach the one used across.
    reference.nextFloat();
    const float b = 0.5f * (2.0f * reference.nextFloat() - 1.0f);
    // u = d = (0, 2), perpCCW(u) = (-2, 0): the jitter across is b * 2 world units.
    ASSERT_EQ(points.size(), 2u);
    // The midpoint is (0, 1). With the direction left at its full length of 2, a noise of 0.5 can
    // move the point sideways by up to 1 world unit.
    EXPECT_EQ(points[1], float2(0, 1) + float2(-2, 0) * b);
}

TEST(PointsGenerator2D, JitteredOutPointsAreDroppedButSpendTheirDraws) {
    int shortest = 100;
    for (int seed = 0; seed < 20; ++seed) {
        DefaultRandom random(seed);
        const std::vector<float2> points = PointsGenerator2D::makeLinePoints({0, 0}, {1, 0}, 5, {3.0f, 0}, &random);
        // Five points mean four inner ones and eight draws, however many of them were dropped. A
        // dropped point is not drawn again, so the result may hold fewer than five.
        EXPECT_EQ(random.nextInt(), sampleAfter(seed, 8));
        for (std::size_t i = 1; i < points.size(); ++i) EXPECT_TRUE(points[i].x > 0 && points[i].x < 1);
        shortest = std::min(shortest, static_cast<int>(points.size()));
    }
    // At least one of the 20 seeds has to lose a point, otherwise dropping was never put to the
    // test.
    EXPECT_LT(shortest, 5);
}

TEST(PointsGenerator2D, DensityCountFollowsTheFloatRule) {
    const auto count = [](float length, float density) {
        DefaultRandom random(1);
        // The count depends on length times density. A fractional product rounds up, while a whole
        // product n gives n points where the small subtraction survives float rounding and n + 1
        // where it is lost.
        return PointsGenerator2D::makeLinePoints({0, 0}, {length, 0}, density, {0, 0}, &random).size();
    };
    EXPECT_EQ(count(1.0f, 2.5f), 3u);  // product 2.5
    EXPECT_EQ(count(1.0f, 0.0f), 1u);  // product 0
    EXPECT_EQ(count(1.0f, 1.0f), 1u);  // exactly 1: the subtraction takes effect
    EXPECT_EQ(count(1.0f, 2.0f), 2u);  // exactly 2: likewise
    EXPECT_EQ(count(1.0f, 3.0f), 4u);  // exactly 3: lost to rounding
    EXPECT_EQ(count(2.0f, 2.0f), 5u);  // exactly 4: lost to rounding
    // The int and float overloads differ: 1 is a count, 1.0f a density.
    EXPECT_EQ(PointsGenerator2D::makeLinePoints({0, 0}, {10, 0}, 1).size(), 1u);
    // The product is 10, another whole number where the subtraction is lost, hence 11 points.
    EXPECT_EQ(PointsGenerator2D::makeLinePoints({0, 0}, {10, 0}, 1.0f).size(), 11u);
}

TEST(PointsGenerator2D, BorderPointsListEachVertexThenItsEdgesPointsFromOneSource) {
    const std::vector<float2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // Two points per edge are its start and its middle. Since an edge leaves out its end, each
    // corner appears once, and the last edge runs back to the first vertex.
    EXPECT_THAT(PointsGenerator2D::makeBorderPoints(square, 2),
                ElementsAre(float2(0, 0), float2(1, 0), float2(2, 0), float2(2, 1), float2(2, 2), float2(1, 2),
                            float2(0, 2), float2(0, 1)));

    DefaultRandom random(13);
    const std::vector<float2> noisy = PointsGenerator2D::makeBorderPoints(square, 3, {0.1f, 0.2f}, &random);
    DefaultRandom reference(13);
    std::vector<float2> expected;
    for (std::size_t i = 0; i < square.size(); ++i) {
        // One reference source serves all four edges in turn. Restarting it for each edge would
        // repeat the same jitter and no longer match.
        const auto edge =
            PointsGenerator2D::makeLinePoints(square[i], square[(i + 1) % 4], 3, {0.1f, 0.2f}, &reference);
        expected.insert(expected.end(), edge.begin(), edge.end());
    }
    EXPECT_THAT(noisy, ElementsAreArray(expected));

    DefaultRandom byDensity(13);
    DefaultRandom referenceDensity(13);
    // The float argument selects the density version: 2 * 1.2 = 2.4 gives three points per edge,
    // each edge again continuing the same random sequence.
    const std::vector<float2> dense = PointsGenerator2D::makeBorderPoints(square, 1.2f, {0.1f, 0.2f}, &byDensity);
    expected.clear();
    for (std::size_t i = 0; i < square.size(); ++i) {
        const auto edge =
            PointsGenerator2D::makeLinePoints(square[i], square[(i + 1) % 4], 1.2f, {0.1f, 0.2f}, &referenceDensity);
        expected.insert(expected.end(), edge.begin(), edge.end());
    }
    EXPECT_THAT(dense, ElementsAreArray(expected));
}

TEST(PointsGenerator2D, SquareAndDomainBorders) {
    EXPECT_THAT(PointsGenerator2D::makeSquareBorderPoints(1),
                ElementsAre(float2(0, 0), float2(1, 0), float2(1, 1), float2(0, 1)));
    // Edges of length 2 have a product of 3 and so get four points 0.5 apart; edges of length 1
    // have 1.5 and get two. Together that makes the 12 points listed.
    EXPECT_THAT(PointsGenerator2D::makeDomainBorderPoints(1.5f, Domain2d(0, 0, 2, 1)),
                ElementsAre(float2(0, 0), float2(0.5f, 0), float2(1, 0), float2(1.5f, 0), float2(2, 0),
                            float2(2, 0.5f), float2(2, 1), float2(1.5f, 1), float2(1, 1), float2(0.5f, 1),
                            float2(0, 1), float2(0, 0.5f)));
}

TEST(PointsGenerator2D, FilterWithZeroDistanceMergesExactDuplicatesOnly) {
    const std::vector<float2> points{{0, 0}, {1, 0}, {0, 0}, {1, 1e-6f}};
    // The third point equals the first and merges into it without moving it. The last one is a
    // millionth away from (1, 0), which is enough to survive at distance zero.
    EXPECT_THAT(PointsGenerator2D::filterPoints(points, 0),
                ElementsAre(float2(0, 0), float2(1, 0), float2(1, 1e-6f)));
}

TEST(PointsGenerator2D, FilterMergesAClusterPairByPair) {
    const float2 a{0, 0};
    const float2 b{0.1f, 0};
    const float2 c{0, 0.1f};
    const std::vector<float2> points{a, b, c, {5, 5}};
    // First pass: i = 0 meets c first (j runs downward); second pass: the merged point meets b.
    const float2 first = (a + c) / 2.0f;
    // Halving pair by pair gives (0, 0.05) and then (0.05, 0.025), not the cluster's mean of about
    // (0.033, 0.033). The result therefore depends on the order in which pairs are visited, and
    // changing the loops would move it.
    const float2 second = (first + b) / 2.0f;
    EXPECT_THAT(PointsGenerator2D::filterPoints(points, 0.2f), ElementsAre(second, float2(5, 5)));
}

}  // namespace
}  // namespace territory
