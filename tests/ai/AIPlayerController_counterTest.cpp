#include "ai/AIPlayerController_counter.h"

#include <gtest/gtest.h>

#include "ai/AiTestSupport.h"

namespace territory::test {
namespace {

// A counter side with three own towns at increasing distance from an enemy town at the origin.
class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        near = &h.addTown({100, 0}, h.me, 200);
        middle = &h.addTown({0, 200}, h.me, 200);
        far = &h.addTown({-300, 0}, h.me, 200);
        enemy = &h.addTown({0, 0}, h.enemy, 60);
        other = &h.addTown({0, -500}, h.enemy, 60);
        h.drive<AIPlayerController_counter>();
    }

    AiHarness h;
    Town* near;
    Town* middle;
    Town* far;
    Town* enemy;
    Town* other;
};

TEST_F(CounterTest, AnEnemyThatStartsActingIsHitFromTheNearestTownWithFifty) {
    h.frames(6);  // the enemy is seen idle
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*near), enemy);
    EXPECT_FLOAT_EQ(orderOf(*near)->resourceToSend(), 50);  // 200 units could send 300
    EXPECT_EQ(middle->activeAction, nullptr);

    // Still busy: one answer per start.
    near->activeAction.reset();
    h.frames(2);
    EXPECT_EQ(near->activeAction, nullptr);
    enemy->activeAction.reset();
    h.frame();
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*near), enemy);
}

TEST_F(CounterTest, AnEnemyBusyWhenFirstSeenIsIgnoredUntilItHasBeenIdle) {
    // Starting during the initial delay counts as busy when first seen at 5 s.
    h.frames(3);
    holdBusy(*enemy, h.clock);
    h.frames(10);
    EXPECT_EQ(near->activeAction, nullptr);

    enemy->activeAction.reset();
    h.frame();
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*near), enemy);
}

TEST_F(CounterTest, TheNearestTownAnswersEvenWhenBusyButNeverWhenCaged) {
    BoostDouble cage(BoostType::Cage);
    TownSpawn::send(h.game, *near, *other);
    h.frames(6);
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*near), enemy);  // its order against the other town is replaced

    cage.apply(*near);
    enemy->activeAction.reset();
    h.frame();
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*middle), enemy);
}

TEST_F(CounterTest, TwoEnemiesStartingTogetherAreAnsweredOnePassApart) {
    h.frames(6);
    holdBusy(*other, h.clock);
    holdBusy(*enemy, h.clock);
    h.frame();
    EXPECT_EQ(aimOf(*near), enemy);  // first in list order
    EXPECT_EQ(far->activeAction, nullptr);
    h.frame();
    // The nearest town to the second one at (0, -500) is the one at (100, 0), busy or not.
    EXPECT_EQ(aimOf(*near), other);
}

TEST(AIPlayerController_counter, OfTwoTownsAtTheSameDistanceTheOneGainedFirstAnswers) {
    for (bool leftFirst : {true, false}) {
        AiHarness h;
        Town& enemy = h.addTown({0, 0}, h.enemy, 60);
        Town& left = h.addTown({-100, 0}, leftFirst ? h.me : nullptr, 200);
        Town& up = h.addTown({0, 100}, h.me, 200);
        if (!leftFirst) left.changePlayer(*h.me, -1, true);
        h.drive<AIPlayerController_counter>();
        h.frames(6);
        holdBusy(enemy, h.clock);
        h.frame();
        EXPECT_EQ(aimOf(leftFirst ? left : up), &enemy) << leftFirst;
        EXPECT_EQ((leftFirst ? up : left).activeAction, nullptr) << leftFirst;
    }
}

TEST_F(CounterTest, NothingHappensBeforeFiveSecondsOrWithoutUsableTowns) {
    BoostDouble c1(BoostType::Cage), c2(BoostType::Cage), c3(BoostType::Cage);
    h.frame();
    holdBusy(*enemy, h.clock);
    h.frames(4.5f);
    EXPECT_EQ(near->activeAction, nullptr);

    for (auto [cage, town] : {std::pair{&c1, near}, {&c2, middle}, {&c3, far}}) cage->apply(*town);
    enemy->activeAction.reset();
    h.frames(1);
    holdBusy(*enemy, h.clock);
    h.frame();
    for (Town* t : {near, middle, far}) EXPECT_EQ(t->activeAction, nullptr);
}

}  // namespace
}  // namespace territory::test
