/*
 * Plays the shield, cage and parachute boosts on a small three-town battle and checks targets,
 * timing, views and the effect on units. ActiveBoost creates a boost on a town, and each frame()
 * then steps the boosts before the match, so what the match does to a boost is cleaned up one
 * frame later. Recorded views tell what a player would have seen, even after the boost is gone.
 * Parachute waves are counted through the unit factory, as units made minus units back in the
 * pool.
 */
#include "battle/BoostsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "battle/CageBoost.h"
#include "battle/ParachuteBoost.h"
#include "battle/ShieldBoost.h"
#include "battle/TownSpawn.h"
#include "battle/Unit.h"
#include "support/BattleFixture.h"
#include "world/GameNums.h"

namespace territory {
namespace {

using test::BattleFixture;

// What one boost view was told; kept by the maker so it outlives the view.
struct ViewRecord {
    BoostType type = BoostType::None;
    float3 position;
    float scale = 0;
    // Starts outside the 0 to 1 range of the fill, so a view whose timer was never set can be told
    // from an empty one.
    float timer = -1;
    int hits = 0;
    bool destroyed = false;
    bool highlighted = false;
};

class RecordingBoostViews final : public IBoostViewMaker {
public:
    // A deque keeps references to its elements valid when it grows at the end. The views and the
    // tests hold such references, which a vector could leave dangling when the next boost is made.
    // Records are in order of creation.
    std::deque<ViewRecord> views;

    std::unique_ptr<IBoostView> makeBoostView(BoostType type, const BoostSO&, const Town&, float3 position,
                                              float scale) override {
        // Only the first three fields are given; the others keep their defaults.
        views.push_back({type, position, scale});
        return std::make_unique<View>(views.back());
    }

private:
    struct View final : IBoostView {
        explicit View(ViewRecord& r) : record(r) {}
        ViewRecord& record;
        void SetTimer(float fill) override { record.timer = fill; }
        void PlayHitAnimation() override { ++record.hits; }
        void Destroy() override { record.destroyed = true; }
        void Highlight(bool enabled) override { record.highlighted = enabled; }
    };
};

BoostSO description(BoostType type, float duration) {
    BoostSO data;
    data.boostType = type;
    data.duration = duration;
    data.cost = 100;
    return data;
}

// The user U against the computer E: U's town at the origin, E's town 100 to the right, a neutral town
// above them; nothing produces. The boosts run every frame before the match, as the game runs them.
struct Boosts : BattleFixture {
    Player& user = addPlayer("U", PlayerType::USER);
    Player& enemy = addPlayer("E", PlayerType::AI_PASSIVE);
    Town& own = addTown({0, 0}, &user, 10);
    Town& foe = addTown({100, 0}, &enemy, 10);
    Town& neutral = addTown({50, 80}, nullptr, 10);
    RecordingBoostViews views;
    // Declared after the views, so the manager is destroyed before the records its views write to.
    BoostsManager boosts{game};

    // The order of the descriptions matters to the tests: index 0 is edited as the shield, and
    // pop_back removes the cage. A manager starts paused, so it has to be released here or no
    // boost would advance.
    Boosts() {
        game.factory.boostViews = &views;
        boosts.boostDatas = {description(BoostType::Shield, 5), description(BoostType::Parachute, 9),
                             description(BoostType::Cage, 4)};
        boosts.parachuteStartWorld = [] { return float2(0, -200); };
        startMatch();
        boosts.Pause(false);
    }
    // Ends the boosts while the towns, the match and the view records still exist, since ending a
    // boost touches its town and its view.
    ~Boosts() override { boosts.StopCleanBoosts(); }

