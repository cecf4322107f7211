// End-to-end: the ads as a player meets them through the control interface, over the house network
// filling every load or none: the menu's banner, the interstitial after results at most once per
// 180 s, the app-open card on coming back, and none of the banner and interstitials for a player whose
// record has ads switched off.
#include "app/ControlTestSupport.h"

#include <string>

#include "meta/SaveLoadUtility.h"
#include "meta/UserData.h"

namespace territory {
namespace {

using namespace test;

class ControlAds : public ControlGame {
protected:
    double rectBottom(const std::string& name) const {
        const json& r = (*element(name))["rect"];
        return r[1].get<double>() + r[3].get<double>();
    }
    double rectTop(const std::string& name) const { return (*element(name))["rect"][1].get<double>(); }
    // Plays the user's level to a win and waits for the results card.
    void winALevel() {
        startBattle();
        EXPECT_EQ(last["ad"], nullptr) << "no banner over a battle";
        winByDrags();
        step({{"until", {{"panel", "GameOver"}}}, {"timeout", 5}});
        ASSERT_TRUE(last["until"].get<bool>()) << "the greedy player wins level " << last["level"];
        step({{"seconds", 1.5}});
    }
    // Waits out an interstitial's countdown and closes it as a player would.
    void closeInterstitial() {
        ASSERT_EQ(last["ad"], "interstitial");
        EXPECT_EQ(textOf("Ad.Skip"), "Close in 5");
        EXPECT_FALSE(pressable("Ad.Skip")) << "the countdown cannot be pressed";
        EXPECT_EQ(element("Ad.Close"), nullptr);
        EXPECT_TRUE(step({{"tap", "MainMenu.StartLevel"}}).contains("error")) << "the card covers the menu";
        step({{"seconds", 5}});
        EXPECT_EQ(element("Ad.Skip"), nullptr);
        tap("Ad.Close");
        EXPECT_EQ(last["ad"], "banner");
    }
    // Steps through `seconds` of game time and says whether any full-screen ad showed meanwhile.
    bool anyCardWithin(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            step({{"seconds", 0.25}});
            if (!last["ad"].is_null() && last["ad"] != "banner") return true;
        }
        return false;
    }
};

TEST_F(ControlAds, ANewPlayerSeesTheBannerOnTheMenuAndTheAppOpenCardOnComingBack) {
    start(0, 1);
    EXPECT_EQ(last["ad"], "banner");
    ASSERT_NE(element("Ad.Banner"), nullptr);
    for (const char* item : {"MainMenu.PlayTab", "MainMenu.ShopTab", "MainMenu.StartLevel"}) {
        EXPECT_LE(rectBottom(item), rectTop("Ad.Banner")) << item << " stands clear of the banner";
    }

    step({{"focus", false}});
    EXPECT_EQ(last["ad"], "banner") << "nothing shows while the window is away";
    step({{"focus", true}});
    EXPECT_EQ(last["ad"], "appopen");
    EXPECT_FALSE(pressable("MainMenu.StartLevel"));
    tap("Ad.Close");
    EXPECT_EQ(last["ad"], "banner");
    EXPECT_TRUE(pressable("MainMenu.StartLevel"));

    // Leaving a battle by the exit popup brings the banner back, behind an interstitial.
    startBattle();
    EXPECT_EQ(last["ad"], nullptr) << "the banner belongs to the menu";
    tap("Battle.Close");
    tap("Popup.Right");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 2}});
    ASSERT_TRUE(last["until"].get<bool>());
    closeInterstitial();
    for (const char* item : {"MainMenu.PlayTab", "MainMenu.ShopTab", "MainMenu.StartLevel"}) {
        EXPECT_LE(rectBottom(item), rectTop("Ad.Banner")) << item << " is moved clear again";
    }
}

