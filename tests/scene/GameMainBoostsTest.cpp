// The battle driver's boosts with recording screens: the buttons and their locks, picking and aiming
// with the targets lit, paying with the stock first and coins after, cancelling, the shortage popups
// and the boost a video gives, and boosts standing still while the battle is paused.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BoostSO.h"
#include "battle/Boost.h"
#include "scene/GameMainTestSupport.h"

namespace territory {
namespace {

using namespace test;

// Keeps the address of the data on show, so null means the panel is hidden.
struct FakeBoostInfo final : IBoostInfo {
    const BoostSO* shown = nullptr;
    int hides = 0;
    void Show(const BoostSO& data) override { shown = &data; }
    void Hide() override {
        shown = nullptr;
        ++hides;
    }
};

// Starts as shown, so a test can tell that aiming hid the coins and that the end of the pick
// brought them back.
struct FakeCoins final : ICoinsDisplay {
    bool shown = true;
    void UpdateUserCoins(int) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
};

// The tests do their sums with the cost and duration given here: a shield costs 100 and lasts 10
// s, a cage costs 120.
BoostSO boost(BoostType type, int cost, float duration) {
    BoostSO data;
    data.boostType = type;
    data.title = "boost";
    data.description = type == BoostType::Parachute ? "Drops ; units" : "A boost";
    data.cost = cost;
    data.duration = duration;
    return data;
}

// Adds three boosts and the boost screens to the flow fixture, and hooks the driver to the loop so
// that run() moves the battle, its boosts and the highlights forward.
class GameMainBoosts : public GameMainFlow {
protected:
    GameMainBoosts() {
        game.boosts = {boost(BoostType::Shield, 100, 10), boost(BoostType::Parachute, 150, 3),
                       boost(BoostType::Cage, 120, 8)};
        game.screens.boostInfo = &info;
        game.screens.coins = &coins;
        loop.onUpdate([this](float dt) { game.update(dt); });
        loop.onLateUpdate([this](float dt) { game.lateUpdate(dt); });
    }

    // Reads the active towns and the current player, so it is only useful once a battle has been
    // set up. The order of activeTowns is kept, which makes front() the same town on every call in
    // an unchanged battle.
    std::vector<Town*> townsWhere(bool (*fits)(const Town&, const Player*)) {
        std::vector<Town*> found;
        for (Town* town : game.scene->activeTowns) {
            if (fits(*town, game.currentPlayer)) found.push_back(town);
        }
        return found;
    }
    static bool own(const Town& t, const Player* user) { return t.player == user; }
    // Neutral towns are left out as well as the user's own, so this means towns held by another
    // side.
    static bool enemy(const Town& t, const Player* user) { return t.player && t.player != user && !t.isNeutral(); }
    // Picks a boost and lets a frame light its targets.
    void pick(BoostType type) {
        // The highlights are set by the frame update and not by PickBoost itself, so lit() would
        // be out of date without this one frame.
        game.PickBoost(type);
        run(1.0f / 60.0f);
    }
    // Returns a set so that tests compare which towns are lit, whatever their order.
    std::set<Town*> lit() const {
        std::set<Town*> found;
        for (Town* town : game.scene->activeTowns) {
            if (game.highlitedTowns.contains(town)) found.insert(town);
        }
        return found;
    }

