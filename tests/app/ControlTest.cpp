// End-to-end: the game played through the control interface as a player would, tapping the named
// buttons, dragging between towns and waiting for results.
#include "app/ControlTestSupport.h"

#include <sstream>

#include "app/SaveCommand.h"

namespace territory {
namespace {

using namespace test;

// Levels count from 0 in the state and the record but from 1 on screen: winning level 0 leaves
// `level` at 1, and the menu then reads "Level 2". The 500 coins are followed through the state,
// the results card, the menu's counter and the record on disk, which have to agree.
TEST_F(ControlGame, AFreshPlayerWinsTheFirstLevelByDragsAndIsPaidAndMovedOn) {
    start();
    EXPECT_EQ(last["phase"], "menu");
    EXPECT_EQ(last["panels"], json::array({"MainMenu"}));
    startBattle();
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    winByDrags();
    // winByDrags() ends with an `until` step, so `last["until"]` tells whether the win came within
    // that step's 5 seconds; a battle that was lost reads false and stops the test here.
    ASSERT_TRUE(last["until"].get<bool>()) << "the greedy player wins the first level";
    EXPECT_EQ(last["phase"], "ended");
    EXPECT_EQ(last["coins"], 500);
    EXPECT_EQ(last["level"], 1);
    step({{"until", {{"panel", "GameOver"}}}, {"timeout", 2}});
    step({{"seconds", 1.5}});  // the card's opening animation
    // element() gives null for an element that is not shown, so the card's parts are asserted
    // before they are read; a mere expectation would let the test run on into a null pointer.
    ASSERT_NE(element("GameOver.Header"), nullptr);
    EXPECT_EQ((*element("GameOver.Header"))["text"], "You won!");
    EXPECT_EQ(element("GameOver.DoubleReward"), nullptr) << "no video is ever ready without the ad network";
    EXPECT_EQ(element("GameOver.Rematch"), nullptr);
    ASSERT_NE(element("GameOver.ContinueReward"), nullptr);
    EXPECT_EQ((*element("GameOver.ContinueReward"))["text"], "500");

    tap("GameOver.ContinueReward");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 3}});
    ASSERT_TRUE(last["until"].get<bool>());
    step({{"seconds", 0.5}});
    EXPECT_EQ((*element("MainMenu.Level"))["text"], "Level 2");
    EXPECT_EQ((*element("Coins.Value"))["text"], "500");
    EXPECT_EQ(last["result"], "win");
    game->quit();

    // The record was saved as the window's closing saves it.
    std::ostringstream out, err;
    ASSERT_EQ(saveCommand({"--print"}, out, err), 0);
    const json saved = json::parse(out.str());
    EXPECT_EQ(saved["coins"], 500);
    EXPECT_EQ(saved["level"], 1);
}

// The record starts with no coins, so the 200 are the payment for the loss itself. A loss leaves
// the level where it was: 11 before, after and during the rematch, shown as "Level 12".
TEST_F(ControlGame, ALevelLostWhileIdlePaysTwoHundredAndARematchPlaysItAgain) {
    start(11);
    startBattle();
    step({{"until", {{"result", "lose"}}}, {"timeout", 400}});
    ASSERT_TRUE(last["until"].get<bool>()) << "an idle player loses level 11";
    EXPECT_EQ(last["coins"], 200);
    EXPECT_EQ(last["level"], 11);
    step({{"seconds", 1.5}});
    EXPECT_EQ((*element("GameOver.Header"))["text"], "You lose!");
    ASSERT_NE(element("GameOver.Close"), nullptr);
    tap("GameOver.Rematch");
    step({{"until", {{"phase", "running"}}}, {"timeout", 5}});
    ASSERT_TRUE(last["until"].get<bool>());
    EXPECT_EQ(last["level"], 11);
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    EXPECT_EQ((*element("Battle.Level"))["text"], "Level 12");
}

