// Unit collisions: the slot schedule, the contact test, the outer-set asymmetry, and the spatial
// grid's promise to find exactly what a walk over every pair finds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <vector>

#include "battle/GamePhysics.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "engine/Random.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;

// Players that each hold a town far from the action, so they stay in the match however their
// units fare.
struct Skirmish : BattleFixture {
    explicit Skirmish(int count = 2) {
        const char* names[] = {"X", "Y", "W", "V"};
        for (int i = 0; i < count; ++i) {
            Player& p = addPlayer(names[i], PlayerType::AI_DEFAULT);
            addTown({-1000.0f - 100.0f * static_cast<float>(i), -1000}, &p, 10, 10, 0);
        }
    }
    Player& player(int i) { return *players[static_cast<std::size_t>(i)]; }

    // Unit a of `outer` touching b1 and b2 of `inner`, which do not touch each other.
    struct Triple {
        Unit *a, *b1, *b2;
    };
    Triple triple(Player& outer, Player& inner, float x) {
        Unit& a = addUnit(outer, {x, 0});
        Unit& b1 = addUnit(inner, {x + 4, 0});
        Unit& b2 = addUnit(inner, {x - 4, 0});
        return {&a, &b1, &b2};
    }
};

// Steps frames of dt until the game clock is past `until` (from the match start).
void stepUntil(BattleFixture& f, float until, float dt) {
    while (f.game.time() + dt * 0.5f < until) f.step(dt);
}

TEST(CollisionTest, TwoPlayersGetASlotEvery0_15sWithTheOuterSetAlternating) {
    Skirmish s;
    Player& x = s.player(0);
    Player& y = s.player(1);
    s.startMatch();
    constexpr float dt = 0.04f;  // frames at 0.12, 0.16, 0.28, 0.32, 0.44, 0.48

    // Slot 0 at 0.15 s: X's units are the outer set, so a takes b1 and then b2 with it.
    auto t0 = s.triple(x, y, 0);
    stepUntil(s, 0.12f, dt);
    EXPECT_FALSE(t0.a->isDead || t0.b1->isDead || t0.b2->isDead) << "nothing before the first slot";
    stepUntil(s, 0.16f, dt);
    EXPECT_TRUE(t0.a->isDead && t0.b1->isDead && t0.b2->isDead);

    // Slot 1 at 0.30 s: Y's units are outer; b1 takes a, and a is already dead when b2 comes.
    auto t1 = s.triple(x, y, 100);
    stepUntil(s, 0.28f, dt);
    EXPECT_FALSE(t1.a->isDead || t1.b1->isDead || t1.b2->isDead);
    stepUntil(s, 0.32f, dt);
    EXPECT_TRUE(t1.a->isDead);
    EXPECT_TRUE(t1.b1->isDead);
    EXPECT_FALSE(t1.b2->isDead);

    // Slot 2 at 0.45 s: X again.
    auto t2 = s.triple(x, y, 200);
    stepUntil(s, 0.44f, dt);
    EXPECT_FALSE(t2.a->isDead);
    stepUntil(s, 0.48f, dt);
    EXPECT_TRUE(t2.a->isDead && t2.b1->isDead && t2.b2->isDead);
    EXPECT_FALSE(t1.b2->isDead) << "a survivor of a slot stays alive";
}

TEST(CollisionTest, AnEliminatedPlayerKeepsTheSlotLengthButLeavesTheCycle) {
    Skirmish s(2);
    Player& x = s.player(0);
    Player& y = s.player(1);
    Player& z = s.addPlayer("Z", PlayerType::AI_DEFAULT);  // nothing to hold: out in the first frame
    s.startMatch();
    constexpr float dt = 0.035f;  // frames at 0.07, 0.105, 0.175, 0.21, 0.28, 0.315, 0.385, 0.42

    auto t0 = s.triple(x, y, 0);  // slot 0 at 0.1 s (0.3 / 3 players), X outer
    stepUntil(s, 0.07f, dt);
    ASSERT_EQ(z.state, PlayerState::LOST);
    ASSERT_EQ(s.scene.players.size(), 2u);
    EXPECT_FALSE(t0.a->isDead);
    stepUntil(s, 0.105f, dt);
    EXPECT_TRUE(t0.a->isDead && t0.b1->isDead && t0.b2->isDead);

    stepUntil(s, 0.21f, dt);  // slot 1 at 0.2 s
    auto t2 = s.triple(x, y, 100);  // slot 2 at 0.3 s: counter 2, 2 mod 2 = X outer
    stepUntil(s, 0.28f, dt);
    EXPECT_FALSE(t2.a->isDead);
    stepUntil(s, 0.315f, dt);
    EXPECT_TRUE(t2.a->isDead && t2.b1->isDead && t2.b2->isDead);

    auto t3 = s.triple(x, y, 200);  // slot 3 at 0.4 s: counter 3 = Y outer
    stepUntil(s, 0.385f, dt);
    EXPECT_FALSE(t3.a->isDead);
    stepUntil(s, 0.42f, dt);
    EXPECT_TRUE(t3.a->isDead);
    // Removals since reorder Y's list, so which of the two is reached first is not fixed here.
    EXPECT_NE(t3.b1->isDead, t3.b2->isDead) << "the one reached second survives";
}

