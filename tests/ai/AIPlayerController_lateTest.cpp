/*
 * Checks a computer side whose towns each build up readiness and attack once it is complete. The
 * tests measure the game time of the first order and work back to the build-up: nothing happens
 * for 5 s, then readiness grows at a rate set by how full the town is. Further tests cover what
 * resets or pauses the build-up and how towns that are ready in the same pass share out the
 * targets.
 */
#include "ai/AIPlayerController_late.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ai/AiTestSupport.h"

namespace territory::test {
namespace {

// Finer than the harness's default frame of 0.25 s, which would be coarser than the 0.15 s
// tolerance used below.
constexpr float dt = 0.05f;

struct ReadinessCase {
    float units;
    float maxUnits;
    float seconds;  // readiness build-up before the attack
};

// The build-up time is one divided by the rate: 0.1 per second up to 90 % gives 10 s, 0.55 at 95 %
// gives about 1.8 s, and 1 when full gives 1 s. Units above the limit do not speed it up further.
TEST(AIPlayerController_late, ReadinessGrowsSlowlyBelowNinetyPercentAndFastWhenFull) {
    const ReadinessCase cases[] = {
        {0, 100, 10},   {50, 100, 10},          {90, 100, 10},
        {95, 100, 1 / 0.55f},                   // halfway between 90 % and full: 0.1 + 0.5 x 0.9 per second
        {100, 100, 1},  {300, 100, 1},
        {0, 0, 1},                              // no limit at all counts as full
    };
    for (const ReadinessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " of " << c.maxUnits);
        AiHarness h;
        Town& mine = h.addTown({0, 0}, h.me, c.units, c.maxUnits);
        Town& theirs = h.addTown({200, 0}, h.enemy, 10);
        h.drive<AIPlayerController_late>();

        const std::optional<float> sent = h.frameUntilOrder(mine, 20, dt);
        ASSERT_TRUE(sent.has_value());
        // Readiness starts at the end of the 5 s initial delay.
        EXPECT_NEAR(*sent, 5 + c.seconds, 0.15f);
        EXPECT_EQ(aimOf(mine), &theirs);
        EXPECT_FLOAT_EQ(orderOf(mine)->resourceToSend(), std::trunc(c.units) * 1.5f);
    }
}

// The begin step runs at 10 s and the end step at 12 s; sentAt is the game time of the order that
// follows.
struct InterruptionCase {
    const char* what;
    std::function<void(AiHarness&, Town&)> begin, end;
    float sentAt;
};

// At 50 units a full build-up takes 10 s. Starting again when the interruption ends at 12 s gives
// 22 s, while an undisturbed build-up from 5 s ends at 15 s.
TEST(AIPlayerController_late, ACagedOrLostTownStartsAgainFromNothingABusyOneDoesNot) {
    BoostDouble cage(BoostType::Cage);
    const InterruptionCase cases[] = {
        {"caged", [&](AiHarness&, Town& t) { cage.apply(t); }, [&](AiHarness&, Town&) { cage.Stop(); }, 22},
        {"lost", [](AiHarness& h, Town& t) { t.changePlayer(*h.enemy, -1, true); },
         [](AiHarness& h, Town& t) { t.changePlayer(*h.me, -1, true); }, 22},
        // Busy from 10 s on: readiness keeps growing and the attack replaces what the town was doing.
        {"busy", [](AiHarness& h, Town& t) { holdBusy(t, h.clock); }, [](AiHarness&, Town&) {}, 15},
    };
    for (const InterruptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        AiHarness h;
        Town& mine = h.addTown({0, 0}, h.me, 50);
        h.addTown({200, 0}, h.enemy, 10);
        h.drive<AIPlayerController_late>();

        h.frames(10, dt);  // half ready
        c.begin(h, mine);
        h.frames(2, dt);
        c.end(h, mine);
        // Only send orders end this wait, so the action that keeps the busy town occupied is not
        // mistaken for the attack.
        const std::optional<float> sent = h.frameUntilOrder(mine, 20, dt);
        ASSERT_TRUE(sent.has_value());
        EXPECT_NEAR(*sent, c.sentAt, 0.15f);
    }
}

TEST(AIPlayerController_late, ReadinessWaitsWhileThereIsNothingToAttack) {
    AiHarness h;
    BoostDouble shield(BoostType::Shield);
    Town& mine = h.addTown({0, 0}, h.me, 100);
    Town& theirs = h.addTown({200, 0}, h.enemy, 10);
    shield.apply(theirs);
    h.drive<AIPlayerController_late>();

    h.frames(8, dt);
    EXPECT_EQ(mine.activeAction, nullptr);
    shield.Stop();
    const std::optional<float> sent = h.frameUntilOrder(mine, 5, dt);
    ASSERT_TRUE(sent.has_value());
    // A full town needs 1 s, counted here from the shield's removal at 8 s. Had readiness grown
    // behind the shield, the order would have come at once.
    EXPECT_NEAR(*sent, 9, 0.15f);
}

struct CornerCase {
    float2 corner;
    std::vector<int> expected;  // target index taken by each own town, in the order they were added
};

// Targets are ranked by their projection on the corner direction, highest first, and handed to the
// own towns in the order these were added. For (-1, 0) the projections are 0, -100, 100 and -50,
// which gives 2, 0, 3 and leaves target 1 over.
TEST(AIPlayerController_late, TownsReadyTogetherTakeTargetsFromTheHomeCornerOutward) {
    const std::vector<float2> targetCenters{{0, 0}, {100, 100}, {-100, -80}, {50, -200}};
    const CornerCase cases[] = {
        {{-1, -1}, {2, 3, 0}},  // projections on (-1, -1): 0, -200, 180, 150
        {{-1, 0}, {2, 0, 3}},   // the default: leftmost first
        {{0, 1}, {1, 0, 2}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.corner.x << ", " << c.corner.y);
        AiHarness h;
        h.me->data->corner = c.corner;
        std::vector<Town*> mine, theirs;
        for (int i = 0; i < 3; ++i) mine.push_back(&h.addTown({500, 100.0f * static_cast<float>(i)}, h.me, 100));
        for (float2 p : targetCenters) theirs.push_back(&h.addTown(p, h.enemy, 10));
        h.drive<AIPlayerController_late>();

        ASSERT_TRUE(h.frameUntilOrder(*mine[0], 10, dt).has_value());
        // No further frame runs after the first town's order, so all three orders must come from
        // the same pass, each with a different target.
        for (std::size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(aimOf(*mine[i]), theirs[static_cast<std::size_t>(c.expected[i])]) << "own town " << i;
        }
    }
}

TEST(AIPlayerController_late, MoreReadyTownsThanTargetsLeaveTheRestWaiting) {
    AiHarness h;
    Town& first = h.addTown({0, 0}, h.me, 100);
    Town& second = h.addTown({0, 100}, h.me, 100);
    Town& target = h.addTown({200, 0}, h.enemy, 10);
    h.drive<AIPlayerController_late>();

    ASSERT_TRUE(h.frameUntilOrder(first, 10, dt).has_value());
    // A target taken by one town is not given to another within the same pass.
    EXPECT_EQ(second.activeAction, nullptr);
    // Still ready: it takes the target again on the next pass.
    h.frame(dt);
    EXPECT_EQ(aimOf(second), &target);
}

}  // namespace
}  // namespace territory::test
