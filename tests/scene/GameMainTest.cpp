// The battle driver's flow with recording screens and services: the zoom and the match after it, the
// idle hint, pausing, focus loss, the exit popup, rewards and results, rematches and interstitials.
#include <gtest/gtest.h>

#include "scene/GameMainTestSupport.h"

namespace territory {
namespace {

using namespace test;

// Measured from StartMatch, the match begins at one zoom time and the first hint comes at two. The
// steps stop 0.05 s either side of the first moment and 0.1 s either side of the second.
TEST_F(GameMainFlow, TheMatchBeginsAfterTheZoomAndTheFirstHintAnotherZoomLater) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    loop.onLateUpdate([this](float dt) { game.lateUpdate(dt); });
    game.StartMatch();
    EXPECT_EQ(game.phase(), GameMain::Phase::Zoom);
    EXPECT_EQ(menu.hidden, 1);
    EXPECT_TRUE(battle.shown);
    // The match needs an area that accepts touches and towns that can be seen from the start of
    // the zoom, not only once it is running.
    ASSERT_TRUE(game.scene->clickableDomain.has_value());
    for (const Town* town : game.scene->activeTowns) EXPECT_TRUE(town->visible);

    run(zoom() - 0.05f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Zoom);
    run(0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
    EXPECT_TRUE(game.match->isOn);

    run(zoom() - 0.15f);
    EXPECT_TRUE(hand.hands.empty());
    run(0.2f);
    ASSERT_EQ(hand.hands.size(), 1u) << "the first hint comes one zoom time after the match starts";

    // A drag released over a town starts the whole idle wait again.
    game.UnIdle();
    // The two steps stop 0.1 s before and after the full idle time, counted from UnIdle. A wait
    // that had kept its earlier progress would show the hand in the first step.
    run(GameNums::Instance().game_idle_time - 0.1f);
    EXPECT_EQ(hand.hands.size(), 1u);
    run(0.2f);
    EXPECT_EQ(hand.hands.size(), 2u);
}

TEST_F(GameMainFlow, APausedBattleStandsStillAndALostFocusOpensTheExitPopup) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    loop.onLateUpdate([this](float dt) { game.lateUpdate(dt); });
    // Called before any battle exists, so losing focus must check the phase before it opens a
    // popup.
    game.OnApplicationFocus(false);
    EXPECT_EQ(popups.open, PopupType::None) << "nothing to pause on the menu";
    startRunning();

    game.Pause();
    EXPECT_EQ(game.phase(), GameMain::Phase::Paused);
    EXPECT_FALSE(hand.shown);
    const float timer = game.battleTimer;
    // Units are copied before the pause and compared exactly afterwards, since a paused battle
    // must not produce even a fraction of a unit.
    std::vector<float> units;
    for (const Town* t : game.scene->activeTowns) units.push_back(t->units);
    run(2);
    EXPECT_EQ(game.battleTimer, timer);
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(game.scene->activeTowns[i]->units, units[i]);
    game.Unpause();
    EXPECT_TRUE(hand.shown);
    run(1);
    // The timer grows in frame steps, so a second of running is checked as more than 0.9 s and not
    // as an exact value.
    EXPECT_GT(game.battleTimer, timer + 0.9f);

