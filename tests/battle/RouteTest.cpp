/*
 * Covers the order in which lanes are filled, the shape of a single lane and the cache of routes
 * between two ends. indexToLaneIndex turns a running number into a signed lane index, getLane
 * looks up that lane, and getPoint maps an advancement between 0 and 1 to a position on it. The
 * cache tests go through physics.getRoute, which recognises a pair by the addresses and order of
 * its two keys, so plain local ints can stand for the ends.
 */
#include "battle/Route.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleContext.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

void expectNear(float2 actual, float2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(RouteTest, LanesFillFromTheMiddleThenAlternateRightAndLeft) {
    struct Case {
        int lanes;
        std::vector<int> laneIndices;  // of the 0th, 1st, ... lane in filling order
    };
    // An even count cannot be symmetric: with six lanes the extra one goes to the right, so there
    // is a -3 but no 3.
    const Case cases[] = {
        {1, {0}},
        {3, {0, -1, 1}},
        {5, {0, -1, 1, -2, 2}},
        {6, {0, -1, 1, -2, 2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lanes);
        const Route route({0, 0}, {100, 0}, c.lanes, 10);
        EXPECT_EQ(route.getLanesNumber(), c.lanes);
        for (int i = 0; i < c.lanes; ++i) {
            EXPECT_EQ(route.indexToLaneIndex(i), c.laneIndices[i]) << "lane " << i;
            // Each index produced by the filling order has to be one that getLane accepts, so the
            // two must keep the same numbering.
            EXPECT_NO_THROW(route.getLane(c.laneIndices[i]));
        }
    }
}

TEST(RouteTest, FillingOrderWrapsAroundTheLaneCount) {
    const Route route({0, 0}, {100, 0}, 5, 10);
    // With five lanes, 7 wraps to position 2, which is lane 1, and 9 wraps to position 4, which is
    // lane 2.
    EXPECT_EQ(route.indexToLaneIndex(5), 0);
    EXPECT_EQ(route.indexToLaneIndex(7), 1);
    EXPECT_EQ(route.indexToLaneIndex(9), 2);
}

TEST(RouteTest, NoLanesWhenNoneAreAskedFor) {
    // A negative count is treated like zero and gives an empty route.
    for (int n : {0, -3}) {
        EXPECT_EQ(Route({0, 0}, {10, 0}, n, 10).getLanesNumber(), 0);
    }
}

TEST(LaneTest, SpreadsOutOverTheFirstQuarterAndClosesOverTheLast) {
    // Lane 2 with width 10 runs 20 units left of the straight line once it has spread out.
    const Lane lane({0, 0}, {100, 0}, 10, 2);
    struct Case {
        float advancement;
        float2 point;
    };
    // At 0.1 the lane has spread by 0.1 / 0.25 = 0.4 of its 20 units, which is 8, and 0.9 mirrors
    // that. Advancements below 0 or above 1 are held at the ends.
    const Case cases[] = {
        {-0.5f, {0, 0}}, {0, {0, 0}},     {0.1f, {10, 8}},  {0.25f, {25, 20}}, {0.5f, {50, 20}},
        {0.75f, {75, 20}}, {0.9f, {90, 8}}, {1, {100, 0}}, {1.5f, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advancement);
        expectNear(lane.getPoint(c.advancement), c.point);
    }
    // The length is the straight distance between the ends, not the longer way along the spread
    // lane.
    EXPECT_FLOAT_EQ(lane.getLength(), 100);
}

TEST(LaneTest, PositiveIndicesLieLeftOfTheWayAndNegativeOnesRight) {
    // Travelling along (3, 4): left is (-0.8, 0.6), the counter-clockwise perpendicular.
    struct Case {
        int index;
        float2 middle;
    };
    // The middle of the way is {15, 20}. Lane 2 adds 20 * (-0.8, 0.6) = (-16, 12) and gives {-1,
    // 32}; lane -1 subtracts 10 * (-0.8, 0.6) and gives {23, 14}.
    const Case cases[] = {{0, {15, 20}}, {2, {-1, 32}}, {-1, {23, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Lane lane({0, 0}, {30, 40}, 10, c.index);
        expectNear(lane.getPoint(0.5f), c.middle);
        EXPECT_FLOAT_EQ(lane.getLength(), 50);
    }
}

TEST(RouteCacheTest, AnOrderedPairKeepsTheRouteOfItsFirstRequest) {
    test::BattleFixture f;  // 5 lanes, 10 apart
    int a = 0, b = 0;
    Route& first = f.game.physics.getRoute(&a, &b, {0, 0}, {100, 0});
    // The pair is already known, so the new points are ignored and the first route comes back
    // unchanged.
    Route& again = f.game.physics.getRoute(&a, &b, {7, 7}, {-50, 3});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(first.getLane(0).from, float2(0, 0));
    EXPECT_EQ(first.getLane(0).to, float2(100, 0));
    EXPECT_EQ(first.getLanesNumber(), 5);
    expectNear(first.getLane(1).getPoint(0.5f), {50, 10});

    // The way back is a separate entry with its own ends, since its left and right are swapped.
    Route& reverse = f.game.physics.getRoute(&b, &a, {100, 0}, {0, 0});
    EXPECT_NE(&reverse, &first);
    EXPECT_EQ(reverse.getLane(0).from, float2(100, 0));

    // Only dropping the cached routes makes new end points count for a known pair.
    f.game.physics.cleanRoutes();
    const Route& fresh = f.game.physics.getRoute(&a, &b, {7, 7}, {-50, 3});
    EXPECT_EQ(fresh.getLane(0).from, float2(7, 7));
}

TEST(RouteCacheTest, WithoutASceneRoutesUseTheDefaultLevel) {
    Clock clock;
    SeededRandom random(1);
    BattleContext game(clock, random);
    int a = 0, b = 0;
    const Route& route = game.physics.getRoute(&a, &b, {0, 0}, {100, 0});
    EXPECT_EQ(route.getLanesNumber(), 5);
    // The default level sets its lanes 50 apart, and lane -1 lies to the right of the way, here
    // towards negative y.
    expectNear(route.getLane(-1).getPoint(0.5f), {50, -50});
}

}  // namespace
}  // namespace territory
