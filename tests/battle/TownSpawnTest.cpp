/*
 * Runs send orders on a simulated battle and checks when waves leave a town, how many units each
 * holds, how they travel and when the order lets go of the town. Sending supplies two computer
 * players, and its watch issues an order, steps the game and turns growth of the sender's unit
 * list into timed waves. Other tests call TownSpawn::send and run the clock themselves. Frame
 * lengths are chosen against the 0.3 s plain interval or the 0.05 s fast one, so the expected
 * times depend on both.
 */
#include "battle/TownSpawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/Unit.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;

// A's town sends toward B's town far away, so nothing launched arrives while the test watches.
struct Sending : BattleFixture {
    Player& a = addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = addPlayer("B", PlayerType::AI_DEFAULT);

    struct Wave {
        float time;  // since the order started
        int units;
    };

    // Starts the match and an order from source, then records every wave until the order ends
    // (plus a few frames) or `seconds` have passed.
    std::vector<Wave> watch(Town& source, Town& target, float max_units, float seconds, float dt,
                            float* endedAt = nullptr) {
        if (!match) startMatch();
        TownSpawn::send(game, source, target, max_units);
        const float start = game.time();
        std::vector<Wave> waves;
        // Stays at -1 while the order runs, becomes 0 in the frame that clears the town's action,
        // then counts three more frames in which a late wave would still be recorded.
        int framesAfterEnd = -1;
        while (game.time() - start < seconds && framesAfterEnd < 3) {
            const std::size_t before = a.ownedUnits.size();
            step(dt);
            if (a.ownedUnits.size() != before) {
                waves.push_back({game.time() - start, static_cast<int>(a.ownedUnits.size() - before)});
            }
            if (framesAfterEnd >= 0) {
                ++framesAfterEnd;
            } else if (!source.activeAction) {
                framesAfterEnd = 0;
                if (endedAt) *endedAt = game.time() - start;
            }
        }
        return waves;
    }
};

TEST(TownSpawnTest, WavesLeaveOneIntervalApartUntilTheBudgetOrTheGarrisonEnds) {
    struct Case {
        const char* name;
        float units, rate, max_units;
        float budget;
        std::vector<int> waves;
        float left;
    };
    // A max_units of 0 sets no cap. The uncapped budgets are one and a half times the whole units
    // present: 20 gives 30, 2.7 gives 3 and 0.9 gives 0. With production, 10 units could fill just
    // two waves, but 50 per second refills the town in time for the third. A negative left skips
    // the garrison check.
    const Case cases[] = {
        {"twenty units on five lanes", 20, 0, 0, 30, {5, 5, 5, 5}, 0},
        {"a wave is as large as the whole garrison allows", 2.7f, 0, 0, 3, {2}, 0.7f},
        {"less than one unit sends nothing", 0.9f, 0, 0, 0, {}, 0.9f},
        {"a cap below one wave still sends a full wave", 20, 0, 4, 4, {5}, 15},
        {"production feeds the order up to its budget", 10, 50, 0, 15, {5, 5, 5}, -1},
    };
    // With 0.07 s frames the 0.3 s slot is served at 0.35 s and the 0.6 s slot at 0.63 s.
    constexpr float dt = 0.07f;  // frames never land on a wave slot
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sending s;
        Town& source = s.addTown({0, 0}, &s.a, c.units, 1000, c.rate);
        Town& target = s.addTown({1000, 0}, &s.b, 50);
        // Sets the match, so watch below does not start it a second time.
        s.startMatch();
        auto order = std::make_shared<TownSpawn>(s.game, source, target, c.max_units);
        order->init();
        EXPECT_FLOAT_EQ(order->resourceToSend(), c.budget);
        order->abort();  // the order under watch is a fresh one

        float endedAt = -1;
        const std::vector<Sending::Wave> waves = s.watch(source, target, c.max_units, 3.0f, dt, &endedAt);
        ASSERT_EQ(waves.size(), c.waves.size());
        for (std::size_t k = 0; k < waves.size(); ++k) {
            SCOPED_TRACE(k);
            const float slot = 0.3f * static_cast<float>(k + 1);
            EXPECT_EQ(waves[k].units, c.waves[k]);
            EXPECT_GT(waves[k].time, slot - 1e-4f) << "never before its slot";
            EXPECT_LE(waves[k].time, slot + dt + 1e-4f) << "in the first frame after its slot";
        }
        // An order that sends nothing, as with 0.9 units, still lasts until the first slot at 0.3
        // s, hence the minimum of 1.
        const float lastSlot = 0.3f * static_cast<float>(std::max<std::size_t>(waves.size(), 1));
        EXPECT_GT(endedAt, lastSlot - 1e-4f) << "the order ends at the slot of its last wave";
        EXPECT_LE(endedAt, lastSlot + dt + 1e-4f);
        if (c.left >= 0) {
            EXPECT_NEAR(source.units, c.left, 1e-5f);
        }
    }
}

