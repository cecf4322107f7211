/*
 * Drives matches frame by frame to pin down the order of work inside a frame, the ways a match
 * ends and the timing of the idle signal. Match builds the controller on the fixture's game and
 * scene with callbacks that only bump counters, and ScriptedController lets a test act at the
 * controls stage of a frame. Players and towns are added first, then begin() starts the match and
 * step() or run() advances it. Deliveries booked with inputUnits change a garrison only when the
 * towns are resolved, so a test books first, steps, and then looks at owners, states and counters.
 */
#include "battle/MatchController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "battle/TownSpawn.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

bool contains(const std::vector<Unit*>& list, const Unit* u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

// A controller that runs a script every frame and counts its starts.
class ScriptedController final : public IPlayerController {
public:
    // May stay empty: processControlls tests it first, because calling an empty std::function
    // throws.
    std::function<void()> onFrame;
    int starts = 0;
    int frames = 0;
    void onStart() override { ++starts; }
    void processControlls() override {
        ++frames;
        if (onFrame) onFrame();
    }
    PlayerControllerType type() const override { return PlayerControllerType::COMPUTER; }
};

// The reference is taken before ownership moves to the player. Moving the unique_ptr does not move
// the controller itself, so the reference holds for as long as the player keeps this controller.
ScriptedController& script(Player& p) {
    auto c = std::make_unique<ScriptedController>();
    ScriptedController& ref = *c;
    p.setController(std::move(c));
    return ref;
}

// A battle whose match counts what it reports.
struct Match : test::BattleFixture {
    int wins = 0, losses = 0, idles = 0;
    MatchController& begin() {
        // The callbacks hold a pointer to this Match, so it has to stay at the same address while
        // the controller lives.
        match = std::make_unique<MatchController>(
            game, scene, [this] { ++wins; }, [this] { ++losses; }, [this] { ++idles; });
        match->Start();
        return *match;
    }
};

TEST(MatchControllerTest, NothingRunsBeforeStartAndStartStartsEveryControllerOnce) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = m.addPlayer("B", PlayerType::AI_DEFAULT);
    ScriptedController& ca = script(a);
    ScriptedController& cb = script(b);
    Town& t = m.addTown({0, 0}, &a, 0, 100, 10);
    m.addTown({100, 0}, &b, 0);
    // Built by hand because begin() would call Start at once and leave no moment to look at a
    // match that is not running yet.
    m.match = std::make_unique<MatchController>(m.game, m.scene);
    EXPECT_FALSE(m.match->isOn);
    // The town produces 10 units per second, so a garrison still at 0 shows that production waits
    // for Start as well.
    m.step();
    EXPECT_EQ(ca.frames, 0);
    EXPECT_EQ(t.units, 0.0f);

    m.match->Start();
    EXPECT_TRUE(m.match->isOn);
    EXPECT_EQ(ca.starts, 1);
    EXPECT_EQ(cb.starts, 1);
    m.step();
    EXPECT_EQ(ca.frames, 1);
    EXPECT_EQ(cb.frames, 1);
    EXPECT_GT(t.units, 0.0f);
}

TEST(MatchControllerTest, ControlsActBeforeUnitsMoveAndTownsResolveTheirOrdersTheSameFrame) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = m.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& home = m.addTown({0, 0}, &a, 50, 100, 0);
    Town& enemy = m.addTown({1000, 0}, &b, 3, 100, 0);
    m.begin();
    TownSpawn::send(m.game, home, enemy, 5);
    // Five frames of 0.07 s end at 0.35 s, just past the first sending slot at 0.3 s, so all five
    // ordered units are out and still far from the enemy town.
    m.run(0.35f, 0.07f);  // one wave out
    ASSERT_EQ(a.ownedUnits.size(), 5u);
    Unit* walker = a.ownedUnits.front();

    float2 seenByControls{-1, -1};
    // Installed only now, so that it runs in exactly one frame, the step below. Three attackers
    // against a garrison of 3 leave nothing, and that is already enough for the town to change
    // hands.
    script(a).onFrame = [&] {
        seenByControls = walker->position;
        enemy.inputUnits(a, 3);  // what the controls book, the towns resolve in the same frame
    };
    const float2 before = walker->position;
    m.step(0.07f);
    EXPECT_EQ(seenByControls, before) << "units had not moved yet";
    EXPECT_NE(walker->position, before);
    EXPECT_EQ(enemy.player, &a);
}

