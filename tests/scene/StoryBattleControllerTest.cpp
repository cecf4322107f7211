// The story's tutorial battle on the story scene's driver: its three endings, the single idle hint,
// the exit popup over it, and that only the tutorial steps its match.
#include "scene/StoryBattleController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/GameMainTestSupport.h"
#include "support/RecordingAudio.h"

namespace territory {
namespace {

using namespace test;

// Puts the tutorial controller on the driver from GameMainFlow and records each ending it reports.
// The tutorial holds a reference to the driver; as a member of the derived class it is destroyed
// before it.
class TutorialFlow : public GameMainFlow {
protected:
    TutorialFlow() {
        // Level 0 has a territory effect: the tutorial still shows no intro for it.
        preset.packs[0].levels[0].towns[2].effect = TerritoryEffectType::IncreasedLimits;
        game.audio = &audio;
        game.screens.hand = &hand;
        tutorial.Start(&preset);
        // Both hooks step the driver first and the tutorial second. The driver is stepped even
        // during the tutorial, which is why the tests check that it leaves the tutorial's match
        // alone.
        loop.onUpdate([this](float dt) {
            game.update(dt);
            tutorial.update(dt);
        });
        loop.onLateUpdate([this](float dt) {
            game.lateUpdate(dt);
            tutorial.lateUpdate(dt);
        });
    }

    void start() {
        // Each ending adds one entry, so the size counts the endings and the value tells whether
        // the battle was abandoned.
        tutorial.StartTutorialBattle([this](bool skipped) { finishes.push_back(skipped); });
    }
    // Hides the base version, which starts a level through the driver. The extra 0.1 s carries the
    // run past the end of the zoom.
    void startRunning() {
        start();
        run(zoom() + 0.1f);
        ASSERT_EQ(tutorial.phase(), StoryBattleController::Phase::Running);
    }
    // Copies the numbers, so a test can compare the towns before and after some frames.
    std::vector<float> units() const {
        std::vector<float> u;
        for (const Town* t : game.scene->activeTowns) u.push_back(t->units);
        return u;
    }

    RecordingAudio audio;
    StoryBattleController tutorial{game, {&battle, &hand, &popups}};
    std::vector<bool> finishes;
};

TEST_F(TutorialFlow, EveryEndingRaisesTheLevelByOneAndTellsWhetherItWasAbandoned) {
    enum class End { Won, Lost, Abandoned };
    struct Case {
        End end;
        bool skipped;
    };
    // The three endings run one after another on the same controller, so this also shows that a
    // finished tutorial can start again. Level, coins and records are reset each round for that
    // reason.
    for (const Case c : {Case{End::Won, false}, Case{End::Lost, false}, Case{End::Abandoned, true}}) {
        SCOPED_TRACE(static_cast<int>(c.end));
        users.SetUserLevel(0);
        users.SetCoins(0);
        finishes.clear();
        audio.played.clear();
        audio.calls.clear();
        startRunning();
        ASSERT_TRUE(battle.shown);
        EXPECT_TRUE(battle.boosts.empty()) << "no boosts in the tutorial";
        EXPECT_FALSE(battle.boostRow);
        EXPECT_EQ(game.match, nullptr) << "the driver has no match of its own to step";

        switch (c.end) {
            // Calls the match's own end action, so the ending is reached without playing the
            // battle out.
            case End::Won: tutorial.match->onWinAction(); break;
            case End::Lost: tutorial.match->onLoseAction(); break;
            case End::Abandoned:
                // Closing does not leave at once but opens the exit popup. Its right button
                // abandons the battle; main and close carry on, as the tests further down show.
                battle.close();
                ASSERT_EQ(popups.open, PopupType::ExitBattle);
                popups.right();
                break;
        }
        // No frame runs between the ending and this check, so the callback must have come directly
        // from it.
        ASSERT_EQ(finishes, std::vector<bool>{c.skipped}) << "the story is told at once, and once";
        EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Finished);
        EXPECT_EQ(users.GetUserLevel(), 1);
        EXPECT_EQ(users.GetCoinsCount(), 0);
        EXPECT_FALSE(battle.shown);
        EXPECT_EQ(popups.open, PopupType::None);
        EXPECT_TRUE(game.scene->activeTowns.empty()) << "the menu map is back";
        // A second of frames gives a delayed results card or intro time to appear. The driver has
        // both fakes connected, so either would be recorded.
        run(1);
        EXPECT_TRUE(gameOver.shows.empty()) << "no results card";
        EXPECT_EQ(intro.shows, 0) << "no territory-effect intro";
        EXPECT_TRUE(audio.played.empty()) << "the story's music carries on through the tutorial";
        EXPECT_TRUE(audio.calls.empty());
        battle.close();  // a late press of the close button finds nothing to leave
        EXPECT_EQ(popups.open, PopupType::None);
        EXPECT_EQ(finishes.size(), 1u);
    }
}

TEST_F(TutorialFlow, AMatchDecidedByPlayEndsTheTutorial) {
    startRunning();
    // Every other player loses its towns to the user: the match itself sees the win.
    Player* user = nullptr;
    for (Player* p : game.scene->players) {
        if (p->type() == PlayerType::USER) user = p;
    }
    ASSERT_NE(user, nullptr);
    // Setting the state is enough for the match to see a win; the towns themselves are not handed
    // over here.
    for (Player* p : game.scene->players) {
        if (p != user) p->state = PlayerState::LOST;
    }
    run(0.1f);
    EXPECT_EQ(finishes, std::vector<bool>{false});
    EXPECT_EQ(users.GetUserLevel(), 1);
    run(1);  // the finished match is never stepped again over the rebuilt map
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(TutorialFlow, TheHintComesOneZoomTimeAfterTheMatchStartsAndOnlyOnce) {
    start();
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Zoom);
    run(zoom() + 0.05f);
    ASSERT_EQ(tutorial.phase(), StoryBattleController::Phase::Running);
    // The match has run for about 0.05 s, so this stops some 0.1 s short of one zoom time and the
    // next run ends about 0.1 s past it.
    run(zoom() - 0.15f);
    EXPECT_TRUE(hand.hands.empty());
    run(0.2f);
    ASSERT_EQ(hand.hands.size(), 1u);

    // The hand goes from the user's town towards the nearest town of someone else.
    const Town* from = nullptr;
    for (const Town* t : game.scene->activeTowns) {
        if (!from && t->player && t->player->type() == PlayerType::USER) from = t;
    }
    ASSERT_NE(from, nullptr);
    const float2 screen = game.ui.screenSize();
    const float2 pixel = game.camera.worldToScreen(from->center, screen);
    // Screen pixels count from the top left with y down, the hand's position from the centre with
    // y up. On a 540 by 960 screen the pixel (0, 0) becomes (-270, 480).
    EXPECT_NEAR(hand.hands[0].first.x, pixel.x - screen.x * 0.5f, 0.5f);
    EXPECT_NEAR(hand.hands[0].first.y, screen.y * 0.5f - pixel.y, 0.5f);

    // A drag released over a town clears the driver's idle state: the hand hides, and the tutorial's
    // hint does not come back.
    const int hides = hand.hides;
    game.UnIdle();
    EXPECT_EQ(hand.hides, hides + 1);
    // Twice the idle time would be enough for an ordinary idle hint to come up, so an unchanged
    // count shows that the hint is not repeated.
    run(GameNums::Instance().game_idle_time * 2);
    EXPECT_EQ(hand.hands.size(), 1u);
}

TEST_F(TutorialFlow, TheExitPopupPausesTheTutorialAndCarryingOnResumesIt) {
    startRunning();
    battle.close();
    ASSERT_EQ(popups.open, PopupType::ExitBattle);
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Paused);
    // Nothing moves while it is paused: the driver's own frame leaves the tutorial's match alone.
    const std::vector<float> before = units();
    run(2);
    EXPECT_EQ(units(), before);