    game.OnApplicationFocus(false);
    EXPECT_EQ(popups.open, PopupType::ExitBattle);
    EXPECT_EQ(game.phase(), GameMain::Phase::Paused);
    popups.main();  // carry on
    EXPECT_EQ(popups.open, PopupType::None);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

TEST_F(GameMainFlow, LeavingThroughTheExitPopupReturnsToTheMenuWithNothingPaid) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    loop.onLateUpdate([this](float dt) { game.lateUpdate(dt); });
    startRunning();
    // The screen's close button only opens the popup and pauses. The battle is torn down by the
    // popup's right button.
    battle.close();
    ASSERT_EQ(popups.open, PopupType::ExitBattle);
    EXPECT_TRUE(game.paused);
    popups.right();
    EXPECT_EQ(game.phase(), GameMain::Phase::Menu);
    EXPECT_EQ(game.match, nullptr);
    EXPECT_TRUE(game.scene->activeTowns.empty());
    EXPECT_FALSE(battle.shown);
    EXPECT_EQ(menu.shown, 1);
    EXPECT_EQ(users.GetCoinsCount(), 0);
    EXPECT_EQ(users.GetUserLevel(), 0);
    EXPECT_TRUE(gameOver.shows.empty());
    EXPECT_EQ(ads.interstitials, 1) << "leaving a battle shows an interstitial to a player with ads";
    // Long enough for anything the dropped battle had scheduled to come due while the menu is
    // open.
    run(3);
    EXPECT_EQ(game.phase(), GameMain::Phase::Menu) << "the abandoned battle's zoom step finds nothing to start";
}

TEST_F(GameMainFlow, LeavingDuringTheZoomLeavesTheNextBattleAlone) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    game.StartMatch();
    battle.close();
    popups.right();
    // The second battle must count a full zoom of its own and must not inherit the pause that the
    // first battle's popup set: still zooming at half the time, running 0.1 s after the whole.
    game.StartMatch();
    run(zoom() * 0.5f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Zoom) << "the first zoom's end must not start the second match early";
    run(zoom() * 0.5f + 0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

TEST_F(GameMainFlow, AnExitPopupOpenedDuringTheZoomKeepsTheBattleWaitingBehindIt) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    game.StartMatch();
    battle.close();
    ASSERT_EQ(popups.open, PopupType::ExitBattle);
    // The zoom's end is not lost behind the popup, but the match must not run either. Closing the
    // popup then leads straight to Running, with no second zoom.
    run(zoom() + 0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Paused) << "the zoom ended behind the popup";
    std::vector<float> units;
    for (const Town* t : game.scene->activeTowns) units.push_back(t->units);
    run(1);
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(game.scene->activeTowns[i]->units, units[i]);
    popups.main();
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

TEST_F(GameMainFlow, LeavingDuringTheZoomLeavesTheMenuMapUntinted) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    // Taken before StartMatch, because the battle's fade changes this same material, which the
    // menu's map uses too.
    const float menuAlpha = game.scene->packGroups[0]->frontMat->color.a;
    game.StartMatch();
    // Leaves in the middle of the fade. The 2 s that follow give a fade that was still alive the
    // time to write its alpha over the menu's.
    run(zoom() * 0.3f);
    battle.close();
    popups.right();
    run(2);
    EXPECT_EQ(game.scene->packGroups[0]->frontMat->color.a, menuAlpha) << "the battle's fade died with it";
}

TEST_F(GameMainFlow, OnceTheMatchIsDecidedTheCloseButtonWaitsForTheResults) {
    startRunning();
    // Fires the match's win callback directly, which stops in the gap between the decision and the
    // results. Both ways to the exit popup must stay shut there, or a player could leave a match
    // already won.
    game.match->onWinAction();  // the match has just been won; its results are half a second away
    EXPECT_EQ(game.phase(), GameMain::Phase::Ended);
    battle.close();
    game.OnApplicationFocus(false);
    EXPECT_EQ(popups.open, PopupType::None);
    // Just past the half second after which the card opens.
    run(0.6f);
    ASSERT_EQ(gameOver.shows.size(), 1u);
    EXPECT_TRUE(gameOver.shows[0].isWon);
}

// The coins and level expected right after the result, for a player who starts with no coins at
// level 0.
struct RewardCase {
    const char* name;
    bool won;
    bool videoReady;
    int coins;
    int level;
};

class GameMainRewards : public GameMainFlow, public testing::WithParamInterface<RewardCase> {};

TEST_P(GameMainRewards, TheResultPaysItsCoinsAndOpensTheCardWithItsButtons) {
    const RewardCase& c = GetParam();
    ads.ready = c.videoReady;
    startRunning();
    // Calls the result handlers directly, which skips the half-second delay, so the card can be
    // checked at once.
    c.won ? game.OnBattleWin() : game.OnBattleLose();
    EXPECT_EQ(users.GetCoinsCount(), c.coins);
    EXPECT_EQ(users.GetUserLevel(), c.level);
    EXPECT_EQ(game.match, nullptr);
    EXPECT_EQ(game.phase(), GameMain::Phase::Ended);
    EXPECT_EQ(game.lastResult, std::optional<bool>(c.won));
    ASSERT_EQ(gameOver.shows.size(), 1u);
    const auto& shown = gameOver.shows[0];
    EXPECT_EQ(shown.isWon, c.won);
    EXPECT_EQ(shown.hasVideo, c.videoReady);
    EXPECT_EQ(shown.reward, c.coins);
    // This is the total with the video, not the extra: a win shows 500 and 1000, a loss 200 and
    // 400.
    EXPECT_EQ(shown.rewardWithAds, 2 * c.coins);
    EXPECT_EQ(static_cast<bool>(shown.onRematch), !c.won) << "only a loss offers a rematch";
    EXPECT_FALSE(battle.shown);

    // The double reward: a watched video pays the extra, a failed or missing one opens the popup.
    shown.onVideo();
    if (c.videoReady) {
        // The base reward was paid when the card opened, so the video adds only the same amount
        // again. Paying the full doubled sum here would give three times the reward.
        EXPECT_EQ(users.GetCoinsCount(), 2 * c.coins);
        EXPECT_EQ(gameOver.videoCompletes, 1);
        EXPECT_EQ(users.GetVideoWatchedCount(), 1);
    } else {
        EXPECT_EQ(users.GetCoinsCount(), c.coins);
        EXPECT_EQ(popups.open, PopupType::VideoRewardFail);
    }
    shown.onContinue(false);
    EXPECT_EQ(game.phase(), GameMain::Phase::Menu);
    EXPECT_EQ(menu.shown, 1);
}

// A win pays 500 and moves the player from level 0 to 1. A loss pays 200 and leaves the level
// alone. Whether a video is ready changes the card but not these amounts.
INSTANTIATE_TEST_SUITE_P(Results, GameMainRewards,
                         testing::Values(RewardCase{"WinWithoutVideo", true, false, 500, 1},
                                         RewardCase{"WinWithVideo", true, true, 500, 1},
                                         RewardCase{"LossWithoutVideo", false, false, 200, 0},
                                         RewardCase{"LossWithVideo", false, true, 200, 0}),
                         [](const testing::TestParamInfo<RewardCase>& p) { return std::string(p.param.name); });

TEST_F(GameMainFlow, AFailedVideoPaysNothingExtra) {
    ads.ready = true;
    // The video is offered and starts but reports failure. That opens the popup, unlike a video
    // closed early, which sends no word back.
    ads.completes = false;
    startRunning();
    game.OnBattleWin();
    gameOver.shows[0].onVideo();
    EXPECT_EQ(users.GetCoinsCount(), 500);
    EXPECT_EQ(popups.open, PopupType::VideoRewardFail);
    EXPECT_EQ(gameOver.videoCompletes, 0);
}

TEST_F(GameMainFlow, TapsWhileAnAdPlaysNeitherPayTwiceNorRematchTwice) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    ads.ready = true;
    // A held ad reports nothing until finish(), which leaves room for a second tap while it plays.
    ads.held = true;
    startRunning();
    game.OnBattleWin();
    gameOver.shows.back().onVideo();
    gameOver.shows.back().onVideo();
    EXPECT_EQ(ads.rewardedShown, 1) << "the second tap came while the video played";
    ads.finish();
    // 500 for the win and 500 for one video. Had the second tap counted, the total would be 1500.
    EXPECT_EQ(users.GetCoinsCount(), 1000);
    gameOver.shows.back().onContinue(false);
    // The way to the menu waits for this ad, so it has to end before the next battle can start.
    ads.finish();  // the interstitial on the way to the menu