TEST_F(ControlGame, TheExitPopupResumesOrLeavesWithNothingPaid) {
    start();
    startBattle();
    tap("Battle.Close");
    EXPECT_EQ(last["popup"], "ExitBattle");
    EXPECT_EQ(last["phase"], "paused");
    const double pausedAt = last["time"];
    // Copied, not referenced: step() replaces `last` whole, so a reference would no longer hold
    // the towns as they were at the pause. Comparing the full array covers owners and garrisons at
    // once.
    const json towns = last["towns"];
    step({{"seconds", 2}});
    EXPECT_EQ(last["towns"], towns) << "nothing moves behind the popup";
    tap("Popup.Main");
    // A JSON null as the awaited value means that no popup is shown. Closing takes some game time,
    // so the phase is read after the popup has gone.
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    EXPECT_EQ(last["phase"], "running");
    EXPECT_GT(last["time"].get<double>(), pausedAt);

    tap("Battle.Close");
    tap("Popup.Right");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 2}});
    ASSERT_TRUE(last["until"].get<bool>());
    EXPECT_EQ(last["coins"], 0);
    EXPECT_EQ(last["level"], 0);
    EXPECT_EQ(last["result"], nullptr);
    EXPECT_TRUE(last["towns"].empty());
}

TEST_F(ControlGame, TheBackKeyAndALostFocusOpenTheExitPopup) {
    start();
    startBattle();
    step({{"key", "Escape"}});
    EXPECT_EQ(last["popup"], "ExitBattle");
    step({{"key", "Escape"}});
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    EXPECT_EQ(last["phase"], "running");

    step({{"focus", false}});
    EXPECT_EQ(last["popup"], "ExitBattle");
    EXPECT_EQ(last["phase"], "paused");
    step({{"focus", true}});
    EXPECT_EQ(last["phase"], "paused") << "coming back keeps the battle waiting for the player's choice";
    EXPECT_TRUE(step({{"focus", "yes"}}).contains("error"));
}

TEST_F(ControlGame, TheBackKeyWhileThePopupClosesLeavesTheChoiceMade) {
    start();
    startBattle();
    tap("Battle.Close");
    // `leave` points into `last`, which the next step replaces, so the centre is worked out as a
    // value of its own before anything is pressed. The rect is x, y, width, height: [100, 200, 80,
    // 40] would give the point (140, 220).
    const json& leave = *element("Popup.Right");
    const json centre = {leave["rect"][0].get<double>() + leave["rect"][2].get<double>() / 2,
                         leave["rect"][1].get<double>() + leave["rect"][3].get<double>() / 2};
    step({{"press", centre}});
    step({{"release", centre}});
    step({{"seconds", 0.3}});  // the press effect has run "Leave"; the popup is on its way out
    step({{"key", "Escape"}});
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 3}});
    EXPECT_TRUE(last["until"].get<bool>()) << "the menu comes back as leaving promised";
    EXPECT_EQ(last["popup"], nullptr);
}

TEST_F(ControlGame, ADragThatRestsOnASecondTownSendsFromBothAndEmptyGroundSendsNothing) {
    start();
    startBattle();
    // Take a second town first.
    for (int round = 0; round < 10 && townsOf("USER").size() < 2; ++round) {
        step({{"drag", {{"from", townsOf("USER")}, {"to", weakestOther()}}}});
        step({{"seconds", 3}});
    }
    ASSERT_GE(townsOf("USER").size(), 2u);
    step({{"seconds", 4}});  // both garrisons grow back
    const int a = townsOf("USER")[0], b = townsOf("USER")[1];

    // Over empty ground (the sea below the battle) nothing is sent.
    const int beforeA = units(a);
    step({{"press", last["towns"][static_cast<std::size_t>(a)]["screen"]}});
    // The window is 540 by 960, so (270, 930) lies midway across and 30 short of the bottom edge.
    step({{"move", {270, 930}}});
    step({{"release", {270, 930}}});
    EXPECT_TRUE(last["selection"].empty());
    step({{"seconds", 0.5}});
    EXPECT_GE(units(a), beforeA) << "a release over empty ground sends nothing";

    const int target = weakestOther();
    const int unitsA = units(a), unitsB = units(b);
    ASSERT_GT(unitsA, 4);
    ASSERT_GT(unitsB, 4);
    // The first town in `from` is pressed and the finger then rests 0.4 s on the second, past the
    // 0.3 s it takes to join. With too short a rest, b would be passed over and keep its units.
    step({{"drag", {{"from", {a, b}}, {"to", target}, {"rest", 0.4}}}});
    step({{"seconds", 0.5}});
    EXPECT_LT(units(a), unitsA) << "the pressed town sends";
    EXPECT_LT(units(b), unitsB) << "the town rested on for 0.3 s joined and sends too";
}

