/*
 * Drives a unit's death by hand and checks that it shrinks to nothing in 0.2 s and is then queued
 * for removal a single time. UnitDie::start marks the unit dead and installs the action; the tests
 * then tick that action or look at the recorded effects.
 */
#include "battle/UnitDie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/Unit.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

bool contains(const std::vector<Unit*>& list, const Unit* u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

TEST(UnitDieTest, ShrinksAwayOverTheDieTimeThenWaitsForRemovalOnce) {
    test::BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Unit& u = f.addUnit(a, {0, 0});  // 6 across
    // The death starts at a time other than zero, so the shrinking has to be measured from its own
    // start.
    f.clock.advance(1.0f);
    UnitDie::start(f.game, u, false);
    auto die = u.activeAction;
    ASSERT_TRUE(std::dynamic_pointer_cast<UnitDie>(die));
    EXPECT_TRUE(u.isDead);

    // Clock and tick advance by the same amount. Half of the 0.2 s leaves half of the size, 6 to
    // 3.
    f.clock.advance(0.1f);
    die->tick(0.1f);
    EXPECT_NEAR(u.scale.x, 3.0f, 1e-3f);
    EXPECT_NEAR(u.scale.z, 3.0f, 1e-3f);
    f.clock.advance(0.09f);
    die->tick(0.09f);
    EXPECT_TRUE(f.scene.unitRemoveList.empty()) << "still shrinking at 0.19 s";

    f.clock.advance(0.02f);
    // At 0.21 s the time is up: the scale is held at 0 and does not turn negative.
    die->tick(0.02f);
    EXPECT_EQ(u.scale, float3(0, 0, 0));
    EXPECT_EQ(f.scene.unitRemoveList, std::vector<Unit*>{&u});
    EXPECT_EQ(u.activeAction, die) << "the action stays installed until the unit is removed";
    f.clock.advance(0.1f);
    // The action is still installed and may be ticked again before the removal, which must not
    // queue the unit twice.
    die->tick(0.1f);
    EXPECT_EQ(f.scene.unitRemoveList.size(), 1u);
    EXPECT_TRUE(contains(a.ownedUnits, &u)) << "a dying unit still counts for its owner";
}

TEST(UnitDieTest, OnlyAnimatedDeathsPlayTheEffect) {
    for (bool animated : {true, false}) {
        test::BattleFixture f;
        test::RecordingEffects effects;
        f.game.vfx = &effects;
        Unit& u = f.addUnit(f.addPlayer("A", PlayerType::AI_DEFAULT), {0, 0});
        UnitDie::start(f.game, u, animated);
        EXPECT_EQ(effects.unitDeaths.size(), animated ? 1u : 0u);
    }
}

}  // namespace
}  // namespace territory