TEST_F(ControlAds, TheInterstitialAfterResultsShowsAtMostOncePerThreeMinutes) {
    start(0, 1);
    winALevel();
    EXPECT_TRUE(pressable("GameOver.DoubleReward")) << "a new player is offered the video";
    leaveResults();
    const double firstShown = last["time"];
    closeInterstitial();

    winALevel();
    leaveResults();
    ASSERT_LT(last["time"].get<double>() - firstShown, 180) << "this result came within three minutes";
    EXPECT_FALSE(anyCardWithin(2)) << "no second interstitial within three minutes";
    EXPECT_EQ(last["ad"], "banner");

    step({{"seconds", firstShown + 181 - last["time"].get<double>()}});
    winALevel();
    leaveResults();
    EXPECT_EQ(last["ad"], "interstitial") << "three minutes on, the next result shows one again";
}

TEST_F(ControlAds, AdsSwitchedOffInTheRecordShowNoBannerAndNoInterstitial) {
    UserData record;
    record.ads = false;
    record.isStoryComplete = true;
    ASSERT_TRUE(SaveLoadUtility::SaveData(record, true));
    launch(1);
    EXPECT_FALSE(anyCardWithin(1));
    EXPECT_EQ(last["ad"], nullptr) << "no banner on the menu";
    EXPECT_EQ(element("Ad.Banner"), nullptr);

    winALevel();
    leaveResults();
    EXPECT_FALSE(anyCardWithin(2)) << "no interstitial after the results";
    EXPECT_EQ(last["ad"], nullptr);

    startBattle();
    tap("Battle.Close");
    tap("Popup.Right");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 2}});
    ASSERT_TRUE(last["until"].get<bool>());
    EXPECT_FALSE(anyCardWithin(2)) << "no interstitial after leaving a battle";
    EXPECT_EQ(last["ad"], nullptr);
    game->quit();
    EXPECT_EQ(savedRecord()["ads"], false);
}

TEST_F(ControlAds, WithNoAdEverFilledNoCardShowsAndTheResultsTakeTheirNoVideoPath) {
    start(3, 0, 0);
    EXPECT_EQ(last["ad"], nullptr) << "no banner without a filled load";
    step({{"focus", false}});
    step({{"focus", true}});
    EXPECT_FALSE(anyCardWithin(1)) << "no app-open card";

    // An item for a video says there is none, and nothing is given.
    tap("MainMenu.ShopTab");
    tap("Shop.Maps");
    int adSlot = -1;
    for (int i = 0; i < 12 && adSlot < 0; ++i) {
        if (textOf("Shop.Slot" + std::to_string(i)) == "ad") adSlot = i;
    }
    ASSERT_GE(adSlot, 0);
    const std::string slot = "Shop.Slot" + std::to_string(adSlot);
    tap(slot);
    tap("Shop.Buy");
    EXPECT_EQ(last["popup"], "VideoRewardFail");
    EXPECT_EQ(last["ad"], nullptr);
    tap("Popup.Main");
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    EXPECT_EQ(textOf(slot), "ad");
    tap("MainMenu.PlayTab");

    winALevel();
    EXPECT_EQ(element("GameOver.DoubleReward"), nullptr) << "no video to offer";
    EXPECT_EQ(element("GameOver.NoThanks"), nullptr);
    EXPECT_EQ(textOf("GameOver.ContinueReward"), "500");
    leaveResults();
    EXPECT_FALSE(anyCardWithin(2)) << "no interstitial";
    EXPECT_EQ(last["ad"], nullptr);
    EXPECT_EQ(last["coins"], 500);
}

// The first video fails to load at the start and again 2 s later; the network fills again from 3 s
// on, so the retry 4 s after that (at 6 s) brings the video, and not a moment before.
TEST_F(ControlAds, AVideoThatFailsToLoadIsAskedForAgainOnTheGrowingSchedule) {
    start(0, 0);
    EXPECT_FALSE(last["videoReady"].get<bool>());
    step({{"until", {{"videoReady", true}}}, {"timeout", 3 - last["time"].get<double>()}});
    EXPECT_FALSE(last["until"].get<bool>());
    step({{"adFill", 1}});
    step({{"until", {{"videoReady", true}}}, {"timeout", 10}});
    ASSERT_TRUE(last["until"].get<bool>());
    EXPECT_GT(last["time"].get<double>(), 5.9);
    EXPECT_LT(last["time"].get<double>(), 6.3);
    EXPECT_TRUE(step({{"adFill", 2}}).contains("error"));
}

}  // namespace
}  // namespace territory