TEST_F(ControlGame, NonsenseInputChangesNothingItShouldNot) {
    start();
    // A hidden button, a malformed step, an unknown key.
    EXPECT_TRUE(step({{"tap", "GameOver.Rematch"}}).contains("error"));
    EXPECT_TRUE(step({{"drag", {{"from", {0}}, {"to", 1}}}}).contains("error")) << "no battle to drag in";
    // These two go to answer() directly as raw text, so `last` is not replaced by their error
    // replies.
    EXPECT_TRUE(json::parse(game->answer("{\"frames\": -3}")).contains("error"));
    EXPECT_TRUE(json::parse(game->answer("[1, 2]")).contains("error"));
    EXPECT_TRUE(step({{"key", "F13"}}).contains("error"));

    // startBattle() would wait for the running phase, so the button is tapped on its own to catch
    // the zoom that comes before it.
    tap("MainMenu.StartLevel");
    ASSERT_EQ(last["phase"], "zoom");
    // A tap on a town during the zoom selects nothing and sends nothing.
    const json towns = last["towns"];
    const int user = townsOf("USER")[0];
    step({{"tap", towns[static_cast<std::size_t>(user)]["screen"]}});
    EXPECT_TRUE(last["selection"].empty());
    step({{"until", {{"phase", "running"}}}, {"timeout", 5}});

    // A press on an enemy town selects nothing; a release far outside the window sends nothing.
    int enemy = -1;
    for (std::size_t i = 0; i < last["towns"].size(); ++i) {
        if (last["towns"][i]["type"] != "USER" && last["towns"][i]["type"] != "NEUTRAL") enemy = static_cast<int>(i);
    }
    // With no enemy found the index stays -1, which the cast below would turn into a huge array
    // index.
    ASSERT_GE(enemy, 0);
    step({{"press", last["towns"][static_cast<std::size_t>(enemy)]["screen"]}});
    EXPECT_TRUE(last["selection"].empty());
    step({{"release", {-500, 4000}}});
    EXPECT_EQ(last["phase"], "running");

    // With the exit popup open, taps on the towns reach nothing beneath it.
    tap("Battle.Close");
    const int before = units(user);
    // Without the popup this drag would send units from the user's town. A paused battle grows
    // nothing either, so the count must match exactly, not just be no lower.
    step({{"drag", {{"from", {user}}, {"to", enemy}}}});
    EXPECT_TRUE(last["selection"].empty());
    EXPECT_EQ(units(user), before);
    EXPECT_EQ(last["popup"], "ExitBattle");
    EXPECT_TRUE(step({{"tap", "MainMenu.StartLevel"}}).contains("error"));
}

TEST(ControlCommand, BadOptionsAreRefusedAndTheEndOfInputQuitsSaving) {
    test::TempDataFolder data;
    const std::pair<std::vector<std::string_view>, std::string> bad[] = {
        {{"--headless", "--control", "--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--control", "--seed", "-1"}, "--seed needs a number"},
        {{"--headless", "--control", "--fast", "1"}, "unexpected argument --fast"},
    };
    for (const auto& [words, message] : bad) {
        // The input is empty, so a bad option let through by mistake would end the session at once
        // instead of having steps to play.
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(controlCommand(words, in, out, err), 2) << message;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }

    {
        // The command is run less for the level than for marking the story complete, so that the
        // game opens on the menu phase the loop below expects.
        std::ostringstream out, err;
        ASSERT_EQ(saveCommand({"--set-level", "0"}, out, err), 0) << err.str();  // past the story
    }
    // Three lines, the middle one blank: two steps go in, two answers come out, and the end of the
    // stream then closes the game with status 0.
    std::istringstream in("{\"seconds\": 0.5}\n\n{\"frames\": 1}\n");
    std::ostringstream out, err;
    ASSERT_EQ(controlCommand({"--headless", "--control", "--size", "270x480"}, in, out, err), 0) << err.str();
    std::istringstream answers(out.str());
    std::string line;
    int count = 0;
    while (std::getline(answers, line)) {
        const json state = json::parse(line);
        EXPECT_EQ(state["phase"], "menu");
        ++count;
    }
    EXPECT_EQ(count, 2) << "one answer a step; blank lines are no steps";
    EXPECT_TRUE(std::filesystem::exists(data.path() / "UserSaves" / "default.unnr"));
}

}  // namespace
}  // namespace territory