    // Lets the interval pass, so that the rematch below really has an interstitial to wait for.
    run(game.interstitialWinLoseInterval);
    startRunning();
    game.OnBattleLose();
    gameOver.shows.back().onRematch();
    gameOver.shows.back().onRematch();
    EXPECT_EQ(ads.interstitials, 2) << "one interstitial for the rematch";
    ads.finish();
    run(zoom() + 0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
    // One card for the win and one for the loss. A second rematch must not have opened another.
    EXPECT_EQ(gameOver.shows.size(), 2u);
}

TEST_F(GameMainFlow, AVideoSkippedOnTheCardLeavesItsButtonForTheNextVideo) {
    ads.ready = true;
    ads.held = true;
    startRunning();
    game.OnBattleWin();
    gameOver.shows.back().onVideo();
    ads.skip();  // closed early: no word back
    // The skip must release the guard that ignores taps while a video plays, or the button would
    // stay dead. Two videos start, but only the finished one pays: 500 + 500 = 1000.
    gameOver.shows.back().onVideo();
    EXPECT_EQ(ads.rewardedShown, 2);
    ads.finish();
    EXPECT_EQ(users.GetCoinsCount(), 1000);
    EXPECT_EQ(popups.open, PopupType::None);
}

TEST_F(GameMainFlow, AWinHandsTheLevelsItemToTheCardButNotPastTheLastLevel) {
    // Level 1 carries a skin with id 2 as its item.
    users.SetUserLevel(1);
    startRunning();
    game.OnBattleWin();
    ASSERT_TRUE(gameOver.item.has_value());
    EXPECT_EQ(gameOver.item->itemType, ItemType::Skin);
    EXPECT_EQ(gameOver.item->itemData.id, 2);
    gameOver.shows.back().onContinue(false);

    // Level 5 wraps to 5 - 4 = 1, the level that gave the item above. The player has been through
    // it before, so nothing is handed out again.
    users.SetUserLevel(5);  // the second pass over the four levels: level 1 again, its item not offered
    startRunning();
    game.OnBattleWin();
    EXPECT_FALSE(gameOver.item.has_value());
}

// Changing the map rebuilds the menu's scene, which would throw away the towns of a battle in
// progress. The first change must therefore leave the scene alone, while the second, made after
// the result, must show at once.
TEST_F(GameMainFlow, AnItemBoughtUnderTheResultsCardRepaintsTheMenuMapButNotDuringTheBattle) {
    users.SetUserLevel(1);
    startRunning();
    users.AddMap(7);
    users.ChangeCurrentMap(7);
    EXPECT_FALSE(game.scene->activeTowns.empty()) << "the battle goes on";
    game.OnBattleWin();  // level 2: the first pack is behind the player
    users.AddMap(5);
    users.ChangeCurrentMap(5);
    // The win moved the user to level 2, past both levels of the first pack, so its region is
    // painted in the user's own colour, now palette entry 5.
    EXPECT_EQ(game.scene->packsRegions[0]->frontMesh->color(), ColorSelector::palete()[5].main);
}

TEST_F(GameMainFlow, InterstitialsAreSpacedByTheInterval) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    startRunning();
    game.OnBattleWin();
    gameOver.shows.back().onContinue(false);
    // The first result shows an ad straight away, and the interval is counted from it.
    EXPECT_EQ(ads.interstitials, 1);

