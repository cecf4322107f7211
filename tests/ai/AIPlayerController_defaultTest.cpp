/*
 * Checks the timing, draw order and attack odds of a computer side that acts by chance. Most tests
 * drive the controller by hand with scripted draws, so the list of recorded calls shows which
 * choices were offered and in which order. Two tests use unscripted draws instead: one counts
 * attacks over many decisions, the other runs a real match.
 */
#include "ai/AIPlayerController_default.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/AiTestSupport.h"
#include "ai/PlayerControllerManager.h"

namespace territory::test {
namespace {

using Calls = std::vector<std::string>;

TEST(AIPlayerController_default, DecidesElevenSecondsAfterTheStartAndThenEverySecond) {
    AiHarness h;
    // Starting the clock at 100 shows that the wait counts from the controller's start, not from
    // time zero.
    h.clock.reset(100);
    // 40 units: every decision draws a source and a chance, none attacks.
    h.addTown({0, 0}, h.me, 40);
    h.addTown({100, 0}, h.enemy, 10);
    h.drive<AIPlayerController_default>(true);

    h.frames(10.75f);
    EXPECT_TRUE(h.script.calls.empty());
    h.frame();  // 111 s
    EXPECT_EQ(h.script.calls, (Calls{"range 1", "fraction"}));
    h.frames(0.75f);
    EXPECT_EQ(h.script.calls.size(), 2u);
    h.frames(3.25f);  // 115 s
    // Five decisions, at 111, 112, 113, 114 and 115 s, with two draws each.
    EXPECT_EQ(h.script.calls.size(), 10u);
}

// One decision of a town with these units: the scripted chance draw and whether an order must
// follow.
struct ChanceCase {
    float units;
    float draw;
    bool attacks;
};

// The chance grows linearly between the two ends: 75 units are halfway, so 0.1, which a draw of
// 0.09 passes and 0.11 does not. A draw equal to the chance fails, as with 0.2 at 100 units and 0
// at 50, and 400 units gain nothing over 100.
TEST(AIPlayerController_default, AttackChanceRisesFromNothingAtFiftyToOneFifthAtAHundredUnits) {
    const ChanceCase cases[] = {
        {20, 0.0f, false},  {50, 0.0f, false},    {75, 0.09f, true},  {75, 0.11f, false},
        {100, 0.19f, true}, {100, 0.2f, false},   {400, 0.19f, true}, {400, 0.2f, false},
    };
    for (const ChanceCase& c : cases) {
        AiHarness h;
        Town& mine = h.addTown({0, 0}, h.me, c.units, 1000);
        Town& theirs = h.addTown({100, 0}, h.enemy, 10);
        h.script.fractions = {c.draw};
        h.script.nextFraction = 1;  // later decisions never attack
        h.drive<AIPlayerController_default>(true);
        h.frames(11);

        SCOPED_TRACE(testing::Message() << c.units << " units, draw " << c.draw);
        if (c.attacks) {
            EXPECT_EQ(aimOf(mine), &theirs);
            // No limit: the budget is what the town itself allows.
            EXPECT_FLOAT_EQ(orderOf(mine)->resourceToSend(), std::trunc(c.units) * 1.5f);
            // The target is drawn only after the chance has passed, so a third call appears here
            // and not in the other branch.
            EXPECT_EQ(h.script.calls, (Calls{"range 1", "fraction", "range 1"}));
        } else {
            EXPECT_EQ(orderOf(mine), nullptr);
            EXPECT_EQ(h.script.calls, (Calls{"range 1", "fraction"}));
        }
    }
}

TEST(AIPlayerController_default, DrawsSourceAmongFreeOwnTownsThenChanceThenTargetAmongUnshielded) {
    AiHarness h;
    BoostDouble cage(BoostType::Cage), shield(BoostType::Shield);
    Town& caged = h.addTown({0, 0}, h.me, 100);
    Town& busy = h.addTown({0, 50}, h.me, 100);
    Town& first = h.addTown({0, 100}, h.me, 100);
    Town& second = h.addTown({0, 150}, h.me, 100);
    Town& shielded = h.addTown({200, 0}, h.enemy, 10);
    Town& neutral = h.addTown({200, 50}, nullptr, 10);
    Town& enemy = h.addTown({200, 100}, h.enemy, 10);
    cage.apply(caged);
    shield.apply(shielded);
    holdBusy(busy, h.clock);
    // Index 1 of the sources [first, second] and index 1 of the targets [neutral, enemy].
    h.script.ranges = {1, 1};
    h.script.fractions = {0};
    h.script.nextFraction = 1;
    h.drive<AIPlayerController_default>(true);

    h.frames(11);
    // Both lists have two entries: the caged and busy towns are left out of the four own ones, the
    // shielded town out of the three foreign ones.
    EXPECT_EQ(h.script.calls, (Calls{"range 2", "fraction", "range 2"}));
    EXPECT_EQ(aimOf(second), &enemy);
    EXPECT_EQ(orderOf(first), nullptr);
    EXPECT_EQ(caged.activeAction, nullptr);
    EXPECT_NE(dynamic_cast<HoldAction*>(busy.activeAction.get()), nullptr);

    // Neutral towns are targets like any other: the first entry of [neutral, enemy].
    second.activeAction.reset();
    h.script.calls.clear();
    h.script.ranges = {0, 0};
    h.script.fractions = {0};
    h.frames(1);
    EXPECT_EQ(h.script.calls, (Calls{"range 2", "fraction", "range 2"}));
    EXPECT_EQ(aimOf(first), &neutral);
}

TEST(AIPlayerController_default, GivesNoOrderWithoutAFreeSourceOrAnUnshieldedTarget) {
    AiHarness h;
    BoostDouble shieldA(BoostType::Shield), shieldB(BoostType::Shield), cage(BoostType::Cage);
    Town& mine = h.addTown({0, 0}, h.me, 100);
    shieldA.apply(h.addTown({100, 0}, h.enemy, 10));
    shieldB.apply(h.addTown({100, 100}, nullptr, 10));
    h.drive<AIPlayerController_default>(true);

    h.frames(13);  // three decisions
    EXPECT_EQ(orderOf(mine), nullptr);
    // The default draw of 0 passes the chance at 100 units, yet no target draw follows because the
    // target list is empty.
    EXPECT_EQ(h.script.calls, (Calls{"range 1", "fraction", "range 1", "fraction", "range 1", "fraction"}));

    // A caged side has nobody to draw.
    cage.apply(mine);
    h.script.calls.clear();
    h.frames(3);
    EXPECT_TRUE(h.script.calls.empty());
}

TEST(AIPlayerController_default, AFullTownAttacksInAboutOneDecisionOutOfFive) {
    AiHarness h;
    Town& mine = h.addTown({0, 0}, h.me, 100);
    h.addTown({100, 0}, h.enemy, 10);
    h.drive<AIPlayerController_default>();
    // Stops one second short of the first decision, so each one-second round below holds exactly
    // one.
    h.frames(10);

    int attacks = 0;
    const int decisions = 2000;
    for (int i = 0; i < decisions; ++i) {
        h.frames(1);
        if (orderOf(mine)) {
            ++attacks;
            // A busy town is not drawn as a source, so the order must go before the next decision.
            mine.activeAction.reset();
        }
    }
    // 400 attacks are expected with a standard deviation of about 18, so 60 leaves more than three
    // deviations for chance.
    EXPECT_NEAR(attacks, decisions / 5, 60);
}

TEST(AIPlayerController_default, InAMatchItStaysQuietForElevenSecondsAndThenAttacks) {
    BattleFixture battle;
    battle.clock.reset(50);
    battle.game.controllers = &PlayerControllerManager::Instance();
    Player& side = battle.addPlayer("default", PlayerType::AI_DEFAULT);
    Player& other = battle.addPlayer("passive", PlayerType::AI_PASSIVE);
    Town& a = battle.addTown({0, 0}, &side, 100);
    Town& b = battle.addTown({0, 100}, &side, 100);
    battle.addTown({300, 0}, &other, 10);
    battle.startMatch();

    battle.run(10.95f);
    EXPECT_TRUE(battle.scene.units.empty());
    EXPECT_EQ(a.activeAction, nullptr);
    EXPECT_EQ(b.activeAction, nullptr);

    bool attacked = false;
    // The attack depends on luck, so the loop waits for the first order but gives up after 3600
    // steps.
    for (int frame = 0; frame < 60 * 60 && !attacked; ++frame) {
        battle.step();
        attacked = orderOf(a) || orderOf(b);
    }
    EXPECT_TRUE(attacked);
}

}  // namespace
}  // namespace territory::test