TEST(TownSpawnTest, AnOrderThatNeverRunsDryEndsAfterItsLongestTime) {
    Sending s;
    // With 1000 units the garrison outlasts the order: 18 waves of 5 take 90 and leave 910. The
    // watch of 8 s is longer than the order, so the loop stops because the order ended.
    Town& source = s.addTown({0, 0}, &s.a, 1000, 2000, 0);
    Town& target = s.addTown({5000, 0}, &s.b, 50);
    float endedAt = -1;
    const auto waves = s.watch(source, target, 0, 8.0f, 0.07f, &endedAt);
    // Waves while the slot before each one is at most 5 s after the start: the last at 5.4 s.
    EXPECT_EQ(waves.size(), 18u);
    ASSERT_FALSE(waves.empty());
    EXPECT_NEAR(waves.back().time, 5.4f, 0.071f);
    EXPECT_NEAR(endedAt, 5.4f, 0.071f);
    EXPECT_FLOAT_EQ(source.units, 1000 - 18 * 5);
}

TEST(TownSpawnTest, UnitsLeaveFromTheMiddleLaneOutward) {
    Sending s;
    // Three units are fewer than the five lanes, so the single wave shows which lanes are filled
    // first: 0, 1 and -1.
    Town& source = s.addTown({0, 0}, &s.a, 3, 100, 0);
    Town& target = s.addTown({0, 1000}, &s.b, 50);
    s.watch(source, target, 0, 1.0f, 0.07f);
    s.run(2.0f);  // far enough along the way for the lanes to have spread
    ASSERT_EQ(s.a.ownedUnits.size(), 3u);
    // Travelling up, lane 1 lies to the left (negative x) and lane -1 to the right.
    std::vector<float> xs;
    for (Unit* u : s.a.ownedUnits) xs.push_back(u->position.x);
    // After sorting, the indices mean left, middle and right, whatever order the units were
    // launched in.
    std::sort(xs.begin(), xs.end());
    EXPECT_LT(xs[0], -1.0f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[2], -xs[0], 1e-4f);
    for (Unit* u : s.a.ownedUnits) {
        EXPECT_TRUE(u->isCollide);
        EXPECT_FLOAT_EQ(u->velocity, s.level.unit_speed);
        EXPECT_FLOAT_EQ(u->radius, s.level.unit_size / 2);
    }
}

TEST(TownSpawnTest, FastAttackWavesComeQuicklyAndFlyOverEnemies) {
    Sending s;
    Town& source = s.addTown({0, 0}, &s.a, 20, 100, 0);
    source.SetEffect(TerritoryEffectType::FastAttack);
    Town& target = s.addTown({500, 0}, &s.b, 100, 100, 0);
    // B's units stand across every lane halfway.
    std::vector<Unit*> blockers;
    // The blockers stand 5 apart from -20 to 20, covering the width of the five lanes, so a
    // colliding wave could not pass them.
    for (float y = -20; y <= 20; y += 5) blockers.push_back(&s.addUnit(s.b, {250, y}));
    s.startMatch();
    TownSpawn::send(s.game, source, target);

    // Frames of 0.035 s serve the slots at 0.05, 0.10, 0.15 and 0.20 s in the frames ending at
    // 0.07, 0.105, 0.175 and 0.21 s.
    s.run(0.07f, 0.035f);
    EXPECT_EQ(s.a.ownedUnits.size(), 5u) << "one wave after the first 0.05 s";
    s.run(0.14f, 0.035f);
    EXPECT_EQ(source.units, 0.0f) << "all four waves within 0.21 s";
    EXPECT_EQ(source.activeAction, nullptr);
    for (Unit* u : s.a.ownedUnits) {
        EXPECT_FALSE(u->isCollide);
        // The speed comes from the distance, 500 units in 0.5 s, and not from the level's unit
        // speed.
        EXPECT_FLOAT_EQ(u->velocity, 500 / 0.5f) << "lands 0.5 s after launch";
    }

    s.run(0.35f, 0.035f);  // 0.56 s: less than 0.5 s after the first launch at 0.07 s
    EXPECT_EQ(target.units, 100.0f);
    s.run(0.21f, 0.035f);  // 0.77 s: over 0.5 s after the last launch at 0.21 s
    // Twenty arrivals cost the garrison of 100 one unit each; a rate of 0 keeps production out of
    // the sum.
    EXPECT_EQ(target.units, 80.0f) << "every flying unit arrived, 500 units away";
    for (Unit* u : blockers) EXPECT_FALSE(u->isDead);
}

