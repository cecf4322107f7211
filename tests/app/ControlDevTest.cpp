// End-to-end: the developer tools of a development build (--dev), played through the control
// interface: the keys that end a battle or move the level and the coins, the cheats panel on the
// menu; and a normal build that has none of them.
#include "app/ControlTestSupport.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/SaveCommand.h"
#include "engine/Log.h"

namespace territory {
namespace {

using namespace test;

bool anyCheat(const json& state) {
    for (const json& e : state["ui"]) {
        if (e["name"].get<std::string>().rfind("Cheats.", 0) == 0) return true;
    }
    return false;
}

TEST_F(ControlGame, TheDevelopersKeysEndABattleAsWonOrLostAndMoveTheLevelAndTheCoins) {
    dev = true;
    start();
    const std::pair<const char*, std::pair<int, int>> keys[] = {
        // key, then the level and the coins after it
        {".", {1, 0}}, {".", {2, 0}}, {",", {1, 0}}, {"+", {1, 1000}}, {"+", {1, 2000}}, {"-", {1, 1000}}, {"-", {1, 0}},
    };
    for (const auto& [key, after] : keys) {
        step({{"key", key}});
        ASSERT_FALSE(last.contains("error")) << key << ": " << last["error"];
        EXPECT_EQ(last["level"], after.first) << key;
        EXPECT_EQ(last["coins"], after.second) << key;
        EXPECT_EQ(textOf("MainMenu.Level"), "Level " + std::to_string(after.first + 1)) << key;
        EXPECT_EQ(textOf("Coins.Value"), std::to_string(after.second)) << key;
    }

    // W: the running battle is won, paid as a win and the level moves on.
    startBattle();
    step({{"key", "W"}});
    EXPECT_EQ(last["phase"], "ended");
    EXPECT_EQ(last["result"], "win");
    EXPECT_EQ(last["coins"], 500);
    EXPECT_EQ(last["level"], 2);
    step({{"seconds", 1.5}});
    EXPECT_EQ(textOf("GameOver.Header"), "You won!");
    leaveResults();

    // L: lost, paid as a loss, the level stays.
    startBattle();
    step({{"key", "L"}});
    EXPECT_EQ(last["phase"], "ended");
    EXPECT_EQ(last["result"], "lose");
    EXPECT_EQ(last["coins"], 700);
    EXPECT_EQ(last["level"], 2);
    step({{"seconds", 1.5}});
    EXPECT_EQ(textOf("GameOver.Header"), "You lose!");
}

TEST_F(ControlGame, TheCheatsPanelShowsOnTheMenuHidesUnderTheShopAndWorks) {
    dev = true;
    start(3, 0, 500);
    for (const char* cheat : {"Cheats.LevelUp", "Cheats.LevelDown", "Cheats.AddCoins", "Cheats.RemoveCoins"}) {
        EXPECT_TRUE(pressable(cheat)) << cheat;
    }
    tap("MainMenu.ShopTab");
    step({{"seconds", 0.5}});
    EXPECT_FALSE(anyCheat(last)) << "the shop covers the cheats panel";
    tap("MainMenu.PlayTab");
    step({{"seconds", 0.5}});
    EXPECT_TRUE(anyCheat(last)) << "back on the map the panel shows again";

    const std::pair<const char*, std::pair<int, int>> taps[] = {
        {"Cheats.LevelUp", {4, 500}},
        {"Cheats.LevelDown", {3, 500}},
        {"Cheats.AddCoins", {3, 1500}},
        {"Cheats.RemoveCoins", {3, 500}},
    };
    for (const auto& [cheat, after] : taps) {
        tap(cheat);
        EXPECT_EQ(last["level"], after.first) << cheat;
        EXPECT_EQ(last["coins"], after.second) << cheat;
        EXPECT_EQ(textOf("MainMenu.Level"), "Level " + std::to_string(after.first + 1)) << cheat;
    }
    startBattle();
    EXPECT_FALSE(anyCheat(last)) << "no cheats over a battle";
}

TEST_F(ControlGame, ANormalBuildHasNoCheatsPanelAndRefusesTheDevelopersKeys) {
    start(2, 0, 300);
    EXPECT_FALSE(anyCheat(last));
    for (const char* key : {".", ",", "+", "-"}) {
        EXPECT_TRUE(step({{"key", key}}).contains("error")) << key;
    }
    startBattle();
    for (const char* key : {"W", "L"}) {
        EXPECT_TRUE(step({{"key", key}}).contains("error")) << key;
    }
    step({{"frames", 1}});
    EXPECT_EQ(last["phase"], "running") << "the battle goes on";
    EXPECT_EQ(last["level"], 2);
    EXPECT_EQ(last["coins"], 300);
}

TEST(ControlCommand, DevMakesTheControlledRunADevelopmentBuild) {
    for (const bool dev : {false, true}) {
        test::TempDataFolder data;
        {
            std::ostringstream out, err;
            ASSERT_EQ(saveCommand({"--set-level", "0"}, out, err), 0) << err.str();  // past the story
        }
        std::vector<std::string_view> words = {"--headless", "--control"};
        if (dev) words.push_back("--dev");
        // The first start's notification dialog is answered, then the menu takes the key.
        std::istringstream in("{\"seconds\": 0.3}\n{\"tap\": \"Permission.Allow\"}\n{\"key\": \"+\"}\n");
        std::ostringstream out, err;
        ASSERT_EQ(controlCommand(words, in, out, err), 0) << err.str();
        std::istringstream answers(out.str());
        std::string dialog, menu, afterKey;
        std::getline(answers, dialog);
        std::getline(answers, menu);
        std::getline(answers, afterKey);
        EXPECT_EQ(anyCheat(json::parse(menu)), dev) << "the cheats panel is a development build's";
        const json state = json::parse(afterKey);
        if (dev) {
            EXPECT_EQ(state["coins"], 1000);
        } else {
            EXPECT_TRUE(state.contains("error")) << "a normal build has no developers' keys";
        }
    }
}

// A development run raises the log to the game's running commentary for itself only: the process's
// level and switch are as they were once it ends, so a later normal run stays quiet.
TEST(ControlCommand, ADevelopmentRunGivesTheLogBackAsItFoundIt) {
    test::TempDataFolder data;
    const Log::Level levelWas = Log::level();
    const bool enabledWas = Log::isEnabled();
    Log::setLevel(Log::Level::Warn);
    {
        ControlInterface dev(540, 960, 11, 0.0f, true);
        EXPECT_EQ(Log::level(), Log::Level::Info);
    }
    EXPECT_EQ(Log::level(), Log::Level::Warn);
    EXPECT_EQ(Log::isEnabled(), enabledWas);
    Log::setLevel(levelWas);
}

}  // namespace
}  // namespace territory
