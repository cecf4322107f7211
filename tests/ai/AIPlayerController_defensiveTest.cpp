#include "ai/AIPlayerController_defensive.h"

#include <gtest/gtest.h>

#include "ai/AiTestSupport.h"

namespace territory::test {
namespace {

// A defensive side whose town `home` can be attacked; `helper` is its strongest town able to help.
class DefensiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = &h.addTown({0, 0}, h.me, 500);
        weak = &h.addTown({0, 100}, h.me, 80);
        busy = &h.addTown({0, 200}, h.me, 120);
        caged = &h.addTown({0, 300}, h.me, 150);
        helper = &h.addTown({0, 400}, h.me, 110);
        attacker = &h.addTown({300, 0}, h.enemy, 600);
        second = &h.addTown({300, 200}, h.enemy, 600);
        neutral = &h.addTown({300, 400}, nullptr, 600);
        holdBusy(*busy, h.clock);
        cage.apply(*caged);
        h.drive<AIPlayerController_defensive>();
    }

    AiHarness h;
    BoostDouble cage{BoostType::Cage};
    Town *home, *weak, *busy, *caged, *helper, *attacker, *second, *neutral;
};

TEST_F(DefensiveTest, ANewAttackIsReinforcedInTheSameFrameFromTheStrongestFreeTown) {
    h.frame();
    TownSpawn::send(h.game, *attacker, *home);
    h.frame();  // long before the first attack of its own
    EXPECT_EQ(aimOf(*helper), home);
    EXPECT_FLOAT_EQ(orderOf(*helper)->resourceToSend(), 100);  // 110 units could send 165
    EXPECT_EQ(weak->activeAction, nullptr);
    EXPECT_NE(dynamic_cast<HoldAction*>(busy->activeAction.get()), nullptr);
    EXPECT_EQ(caged->activeAction, nullptr);
}

TEST_F(DefensiveTest, AnAttackerTriggersAgainOnlyAfterItStoppedAttackingThisSide) {
    h.frame();
    TownSpawn::send(h.game, *attacker, *home);
    h.frame();
    ASSERT_EQ(aimOf(*helper), home);

    const auto helpsAgain = [&] {
        helper->activeAction.reset();
        h.frame();
        return aimOf(*helper) == home;
    };
    // Still attacking, now another of our towns, or busy with something else: remembered.
    EXPECT_FALSE(helpsAgain());
    TownSpawn::send(h.game, *attacker, *weak);
    EXPECT_FALSE(helpsAgain());
    holdBusy(*attacker, h.clock);
    EXPECT_FALSE(helpsAgain());
    TownSpawn::send(h.game, *attacker, *home);
    EXPECT_FALSE(helpsAgain());

    // Turning on someone else, or stopping, makes the next attack a new one.
    TownSpawn::send(h.game, *attacker, *neutral);
    EXPECT_FALSE(helpsAgain());
    TownSpawn::send(h.game, *attacker, *home);
    EXPECT_TRUE(helpsAgain());
    attacker->activeAction.reset();
    EXPECT_FALSE(helpsAgain());
    TownSpawn::send(h.game, *attacker, *home);
    EXPECT_TRUE(helpsAgain());
}

TEST_F(DefensiveTest, TwoAttacksStartingTogetherAreAnsweredOneFrameApart) {
    h.frame();
    TownSpawn::send(h.game, *attacker, *home);
    TownSpawn::send(h.game, *second, *helper);
    h.frame();
    EXPECT_EQ(aimOf(*helper), home);
    h.frame();
    // The helper is busy now and the home town is the strongest free town left.
    EXPECT_EQ(aimOf(*home), helper);
}

TEST_F(DefensiveTest, NoHelperMeansNoReinforcement) {
    weak->changePlayer(*h.enemy, -1, true);
    helper->changePlayer(*h.enemy, -1, true);
    h.frame();
    TownSpawn::send(h.game, *attacker, *home);
    h.frame();
    for (Town* t : {home, busy, caged}) EXPECT_EQ(aimOf(*t), nullptr);
}

TEST_F(DefensiveTest, AReinforcementPutsOffTheNextAttack) {
    neutral->units = 50;  // weak enough for the home town to attack
    h.frames(8);
    TownSpawn::send(h.game, *attacker, *helper);
    h.frame();  // 8.25 s: the home town (500) reinforces the helper
    ASSERT_EQ(aimOf(*home), helper);
    home->activeAction.reset();
    h.frames(4.75f);  // 13 s: without the reinforcement the first attack would have come at 10 s
    EXPECT_EQ(home->activeAction, nullptr);
}

struct AttackCase {
    float weakest;          // garrison of the weakest foreign town
    bool shielded;          // the weakest town is shielded
    std::optional<float> budget;  // the attack's budget, or none for no attack
};

TEST(AIPlayerController_defensive, AttacksTheWeakestTownFromTheStrongestEveryFiveSeconds) {
    const AttackCase cases[] = {
        {150, false, 150},  // limit max(150, 100)
        {30, false, 100},   // limit max(30, 100)
        {30, true, 100},    // shields do not put it off
        {300, false, 300},  // as many units as the source is enough
        {301, false, std::nullopt},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weakest << (c.shielded ? " shielded" : ""));
        AiHarness h;
        BoostDouble cage(BoostType::Cage), shield(BoostType::Shield);
        Town& strongest = h.addTown({0, 0}, h.me, 300);
        h.addTown({0, 100}, h.me, 200);
        cage.apply(h.addTown({0, 200}, h.me, 1000));
        h.addTown({300, 0}, h.enemy, 400);
        Town& weakest = h.addTown({300, 100}, nullptr, c.weakest);
        h.addTown({300, 200}, h.enemy, c.weakest);  // a tie goes to the first
        if (c.shielded) shield.apply(weakest);
        holdBusy(strongest, h.clock);  // busy towns may attack
        h.drive<AIPlayerController_defensive>();

        h.frames(9.75f);
        ASSERT_NE(dynamic_cast<HoldAction*>(strongest.activeAction.get()), nullptr);
        h.frame();  // 10 s
        if (!c.budget) {
            EXPECT_NE(dynamic_cast<HoldAction*>(strongest.activeAction.get()), nullptr);
            continue;
        }
        ASSERT_EQ(aimOf(strongest), &weakest);
        EXPECT_FLOAT_EQ(orderOf(strongest)->resourceToSend(), *c.budget);

        holdBusy(strongest, h.clock);
        h.frames(4.75f);
        EXPECT_NE(dynamic_cast<HoldAction*>(strongest.activeAction.get()), nullptr);
        h.frame();  // 15 s
        EXPECT_EQ(aimOf(strongest), &weakest);
    }
}

}  // namespace
}  // namespace territory::test
