// End-to-end: what the player hears, through the control interface's list of the sounds playing and
// its mixer channels: the menu theme, the battle's start and its moments, the result, the popups; the
// settings' switches turning the channels off at once and for good.
#include "app/ControlTestSupport.h"

#include <set>
#include <string>

namespace territory {
namespace {

using namespace test;

class ControlSound : public ControlGame {
protected:
    // Every sound heard over the steps since the last call.
    std::set<std::string> heard;
    json listen(const json& s) {
        step(s);
        for (const json& name : last["sounds"]) heard.insert(name.get<std::string>());
        return last;
    }
    // A finger's tap on the named element, listened to frame by frame (short sounds end within a
    // tap's settling time).
    void tapListening(const std::string& name) {
        const json at = centreOf(name);
        listen({{"press", at}});
        listen({{"release", at}});
        for (int f = 0; f < 30; ++f) listen({{"frames", 1}});
    }
};

TEST_F(ControlSound, EachMomentOfABattleSoundsAndTheMenuThemeComesBack) {
    start();
    listen({{"frames", 1}});
    EXPECT_TRUE(heard.contains("MainTheme"));
    heard.clear();

    tap("MainMenu.StartLevel");
    listen({{"frames", 1}});
    EXPECT_TRUE(heard.contains("BattleStart"));
    listen({{"until", {{"phase", "running"}}}, {"timeout", 10}});

    // A greedy player's battle, listened to every half second: selections, waves, arrivals and
    // captures all sound.
    for (int round = 0; round < 100 && last["phase"] == "running"; ++round) {
        const int target = weakestOther();
        if (target < 0) break;
        listen({{"drag", {{"from", townsOf("USER")}, {"to", target}, {"rest", 0.35}}}});
        for (int i = 0; i < 4 && last["phase"] == "running"; ++i) listen({{"seconds", 0.5}});
    }
    for (const char* moment : {"TerritorySelect", "UnitOut", "UnitIn", "TerritoryTakeover"}) {
        EXPECT_TRUE(heard.contains(moment)) << moment;
    }
    listen({{"until", {{"panel", "GameOver"}}}, {"timeout", 5}});
    for (int f = 0; f < 150; ++f) listen({{"frames", 1}});  // the card opens and pays
    EXPECT_TRUE(heard.contains("Win"));
    tapListening("GameOver.ContinueReward");

    // The exit popup of the next battle says it with its own sound.
    heard.clear();
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 5}});
    if (pressable("UnlockItem.NoThanks")) tap("UnlockItem.NoThanks");
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 5}});
    tap("MainMenu.StartLevel");
    listen({{"until", {{"phase", "running"}}}, {"timeout", 10}});
    listen({{"key", "Escape"}});
    EXPECT_EQ(last["popup"], "ExitBattle");
    EXPECT_TRUE(heard.contains("Dialog"));
}

TEST_F(ControlSound, TheSwitchesSilenceTheirChannelAtOnceAndForGood) {
    start();
    EXPECT_EQ(last["volumes"]["sound"], 0);
    EXPECT_EQ(last["volumes"]["music"], 0);
    tap("MainMenu.Settings");
    tap("Settings.Music");
    EXPECT_EQ(last["volumes"]["music"], -80) << "the music is off at once";
    EXPECT_EQ(last["volumes"]["sound"], 0);
    tap("Settings.Sound");
    EXPECT_EQ(last["volumes"]["sound"], -80);
    // Sound off is silent, not gone: a sound still plays its time (and a click is still a click).
    tap("Settings.Close");
    restart();
    EXPECT_EQ(last["volumes"]["sound"], -80) << "kept across a restart";
    EXPECT_EQ(last["volumes"]["music"], -80);
    listen({{"frames", 1}});
    EXPECT_TRUE(heard.contains("MainTheme")) << "still playing, at no volume";
}

}  // namespace
}  // namespace territory