TEST(CollisionTest, UnitsTouchOnlyWhenCloserThanTheirRadiiTogether) {
    struct Case {
        float ra, rb;
        float2 b;  // a stands at the origin
        bool collide;
    };
    const Case cases[] = {
        {3, 3, {6, 0}, false},     {3, 3, {5.99f, 0}, true}, {3, 3, {0, -6}, false},
        {1, 5, {6, 0}, false},     {1, 5, {0, 5.5f}, true},  {0, 0, {0, 0}, false},
        {2.5f, 0.5f, {-3, 0}, false}, {2.5f, 0.5f, {-2.9f, 0.1f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ra << " + " << c.rb << " at " << c.b.x << ", " << c.b.y);
        BattleFixture f;
        Unit& a = f.addUnit(f.addPlayer("A", PlayerType::AI_DEFAULT), {0, 0});
        Unit& b = f.addUnit(f.addPlayer("B", PlayerType::AI_DEFAULT), c.b);
        a.radius = c.ra;
        b.radius = c.rb;
        EXPECT_EQ(GamePhysics::doCollide(a, b), c.collide);
        f.game.physics.processUnits({&a}, {&b});
        EXPECT_EQ(a.isDead, c.collide);
        EXPECT_EQ(b.isDead, c.collide);
    }
}

TEST(CollisionTest, FlyingAndDyingUnitsNeitherKillNorDie) {
    BattleFixture f;
    Player& x = f.addPlayer("X", PlayerType::AI_DEFAULT);
    Player& y = f.addPlayer("Y", PlayerType::AI_DEFAULT);
    Unit& flying = f.addUnit(x, {0, 0});
    flying.isCollide = false;
    Unit& dying = f.addUnit(x, {100, 0});
    UnitDie::start(f.game, dying, false);
    Unit& near1 = f.addUnit(y, {1, 0});
    Unit& near2 = f.addUnit(y, {101, 0});
    f.game.physics.processUnits(x.ownedUnits, y.ownedUnits);
    f.game.physics.processUnits(y.ownedUnits, x.ownedUnits);
    EXPECT_FALSE(flying.isDead);
    EXPECT_FALSE(near1.isDead);
    EXPECT_FALSE(near2.isDead);
}

TEST(CollisionTest, AfterAPauseMissedSlotsAreHandledOnePerFrame) {
    Skirmish s;
    s.startMatch();
    s.run(0.5f);
    const int before = s.game.physics.col_last_p;
    s.advanceClock(3.0f);  // 20 slots of 0.15 s missed
    int caughtUpFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const int slots = s.game.physics.col_last_p;
        s.step();
        const int handled = s.game.physics.col_last_p - slots;
        ASSERT_LE(handled, 1) << "at most one slot per frame";
        if (handled == 1 && caughtUpFrames == frame) ++caughtUpFrames;
    }
    EXPECT_GE(caughtUpFrames, 20) << "one slot in each frame until the schedule caught up";
    EXPECT_LT(caughtUpFrames, 40) << "then back to one slot every 0.15 s";
    // No slot was skipped: the slots handled are the slots the game time holds (the match began at 0).
    EXPECT_NEAR(static_cast<float>(s.game.physics.col_last_p), std::floor(s.game.time() / 0.15f), 1.0f);
    EXPECT_GT(s.game.physics.col_last_p, before + 20);
}

// ---- the grid against the plain walk -------------------------------------------------------

