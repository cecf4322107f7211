// End-to-end: the boosts and the doubled win played through the control interface as a player
// would, tapping the boost buttons, aiming at towns by their screen points and watching the cards.
#include "app/ControlTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace territory {
namespace {

using namespace test;

class ControlBoosts : public ControlGame {
protected:
    const json& town(int i) const { return last["towns"][static_cast<std::size_t>(i)]; }
    std::vector<int> highlighted() const { return last["highlighted"].get<std::vector<int>>(); }
    std::vector<int> boosted(const std::string& type) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < last["towns"].size(); ++i) {
            if (last["towns"][i]["boost"] == type) found.push_back(static_cast<int>(i));
        }
        return found;
    }
    // A finger's tap on the town where the screen shows it.
    void tapTown(int i) { step({{"tap", town(i)["screen"]}}); }
    // Picks the boost with its button and aims it at the town.
    void play(const std::string& boost, int target) {
        tap("Battle." + boost);
        ASSERT_EQ(last["boostPicked"], boost);
        tapTown(target);
    }
    // Every town whose type is none of those given.
    std::vector<int> townsNotOf(const std::vector<std::string>& types) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < last["towns"].size(); ++i) {
            if (std::find(types.begin(), types.end(), last["towns"][i]["type"].get<std::string>()) == types.end()) {
                found.push_back(static_cast<int>(i));
            }
        }
        return found;
    }
    // An interstitial after the results counts down, then its close button takes it away.
    void closeInterstitial() {
        if (last["ad"] != "interstitial") return;
        for (int i = 0; i < 40 && !element("Ad.Close"); ++i) step({{"seconds", 0.25}});
        tap("Ad.Close");
        EXPECT_NE(last["ad"], "interstitial");
    }
};

// Level 7 allows only the shield; a player who starts there holds one of each boost and 1000 coins.
TEST_F(ControlBoosts, AShieldIsPickedAimedAtALitTownAndPaidAtTheTapStockFirstThenCoins) {
    start(6, 0, 1000);
    startBattle();
    EXPECT_EQ(textOf("Battle.Shield"), "1");
    const std::vector<int> own = townsOf("USER");
    ASSERT_EQ(own.size(), 1u);
    const int home = own[0];
    const int neutral = townsOf("NEUTRAL").at(0);

    // Locked boosts show their lock and cannot be picked, by name or by a finger on them.
    for (const char* locked : {"Battle.Parachute", "Battle.Cage"}) {
        ASSERT_NE(element(locked), nullptr) << locked;
        EXPECT_FALSE((*element(locked))["interactable"].get<bool>()) << locked;
        const json centre = centreOf(locked);
        EXPECT_TRUE(step({{"tap", locked}}).contains("error")) << locked;
        step({{"tap", centre}});
        EXPECT_EQ(last["boostPicked"], nullptr) << locked;
        EXPECT_EQ(last["panels"], json::array({"Battle"})) << locked;
    }

    // The pick: the user's towns light up over the backdrop, the info card replaces the buttons.
    tap("Battle.Shield");
    EXPECT_EQ(last["boostPicked"], "Shield");
    EXPECT_EQ(highlighted(), own);
    EXPECT_EQ(last["panels"], json::array({"BoostInfo"}));
    EXPECT_EQ(textOf("BoostInfo.Title"), "Shield");
    EXPECT_NE(textOf("BoostInfo.Description"), "(hidden)");
    EXPECT_NE(element("BoostInfo.Close"), nullptr);
    for (const char* gone : {"Battle.Shield", "Battle.Parachute", "Battle.Cage", "Battle.Close", "Coins.Value"}) {
        EXPECT_EQ(element(gone), nullptr) << gone << " is hidden while aiming";
    }

    // Three ways out of aiming, none of which spends anything: a town that is not lit, empty
    // ground in the map's area, the card's close button.
    tapTown(neutral);
    EXPECT_EQ(last["boostPicked"], nullptr) << "a tap on a town that is not lit cancels";
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    tap("Battle.Shield");
    step({{"tap", {270, 150}}});  // the uncovered land above the battle
    EXPECT_EQ(last["boostPicked"], nullptr) << "a tap on empty ground cancels";
    tap("Battle.Shield");
    tap("BoostInfo.Close");
    EXPECT_EQ(last["boostPicked"], nullptr);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(textOf("Battle.Shield"), "1");
    EXPECT_EQ(textOf("Coins.Value"), "1000");
    EXPECT_EQ(last["coins"], 1000);
    EXPECT_TRUE(boosted("Shield").empty());

    // The stock pays first: the button goes over to the price.
    play("Shield", home);
    EXPECT_EQ(boosted("Shield"), std::vector<int>{home});
    EXPECT_EQ(last["boostPicked"], nullptr);
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    EXPECT_EQ(textOf("Battle.Shield"), "150");
    EXPECT_EQ(last["coins"], 1000);

    // With no stock the price is paid at the tap on the town, not at the pick.
    tap("Battle.Shield");
    EXPECT_EQ(last["coins"], 1000);
    tapTown(home);
    EXPECT_EQ(last["coins"], 850);
    EXPECT_EQ(textOf("Coins.Value"), "850");
    EXPECT_EQ(textOf("Battle.Shield"), "150");
    EXPECT_EQ(boosted("Shield"), std::vector<int>{home});
}