TEST(MatchControllerTest, ATownsAbilityAndOrderSeeTheGarrisonAfterThatFramesDeliveries) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = m.addPlayer("B", PlayerType::AI_DEFAULT);
    // Half a unit with no production: nobody can leave until a delivery brings the garrison to at
    // least one whole unit.
    Town& sender = m.addTown({0, 0}, &a, 0.5f, 100, 0);
    Town& guard = m.addTown({0, 200}, &a, 19.5f, 40, 0);
    guard.SetEffect(TerritoryEffectType::AirDefenseSystem);
    Town& far = m.addTown({1000, 0}, &b, 5, 100, 0);
    Unit& intruder = m.addUnit(b, {0, 202});
    m.begin();
    TownSpawn::send(m.game, sender, far);  // its first slot is 0.3 s away
    // Four frames end at 0.28 s, before the slot at 0.3 s. The next frame ends at 0.35 s, so the
    // order comes due in the same frame in which the deliveries arrive.
    m.run(0.28f, 0.07f);
    ASSERT_FALSE(intruder.isDead) << "19.5 is below half of 40";

    sender.inputUnits(a, 1);  // 1.5: one unit can leave
    guard.inputUnits(a, 0.5f);  // 20: the anti-air may shoot
    m.step(0.07f);
    // Had the order or the ability run before the deliveries, they would have seen 0.5 and 19.5
    // units, and neither the departure nor the shot would have happened in this frame.
    EXPECT_EQ(a.ownedUnits.size(), 1u);
    EXPECT_TRUE(intruder.isDead);
}

TEST(MatchControllerTest, UserLosesWhenItsLastUnitDiesWithTheLastOpponents) {
    // Both list orders are tried because the result must not depend on which of the two players is
    // examined first.
    for (bool userFirst : {true, false}) {
        SCOPED_TRACE(userFirst ? "user first in the list" : "opponent first in the list");
        Match m;
        Player* user = nullptr;
        Player* opponent = nullptr;
        if (userFirst) user = &m.addPlayer("U", PlayerType::USER);
        opponent = &m.addPlayer("O", PlayerType::AI_DEFAULT);
        if (!userFirst) user = &m.addPlayer("U", PlayerType::USER);
        m.addUnit(*user, {0, 0});
        m.addUnit(*opponent, {1, 0});  // no towns anywhere: these two are all there is
        MatchController& match = m.begin();
        // The units stand 1 apart and are wider than that, so they collide at once. A second is
        // ample for both to finish dying and be removed, which is when their owners have nothing
        // left.
        m.run(1.0f);
        EXPECT_EQ(m.losses, 1);
        // Going down together with the last opponent counts as a loss, never as a win.
        EXPECT_EQ(m.wins, 0);
        EXPECT_EQ(user->state, PlayerState::LOST);
        EXPECT_FALSE(match.isOn);
    }
}

TEST(MatchControllerTest, EliminatedOpponentsLeaveTheMatchAndTheLastOneWinsItOnce) {
    Match m;
    Player& user = m.addPlayer("U", PlayerType::USER);
    Player& o1 = m.addPlayer("O1", PlayerType::AI_DEFAULT);
    Player& o2 = m.addPlayer("O2", PlayerType::AI_DEFAULT);
    Town& home = m.addTown({0, 0}, &user, 50, 100, 1);
    Town& t1 = m.addTown({100, 0}, &o1, 1, 100, 0);
    Town& t2 = m.addTown({200, 0}, &o2, 1, 100, 0);
    MatchController& match = m.begin();

    // Two attackers beat the garrison of 1. O1 then has neither towns nor units, so it is taken
    // out of the player list in that same frame, while O2 keeps the match going.
    t1.inputUnits(user, 2);
    m.step();
    EXPECT_EQ(o1.state, PlayerState::LOST);
    EXPECT_EQ(m.scene.players, (std::vector<Player*>{&user, &o2}));
    EXPECT_TRUE(match.isOn);
    EXPECT_EQ(m.wins + m.losses, 0);

    t2.inputUnits(user, 2);
    m.step();
    EXPECT_EQ(m.wins, 1);
    EXPECT_EQ(user.state, PlayerState::WON);
    EXPECT_FALSE(match.isOn);

    const float garrison = home.units;
    // Home makes one unit per second and is below its limit of 100, so its garrison would grow
    // during these two seconds if the match still stepped.
    m.run(2.0f);
    EXPECT_EQ(m.wins, 1);
    EXPECT_EQ(m.losses, 0);
    EXPECT_EQ(home.units, garrison) << "a finished match no longer steps";
}

