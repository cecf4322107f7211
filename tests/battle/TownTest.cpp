/*
 * Checks how a town produces, settles deliveries, changes hands and shows its state. inputUnits
 * books arrivals per player in unitInputs, and resolveIncomingUnits later adds production and
 * settles those bookings one by one, calling a change of owner when a garrison is beaten or tied.
 * Tests that need no match move the clock and resolve the town directly. What the player would see
 * or feel is read back from the headless view, the recorded feedback and the recorded effects.
 */
#include "battle/Town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/TownAADef.h"
#include "battle/TownSpawn.h"
#include "battle/Unit.h"
#include "geometry/Polygon.h"
#include "support/BattleFixture.h"
#include "support/FakeBoost.h"

namespace territory {
namespace {

using test::BattleFixture;
using test::FakeBoost;

// The cast is to a reference, so a town with any other kind of view throws std::bad_cast here
// instead of returning null. The view still belongs to the town.
HeadlessTownView& viewOf(Town& town) { return dynamic_cast<HeadlessTownView&>(*town.view); }

bool owns(const Player& p, const Town& t) {
    return std::find(p.ownedTowns.begin(), p.ownedTowns.end(), &t) != p.ownedTowns.end();
}

int count(const std::vector<SoundType>& sounds, SoundType s) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), s));
}

// Runs frames of the town's own resolution (production, then the frame's deliveries).
void produce(BattleFixture& f, Town& town, float seconds, float dt = 1.0f / 60.0f) {
    // The added 0.5 rounds the frame count, so that a quotient just below 60 does not lose a
    // frame. The clock moves before each resolution because production is measured from the time
    // that has passed.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
        f.clock.advance(dt);
        town.resolveIncomingUnits();
    }
}