// On level 16 the aggressive computer throws everything at the user's only town after about a
// minute; left alone the town falls within four seconds of the first arrivals.
TEST_F(ControlBoosts, AShieldHoldsAnAttackedTownForItsTimeThenItFallsAndTheResultsPutAPickedBoostAway) {
    start(15);
    startBattle();
    const int home = townsOf("USER").at(0);
    int before = units(home);
    for (int i = 0; i < 2400 && units(home) >= before; ++i) {
        before = units(home);
        step({{"frames", 3}});
    }
    ASSERT_LT(units(home), before) << "the attack on the user's town has begun";
    const double attacked = last["time"];

    play("Shield", home);
    ASSERT_EQ(town(home)["boost"], "Shield");
    const double shielded = last["time"];
    const int held = units(home);
    int lowest = held;
    double paused = 0;
    while (town(home)["boost"] == "Shield" && last["time"].get<double>() < shielded + 40) {
        step({{"seconds", 0.25}});
        ASSERT_EQ(town(home)["type"], "USER") << "at " << last["time"];
        lowest = std::min(lowest, units(home));
        if (paused == 0 && last["time"].get<double>() > shielded + 2) {
            // The shield's time stands still while the battle waits behind the exit popup.
            step({{"focus", false}});
            const double from = last["time"];
            step({{"seconds", 5}});
            EXPECT_EQ(town(home)["boost"], "Shield");
            // Pressed and released by hand, so the wait below ends on the frame the battle goes on.
            const json centre = centreOf("Popup.Main");
            step({{"press", centre}});
            step({{"release", centre}});
            step({{"until", {{"phase", "running"}}}, {"timeout", 2}});
            paused = last["time"].get<double>() - from;
        }
    }
    EXPECT_GE(lowest, held) << "every enemy delivery bounced off the shield";
    EXPECT_GT(paused, 5);
    // The shield went up at the tap on the town, the tap's settling time before it was seen.
    const double heldFor = last["time"].get<double>() - shielded - paused + 0.55;
    EXPECT_NEAR(heldFor, 10, 0.3) << "the shield holds for its 10 s of battle";
    EXPECT_LT(shielded - attacked, 1.5);

    // Bare again, the town is attacked.
    bool hit = false;
    for (int i = 0; i < 120 && !hit; ++i) {
        step({{"frames", 3}});
        ASSERT_EQ(town(home)["type"], "USER");
        hit = units(home) < held - 10;
    }
    ASSERT_TRUE(hit) << "after the shield the town can be attacked again";

    // The player reaches for a drop too late: the town falls while it is being aimed, and the
    // results come with the aiming put away and the drop unspent.
    tap("Battle.Parachute");
    ASSERT_EQ(last["boostPicked"], "Parachute");
    step({{"until", {{"result", "lose"}}}, {"timeout", 20}});
    ASSERT_TRUE(last["until"].get<bool>());
    step({{"seconds", 1.5}});
    EXPECT_EQ(last["boostPicked"], nullptr);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(last["panels"], json::array({"GameOver"}));
    EXPECT_EQ(element("BoostInfo.Close"), nullptr);
    EXPECT_EQ(last["coins"], 200);
    tap("GameOver.Rematch");
    step({{"until", {{"phase", "intro"}}}, {"timeout", 5}});
    tap("TerritoryEffect.Close");
    step({{"until", {{"phase", "running"}}}, {"timeout", 5}});
    ASSERT_TRUE(last["until"].get<bool>());
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    EXPECT_EQ(textOf("Battle.Shield"), "150") << "the shield spent in the lost battle stays spent";
    EXPECT_EQ(textOf("Battle.Parachute"), "1");
}