TEST(MatchControllerTest, TheUserLosingItsLastTownAndUnitLosesOnceWhileOthersPlayOn) {
    Match m;
    Player& o = m.addPlayer("O", PlayerType::AI_DEFAULT);
    Player& user = m.addPlayer("U", PlayerType::USER);
    m.addTown({0, 0}, &o, 50, 100, 0);
    Town& home = m.addTown({100, 0}, &user, 1, 100, 0);
    m.begin();
    home.inputUnits(o, 5);
    m.step();
    EXPECT_EQ(m.losses, 1);
    // The extra second would reveal a loss that is reported again in later frames.
    m.run(1.0f);
    EXPECT_EQ(m.losses, 1);
    EXPECT_EQ(m.wins, 0);
}

TEST(MatchControllerTest, WithoutAUserALoneSurvivorIsNoResult) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = m.addPlayer("B", PlayerType::AI_DEFAULT);
    m.addTown({0, 0}, &a, 50, 100, 0);
    Town& tb = m.addTown({100, 0}, &b, 1, 100, 0);
    MatchController& match = m.begin();
    tb.inputUnits(a, 5);
    m.step();
    EXPECT_EQ(m.scene.players, std::vector<Player*>{&a});
    // Winning is tied to a player of type USER: with only computer players, the last one left
    // keeps state NONE and the match stays on.
    EXPECT_TRUE(match.isOn);
    EXPECT_EQ(a.state, PlayerState::NONE);
    EXPECT_EQ(m.wins + m.losses, 0);
}

TEST(MatchControllerTest, UnitsThatFinishDyingAreGoneAtTheEndOfThatFrame) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    m.addTown({0, 0}, &a, 1, 1, 0);
    Unit& u = m.addUnit(a, {50, 0});
    m.begin();
    m.run(0.5f);
    const float diedAt = m.game.time();
    UnitDie::start(m.game, u, false);
    while (contains(m.scene.units, &u)) {
        // Checked before each step, so the frame that passes 0.2 s is the last one in which the
        // unit may still be listed. The 1e-4 absorbs rounding in the summed frame times.
        ASSERT_LE(m.game.time() - diedAt, 0.2f + 1e-4f) << "still listed after it finished dying";
        m.step();
        // The removal list has to be emptied within the frame that filled it; nothing may be
        // carried over to the next one.
        EXPECT_TRUE(m.scene.unitRemoveList.empty());
    }
    EXPECT_GT(m.game.time() - diedAt, 0.2f - 1e-4f);
    EXPECT_FALSE(contains(a.ownedUnits, &u));
    // The unit goes back to the pool and is not destroyed, which is why u can still be read here.
    EXPECT_EQ(m.game.factory.unitPool.back(), &u);
    EXPECT_EQ(u.activeAction, nullptr);
}

TEST(MatchControllerTest, IdleSignalComesOnceAfterTheZoomTimeAndAgainAfterAFullWait) {
    Match m;
    Player& a = m.addPlayer("A", PlayerType::AI_DEFAULT);
    m.addTown({0, 0}, &a, 1, 1, 0);
    MatchController& match = m.begin();
    // Five frames make 1.25 s. A quarter of a second is exact in binary, so the sums reach 1.5 s
    // and later 10 s without rounding error.
    for (int frame = 1; frame <= 5; ++frame) m.step(0.25f);
    EXPECT_EQ(m.idles, 0);
    m.step(0.25f);  // 1.5 s: the camera zoom took the rest of the 10 s
    EXPECT_EQ(m.idles, 1);
    EXPECT_TRUE(match.IsIdle());
    // Twice the full wait passes without a second signal: once idle, the match stays silent until
    // UnIdle.
    m.run(20.0f, 0.25f);
    EXPECT_EQ(m.idles, 1);

    match.UnIdle();
    EXPECT_FALSE(match.IsIdle());
    // UnIdle starts a full 10 s wait. These 39 frames make 9.75 s, and the fortieth completes it.
    for (int frame = 1; frame < 40; ++frame) m.step(0.25f);
    EXPECT_EQ(m.idles, 1);
    m.step(0.25f);
    EXPECT_EQ(m.idles, 2);
}

}  // namespace
}  // namespace territory
