/*
 * Checks an axis-aligned box stored as minimum corner and size, together with the free helpers
 * that test, grow, outline and build such boxes. Scaling and resizing hold the centre fixed and
 * recompute the corner, whereas the single-value setters leave the other stored values alone. Some
 * helpers edit the box they are given and others return a new one, and the tests keep the two
 * kinds apart.
 */
#include "geometry/Domain2d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;

void expectBox(const Domain2d& box, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(box.x(), x);
    EXPECT_FLOAT_EQ(box.y(), y);
    EXPECT_FLOAT_EQ(box.width(), w);
    EXPECT_FLOAT_EQ(box.height(), h);
}

TEST(Domain2d, DefaultIsTheUnitBoxAtTheOrigin) { expectBox(Domain2d(), 0, 0, 1, 1); }

TEST(Domain2d, CenterIsReadAndWrittenWithoutChangingTheSize) {
    Domain2d box(1, 2, 4, 6);
    EXPECT_EQ(box.center(), float2(3, 5));
    box.setCenter({0, 0});
    expectBox(box, -2, -3, 4, 6);
    box.setX(10);
    // Setting the height keeps y at -3, so the centre moves; only setCenter and the scaling
    // operations work from the centre.
    box.setHeight(1);
    expectBox(box, 10, -3, 4, 1);
}

TEST(Domain2d, MultiplyingScalesAboutTheCenterFromEitherSide) {
    // The centre is (2, 3). Factor 2 gives a size of 4 by 8 and a corner at (2 - 2, 3 - 4) = (0,
    // -1).
    const Domain2d box(1, 1, 2, 4);
    for (const Domain2d& scaled : {box * 2.0f, 2.0f * box}) {
        EXPECT_EQ(scaled.center(), box.center());
        expectBox(scaled, 0, -1, 4, 8);
    }
    for (const Domain2d& scaled : {box * float2(0.5f, 2), float2(0.5f, 2) * box}) {
        EXPECT_EQ(scaled.center(), box.center());
        expectBox(scaled, 1.5f, -1, 1, 8);
    }
}

TEST(Domain2dExt, ContainsIncludesTheEdgesAndGrowsByTheGap) {
    const Domain2d box(0, 0, 2, 1);
    struct Case {
        float2 pos;
        bool inside;
        bool insideWithGap;  // gap 0.5
    };
    const Case cases[] = {
        {{1, 0.5f}, true, true},   {{0, 0}, true, true},        {{2, 1}, true, true},
        {{2.1f, 0.5f}, false, true}, {{-0.5f, 1.5f}, false, true}, {{2.6f, 0.5f}, false, false},
        {{1, -0.6f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Domain2dExt::Contains(box, c.pos), c.inside) << c.pos.x << "," << c.pos.y;
        // The grown box includes its edges too: with a gap of 0.5, (-0.5, 1.5) is exactly its
        // corner and counts as inside.
        EXPECT_EQ(Domain2dExt::Contains(box, c.pos, 0.5f), c.insideWithGap) << c.pos.x << "," << c.pos.y;
    }
}

TEST(Domain2dExt, ResizeKeepsTheCenterAndEditsInPlace) {
    Domain2d box(0, 0, 2, 4);
    // The first number multiplies the size and the second is then added: 2 * 2 + 1 = 5 wide and 4
    // * 2 + 1 = 9 high.
    Domain2d& same = Domain2dExt::resize(box, 2, 1);
    EXPECT_EQ(&same, &box);
    expectBox(box, -1.5f, -2.5f, 5, 9);
    EXPECT_EQ(box.center(), float2(1, 2));
}

TEST(Domain2dExt, ResizedLeavesTheOriginalAlone) {
    const Domain2d box(0, 0, 2, 4);
    const Domain2d grown = Domain2dExt::resized(box, 0.5f, -1);
    expectBox(box, 0, 0, 2, 4);
    // The width becomes 2 * 0.5 - 1 = 0, and a box of zero width is accepted.
    expectBox(grown, 1, 1.5f, 0, 1);
}

TEST(Domain2dExt, ExtendMovesEverySideOutward) {
    Domain2d box(0, 0, 2, 2);
    Domain2dExt::extend(box, 1);
    expectBox(box, -1, -1, 4, 4);
    // A negative amount pulls each side inward, so the size drops by twice 0.5, from 4 to 3.
    Domain2dExt::extend(box, -0.5f);
    expectBox(box, -0.5f, -0.5f, 3, 3);
}

TEST(Domain2dExt, ContourIsACounterClockwiseOutlineFromTheMinimumCorner) {
    const std::vector<float2> contour = Domain2dExt::toContour(Domain2d(1, 2, 3, 4));
    EXPECT_THAT(contour, ElementsAre(float2(1, 2), float2(4, 2), float2(4, 6), float2(1, 6)));
    EXPECT_FLOAT_EQ(Utils::area(contour), 12);
}

TEST(Domain2dExt, MakeBoxBoundsThePointsAndAddsTheGapOnEachSide) {
    const std::vector<float2> points{{1, 5}, {-2, 3}, {4, -1}, {0, 0}};
    expectBox(Domain2dExt::makeBox(points), -2, -1, 6, 6);
    // The gap counts twice per axis: 6 + 2 * 1 = 8 wide and 6 + 2 * 0.5 = 7 high. A single point
    // still gives a box of zero size, but no points means no bounds and an error.
    expectBox(Domain2dExt::makeBox(points, {1, 0.5f}), -3, -1.5f, 8, 7);
    expectBox(Domain2dExt::makeBox(std::vector<float2>{{3, 3}}), 3, 3, 0, 0);
    EXPECT_THROW(Domain2dExt::makeBox(std::vector<float2>{}), std::invalid_argument);
}

}  // namespace
}  // namespace territory