// Level 29 allows all three boosts; the aggressive computer sends from its towns about ten seconds in.
TEST_F(ControlBoosts, TheBoostsLightTheirTargetsTheCageStopsSendingAndTheParachuteReinforcesOrStorms) {
    start(28, 0, 250);
    startBattle();
    const std::vector<int> own = townsOf("USER");
    const std::vector<int> aggressive = townsOf("AI_AGGRESSIVE");
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(aggressive.size(), 2u);

    // Shield: the user's towns; parachute: every town; cage: the towns of the other sides, not neutral.
    const struct {
        const char* boost;
        std::vector<int> lit;
    } targets[] = {
        {"Shield", own},
        {"Parachute", townsNotOf({})},
        {"Cage", townsNotOf({"USER", "NEUTRAL"})},
    };
    for (const auto& [boost, lit] : targets) {
        tap(std::string("Battle.") + boost);
        EXPECT_EQ(highlighted(), lit) << boost;
        tap("BoostInfo.Close");
        EXPECT_EQ(last["boostPicked"], nullptr) << boost;
    }

    // The drop lands on the user's first town; the second grows as it would have without one.
    const int dropped = own[0], other = own[1];
    const int droppedBefore = units(dropped), otherBefore = units(other);
    play("Parachute", dropped);
    const double dropAt = last["time"];
    EXPECT_EQ(textOf("Battle.Parachute"), "250");
    EXPECT_EQ(town(dropped)["boost"], nullptr) << "a drop leaves nothing on the town";

    const int caged = aggressive[1], free = aggressive[0];
    play("Cage", caged);
    ASSERT_EQ(town(caged)["boost"], "Cage");
    EXPECT_EQ(textOf("Battle.Cage"), "200");
    int previous = units(caged);
    const int cagedAt = previous;
    bool freeSent = false;
    std::optional<int> extra;
    for (int i = 0; i < 100; ++i) {
        const int freeBefore = units(free);
        step({{"seconds", 0.25}});
        ASSERT_EQ(town(caged)["type"], "AI_AGGRESSIVE");
        // The drop's ten waves land within its 4.5 s and a flight; both towns are still below their cap.
        if (!extra && last["time"].get<double>() > dropAt + 6.5) {
            extra = (units(dropped) - droppedBefore) - (units(other) - otherBefore);
        }
        if (town(caged)["boost"] != "Cage") break;
        EXPECT_GE(units(caged), previous) << "a caged town sends nothing, at " << last["time"];
        previous = units(caged);
        freeSent = freeSent || units(free) < freeBefore;
    }
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(*extra, 50) << "the parachute dropped its 50 units on the town";
    EXPECT_GT(previous, cagedAt) << "a caged town still grows";
    EXPECT_TRUE(freeSent) << "its uncaged neighbour sent meanwhile";
    EXPECT_EQ(last["coins"], 250) << "the stock paid for both";

    // A second drop, bought, storms a neutral town: its fifty are far more than the garrison.
    int storm = -1;
    for (int i : townsOf("NEUTRAL")) {
        if (storm < 0 || units(i) < units(storm)) storm = i;
    }
    ASSERT_GE(storm, 0);
    ASSERT_LT(units(storm), 40);
    play("Parachute", storm);
    EXPECT_EQ(last["coins"], 0);
    for (int i = 0; i < 40 && town(storm)["type"] != "USER"; ++i) step({{"seconds", 0.25}});
    EXPECT_EQ(town(storm)["type"], "USER") << "the drop took the town";
}