TEST(TownTest, ProductionByEffectAndOwner) {
    struct Case {
        const char* name;
        bool neutral;
        TerritoryEffectType effect;
        float start, maxUnits, rate;
        float afterOneSecond;
        float limit;
    };
    using E = TerritoryEffectType;
    // The factors combine. Increased limits turn a limit of 50 into 60 and a rate of 2 into 3.5; a
    // neutral town then keeps a fifth of the limit, 12, and half the rate, 1.75. A garrison that
    // starts above its limit neither grows nor shrinks. At 999990 with 600 per second, production
    // is cut off at 999999.
    const Case cases[] = {
        {"owned", false, E::None, 0, 50, 2, 2, 50},
        {"neutral: a fifth of the limit, half the rate", true, E::None, 0, 100, 2, 1, 20},
        {"neutral above its limit stays", true, E::None, 30, 100, 2, 30, 20},
        {"owned above its limit stays", false, E::None, 70, 50, 2, 70, 50},
        {"increased limits", false, E::IncreasedLimits, 0, 50, 2, 3.5f, 60},
        {"neutral increased limits", true, E::IncreasedLimits, 0, 50, 2, 1.75f, 12},
        {"infinite production keeps growing", false, E::InfiniteProduction, 500, 100, 2, 502, 999999},
        {"infinite production stops at the possible maximum", false, E::InfiniteProduction, 999990, 100, 600,
         999999, 999999},
        {"neutral infinite production", true, E::InfiniteProduction, 500, 100, 2, 501, 199999.8f},
        {"fast attack produces plainly", false, E::FastAttack, 0, 50, 2, 2, 50},
        {"anti-air produces plainly", false, E::AirDefenseSystem, 0, 50, 2, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFixture f;
        Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
        Town& t = f.addTown({0, 0}, c.neutral ? nullptr : &a, c.start, c.maxUnits, c.rate);
        t.SetEffect(c.effect);
        produce(f, t, 1.0f);
        // The tolerance grows with the rate, since a small timing error is multiplied by it.
        EXPECT_NEAR(t.units, c.afterOneSecond, 2e-3f * std::max(1.0f, c.rate));
        EXPECT_FLOAT_EQ(t.effectiveLimit(), c.limit);
        // The limits of infinite production are too far away to be reached in a minute, so those
        // rows skip this check. The slowest of the others needs 25 s.
        if (c.limit < 1000) {
            produce(f, t, 60.0f, 0.5f);
            // A town that started above its limit is expected to hold its starting number, hence
            // the larger of the two.
            EXPECT_FLOAT_EQ(t.units, std::max(c.start, c.limit)) << "stops at the limit";
        }
    }
}

struct Delivery {
    char who;  // 'A', 'B' or 'C'
    float units;
};

TEST(TownTest, DeliveriesResolveInFirstDeliveryOrderAgainstTheOwnerOfTheMoment) {
    struct Case {
        const char* name;
        float garrison;                             // of A, at its limit
        std::vector<std::vector<Delivery>> frames;  // deliveries of each frame, in order
        char owner;
        float units;
    };
    // A tie goes to the attacker. With A's reinforcement first, 5 + 3 = 8 and B's 8 take the town
    // with 0 left; with B first, 8 - 5 = 3 and A's 3 take it back with 0. In the last row C's
    // first frame leaves 5 and gives C the first place for good: C's 3 reduce that to 2, then B's
    // 7 win with 5. Settling B first would have left C the owner with 1.
    const Case cases[] = {
        {"B takes with 2, then C with 1", 5, {{{'B', 7}, {'C', 3}}}, 'C', 1},
        {"C leaves 2, then B takes with 5", 5, {{{'C', 3}, {'B', 7}}}, 'B', 5},
        {"an exact tie captures with nothing left", 10, {{{'B', 10}}}, 'B', 0},
        {"just short of a tie", 10, {{{'B', 9.5f}}}, 'A', 0.5f},
        {"own reinforcement first: B ties the total", 5, {{{'A', 3}, {'B', 8}}}, 'B', 0},
        {"enemy first: A ties B's remainder", 5, {{{'B', 8}, {'A', 3}}}, 'A', 0},
        {"several units of one player add up", 5, {{{'B', 1}, {'B', 1}, {'B', 1}, {'B', 1}, {'B', 1}, {'B', 1}}},
         'B', 1},
        {"the order is the first delivery of the match", 6, {{{'C', 1}}, {{'B', 7}, {'C', 3}}}, 'B', 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFixture f;
        Player* p[3] = {&f.addPlayer("A", PlayerType::AI_DEFAULT), &f.addPlayer("B", PlayerType::AI_DEFAULT),
                        &f.addPlayer("C", PlayerType::AI_DEFAULT)};
        // The garrison is also the limit and the rate is 0, so no production enters the sums.
        Town& t = f.addTown({0, 0}, p[0], c.garrison, c.garrison, 0);
        for (const auto& frame : c.frames) {
            for (const Delivery& d : frame) t.inputUnits(*p[d.who - 'A'], d.units);
            t.resolveIncomingUnits();
        }
        Player* owner = p[c.owner - 'A'];
        EXPECT_EQ(t.player, owner);
        EXPECT_FLOAT_EQ(t.units, c.units);
        // Both records of ownership must agree: the town's player, and the list of owned towns of
        // all three players.
        for (Player* q : p) EXPECT_EQ(owns(*q, t), q == owner) << q->name();
        // Entries are set to 0 and not erased, which is how a player keeps its place in the order.
        for (const auto& [who, booked] : t.unitInputs) EXPECT_EQ(booked, 0.0f) << "every entry is spent";
    }
}

TEST(TownTest, ProductionComesBeforeTheFramesDeliveries) {
    BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& t = f.addTown({0, 0}, &b, 0.5f, 100, 2);
    // Production lifts the garrison from 0.5 to 1.5 before A's unit is taken off. In the opposite
    // order, A's 1 would beat 0.5 and capture the town.
    f.clock.advance(0.5f);  // one unit of production this frame
    t.inputUnits(a, 1);
    t.resolveIncomingUnits();
    EXPECT_EQ(t.player, &b);
    EXPECT_FLOAT_EQ(t.units, 0.5f);
}

TEST(TownTest, AStaleEntryNeverTakesAnEmptyTownForFree) {
    BattleFixture f;
    test::RecordingEffects effects;
    f.game.vfx = &effects;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& t = f.addTown({0, 0}, &a, 1, 100, 0);
    t.inputUnits(a, 1);
    // A's own unit is booked first and makes the garrison 2, so B's 2 are an exact tie.
    t.inputUnits(b, 2);  // ties A's 2: B takes the town with nothing left
    t.resolveIncomingUnits();
    ASSERT_EQ(t.player, &b);
    ASSERT_EQ(t.units, 0.0f);

    for (int frame = 0; frame < 5; ++frame) {
        f.clock.advance(1.0f / 60.0f);
        // Because ties capture, an entry of 0 against a garrison of 0 would count as a win if it
        // were not passed over, and the town would go back to A without a unit arriving.
        t.resolveIncomingUnits();  // A's entry is still there, holding 0
        EXPECT_EQ(t.player, &b) << "frame " << frame;
    }
    // A town that changed hands and came back between two checks would still leave extra effects
    // and sounds, so the totals are compared too.
    EXPECT_EQ(effects.townCaptures.size(), 1u);
    EXPECT_EQ(count(f.feedback.sounds, SoundType::TerritoryTakeover), 1);

    t.inputUnits(a, 0.25f);  // a real delivery still captures an empty town
    t.resolveIncomingUnits();
    EXPECT_EQ(t.player, &a);
    EXPECT_FLOAT_EQ(t.units, 0.25f);
}

TEST(TownTest, AShieldDiscardsEnemyDeliveriesButBooksTheirEntry) {
    BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& t = f.addTown({0, 0}, &a, 0, 100, 0);  // empty: a booked 0 must not capture it
    FakeBoost shield(BoostType::Shield, &t);
    t.temporaryEffect = &shield;
    const int pulses = viewOf(t).iconPulses;

    t.inputUnits(b, 1);
    // The blocked delivery still creates B's entry, with 0 units, and reports one hit to the
    // boost. The icon does not pulse, unlike for a delivery that is let in.
    ASSERT_EQ(t.unitInputs.size(), 1u);
    EXPECT_EQ(t.unitInputs[0].first, &b);
    EXPECT_EQ(t.unitInputs[0].second, 0.0f);
    EXPECT_EQ(shield.hits, 1);
    EXPECT_EQ(viewOf(t).iconPulses, pulses);

    t.inputUnits(a, 2);  // the owner's own units pass
    // B's 0 is settled first, while the garrison is still empty, and only then are A's 2 units
    // added.
    t.resolveIncomingUnits();
    EXPECT_EQ(t.player, &a);
    EXPECT_FLOAT_EQ(t.units, 2.0f);
    EXPECT_EQ(shield.hits, 1);
    EXPECT_EQ(t.unitInputs[0].first, &b) << "B delivered first, so B stays first";
    // The shield is destroyed before the fixture, so the town must let go of its pointer first.
    t.temporaryEffect = nullptr;
}

TEST(TownTest, CaptureEndsTheSendOrderAndTheBoostButKeepsTheTerritoryEffect) {
    BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& t = f.addTown({0, 0}, &a, 10, 10, 0);
    // Stays with A throughout, so the first order is a reinforcement and B's later one an attack.
    Town& elsewhere = f.addTown({300, 0}, &a, 0);
    t.SetEffect(TerritoryEffectType::FastAttack);
    TownSpawn::send(f.game, t, elsewhere);
    ASSERT_NE(t.activeAction, nullptr);
    FakeBoost cage(BoostType::Cage, &t);
    t.temporaryEffect = &cage;

    // 15 against 10 leaves B with 5 units, enough for one wave of its own.
    t.inputUnits(b, 15);
    t.resolveIncomingUnits();
    ASSERT_EQ(t.player, &b);
    EXPECT_EQ(t.activeAction, nullptr);
    // The capture stops the boost once and clears the town's pointer to it, so no manual reset is
    // needed at the end of this test.
    EXPECT_EQ(cage.stops, 1);
    EXPECT_EQ(t.temporaryEffect, nullptr);
    EXPECT_EQ(t.permanentEffect, TerritoryEffectType::FastAttack);
    EXPECT_TRUE(viewOf(t).effectLayerVisible);
    EXPECT_EQ(viewOf(t).effectMaterial, "FastAtt");

    // The effect now works for B: its waves fly.
    f.startMatch();
    TownSpawn::send(f.game, t, elsewhere);
    // The fast interval of 0.05 s fits into 0.1 s while the plain 0.3 s does not, so having
    // launched at all already shows the effect at work.
    f.run(0.1f);
    ASSERT_FALSE(b.ownedUnits.empty());
    for (Unit* u : b.ownedUnits) EXPECT_FALSE(u->isCollide);
}

TEST(TownTest, ChangeOfOwnerMovesTheTownAndSignalsWhoGainedOrLost) {
    struct Case {
        const char* name;
        PlayerType from, to;
        bool silent;
        std::vector<VibrationType> vibrations;
        int takeoverSounds;
    };
    using V = VibrationType;
    // The vibration depends on which side the user is on and is absent between computers. The
    // takeover sound is played for all three loud changes; silent suppresses both.
    const Case cases[] = {
        {"user loses", PlayerType::USER, PlayerType::AI_DEFAULT, false, {V::Failure}, 1},
        {"user gains", PlayerType::AI_DEFAULT, PlayerType::USER, false, {V::Success}, 1},
        {"between computers", PlayerType::AI_DEFAULT, PlayerType::AI_LATE, false, {}, 1},
        {"silently", PlayerType::USER, PlayerType::AI_DEFAULT, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFixture f;
        // Stands in for the battle driver to count how often the town reports that the towns have
        // changed.
        struct CountingDriver final : IBattleDriver {
            int dirty = 0;
            void TownsDirty() override { ++dirty; }
            void UnIdle() override {}
        } driver;
        f.game.driver = &driver;
        Player& from = f.addPlayer("from", c.from);
        Player& to = f.addPlayer("to", c.to);
        // Gives the new owner a look of its own, so the view checks below cannot pass on default
        // values.
        to.color_detail = {0.9f, 0.1f, 0.1f, 1};
        to.icon_image = Sprite{"icon_to", "", 0};
        Town& t = f.addTown({0, 0}, &from, 7);
        // Setting up the players and the town may already have left signals behind; clearing them
        // leaves those of changePlayer alone.
        f.feedback.sounds.clear();
        f.feedback.vibrations.clear();
        driver.dirty = 0;

        t.changePlayer(to, -1, c.silent);
        EXPECT_EQ(t.player, &to);
        EXPECT_FALSE(owns(from, t));
        EXPECT_TRUE(owns(to, t));
        EXPECT_FLOAT_EQ(t.units, 7.0f) << "-1 keeps the garrison";
        EXPECT_EQ(f.feedback.vibrations, c.vibrations);
        EXPECT_EQ(count(f.feedback.sounds, SoundType::TerritoryTakeover), c.takeoverSounds);
        EXPECT_EQ(viewOf(t).outline, to.color_detail);
        EXPECT_EQ(viewOf(t).icon, to.icon_image);
        EXPECT_FALSE(viewOf(t).isNeutral);
        // The report is expected once even for a silent change, since silence concerns the user's
        // senses and not the state of the battle.
        EXPECT_EQ(driver.dirty, 1);
    }
}

TEST(TownTest, HandingATownToTheNeutralSideLeavesNoOwnerHoldingIt) {
    BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Town& t = f.addTown({0, 0}, &a, 7);
    EXPECT_TRUE(Player::defaultPlayer().ownedTowns.empty()) << "neutral towns are never booked";
    // The neutral side is a player object as well, but it keeps no list of towns. Here 3 replaces
    // the garrison of 7, where -1 would have kept it.
    t.changePlayer(Player::defaultPlayer(), 3, true);
    EXPECT_TRUE(t.isNeutral());
    EXPECT_FALSE(owns(a, t));
    EXPECT_TRUE(Player::defaultPlayer().ownedTowns.empty());
    EXPECT_FLOAT_EQ(t.units, 3.0f);
}

TEST(TownTest, UserDeliveriesPulseVibrateAndSound) {
    struct Case {
        const char* name;
        PlayerType deliverer, owner;
        std::vector<VibrationType> vibrations;
        int unitInSounds;
    };
    const Case cases[] = {
        {"user into a foreign town", PlayerType::USER, PlayerType::AI_DEFAULT, {VibrationType::MediumImpact}, 1},
        {"user into its own town", PlayerType::USER, PlayerType::USER, {}, 1},
        {"computer", PlayerType::AI_DEFAULT, PlayerType::USER, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFixture f;
        Player& deliverer = f.addPlayer("d", c.deliverer);
        // Equal types mean a delivery into one's own town, so the same player object is used for
        // both roles.
        Player& owner = c.deliverer == c.owner ? deliverer : f.addPlayer("o", c.owner);
        Town& t = f.addTown({0, 0}, &owner, 50);
        f.feedback.sounds.clear();
        const int pulses = viewOf(t).iconPulses;
        // The signals belong to the booking itself: they are checked without resolving the
        // delivery. The icon pulses for computers too, while sound and vibration are kept for the
        // user.
        t.inputUnits(deliverer, 1);
        EXPECT_EQ(viewOf(t).iconPulses, pulses + 1);
        EXPECT_EQ(f.feedback.vibrations, c.vibrations);
        EXPECT_EQ(count(f.feedback.sounds, SoundType::UnitIn), c.unitInSounds);
    }
}

TEST(TownTest, LabelShowsTheTruncatedGarrisonAndFillFollowsTheBaseLimit) {
    BattleFixture f;
    // Pure red and pure blue make the mixing share readable from the channels. The differing
    // alphas show that the fill is opaque regardless.
    const Color main{1, 0, 0, 0.5f}, faint{0, 0, 1, 0.2f};
    PlayerData data;
    data.type = PlayerType::AI_DEFAULT;
    Player p(data, ColorPack{main, faint, {0, 0, 0, 1}});
    Town& t = f.addTown({0, 0}, &p, 0, 100, 0);
    // Raises the effective limit to 120, yet the fill is still measured against 100: 50 units give
    // 0.5 and not about 0.42.
    t.SetEffect(TerritoryEffectType::IncreasedLimits);
    struct Case {
        float units;
        long long label;
        Color fill;
    };
    // The share is units divided by 100, held at 1 at most: 19.7 units give 0.197 red and 0.803
    // blue. The label drops the fraction, and the last row exceeds what a long long can hold, so
    // it is capped before conversion.
    const Case cases[] = {
        {19.7f, 19, {0.197f, 0, 0.803f, 1}},
        {9.99f, 9, {0.0999f, 0, 0.9001f, 1}},
        {0.6f, 0, {0.006f, 0, 0.994f, 1}},
        {0, 0, {0, 0, 1, 1}},
        {50, 50, {0.5f, 0, 0.5f, 1}},
        {100, 100, {1, 0, 0, 1}},
        {150, 150, {1, 0, 0, 1}},  // above the base limit looks full
        {3e38f, 9000000000000000000LL, {1, 0, 0, 1}},  // absurd garrisons still get a label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        t.SetUnits_visual(c.units);
        const HeadlessTownView& v = viewOf(t);
        EXPECT_EQ(v.label, c.label);
        EXPECT_NEAR(v.fill.r, c.fill.r, 1e-5f);
        EXPECT_NEAR(v.fill.g, c.fill.g, 1e-5f);
        EXPECT_NEAR(v.fill.b, c.fill.b, 1e-5f);
        EXPECT_EQ(v.fill.a, 1.0f);
    }
    t.changePlayer(f.addPlayer("Q", PlayerType::AI_DEFAULT), -1, true);  // detach p before it goes
}

TEST(TownTest, NeutralTownsKeepTheirColourButShowTheirGarrison) {
    BattleFixture f;
    Town& t = f.addTown({0, 0}, nullptr, 0);
    // Taken before the garrison changes, so the test does not depend on which colour neutral towns
    // have.
    const Color before = viewOf(t).fill;
    t.SetUnits_visual(12.9f);
    EXPECT_EQ(viewOf(t).label, 12);
    EXPECT_EQ(viewOf(t).fill, before);
    EXPECT_TRUE(viewOf(t).isNeutral);
}

TEST(TownTest, EffectsShowTheirLayerAndAntiAirRunsInTheAbilitySlot) {
    struct Case {
        TerritoryEffectType type;
        const char* material;
        bool ability;
    };
    using E = TerritoryEffectType;
    const Case cases[] = {
        {E::IncreasedLimits, "IncProd", false},
        {E::FastAttack, "FastAtt", false},
        {E::InfiniteProduction, "NoLim", false},
        {E::AirDefenseSystem, "AADef", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        BattleFixture f;
        Town& t = f.addTown({0, 0}, nullptr, 0);
        t.SetEffect(c.type);
        EXPECT_EQ(t.permanentEffect, c.type);
        EXPECT_TRUE(viewOf(t).effectLayerVisible);
        EXPECT_EQ(viewOf(t).effectMaterial, c.material);
        EXPECT_EQ(std::dynamic_pointer_cast<TownAADef>(t.passiveAbility.activeAction) != nullptr, c.ability);

        const auto ability = t.passiveAbility.activeAction;
        // Comparing the pointers shows that a running ability is not restarted. For effects
        // without an ability both are null.
        t.SetEffect(c.type);  // the same effect again changes nothing
        EXPECT_EQ(t.passiveAbility.activeAction, ability);

        t.SetEffect(E::None);
        EXPECT_FALSE(viewOf(t).effectLayerVisible);
        EXPECT_EQ(t.passiveAbility.activeAction, nullptr);
    }
}

TEST(TownTest, ArrowPointsFromTheTownToThePointer) {
    BattleFixture f;
    Town& t = f.addTown({10, 20}, nullptr, 0);
    EXPECT_FALSE(viewOf(t).arrowEnabled);
    t.SetArrow({13, 24});
    EXPECT_TRUE(viewOf(t).arrowEnabled);
    // The arrow is an offset and not a position: (13, 24) minus the town's (10, 20) is (3, 4).
    EXPECT_EQ(viewOf(t).arrow, float2(3, 4));
    t.HideArrow();
    EXPECT_FALSE(viewOf(t).arrowEnabled);
    t.Highlight();
    EXPECT_TRUE(viewOf(t).highlighted);
    t.Highlight(false);
    EXPECT_FALSE(viewOf(t).highlighted);
}

TEST(TownTest, InitPlacesTheTownAtItsRegionCentreAndShowsTheGarrison) {
    BattleFixture f;
    const std::vector<float2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Town t(f.game);
    // The town's node starts away from the origin, so moving it by the region's centre differs
    // from placing it there.
    t.nodePosition = float3(1, 1, -2);
    // Set before init, because init shows the garrison that is already present.
    t.units = 8.8f;
    t.init(Polygon(square), Player::defaultPlayer(), 10, nullptr);
    EXPECT_EQ(t.center, float2(2, 2));
    EXPECT_EQ(t.contour, square);
    // The centre (2, 2) is added to the node's (1, 1), and the depth of -2 is kept.
    EXPECT_EQ(t.nodePosition, float3(3, 3, -2));
    EXPECT_FLOAT_EQ(t.scale, 10.0f);
    EXPECT_EQ(viewOf(t).label, 8);
}

}  // namespace
}  // namespace territory
