#include "ai/AIPlayerController_aggressive.h"

#include <gtest/gtest.h>

#include "ai/AiTestSupport.h"

namespace territory::test {
namespace {

struct TargetCase {
    std::vector<float> foreign;  // garrisons of the foreign towns, in list order
    int shielded;                // index of a shielded one, or -1
    int expected;                // index of the town attacked, or -1
};

TEST(AIPlayerController_aggressive, EveryFreeTownAttacksTheWeakestTownStrictlyBelowTheirTotal) {
    const TargetCase cases[] = {
        {{60}, -1, -1},             // equal to the total of 60 is not enough
        {{59}, -1, 0},
        {{100, 45, 45}, -1, 1},     // the weakest, the first of a tie
        {{59, 20}, 1, 0},           // the shielded 20 is skipped
        {{200, 150}, -1, -1},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with " << c.foreign.size() << " foreign towns, expected "
                                        << c.expected);
        AiHarness h;
        BoostDouble shield(BoostType::Shield);
        Town& a = h.addTown({0, 0}, h.me, 30);
        Town& b = h.addTown({0, 50}, h.me, 30);
        std::vector<Town*> foreign;
        for (std::size_t i = 0; i < c.foreign.size(); ++i) {
            foreign.push_back(&h.addTown({200, 50.0f * static_cast<float>(i)}, i % 2 ? nullptr : h.enemy,
                                         c.foreign[i]));
        }
        if (c.shielded >= 0) shield.apply(*foreign[static_cast<std::size_t>(c.shielded)]);
        h.drive<AIPlayerController_aggressive>();

        h.frames(9.75f);
        EXPECT_EQ(a.activeAction, nullptr);
        h.frame();  // 10 s: initial delay 8, then the command delay 2
        Town* expected = c.expected >= 0 ? foreign[static_cast<std::size_t>(c.expected)] : nullptr;
        EXPECT_EQ(aimOf(a), expected);
        EXPECT_EQ(aimOf(b), expected);
        if (expected) {
            EXPECT_FLOAT_EQ(orderOf(a)->resourceToSend(), 45);  // no limit: 30 x 1.5
        }
    }
}

TEST(AIPlayerController_aggressive, BusyAndCagedTownsNeitherCountNorAttack) {
    AiHarness h;
    BoostDouble cage(BoostType::Cage);
    Town& free = h.addTown({0, 0}, h.me, 30);
    Town& caged = h.addTown({0, 50}, h.me, 30);
    Town& busy = h.addTown({0, 100}, h.me, 30);
    Town& target = h.addTown({200, 0}, h.enemy, 40);
    cage.apply(caged);
    holdBusy(busy, h.clock);
    h.drive<AIPlayerController_aggressive>();

    h.frames(10);
    EXPECT_EQ(free.activeAction, nullptr);  // 40 is not below the free total of 30

    target.units = 29;
    h.frames(2);
    EXPECT_EQ(aimOf(free), &target);
    EXPECT_EQ(caged.activeAction, nullptr);
    EXPECT_NE(dynamic_cast<HoldAction*>(busy.activeAction.get()), nullptr);
}

TEST(AIPlayerController_aggressive, LeavesAChosenTargetAloneForTenSeconds) {
    AiHarness h;
    Town& mine = h.addTown({0, 0}, h.me, 30);
    Town& target = h.addTown({200, 0}, h.enemy, 10);
    h.addTown({200, 100}, h.enemy, 50);  // never weak enough
    h.drive<AIPlayerController_aggressive>();

    h.frames(10);
    ASSERT_EQ(aimOf(mine), &target);
    // Decisions at 12 ... 20 s: chosen at 10 s, the target is remembered until strictly after 20 s.
    for (int decision = 0; decision < 5; ++decision) {
        mine.activeAction.reset();
        h.frames(2);
        EXPECT_EQ(mine.activeAction, nullptr) << "at " << h.clock.time();
    }
    h.frames(2);
    EXPECT_EQ(aimOf(mine), &target);
}

TEST(AIPlayerController_aggressive, CapturingATargetClearsItsMemory) {
    AiHarness h;
    Town& mine = h.addTown({0, 0}, h.me, 30);
    Town& target = h.addTown({200, 0}, h.enemy, 10);
    h.addTown({200, 100}, h.enemy, 50);
    h.drive<AIPlayerController_aggressive>();

    h.frames(10);
    ASSERT_EQ(aimOf(mine), &target);
    mine.activeAction.reset();
    target.changePlayer(*h.me, 5, true);
    h.frames(2);  // 12 s: the captured town is ours, so it is forgotten; 50 is still too strong
    EXPECT_EQ(mine.activeAction, nullptr);

    target.changePlayer(*h.enemy, 10, true);
    h.frames(2);  // 14 s: lost again, and a target at once
    EXPECT_EQ(aimOf(mine), &target);
}

}  // namespace
}  // namespace territory::test