    startRunning();
    game.OnBattleLose();
    gameOver.shows.back().onRematch();
    // With no ad to wait for, the rematch starts its zoom at once, which is why the run below
    // needs just one zoom time.
    EXPECT_EQ(ads.interstitials, 1) << "a rematch within the interval starts without an ad";
    run(zoom() + 0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running) << "the rematch plays the same level";
    // The level gained by the first win. The losses since then have not changed it.
    EXPECT_EQ(users.GetUserLevel(), 1);
    game.OnBattleLose();
    gameOver.shows.back().onContinue(false);
    EXPECT_EQ(ads.interstitials, 1) << "the second result within the interval shows none";

    // The calls refused in between must not have started the interval again, so waiting it out
    // once is enough for the next ad.
    run(game.interstitialWinLoseInterval);
    startRunning();
    game.OnBattleLose();
    gameOver.shows.back().onRematch();
    EXPECT_EQ(ads.interstitials, 2) << "past the interval the rematch waits for an ad";
}

TEST_F(GameMainFlow, PlayersWithoutAdsNeverSeeAnInterstitialNorTheBanner) {
    // Both places that can show an interstitial are tried: leaving the results card and leaving
    // through the exit popup.
    users.CurrentUserData().ads = false;
    startRunning();
    game.OnBattleWin();
    gameOver.shows.back().onContinue(false);
    startRunning();
    battle.close();
    popups.right();
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(banner.shown);
}

TEST_F(GameMainFlow, TheBannerLeavesForEveryBattleAndComesBackToTheMenu) {
    users.CurrentUserData().ads = true;
    banner.shown = true;
    // The three ways a battle can lead back to the menu. The comma runs the result first and then
    // the button on the card it opened, since the button's callback does not exist before that.
    const std::function<void()> ends[] = {
        [this] { game.OnBattleWin(), gameOver.shows.back().onContinue(false); },
        [this] { game.OnBattleLose(), gameOver.shows.back().onContinue(false); },
        [this] { battle.close(), popups.right(); },
    };
    for (const auto& end : ends) {
        startRunning();
        EXPECT_FALSE(banner.shown) << "the banner would cover the boost buttons";
        end();
        EXPECT_TRUE(banner.shown);
    }
    // One shift for each way back, so the items are neither left under the banner nor moved twice.
    EXPECT_EQ(banner.shifts, 3) << "the menu's items move clear of it each time";
}

TEST_F(GameMainFlow, ALevelWithTerritoryEffectsWaitsOnItsIntro) {
    loop.onUpdate([this](float dt) { game.update(dt); });
    // Two towns share one effect, to show that the intro lists kinds of effect and not towns.
    preset.packs[0].levels[0].towns[2].effect = TerritoryEffectType::IncreasedLimits;
    preset.packs[0].levels[0].towns[4].effect = TerritoryEffectType::IncreasedLimits;
    // The world was already built from the old preset, so it has to be built again before the
    // effects can appear in the level.
    game.Init(&preset);
    game.StartMatch();
    EXPECT_EQ(game.phase(), GameMain::Phase::Intro);
    ASSERT_EQ(intro.effects.size(), 1u) << "each kind of effect is told once";
    EXPECT_EQ(intro.effects[0]->title, "Rich Land");
    run(3);
    EXPECT_EQ(game.phase(), GameMain::Phase::Intro) << "nothing starts until the intro closes";
    intro.close();
    EXPECT_EQ(game.phase(), GameMain::Phase::Zoom);
    // Closing again must not restart the zoom. If it did, a second zoom would be pending and the
    // phase could not be relied on after a single zoom time.
    intro.close();  // a second press changes nothing
    run(zoom() + 0.1f);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

}  // namespace
}  // namespace territory
