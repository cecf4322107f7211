// Town picking and the nearest-enemy search.
#include "battle/GamePhysics.h"

#include <gtest/gtest.h>

#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;

TEST(PickTownTest, PicksTheFirstTownStrictlyWithinRange) {
    BattleFixture f;  // pick range 30
    Town& left = f.addTown({0, 0}, nullptr, 0);
    Town& right = f.addTown({100, 0}, nullptr, 0);
    struct Case {
        float2 pos;
        Town* picked;
    };
    // The distance must be strictly below 30: {29.9, 0} picks left, while {30, 0} and {0, -30} lie
    // exactly 30 away and pick nothing. {70.1, 0} is 29.9 from right, and {50, 0} is 50 from both
    // towns.
    const Case cases[] = {
        {{0, 0}, &left},    {{29.9f, 0}, &left},   {{30, 0}, nullptr}, {{0, -30}, nullptr},
        {{70.1f, 0}, &right}, {{100, 29.9f}, &right}, {{50, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y);
        EXPECT_EQ(f.game.physics.pickTown(c.pos), c.picked);
    }
}

TEST(PickTownTest, OverlappingRangesGoToTheTownEarlierInTheList) {
    BattleFixture f;
    Town& first = f.addTown({0, 0}, nullptr, 0);
    Town& second = f.addTown({20, 0}, nullptr, 0);
    // {18, 0} is 18 from first and 2 from second. Both are in range, so list order decides and
    // distance does not.
    EXPECT_EQ(f.game.physics.pickTown({18, 0}), &first) << "not the nearest";
    std::swap(f.scene.activeTowns[0], f.scene.activeTowns[1]);
    EXPECT_EQ(f.game.physics.pickTown({2, 0}), &second);
}

TEST(ClosestEnemyTest, NearestLiveUnitOfAnyOtherPlayerFirstFoundOnATie) {
    BattleFixture f;
    Player& me = f.addPlayer("me", PlayerType::AI_DEFAULT);
    Player& x = f.addPlayer("x", PlayerType::AI_DEFAULT);
    Player& y = f.addPlayer("y", PlayerType::AI_DEFAULT);
    f.addUnit(me, {1, 0});                      // own: never an enemy
    Unit& dead = f.addUnit(x, {2, 0});
    UnitDie::start(f.game, dead, false);         // dying: ignored
    Unit& xTie = f.addUnit(x, {0, 5});
    Unit& yTie = f.addUnit(y, {5, 0});
    Unit& flying = f.addUnit(y, {0, -7});
    flying.isCollide = false;

    // From the origin xTie and yTie are both 5 away and flying is 7 away, so a later unit at an
    // equal distance must not replace the one already found.
    EXPECT_EQ(f.game.physics.findClosestEnemyUnit(&me, {0, 0}), &xTie) << "x comes first in the list";
    EXPECT_EQ(f.game.physics.findClosestEnemyUnit(&me, {0, -6}), &flying) << "flying units count";
    // For x the unit of me at {1, 0} is an enemy too, but it is 3 away and yTie only 1.
    EXPECT_EQ(f.game.physics.findClosestEnemyUnit(&x, {4, 0}), &yTie);
    // Someone outside the match (the neutral side) has every player's units as enemies.
    EXPECT_NE(f.game.physics.findClosestEnemyUnit(&Player::defaultPlayer(), {1, 0}), nullptr);
    EXPECT_EQ(f.game.physics.findClosestEnemyUnit(&Player::defaultPlayer(), {1.2f, 0})->player, &me);

    BattleFixture empty;
    Player& alone = empty.addPlayer("alone", PlayerType::AI_DEFAULT);
    empty.addUnit(alone, {0, 0});
    // With only its own units on the field the search returns null, so callers have to check the
    // result before using it.
    EXPECT_EQ(empty.game.physics.findClosestEnemyUnit(&alone, {0, 0}), nullptr);
}

}  // namespace
}  // namespace territory