// Level 7 again, with no coins: the one shield in stock is spent first, and then a pick falls short.
TEST_F(ControlBoosts, WithNeitherStockNorCoinsAndNoVideoReadyAPickOnlyExplainsItself) {
    start(6, 0, 0);
    startBattle();
    const int home = townsOf("USER").at(0);
    play("Shield", home);
    ASSERT_EQ(textOf("Battle.Shield"), "150");

    tap("Battle.Shield");
    EXPECT_EQ(last["popup"], "NoMoney");
    EXPECT_EQ(last["phase"], "paused");
    EXPECT_EQ(element("Popup.Right"), nullptr) << "no video to offer";
    EXPECT_TRUE(highlighted().empty()) << "nothing is aimed at";
    tap("Popup.Main");
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    EXPECT_EQ(last["phase"], "running");
    EXPECT_EQ(last["boostPicked"], nullptr);
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    EXPECT_EQ(textOf("Battle.Shield"), "150");
    EXPECT_EQ(last["coins"], 0);
}

TEST_F(ControlBoosts, WithNeitherStockNorCoinsAVideoGivesOneShieldAndASkippedVideoGivesNothing) {
    start(6, 1, 0);
    startBattle();
    const int home = townsOf("USER").at(0);
    play("Shield", home);
    ASSERT_EQ(textOf("Battle.Shield"), "150");

    tap("Battle.Shield");
    ASSERT_EQ(last["popup"], "NoMoneyWithAds");
    EXPECT_EQ(last["phase"], "paused");

    // Skipped before its end, the video pays nothing and the offer stays open.
    tap("Popup.Right");
    EXPECT_EQ(last["ad"], "rewarded");
    step({{"seconds", 3}});
    EXPECT_EQ(last["phase"], "paused") << "the battle waits behind the video";
    tap("Ad.Close");
    EXPECT_EQ(last["ad"], nullptr);
    EXPECT_EQ(last["popup"], "NoMoneyWithAds");
    EXPECT_EQ(textOf("Battle.Shield"), "150");
    EXPECT_EQ(last["coins"], 0);

    // Watched to its end, it pays one shield and the battle goes on.
    tap("Popup.Right");
    ASSERT_EQ(last["ad"], "rewarded");
    step({{"seconds", 14}});
    EXPECT_EQ(textOf("Battle.Shield"), "150") << "the reward comes at the video's end";
    EXPECT_EQ(last["popup"], "NoMoneyWithAds");
    step({{"seconds", 1.5}});
    EXPECT_EQ(textOf("Battle.Shield"), "1");
    EXPECT_EQ(last["boostPicked"], nullptr);
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    EXPECT_TRUE(last["until"].get<bool>());
    for (int i = 0; i < 20 && last["ad"] != nullptr; ++i) {
        if (element("Ad.Close")) {
            tap("Ad.Close");
        } else {
            step({{"seconds", 0.25}});
        }
    }
    EXPECT_EQ(last["ad"], nullptr);
    EXPECT_EQ(last["phase"], "running");
    EXPECT_EQ(last["coins"], 0);

    // The shield it paid is aimed like any other.
    play("Shield", home);
    EXPECT_EQ(town(home)["boost"], "Shield");
    EXPECT_EQ(textOf("Battle.Shield"), "150");
    EXPECT_EQ(last["coins"], 0);
}