struct Contact {
    Unit* a;
    Unit* b;
};

// The pair test as a walk over every pair: for each live colliding unit a of the outer set, every
// live colliding unit b of the inner set that touches it dies with it; a keeps testing after it
// was hit. Works on its own copy of the dead flags.
std::vector<Unit*> referenceKills(const std::vector<Unit*>& outer, const std::vector<Unit*>& inner,
                                  std::map<const Unit*, bool>& dead) {
    std::vector<Unit*> kills;
    for (Unit* a : outer) {
        if (!a->isCollide || dead[a]) continue;
        for (Unit* b : inner) {
            if (!b->isCollide || dead[b]) continue;
            const float dx = b->position.x - a->position.x, dy = b->position.y - a->position.y;
            if (!(std::sqrt(dx * dx + dy * dy) < a->radius + b->radius)) continue;
            dead[a] = dead[b] = true;
            kills.push_back(a);
            kills.push_back(b);
        }
    }
    return kills;
}

// Runs `trials` seeded battles whose units take their radii from `radii` and compares every pair
// test of a full slot cycle with the plain walk.
void compareWithTheWalk(std::span<const float> radii, std::uint32_t trials) {
    for (std::uint32_t seed = 1; seed <= trials; ++seed) {
        SCOPED_TRACE(seed);
        SeededRandom rng(seed);
        BattleFixture f;
        test::RecordingEffects effects;
        f.game.vfx = &effects;
        const int playerCount = 2 + rng.range(3);
        for (int p = 0; p < playerCount; ++p) f.addPlayer(std::to_string(p), PlayerType::AI_DEFAULT);

        // Dense clusters, sparse far-flung units, a lattice where exact touching is common, and
        // negative coordinates across cell borders.
        const int layout = rng.range(3);
        const float spread = layout == 0 ? 5.0f + 60.0f * rng.fraction() : 5000.0f;
        for (Player* p : f.scene.players) {
            const int n = rng.range(80);
            for (int i = 0; i < n; ++i) {
                float2 pos{(rng.fraction() * 2 - 1) * spread, (rng.fraction() * 2 - 1) * spread};
                if (layout == 2) pos = {static_cast<float>(rng.range(21) - 10), static_cast<float>(rng.range(21) - 10)};
                if (layout == 1 && rng.range(4) == 0) pos = pos * 0.002f;  // a knot amid the emptiness
                Unit& u = f.addUnit(*p, pos);
                u.radius = radii[static_cast<std::size_t>(rng.range(static_cast<int>(radii.size())))];
                if (rng.range(10) == 0) u.isCollide = false;
                if (rng.range(10) == 0) u.isDead = true;
            }
        }

        std::map<const Unit*, bool> dead;
        for (Unit* u : f.scene.units) dead[u] = u->isDead;
        std::vector<Unit*> expected;
        // Every slot of a full cycle, each pair test on what the earlier ones left.
        for (int i = 0; i < playerCount; ++i) {
            for (int j = 0; j < playerCount; ++j) {
                if (i == j) continue;
                auto* const pi = f.scene.players[i];
                auto* const pj = f.scene.players[j];
                const auto kills = referenceKills(pi->ownedUnits, pj->ownedUnits, dead);
                expected.insert(expected.end(), kills.begin(), kills.end());
                f.game.physics.processUnits(pi->ownedUnits, pj->ownedUnits);
            }
        }
        ASSERT_EQ(effects.unitDeaths, expected);
        for (Unit* u : f.scene.units) ASSERT_EQ(u->isDead, dead[u]);
    }
}

TEST(CollisionGridTest, FindsTheSameKillsInTheSameOrderAsTheWalkOverEveryPair) {
    const float radii[] = {0.0f, 0.5f, 1.0f, 3.0f, 3.0f, 3.0f, 3.0f, 7.5f, 40.0f};
    compareWithTheWalk(radii, 60);
}

TEST(CollisionGridTest, AgreesWithTheWalkEvenForDegenerateSizes) {
    // Sizes no level makes, but which a broken level file could: the grid must still only narrow
    // the search, never change its outcome.
    const float inf = std::numeric_limits<float>::infinity();
    const float radii[] = {3.0f, 3.0f, 3.0f, -2.0f, 1e-40f, 1e30f, inf, -inf, std::nanf("")};
    compareWithTheWalk(radii, 40);
}

}  // namespace
}  // namespace territory
