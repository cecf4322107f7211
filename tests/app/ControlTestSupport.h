// End-to-end play through the control interface: a game started as a player with a saved record at a
// level would start it (and started again on the same data folder), steps as JSON, and the helpers a
// test plays with (tap a named button, read its text, find towns by owner, win by greedy drags, leave
// the results).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlCommand.h"
#include "app/SaveCommand.h"
#include "support/TempDataFolder.h"

namespace territory::test {

using json = nlohmann::json;

class ControlGame : public testing::Test {
protected:
    // Starts the game as a player past the first start's story, with a saved record at that level
    // (and with those coins), would, with adFill of the ad network's loads getting an ad (0: no ad is
    // ever ready); the splash has made way for the menu.
    void start(int level = 0, float adFill = 0, std::optional<int> coins = std::nullopt) {
        {
            std::vector<std::string_view> words;
            const std::string l = std::to_string(level), c = std::to_string(coins.value_or(0));
            words = {"--set-level", l};
            if (coins) words.insert(words.end(), {"--coins", c});
            std::ostringstream out, err;
            ASSERT_EQ(saveCommand(words, out, err), 0) << err.str();
        }
        launch(adFill);
    }
    // Opens the game on the data folder as it stands, as a player starting it again would. A first
    // start asks for the notification permission before anything else can be pressed: the dialog is
    // answered by tapping `answer` when it shows ("" leaves it open).
    void launch(float adFill = 0, const std::string& answer = "Permission.Allow") {
        game = std::make_unique<ControlInterface>(540, 960, 11, adFill, dev);
        step({{"seconds", 0.3}});  // the menu fades in
        if (!answer.empty() && element(answer)) tap(answer);
    }
    // Closes the game as closing the window does (the record is saved) and opens it again on the
    // same data folder.
    void restart(float adFill = 0) {
        game->quit();
        game.reset();  // one game at a time: the old one is gone before the new one starts
        launch(adFill);
    }
    // The saved record as `territory save --print` shows it.
    json savedRecord() const {
        std::ostringstream out, err;
        EXPECT_EQ(saveCommand({"--print"}, out, err), 0) << err.str();
        return json::parse(out.str());
    }
    json step(const json& s) {
        last = json::parse(game->answer(s.dump()));
        return last;
    }
    // Runs the game a tenth of a second at a time until the state's `key` reads `value` or `timeout`
    // game seconds pass (for what `until` does not know, such as the story's state); true when it did.
    bool waitFor(const std::string& key, const json& value, double timeout = 5) {
        for (double waited = 0; last[key] != value && waited < timeout; waited += 0.1) step({{"seconds", 0.1}});
        return last[key] == value;
    }
    // Taps the named button, which must be there to tap.
    void tap(const std::string& name) {
        step({{"tap", name}});
        ASSERT_FALSE(last.contains("error")) << name << ": " << last["error"];
    }
    // Plays the menu's level; a level with territory effects shows them first, and they are read and closed.
    void startBattle() {
        tap("MainMenu.StartLevel");
        if (last["phase"] == "intro") tap("TerritoryEffect.Close");
        step({{"until", {{"phase", "running"}}}, {"timeout", 10}});
        ASSERT_TRUE(last["until"].get<bool>());
    }
    std::vector<int> townsOf(const std::string& type) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < last["towns"].size(); ++i) {
            if (last["towns"][i]["type"] == type) found.push_back(static_cast<int>(i));
        }
        return found;
    }
    int units(int town) const { return last["towns"][static_cast<std::size_t>(town)]["units"].get<int>(); }
    // The weakest town the user does not own.
    int weakestOther() const {
        int best = -1;
        for (std::size_t i = 0; i < last["towns"].size(); ++i) {
            if (last["towns"][i]["type"] == "USER") continue;
            if (best < 0 || units(static_cast<int>(i)) < units(best)) best = static_cast<int>(i);
        }
        return best;
    }
    // Plays like a greedy player: everything the user owns goes at the weakest other town, again and again.
    void winByDrags() {
        for (int round = 0; round < 100 && last["phase"] == "running"; ++round) {
            const int target = weakestOther();
            if (target < 0) break;
            step({{"drag", {{"from", townsOf("USER")}, {"to", target}, {"rest", 0.35}}}});
            step({{"seconds", 2}});
        }
        step({{"until", {{"result", "win"}}}, {"timeout", 5}});
    }
    const json* element(const std::string& name) const {
        for (const json& e : last["ui"]) {
            if (e["name"] == name) return &e;
        }
        return nullptr;
    }
    // The screen point at the middle of the shown element, where a finger presses it.
    json centreOf(const std::string& name) const {
        const json& rect = (*element(name))["rect"];
        return {rect[0].get<double>() + rect[2].get<double>() / 2, rect[1].get<double>() + rect[3].get<double>() / 2};
    }
    // The shown element's text, or "(hidden)" when it is not shown.
    std::string textOf(const std::string& name) const {
        const json* e = element(name);
        return e ? (*e)["text"].get<std::string>() : "(hidden)";
    }
    bool pressable(const std::string& name) const {
        const json* e = element(name);
        return e && (*e)["interactable"].get<bool>();
    }
    // Leaves the results card for the menu the shortest way a player would: continue, no thanks or
    // close, then no thanks to a level-up item when one is offered.
    void leaveResults() {
        step({{"seconds", 1.5}});  // the card opens (and a win's no-thanks fades in)
        for (const char* way : {"GameOver.ContinueReward", "GameOver.NoThanks", "GameOver.Close"}) {
            if (pressable(way)) {
                tap(way);
                break;
            }
        }
        for (int i = 0; i < 20 && last["phase"] != "menu"; ++i) {
            if (pressable("UnlockItem.NoThanks")) {
                tap("UnlockItem.NoThanks");
            } else {
                step({{"seconds", 0.25}});
            }
        }
        step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 3}});
        ASSERT_TRUE(last["until"].get<bool>()) << "the results lead back to the menu";
    }

    test::TempDataFolder data;
    bool dev = false;  // set before start() or launch() to play a development build (--dev)
    std::unique_ptr<ControlInterface> game;
    json last;
};

}  // namespace territory::test