TEST_F(ControlBoosts, AWinWithAVideoPaysFiveHundredAtOnceAndFiveHundredMoreWhenTheVideoEnds) {
    start(0, 1);
    startBattle();
    winByDrags();
    ASSERT_TRUE(last["until"].get<bool>()) << "the greedy player wins the first level";
    EXPECT_EQ(last["coins"], 500) << "the win pays at once";
    step({{"until", {{"panel", "GameOver"}}}, {"timeout", 2}});
    step({{"seconds", 1.5}});
    ASSERT_NE(element("GameOver.DoubleReward"), nullptr);
    EXPECT_EQ(textOf("GameOver.Reward"), "500");
    EXPECT_EQ(textOf("GameOver.ExtraReward"), "1000");
    EXPECT_EQ(element("GameOver.ContinueReward"), nullptr);
    EXPECT_EQ(textOf("Coins.Value"), "0") << "the counter still shows the balance from before the battle";

    tap("GameOver.DoubleReward");
    EXPECT_EQ(last["ad"], "rewarded");
    step({{"seconds", 14}});
    EXPECT_EQ(last["coins"], 500) << "nothing more before the video's end";
    std::vector<int> counted;
    for (int i = 0; i < 60 && !(element("GameOver.ContinueReward") &&
                                  (*element("GameOver.ContinueReward"))["interactable"].get<bool>()); ++i) {
        step({{"seconds", 0.1}});
        if (element("Coins.Value")) counted.push_back(std::stoi(textOf("Coins.Value")));
    }
    EXPECT_EQ(last["coins"], 1000);
    EXPECT_EQ(last["ad"], nullptr);
    EXPECT_EQ(textOf("GameOver.Reward"), "1000");
    EXPECT_EQ(textOf("GameOver.ContinueReward"), "1000");
    EXPECT_EQ(element("GameOver.DoubleReward"), nullptr);
    ASSERT_FALSE(counted.empty());
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end())) << "the counter only counts up";
    EXPECT_EQ(counted.back(), 1000);
    const auto between = std::count_if(counted.begin(), counted.end(), [](int c) { return c > 0 && c < 1000; });
    EXPECT_GE(between, 2) << "the counter animates up to the balance";

    tap("GameOver.ContinueReward");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 3}});
    ASSERT_TRUE(last["until"].get<bool>());
    closeInterstitial();
    step({{"seconds", 0.5}});
    EXPECT_EQ(last["ad"], "banner") << "the menu has its banner back";
    EXPECT_EQ(textOf("Coins.Value"), "1000");
    EXPECT_EQ(textOf("MainMenu.Level"), "Level 2");
    EXPECT_TRUE((*element("MainMenu.StartLevel"))["interactable"].get<bool>());
}

// A video closed before its end reports nothing back, so nothing must wait on it for good: the next
// results card offers its video as if the first had never been skipped.
TEST_F(ControlBoosts, AVideoSkippedOnOneResultsCardPaysNothingAndTheNextCardsVideoStillPlays) {
    start(0, 1);
    startBattle();
    winByDrags();
    ASSERT_TRUE(last["until"].get<bool>());
    step({{"until", {{"panel", "GameOver"}}}, {"timeout", 2}});
    step({{"seconds", 1.5}});
    tap("GameOver.DoubleReward");
    ASSERT_EQ(last["ad"], "rewarded");
    step({{"seconds", 3}});
    tap("Ad.Close");
    EXPECT_EQ(last["ad"], nullptr);
    step({{"seconds", 1}});
    EXPECT_EQ(last["coins"], 500) << "a skipped video pays nothing";
    EXPECT_EQ(element("GameOver.ContinueReward"), nullptr);
    tap("GameOver.NoThanks");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 3}});
    ASSERT_TRUE(last["until"].get<bool>());
    closeInterstitial();
    EXPECT_EQ(last["coins"], 500);

    startBattle();
    winByDrags();
    ASSERT_TRUE(last["until"].get<bool>()) << "the greedy player wins the second level too";
    EXPECT_EQ(last["coins"], 1000);
    step({{"until", {{"panel", "GameOver"}}}, {"timeout", 2}});
    step({{"seconds", 1.5}});
    tap("GameOver.DoubleReward");
    EXPECT_EQ(last["ad"], "rewarded") << "the second card's video plays";
    step({{"seconds", 15.5}});
    EXPECT_EQ(last["coins"], 1500);
}

}  // namespace
}  // namespace territory