    popups.close();
    EXPECT_EQ(popups.open, PopupType::None);
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Running);
    run(2);
    // The same two seconds that changed nothing under the popup now change the towns, so the
    // earlier equality came from the pause and not from a match that stands still.
    EXPECT_NE(units(), before);
    EXPECT_TRUE(finishes.empty());
    EXPECT_EQ(users.GetUserLevel(), 0);
}

TEST_F(TutorialFlow, LosingFocusPausesTheTutorialBehindTheExitPopup) {
    // Before the start there is no battle to protect, so losing focus must not open a popup.
    tutorial.OnApplicationFocus(false);
    EXPECT_EQ(popups.open, PopupType::None) << "nothing to pause before it starts";
    startRunning();
    tutorial.OnApplicationFocus(false);
    EXPECT_EQ(popups.open, PopupType::ExitBattle);
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Paused);
    popups.main();
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Running);
}

TEST_F(TutorialFlow, ATutorialGoneDuringItsZoomLeavesNothingBehindOnTheTimers) {
    const std::size_t before = loop.timers().pending();
    {
        // Lives only in this block, so its destructor runs while the zoom's timer is still
        // waiting. It has to cancel that timer, which would otherwise call into a destroyed
        // object.
        StoryBattleController other{game, {&battle, &hand, &popups}};
        other.StartTutorialBattle(nullptr);
        EXPECT_EQ(loop.timers().pending(), before + 1) << "the zoom's end waits";
    }
    EXPECT_EQ(loop.timers().pending(), before) << "the gone tutorial's zoom end was called off";
    // Runs past the moment the zoom would have ended, when a leftover timer would fire.
    run(zoom() + 0.5f);
}

TEST_F(TutorialFlow, AnExitPopupOpenedDuringTheZoomKeepsTheMatchWaiting) {
    start();
    battle.close();
    ASSERT_EQ(popups.open, PopupType::ExitBattle);
    // The zoom's end passes while the popup is open and must not start the match behind it.
    // Carrying on then goes straight to Running, with no second zoom.
    run(zoom() + 0.1f);
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Paused);
    popups.main();
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Running);
}

TEST_F(TutorialFlow, AbandoningDuringTheZoomStartsNothingLater) {
    start();
    battle.close();
    popups.right();
    EXPECT_EQ(finishes, std::vector<bool>{true});
    // Passes the time at which the zoom would have ended: the abandoned start must not create a
    // match or leave the Finished phase. The level still goes up, as with the other endings.
    run(zoom() + 0.5f);
    EXPECT_EQ(tutorial.match, nullptr);
    EXPECT_EQ(tutorial.phase(), StoryBattleController::Phase::Finished);
    EXPECT_EQ(users.GetUserLevel(), 1);
}

}  // namespace
}  // namespace territory