    FakeBoostInfo info;
    FakeCoins coins;
};

// Stock and lock are independent. The parachute is both out of stock and locked, while the cage is
// locked although one is still in stock.
TEST_F(GameMainBoosts, TheButtonsCarryTheStockAndTheLevelsLocks) {
    users.ChangeBoost(BoostType::Parachute, -1);  // no parachute left
    game.SetLevel(1);                             // the shield-only level
    ASSERT_EQ(battle.boosts.size(), 3u);
    EXPECT_TRUE(battle.boostRow);
    const BoostType order[] = {BoostType::Shield, BoostType::Parachute, BoostType::Cage};
    const int counts[] = {1, 0, 1};
    const bool locked[] = {false, true, true};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(battle.boosts[i].boostData->boostType, order[i]);
        EXPECT_EQ(battle.boosts[i].count, counts[i]);
        EXPECT_EQ(battle.boosts[i].isLock, locked[i]);
        ASSERT_TRUE(battle.boosts[i].clickCallback && battle.boosts[i].pressCallback);
        EXPECT_FALSE(battle.boosts[i].releaseCallback);
    }
}

TEST_F(GameMainBoosts, AStoredShieldIsAimedAtAnOwnTownAndSpentAtTheTap) {
    // Enough coins to buy a shield as well, so the unchanged 500 after the tap proves that the
    // stored one was used.
    users.SetCoins(500);
    startRunning();
    pick(BoostType::Shield);
    EXPECT_EQ(game.pickedBoost, BoostType::Shield);
    EXPECT_FALSE(battle.shown);
    EXPECT_FALSE(coins.shown);
    ASSERT_NE(info.shown, nullptr);
    EXPECT_EQ(info.shown->boostType, BoostType::Shield);
    ASSERT_NE(game.backdrop, nullptr);
    EXPECT_TRUE(game.backdrop->activeSelf());
    const std::vector<Town*> mine = townsWhere(own);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(lit(), std::set<Town*>(mine.begin(), mine.end()));
    EXPECT_EQ(game.phase(), GameMain::Phase::Running) << "aiming pauses only a tutorial level";
    // The wait runs a second past the idle time, when a hint would otherwise be due, so an
    // unchanged count shows that aiming holds it back.
    const std::size_t hands = hand.hands.size();
    run(GameNums::Instance().game_idle_time + 1);
    EXPECT_EQ(hand.hands.size(), hands) << "no hint hand while aiming";

    // ApplyBost takes a point in the world, so a town's centre is a direct hit. Taps in screen
    // pixels go through OnReleased instead.
    game.ApplyBost(mine[0]->center);
    EXPECT_TRUE(mine[0]->hasBoost(BoostType::Shield));
    EXPECT_EQ(users.GetBoostCount(BoostType::Shield), 0);
    EXPECT_EQ(users.GetCoinsCount(), 500) << "the stock pays first";
    ASSERT_EQ(battle.updates.size(), 1u);
    // The button is told the change in stock, -1, and not the new count.
    EXPECT_EQ(battle.updates[0], std::make_pair(BoostType::Shield, -1));
    EXPECT_EQ(users.GetBoostUsedCount(), 1);
    EXPECT_EQ(game.pickedBoost, BoostType::None);
    EXPECT_TRUE(battle.shown);
    EXPECT_TRUE(coins.shown);
    EXPECT_EQ(info.shown, nullptr);
    EXPECT_FALSE(game.backdrop->activeSelf());
    // As with lighting up, the highlights go out in the next frame and not at the tap.
    run(1.0f / 60.0f);
    EXPECT_TRUE(lit().empty());
}

TEST_F(GameMainBoosts, WithNoStockTheCoinsPayAtTheTapNotAtThePick) {
    users.ChangeBoost(BoostType::Cage, -1);
    // 130 covers the cage's price of 120. The pick only needs the means to be there; the tap then
    // leaves 130 - 120 = 10.
    users.SetCoins(130);
    startRunning();
    pick(BoostType::Cage);
    EXPECT_EQ(users.GetCoinsCount(), 130);
    const std::vector<Town*> enemies = townsWhere(enemy);
    ASSERT_FALSE(enemies.empty());
    EXPECT_EQ(lit(), std::set<Town*>(enemies.begin(), enemies.end())) << "a cage goes on the other sides' towns only";
    game.ApplyBost(enemies[0]->center);
    EXPECT_TRUE(enemies[0]->hasBoost(BoostType::Cage));
    EXPECT_EQ(users.GetCoinsCount(), 10);
    EXPECT_TRUE(battle.updates.empty()) << "a bought boost leaves the button on its price";
}

// An enemy town is no target for a shield, so tapping one counts as a miss. The pick ends and the
// battle screen returns, but the stored shield stays.
TEST_F(GameMainBoosts, ATapOffTheTargetsCancelsThePickAndSpendsNothing) {
    startRunning();
    pick(BoostType::Shield);
    const std::vector<Town*> enemies = townsWhere(enemy);
    ASSERT_FALSE(enemies.empty());
    game.ApplyBost(enemies[0]->center);
    EXPECT_FALSE(enemies[0]->hasBoost(BoostType::Shield));
    EXPECT_EQ(users.GetBoostCount(BoostType::Shield), 1);
    EXPECT_EQ(game.pickedBoost, BoostType::None);
    EXPECT_TRUE(battle.shown);
    EXPECT_TRUE(game.boostsManager.activeBoosts.empty());
}

TEST_F(GameMainBoosts, AFingerLiftedOnATownAimsThroughTheMapsArea) {
    startRunning();
    pick(BoostType::Parachute);
    Town& target = *townsWhere(enemy).front();
    // OnReleased gets screen pixels, so the town's centre is projected onto the 540 by 960 screen
    // first.
    const float2 pixel = game.camera.worldToScreen(target.center, {540, 960});
    // Only the height differs from the good tap below. A release outside the map's area must keep
    // the pick alive, unlike a miss on the map, which cancels it.
    game.OnReleased({pixel.x, 2});  // the top bar is not the map's area: nothing happens
    EXPECT_EQ(game.pickedBoost, BoostType::Parachute);
    game.OnReleased(pixel);
    EXPECT_EQ(game.pickedBoost, BoostType::None);
    EXPECT_EQ(game.boostsManager.activeBoosts.size(), 1u);
    EXPECT_EQ(users.GetBoostCount(BoostType::Parachute), 0);
}

TEST_F(GameMainBoosts, AimingPausesATutorialLevelUntilThePickEnds) {
    // Level 1 is the tutorial level whose only unlocked boost is the shield, so that is the boost
    // picked here. The tap must work while the match is paused, since it is what resumes it.
    users.SetUserLevel(1);
    startRunning();
    pick(BoostType::Shield);
    EXPECT_EQ(game.phase(), GameMain::Phase::Paused);
    game.ApplyBost(townsWhere(own).front()->center);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

TEST_F(GameMainBoosts, PicksOutsideARunningMatchAreIgnored) {
    // Uses StartMatch and not startRunning, because the first pick has to fall inside the zoom.
    game.StartMatch();
    game.PickBoost(BoostType::Shield);  // during the zoom
    EXPECT_EQ(game.pickedBoost, BoostType::None);
    run(zoom() + 0.1f);
    game.battleCloseCallback();  // behind the exit popup
    game.PickBoost(BoostType::Shield);
    EXPECT_EQ(game.pickedBoost, BoostType::None);
}

// One way the shortage can go: whether a video is ready, whether it is watched to the end, which
// popup must open and how many shields are left afterwards. The name becomes the test's suffix.
struct Shortage {
    const char* name;
    bool videoReady;
    bool videoCompletes;
    PopupType popup;
    int stockAfter;
};

class GameMainBoostShortage : public GameMainBoosts, public testing::WithParamInterface<Shortage> {};

TEST_P(GameMainBoostShortage, NeitherStockNorCoinsOpensThePopupThatOffersAVideoWhenOneIsReady) {
    const Shortage c = GetParam();
    users.ChangeBoost(BoostType::Shield, -1);
    // One coin short of the shield's 100, the closest case that must still be refused.
    users.SetCoins(99);
    ads.ready = c.videoReady;
    ads.completes = c.videoCompletes;
    startRunning();
    game.PickBoost(BoostType::Shield);
    EXPECT_EQ(popups.open, c.popup);
    EXPECT_EQ(game.phase(), GameMain::Phase::Paused);
    EXPECT_TRUE(game.inputBlocked);
    EXPECT_TRUE(battle.shown) << "no aiming without the means to pay";

    if (c.videoReady) {
        popups.right();  // "Watch video"
        EXPECT_EQ(ads.rewardedShown, 1);
        if (c.videoCompletes) {
            EXPECT_EQ(popups.open, PopupType::None);
            ASSERT_EQ(battle.updates.size(), 1u);
            // The video adds one shield to the stock and tells the button so. It does not pick the
            // boost: the player has to press the button again.
            EXPECT_EQ(battle.updates[0], std::make_pair(BoostType::Shield, 1));
        } else {
            popups.close();  // a video closed early pays nothing; the popup stays until closed
        }
    } else {
        popups.close();
    }
    EXPECT_EQ(popups.open, PopupType::None);
    EXPECT_EQ(game.pickedBoost, BoostType::None);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
    EXPECT_FALSE(game.inputBlocked);
    EXPECT_EQ(users.GetBoostCount(BoostType::Shield), c.stockAfter);
    // No path touches the coins, not even the one where the video paid for the boost.
    EXPECT_EQ(users.GetCoinsCount(), 99);
}

// In NoVideo the completes flag has no effect, since no video is played. The names go through the
// generator below, and gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, GameMainBoostShortage,
                         testing::Values(Shortage{"NoVideo", false, true, PopupType::NoMoney, 0},
                                         Shortage{"VideoWatched", true, true, PopupType::NoMoneyWithAds, 1},
                                         Shortage{"VideoClosedEarly", true, false, PopupType::NoMoneyWithAds, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GameMainBoosts, AVideoThatIsGoneBetweenOfferAndTapShowsItsFailure) {
    users.ChangeBoost(BoostType::Shield, -1);
    ads.ready = true;
    startRunning();
    game.PickBoost(BoostType::Shield);
    // The popup was chosen while a video was ready. Readiness has to be asked again at the tap, or
    // the player would wait for a video that cannot play.
    ads.ready = false;
    popups.right();
    EXPECT_EQ(popups.open, PopupType::VideoRewardFail);
    popups.main();
    EXPECT_EQ(popups.open, PopupType::None);
    EXPECT_EQ(game.phase(), GameMain::Phase::Running);
}

// Only running time counts against the shield's 10 s: 2 s before the pause and 8.5 s after it make
// 10.5, while the 30 s in between add nothing.
TEST_F(GameMainBoosts, BoostsStandStillWhileTheBattleIsPausedAndEndWithIt) {
    startRunning();
    pick(BoostType::Shield);
    Town& town = *townsWhere(own).front();
    game.ApplyBost(town.center);
    run(2);
    game.battleCloseCallback();
    run(30);  // far past the shield's 10 s, but paused
    EXPECT_TRUE(town.hasBoost(BoostType::Shield));
    popups.main();  // carry on
    run(8.5f);
    EXPECT_FALSE(town.hasBoost(BoostType::Shield));
    EXPECT_TRUE(game.boostsManager.activeBoosts.empty());

    // No time runs between the tap and leaving, so the cage's 8 s cannot have passed. Only leaving
    // the battle can have removed it.
    pick(BoostType::Cage);
    Town& caged = *townsWhere(enemy).front();
    game.ApplyBost(caged.center);
    ASSERT_EQ(game.boostsManager.activeBoosts.size(), 1u);
    game.battleCloseCallback();
    popups.right();  // leave
    EXPECT_TRUE(game.boostsManager.activeBoosts.empty());
}

}  // namespace
}  // namespace territory