    // The clock moves first, so the boosts and the match both see the new time within the frame.
    void frame(float dt = 1.0f / 60.0f) {
        clock.advance(dt);
        boosts.update(dt);
        match->Update();
        match->LateUpdate();
    }
    // Half a frame of tolerance absorbs rounding in the clock: one second at 1/60 s makes 60
    // frames, not 59 or 61.
    void frames(float seconds, float dt = 1.0f / 60.0f) {
        const double end = clock.time() + seconds;
        while (clock.time() + dt * 0.5 < end) frame(dt);
    }
    int sounds(SoundType type) const {
        return static_cast<int>(std::count(feedback.sounds.begin(), feedback.sounds.end(), type));
    }
};

// A neutral town can be neither shielded nor caged, only dropped onto. None and All are not
// playable boosts and are refused for every town here.
TEST(BoostsManagerTest, TargetsAreOwnTownsForTheShieldAnyForTheParachuteOtherSidesForTheCage) {
    Boosts f;
    const struct {
        BoostType type;
        bool own, enemy, neutral;
    } cases[] = {
        {BoostType::Shield, true, false, false},
        {BoostType::Parachute, true, true, true},
        {BoostType::Cage, false, true, false},
        {BoostType::None, false, false, false},
        {BoostType::All, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(BoostsManager::IsValidTarget(&f.user, c.type, f.own), c.own);
        EXPECT_EQ(BoostsManager::IsValidTarget(&f.user, c.type, f.foe), c.enemy);
        EXPECT_EQ(BoostsManager::IsValidTarget(&f.user, c.type, f.neutral), c.neutral);
    }
    // The computer's side sees the same rules from its seat.
    EXPECT_TRUE(BoostsManager::IsValidTarget(&f.enemy, BoostType::Shield, f.foe));
    // Whose side a town is on depends on the player asking: the user's town is the enemy's cage
    // target.
    EXPECT_TRUE(BoostsManager::IsValidTarget(&f.enemy, BoostType::Cage, f.own));
}

TEST(BoostsManagerTest, StartsPausedTicksOnlyWhileUnpausedAndCountsEveryUse) {
    Boosts f;
    BoostsManager fresh(f.game);
    EXPECT_TRUE(fresh.pause);
    EXPECT_FLOAT_EQ(fresh.mapScale, 1);

    int used = 0;
    f.boosts.onBoostUsed = [&] { ++used; };
    f.boosts.Pause(true);
    // The cast relies on the requested type; the pointer stays usable only while the boost is in
    // activeBoosts.
    auto* shield = static_cast<ShieldBoost*>(f.boosts.ActiveBoost(f.user, BoostType::Shield, f.own));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(used, 1);
    f.frames(1);
    // Using a boost during a pause is allowed and counted, but its five seconds do not begin to
    // run.
    EXPECT_FLOAT_EQ(shield->timeLeft, 5);
    EXPECT_TRUE(shield->isPaused);

    f.boosts.Pause(false);
    f.frames(1);
    EXPECT_NEAR(shield->timeLeft, 4, 1e-4);
    // The fill is the share of time left: 4 of 5 seconds.
    EXPECT_NEAR(f.views.views[0].timer, 0.8f, 1e-4);

    // A type without a description is still counted as used, and plays nothing.
    f.boosts.boostDatas.pop_back();
    // The last description is the cage's, so this request finds none and returns null.
    EXPECT_EQ(f.boosts.ActiveBoost(f.user, BoostType::Cage, f.foe), nullptr);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(f.boosts.activeBoosts.size(), 1u);
}

TEST(BoostsManagerTest, ShieldTurnsAwayOtherPlayersDeliveriesUntilItsTimeRunsOut) {
    Boosts f;
    // The scale has to be set before the boost is made, as its view is placed then. The offset
    // (0.5, 1) at scale 2 puts it at (1, 2) from the town at the origin.
    f.boosts.SetMapScale(2);
    f.boosts.boostDatas[0].visualOffset = {0.5f, 1};
    IBoost* shield = f.boosts.ActiveBoost(f.user, BoostType::Shield, f.own);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(f.own.temporaryEffect, shield);
    EXPECT_EQ(f.sounds(SoundType::Shield), 1);
    ASSERT_EQ(f.views.views.size(), 1u);
    const ViewRecord& view = f.views.views[0];
    EXPECT_EQ(view.type, BoostType::Shield);
    EXPECT_FLOAT_EQ(view.position.x, 1);  // centre + offset at map scale
    EXPECT_FLOAT_EQ(view.position.y, 2);
    EXPECT_FLOAT_EQ(view.scale, 2);
    EXPECT_FLOAT_EQ(view.timer, 1);

    // Aimed at again, the town rises above the backdrop with its shield.
    f.own.Highlight(true);
    EXPECT_TRUE(view.highlighted);
    f.own.Highlight(false);
    EXPECT_FALSE(view.highlighted);

    f.own.inputUnits(f.enemy, 3);
    f.own.inputUnits(f.user, 2);
    f.frame();
    EXPECT_FLOAT_EQ(f.own.units, 12);  // the enemy's three bounced, the own two arrived
    // Three units turned away in one delivery make one hit animation, not three.
    EXPECT_EQ(view.hits, 1);

    f.frames(5);
    EXPECT_EQ(f.own.temporaryEffect, nullptr);
    EXPECT_TRUE(f.boosts.activeBoosts.empty());
    EXPECT_FLOAT_EQ(view.timer, 0);
    EXPECT_TRUE(view.destroyed);
    f.own.inputUnits(f.enemy, 3);
    f.frame();
    // With the shield gone, the same delivery now costs three units: 12 - 3 = 9.
    EXPECT_FLOAT_EQ(f.own.units, 9);
    EXPECT_EQ(view.hits, 1);
}

TEST(BoostsManagerTest, CageStopsTheSendOrderAndACaptureTakesItOff) {
    Boosts f;
    // The foe needs a running send order first, so that the cage has something to cancel.
    TownSpawn::send(f.game, f.foe, f.own);
    ASSERT_NE(f.foe.activeAction, nullptr);
    IBoost* cage = f.boosts.ActiveBoost(f.user, BoostType::Cage, f.foe);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(f.foe.activeAction, nullptr);
    EXPECT_TRUE(f.foe.hasBoost(BoostType::Cage));
    EXPECT_EQ(f.sounds(SoundType::Cage), 1);
    EXPECT_TRUE(f.boosts.HasBoost(f.foe));
    EXPECT_FALSE(f.boosts.HasBoost(f.own));

    // Deliveries still reach a caged town: enough of them take it, and the cage goes with it.
    f.foe.inputUnits(f.user, 11);
    f.frame();
    EXPECT_EQ(f.foe.player, &f.user);
    EXPECT_EQ(f.foe.temporaryEffect, nullptr);
    EXPECT_TRUE(f.views.views[0].destroyed);
    // The capture happens in the match's part of the frame, after the boosts have stepped, so the
    // ended cage leaves the list only in the next frame.
    f.frame();
    EXPECT_TRUE(f.boosts.activeBoosts.empty());
}

TEST(BoostsManagerTest, StopBoostEndsTheTownsBoostsAndStopCleanBoostsEndsThemAll) {
    Boosts f;
    f.boosts.ActiveBoost(f.user, BoostType::Shield, f.own);
    f.boosts.ActiveBoost(f.user, BoostType::Cage, f.foe);
    f.boosts.ActiveBoost(f.user, BoostType::Parachute, f.neutral);
    ASSERT_EQ(f.boosts.activeBoosts.size(), 3u);

    // The effect and the view go at once, while the list entry stays until the next update.
    // StopCleanBoosts below empties the list immediately.
    f.boosts.StopBoost(f.foe);
    EXPECT_EQ(f.foe.temporaryEffect, nullptr);
    EXPECT_TRUE(f.views.views[1].destroyed);
    EXPECT_TRUE(f.boosts.HasBoost(f.foe));  // listed until its next step
    f.frame();
    EXPECT_FALSE(f.boosts.HasBoost(f.foe));
    EXPECT_EQ(f.boosts.activeBoosts.size(), 2u);

    f.boosts.StopCleanBoosts();
    EXPECT_TRUE(f.boosts.activeBoosts.empty());
    EXPECT_EQ(f.own.temporaryEffect, nullptr);
    EXPECT_TRUE(f.views.views[0].destroyed);
    const std::size_t made = f.game.factory.unitsMade() - f.game.factory.unitPool.size();
    EXPECT_EQ(made, 5u);  // the drop's first wave
    // Waves are one second apart, so a drop that was still running would have launched more units
    // in this time.
    f.frames(2);
    EXPECT_EQ(f.game.factory.unitsMade() - f.game.factory.unitPool.size(), 0u);  // it landed, nothing followed
}

TEST(BoostsManagerTest, ASecondShieldOnATownReplacesTheFirst) {
    Boosts f;
    f.boosts.ActiveBoost(f.user, BoostType::Shield, f.own);
    f.frames(2);
    IBoost* second = f.boosts.ActiveBoost(f.user, BoostType::Shield, f.own);
    EXPECT_EQ(f.own.temporaryEffect, second);
    EXPECT_TRUE(f.views.views[0].destroyed);
    f.frame();
    EXPECT_EQ(f.boosts.activeBoosts.size(), 1u);
    // The first shield would have ended 3 s after being replaced. Being shielded past 4.5 s shows
    // that the second neither inherits its remaining time nor is removed by its end.
    f.frames(4.5f);
    EXPECT_TRUE(f.own.hasBoost(BoostType::Shield));  // the second one's full time
}

// Fifty units over five lanes make ten waves. The first leaves at once, so nine gaps share the 9 s
// duration and the delay is 1 s.
TEST(BoostsManagerTest, ParachuteDropsTenWavesOfFiveOverItsDurationOntoTheTarget) {
    Boosts f;
    const float dt = 1.0f / 60.0f;
    auto* drop = static_cast<ParachuteBoost*>(f.boosts.ActiveBoost(f.user, BoostType::Parachute, f.own));
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->route->getLanesNumber(), 5);
    EXPECT_FLOAT_EQ(drop->waveDelay, 1.0f);  // 9 s over the nine gaps between ten waves
    EXPECT_FLOAT_EQ(drop->unitsToSpawn, 50);
    EXPECT_EQ(drop->spawnPos, float2(0, -200));

    const double start = f.clock.time();
    std::vector<double> waves;
    double firstLanding = -1;
    std::size_t launched = 0;
    // Eleven seconds cover the last launch at 9 s and its flight.
    while (f.clock.time() - start < 11) {
        f.frame(dt);
        // Launched units fly: they collide with nothing.
        for (const Unit* u : f.user.ownedUnits) EXPECT_FALSE(u->isCollide);
        // Units in the air. The number falls when a wave lands and returns to the pool, so
        // launched follows it down and only a rise marks a new wave.
        const std::size_t made = f.game.factory.unitsMade() - f.game.factory.unitPool.size();
        if (made > launched) {
            EXPECT_EQ(made - launched, 5u);
            waves.push_back(f.clock.time() - start);
        }
        launched = made;
        if (firstLanding < 0 && f.own.units > 10) firstLanding = f.clock.time() - start;
    }
    ASSERT_EQ(waves.size(), 10u);
    EXPECT_NEAR(waves.front(), dt, 1e-6);  // at once
    // Launches fall on whole frames, so each gap may be off by up to one frame.
    for (std::size_t i = 1; i < waves.size(); ++i) EXPECT_NEAR(waves[i] - waves[i - 1], 1.0, dt + 1e-4) << i;
    EXPECT_NEAR(waves.back(), 9.0, dt + 1e-4);  // when the duration has run out
    EXPECT_NEAR(firstLanding, dt + ParachuteBoost::flyTime, dt + 1e-4);
    EXPECT_FLOAT_EQ(f.own.units, 60);
    EXPECT_TRUE(f.boosts.activeBoosts.empty());
    EXPECT_GE(f.sounds(SoundType::UnitOut), 1);
}

TEST(BoostsManagerTest, ADropOfAnyUnitCountEndsWithItsLastWholeUnitLaunched) {
    {
        // The first drop of the process reads the constants; the count is set after that.
        Boosts warmUp;
        // Without this, the constants read by the first drop would overwrite the count set in the
        // loop below.
        ParachuteBoost first(warmUp.game);
    }
    const float kept = ParachuteBoost::maxUnits;
    const struct {
        float maxUnits;
        int waves;
        int units;
    } cases[] = {{50, 10, 50}, {52.5f, 11, 52}, {3, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxUnits);
        ParachuteBoost::maxUnits = c.maxUnits;
        Boosts f;
        auto* drop = static_cast<ParachuteBoost*>(f.boosts.ActiveBoost(f.user, BoostType::Parachute, f.own));
        EXPECT_FLOAT_EQ(drop->waveDelay, c.waves > 1 ? 9.0f / static_cast<float>(c.waves - 1) : 9.0f);
        int waves = 0;
        std::size_t launched = 0;
        // 660 frames of 1/60 s, again 11 s.
        for (int i = 0; i < 60 * 11; ++i) {
            f.frame();
            const std::size_t made = f.game.factory.unitsMade() - f.game.factory.unitPool.size();
            if (made > launched) ++waves;
            launched = made;
        }
        EXPECT_EQ(waves, c.waves);
        EXPECT_FLOAT_EQ(f.own.units, 10.0f + static_cast<float>(c.units));
        EXPECT_TRUE(f.boosts.activeBoosts.empty());  // a fraction of a unit left does not keep it running
    }
    // The count is static and shared by all drops, and later tests count on the usual 50.
    ParachuteBoost::maxUnits = kept;
}

TEST(BoostsManagerTest, ParachuteOntoAnEnemyTownAttacksIt) {
    Boosts f;
    f.addTown({100, 100}, &f.enemy, 10);  // so that taking the town does not end the match
    f.boosts.ActiveBoost(f.user, BoostType::Parachute, f.foe);
    f.frames(10);
    EXPECT_EQ(f.foe.player, &f.user);
    // The ten defenders use up ten of the fifty dropped units, and the other forty stay as the
    // user's garrison.
    EXPECT_FLOAT_EQ(f.foe.units, 40);
}

TEST(BoostsManagerTest, BoostsAddedWhilePausedWaitForTheBattle) {
    Boosts f;
    f.boosts.Pause(true);
    auto* drop = static_cast<ParachuteBoost*>(f.boosts.ActiveBoost(f.user, BoostType::Parachute, f.own));
    f.frames(1);
    EXPECT_FLOAT_EQ(drop->unitsToSpawn, 50);
    f.boosts.Pause(false);
    f.frame();
    // One frame launches exactly one wave of five, so the second spent paused is not made up for.
    EXPECT_FLOAT_EQ(drop->unitsToSpawn, 45);
}

}  // namespace
}  // namespace territory