TEST(TownSpawnTest, KeepsSendingAfterTheTargetBecameTheSendersOwn) {
    Sending s;
    Town& source = s.addTown({0, 0}, &s.a, 40, 100, 0);
    Town& target = s.addTown({40, 0}, &s.b, 2, 100, 0);  // one second's walk
    s.startMatch();
    TownSpawn::send(s.game, source, target);
    // Holding the pointer keeps the order alive, so the comparison after the capture is with the
    // same object and not with a new one at a reused address.
    const auto order = source.activeAction;
    while (target.player != &s.a && s.game.time() < 3) s.step(0.02f);
    ASSERT_EQ(target.player, &s.a);
    EXPECT_EQ(source.activeAction, order) << "capturing the target does not end the order";
    EXPECT_GT(source.units, 0.0f);

    s.run(3.0f, 0.02f);
    EXPECT_EQ(source.units, 0.0f);
    // Of the 40 units sent, 2 are spent on the defenders and the other 38 end up in the town.
    EXPECT_FLOAT_EQ(target.units, 38.0f) << "the later waves reinforced it";
}

TEST(TownSpawnTest, ANewOrderReplacesTheOldOne) {
    Sending s;
    Town& source = s.addTown({0, 0}, &s.a, 40, 100, 0);
    Town& first = s.addTown({1000, 0}, &s.b, 50);
    Town& second = s.addTown({0, 1000}, &s.b, 50);
    s.startMatch();
    TownSpawn::send(s.game, source, first);
    // Long enough for the first order's wave at 0.3 s, but not for its second at 0.6 s.
    s.run(0.35f, 0.07f);
    TownSpawn::send(s.game, source, second);
    const auto replacing = std::dynamic_pointer_cast<TownSpawn>(source.activeAction);
    ASSERT_TRUE(replacing);
    EXPECT_EQ(&replacing->target, &second);
    s.run(0.42f, 0.07f);  // past the next slot: one wave, toward the second target only
    int towardFirst = 0;
    // Units bound for the second target travel upward and have just left, so their sideways spread
    // is still below 5. Had the old order gone on, its slot at 0.6 s would have added five more to
    // this count.
    for (Unit* u : s.a.ownedUnits) towardFirst += u->position.x > 5 ? 1 : 0;
    EXPECT_EQ(towardFirst, 5);
    EXPECT_EQ(s.a.ownedUnits.size(), 10u);
}

TEST(TownSpawnTest, TheUsersWavesSoundAndComputersAreQuiet) {
    for (PlayerType type : {PlayerType::USER, PlayerType::AI_DEFAULT}) {
        BattleFixture f;
        Player& p = f.addPlayer("P", type);
        Player& q = f.addPlayer("Q", PlayerType::AI_DEFAULT);
        Town& source = f.addTown({0, 0}, &p, 5, 100, 0);
        Town& target = f.addTown({1000, 0}, &q, 5, 100, 0);
        f.startMatch();
        TownSpawn::send(f.game, source, target);
        // Covers the slot at 0.3 s and stops before the next. Five units leave together, yet the
        // user's wave gives one sound, not five.
        f.run(0.4f);
        const auto out = std::count(f.feedback.sounds.begin(), f.feedback.sounds.end(), SoundType::UnitOut);
        EXPECT_EQ(out, type == PlayerType::USER ? 1 : 0);
    }
}

}  // namespace
}  // namespace territory
