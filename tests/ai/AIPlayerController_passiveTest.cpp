/*
 * Runs a passive computer side through a long match with weak towns nearby and checks that it
 * never gives an order.
 */
#include "ai/AIPlayerController_passive.h"

#include <gtest/gtest.h>

#include "ai/AiTestSupport.h"
#include "ai/PlayerControllerManager.h"

namespace territory::test {
namespace {

TEST(AIPlayerController_passive, NeverOrdersHoweverStrongItBecomes) {
    BattleFixture battle;
    battle.game.controllers = &PlayerControllerManager::Instance();
    Player& side = battle.addPlayer("passive", PlayerType::AI_PASSIVE);
    Player& other = battle.addPlayer("other", PlayerType::AI_PASSIVE);
    Town& strong = battle.addTown({0, 0}, &side, 900, 1000, 50);
    battle.addTown({100, 0}, nullptr, 1);
    battle.addTown({0, 100}, &other, 1);
    EXPECT_EQ(side.controller->type(), PlayerControllerType::COMPUTER);
    battle.startMatch();

    for (int frame = 0; frame < 120 * 60; ++frame) {
        battle.step();
        // Checked after every step, so that an order which ended later would still be noticed.
        ASSERT_EQ(strong.activeAction, nullptr);
    }
    EXPECT_TRUE(battle.scene.units.empty());
    // Growth from 900 to the limit shows that the battle really ran.
    EXPECT_FLOAT_EQ(strong.units, 1000);
}

}  // namespace
}  // namespace territory::test
