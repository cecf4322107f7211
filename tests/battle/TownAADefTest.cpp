#include "battle/TownAADef.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/Unit.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;

// D's anti-air town, a 20-unit square around the origin, and E, whose units stand where the test
// puts them. Each holds a town elsewhere so that nobody drops out of the match.
struct AntiAir : BattleFixture {
    Player& d = addPlayer("D", PlayerType::AI_DEFAULT);
    Player& e = addPlayer("E", PlayerType::AI_DEFAULT);
    Town& town;
    AntiAir(float units, float maxUnits = 40, float rate = 0)
        : town(addTown({0, 0}, &d, units, maxUnits, rate, 20)) {
        addTown({1000, 0}, &d, 1, 1, 0);
        addTown({-1000, 0}, &e, 1, 1, 0);
        town.SetEffect(TerritoryEffectType::AirDefenseSystem);
        startMatch();
    }
};

TEST(TownAADefTest, ShootsOnlyWhileTheGarrisonIsAtLeastHalfItsLimit) {
    struct Case {
        float units;
        int shots;
        float left;
    };
    // Two enemy units inside; each shot costs half a unit.
    for (const Case c : {Case{19.9f, 0, 19.9f}, Case{20, 1, 19.5f}, Case{21, 2, 20}, Case{40, 2, 39}}) {
        SCOPED_TRACE(c.units);
        AntiAir s(c.units);
        test::RecordingEffects effects;
        s.game.vfx = &effects;
        Unit& nearer = s.addUnit(s.e, {2, 0});
        Unit& farther = s.addUnit(s.e, {-7, 7});
        s.run(1.0f);
        EXPECT_EQ(static_cast<int>(nearer.isDead) + static_cast<int>(farther.isDead), c.shots);
        if (c.shots == 1) {
            EXPECT_TRUE(nearer.isDead) << "the nearest goes first";
        }
        EXPECT_FLOAT_EQ(s.town.units, c.left);
        EXPECT_EQ(static_cast<int>(effects.unitDeaths.size()), c.shots) << "shot units die visibly";
    }
}

TEST(TownAADefTest, ShotsComeOneInterval0_05sApart) {
    AntiAir s(40);
    std::vector<Unit*> inside;
    for (int i = 0; i < 6; ++i) inside.push_back(&s.addUnit(s.e, {-8.0f + 3.0f * static_cast<float>(i), 0}));
    auto deadCount = [&] {
        int n = 0;
        for (Unit* u : inside) n += u->isDead ? 1 : 0;
        return n;
    };
    constexpr float dt = 0.035f;  // frames never land on a slot
    s.run(dt, dt);
    EXPECT_EQ(deadCount(), 0);
    s.run(dt, dt);  // 0.07 s: the slot at 0.05 s
    EXPECT_EQ(deadCount(), 1);
    s.run(6 * dt, dt);  // 0.28 s: the slots at 0.10, 0.15, 0.20, 0.25 s
    EXPECT_EQ(deadCount(), 5);
    EXPECT_FLOAT_EQ(s.town.units, 40 - 5 * 0.5f);
}

TEST(TownAADefTest, WaitsForProductionToBringTheGarrisonBackToHalf) {
    AntiAir s(20, 40, 1);  // one unit per second
    Unit& first = s.addUnit(s.e, {2, 0});
    Unit& second = s.addUnit(s.e, {-7, 7});
    s.run(0.1f);
    ASSERT_TRUE(first.isDead);
    ASSERT_FALSE(second.isDead);
    while (!second.isDead && s.game.time() < 2) {
        ASSERT_LT(s.town.units, 20.1f) << "a garrison back at 20 is used within about one interval";
        s.step();
    }
    ASSERT_TRUE(second.isDead);
    EXPECT_GT(s.game.time(), 0.45f) << "about 0.45 s of production were needed";
    EXPECT_GE(s.town.units + 0.5f, 20.0f - 1e-4f) << "the shot was taken at 20 or more";
}

TEST(TownAADefTest, OnlyTheNearestEnemyCountsEvenWhenItIsOutside) {
    // A U-shaped town whose centre lies in the notch, outside the outline.
    BattleFixture f;
    Player& d = f.addPlayer("D", PlayerType::AI_DEFAULT);
    Player& e = f.addPlayer("E", PlayerType::AI_DEFAULT);
    const std::vector<float2> u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    Town& town = f.addTown(u, {15, 15}, &d, 40, 40, 0);
    town.SetEffect(TerritoryEffectType::AirDefenseSystem);
    f.addTown({-1000, 0}, &e, 1, 1, 0);
    Unit& inNotch = f.addUnit(e, {15, 12});  // nearest to the centre, not inside
    Unit& inside = f.addUnit(e, {5, 5});
    f.startMatch();
    f.run(0.5f);
    EXPECT_FALSE(inNotch.isDead);
    EXPECT_FALSE(inside.isDead);
    EXPECT_FLOAT_EQ(town.units, 40.0f);

    inNotch.position = {100, 100};  // walks away: now the one inside is the nearest
    f.run(0.1f);
    EXPECT_TRUE(inside.isDead);
    EXPECT_FALSE(inNotch.isDead);
}

TEST(TownAADefTest, DefendsWhoeverOwnsTheTownNow) {
    struct Case {
        const char* name;
        char owner;  // 'D', 'E' (captured from D) or 'N' (neutral)
        bool dShot, eShot;
    };
    const Case cases[] = {
        {"its first owner", 'D', false, true},
        {"the side that captured it", 'E', true, false},
        {"nobody: a neutral town shoots everyone", 'N', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AntiAir s(30);
        if (c.owner == 'E') s.town.changePlayer(s.e, 30);
        if (c.owner == 'N') s.town.changePlayer(Player::defaultPlayer(), 30);
        ASSERT_NE(s.town.passiveAbility.activeAction, nullptr) << "capture keeps the anti-air";
        Unit& dUnit = s.addUnit(s.d, {-6, 0});
        Unit& eUnit = s.addUnit(s.e, {6, 0});
        s.run(0.5f);
        EXPECT_EQ(dUnit.isDead, c.dShot);
        EXPECT_EQ(eUnit.isDead, c.eShot);
    }
}

}  // namespace
}  // namespace territory
