// End-to-end: the first start as a new player plays it through the control interface (the splash,
// the illustrated story, the skin choice, the tutorial battle and its closing dialog, then the main
// scene), a later start going straight to the menu, a first start cut short, the skip button and an
// abandoned tutorial.
#include "app/ControlTestSupport.h"

#include <string>

namespace territory {
namespace {

using namespace test;

class StoryGame : public ControlGame {
protected:
    // Opens the game on a data folder with no record of a finished story: the first frame is the
    // splash, the story follows, and the notification dialog over it is answered.
    void firstStart() {
        game = std::make_unique<ControlInterface>(540, 960, 11, 0.f);
        step({{"frames", 0}});
        ASSERT_EQ(last["phase"], "splash");
        step({{"seconds", 0.3}});
        if (element("Permission.Allow")) tap("Permission.Allow");
        ASSERT_EQ(last["phase"], "story");
    }
    // Reads the dialog a moment, as a player does, and taps Next: the story moves to `state`.
    void next(const std::string& state) {
        step({{"seconds", 1}});
        tap("Story.Next");
        ASSERT_TRUE(waitFor("storyState", state, 3)) << "Next leads to " << state << ", not " << last["storyState"];
    }
    // From the first dialog to `state` (Start, Space, Boom, Coins, Fight or Battle) by Next.
    void readUpTo(const std::string& state) {
        for (const char* s : {"Space", "Boom", "Coins", "Fight"}) {
            if (last["storyState"] == state) return;
            next(s);
        }
        if (state == "Battle") {
            ASSERT_TRUE(waitFor("storyState", "Battle", 5)) << "the fight moves on to the battle";
        }
    }
    // Picks a skin and waits for the tutorial battle's match to run.
    void pickSkin(const std::string& side) {
        ASSERT_EQ(last["storyState"], "SkinSelection");
        tap(side);
        ASSERT_TRUE(waitFor("tutorial", "running", 10)) << "the tutorial's zoom leads into its match";
    }
    // Wins the tutorial as the greedy player does: drags at the weakest other town until it ends.
    void winTutorial() {
        for (int round = 0; round < 100 && last["tutorial"] == "running"; ++round) {
            const int target = weakestOther();
            if (target < 0) break;
            step({{"drag", {{"from", townsOf("USER")}, {"to", target}, {"rest", 0.35}}}});
            step({{"seconds", 2}});
        }
        ASSERT_TRUE(waitFor("storyState", "FightComplete", 5)) << "the won tutorial leads to the closing dialog";
    }
    // After the closing dialog, Next loads the main scene.
    void closeStory() {
        step({{"seconds", 1}});
        tap("Story.Next");
        step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 5}});
        ASSERT_TRUE(last["until"].get<bool>()) << "the story ends on the main scene's menu";
    }
};

TEST_F(StoryGame, AFirstStartPlaysTheWholeStoryIntoTheMenuAndASecondStartGoesStraightToTheMenu) {
    game = std::make_unique<ControlInterface>(540, 960, 11, 0.f);
    step({{"frames", 0}});
    EXPECT_EQ(last["phase"], "splash");
    EXPECT_EQ(textOf("Splash.Title"), "Territory");
    EXPECT_NE(element("Splash.Progress"), nullptr);
    step({{"seconds", 0.3}});
    if (element("Permission.Allow")) tap("Permission.Allow");

    ASSERT_EQ(last["phase"], "story");
    EXPECT_EQ(last["storyState"], "Start");
    EXPECT_EQ(last["dialogIndex"], 0);
    EXPECT_NE(textOf("Story.Title"), "(hidden)");
    EXPECT_NE(textOf("Story.Text"), "(hidden)");
    EXPECT_TRUE(pressable("Story.Skip"));
    // Each Next tells the next dialog; the fight keeps the coins' dialog and moves on by itself.
    const std::pair<const char*, int> steps[] = {{"Space", 1}, {"Boom", 2}, {"Coins", 3}, {"Fight", 3}};
    std::string title = textOf("Story.Title");
    for (const auto& [state, index] : steps) {
        next(state);
        EXPECT_EQ(last["dialogIndex"], index) << state;
        if (std::string(state) != "Fight") {
            EXPECT_NE(textOf("Story.Title"), title) << state << " tells a dialog of its own";
            title = textOf("Story.Title");
        }
    }
    ASSERT_TRUE(waitFor("storyState", "Battle", 5)) << "the fight moves on to the battle panorama by itself";
    EXPECT_EQ(last["dialogIndex"], 4);
    EXPECT_NE(textOf("Story.Title"), title);

    next("SkinSelection");
    EXPECT_EQ(textOf("Story.SkinLeft"), "Classic");
    EXPECT_EQ(textOf("Story.SkinRight"), "Crown");
    EXPECT_EQ(element("Story.Next"), nullptr) << "a skin is chosen, not skipped past";
    pickSkin("Story.SkinRight");
    EXPECT_EQ(last["phase"], "story") << "the tutorial plays in the story scene";
    EXPECT_EQ(last["panels"], json::array({"Battle"}));
    EXPECT_EQ(textOf("Battle.Level"), "Level 1");
    EXPECT_EQ(element("Battle.Shield"), nullptr) << "the tutorial plays without boosts";
    EXPECT_TRUE(waitFor("hint", true, 10)) << "the hint hand shows the idle player what to drag";

    winTutorial();
    EXPECT_EQ(last["dialogIndex"], 5);
    EXPECT_EQ(last["tutorial"], "finished");
    EXPECT_EQ(last["level"], 1) << "the tutorial raises the level by one";
    EXPECT_EQ(last["coins"], 0) << "the tutorial pays nothing";
    EXPECT_EQ(element("GameOver.Header"), nullptr) << "no results card after the tutorial";
    EXPECT_NE(textOf("Story.Text"), "(hidden)");
    closeStory();
    EXPECT_EQ(last["level"], 1);
    EXPECT_EQ(textOf("MainMenu.Level"), "Level 2");
    EXPECT_EQ(last["storyState"], nullptr);
    game->quit();
    game.reset();

    const json saved = savedRecord();
    EXPECT_EQ(saved["level"], 1);
    EXPECT_EQ(saved["currentSkinId"], 1) << "the crown is worn";
    EXPECT_EQ(saved["defaultSkinId"], 1) << "and is the default";
    EXPECT_EQ(saved["isStoryComplete"], true);

    // The second start: the splash, then the menu, and no story in between.
    game = std::make_unique<ControlInterface>(540, 960, 11, 0.f);
    step({{"frames", 0}});
    EXPECT_EQ(last["phase"], "splash");
    for (int frame = 0; frame < 120 && last["phase"] != "menu"; ++frame) {
        step({{"frames", 1}});
        ASSERT_NE(last["phase"], "story") << "a player past the story never sees it again";
    }
    EXPECT_EQ(last["phase"], "menu");
    EXPECT_EQ(last["level"], 1);
}

// Where a first start is cut short: the window closes there, and the next start must tell the story
// again from its first dialog.
struct Interruption {
    const char* where;
    bool inTutorial;
};

class StoryInterrupted : public StoryGame, public testing::WithParamInterface<Interruption> {};

TEST_P(StoryInterrupted, TheNextStartTellsTheStoryFromTheStart) {
    firstStart();
    if (GetParam().inTutorial) {
        tap("Story.Skip");
        pickSkin("Story.SkinLeft");
        // A town taken first, so the quit leaves a battle under way.
        step({{"drag", {{"from", townsOf("USER")}, {"to", weakestOther()}}}});
        step({{"seconds", 1}});
    } else {
        readUpTo("Boom");
    }
    game->quit();
    game.reset();
    EXPECT_EQ(savedRecord()["isStoryComplete"], false);

    launch();
    EXPECT_EQ(last["phase"], "story");
    EXPECT_EQ(last["storyState"], "Start");
    EXPECT_EQ(last["dialogIndex"], 0);
    EXPECT_EQ(last["level"], 0) << "an unfinished tutorial raises nothing";
    EXPECT_TRUE(pressable("Story.Next"));
}

INSTANTIATE_TEST_SUITE_P(Quit, StoryInterrupted,
                         testing::Values(Interruption{"DuringTheStory", false},
                                         Interruption{"DuringTheTutorialBattle", true}),
                         [](const auto& p) { return std::string(p.param.where); });

// The skip from a step before the skin choice: straight to it with no dialog shown, and the rest of
// the story then ends as the full path does.
class StorySkipped : public StoryGame, public testing::WithParamInterface<const char*> {};

TEST_P(StorySkipped, SkipJumpsToTheSkinChoiceAndTheStoryStillEndsWithTheClosingDialog) {
    firstStart();
    readUpTo(GetParam());
    ASSERT_EQ(last["storyState"], GetParam());
    tap("Story.Skip");
    EXPECT_EQ(last["storyState"], "SkinSelection");
    EXPECT_EQ(last["dialogIndex"], 4);
    EXPECT_EQ(element("Story.Title"), nullptr) << "no dialog over the skin choice";
    EXPECT_EQ(element("Story.Text"), nullptr);
    EXPECT_EQ(element("Story.Next"), nullptr);
    EXPECT_TRUE(pressable("Story.SkinLeft"));
    step({{"seconds", 3}});
    EXPECT_EQ(last["storyState"], "SkinSelection") << "nothing the skipped step had under way moves the story on";

    pickSkin("Story.SkinLeft");
    winTutorial();
    EXPECT_EQ(last["dialogIndex"], 5);
    closeStory();
    game->quit();
    const json saved = savedRecord();
    EXPECT_EQ(saved["currentSkinId"], 0) << "the classic skin is worn";
    EXPECT_EQ(saved["defaultSkinId"], 0);
    EXPECT_EQ(saved["isStoryComplete"], true);
    EXPECT_EQ(saved["level"], 1);
}

INSTANTIATE_TEST_SUITE_P(From, StorySkipped, testing::Values("Start", "Space", "Fight", "Battle"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(StoryGame, AnAbandonedTutorialGoesStraightToTheMenuWithTheStoryComplete) {
    firstStart();
    tap("Story.Skip");
    pickSkin("Story.SkinRight");
    tap("Battle.Close");
    EXPECT_EQ(last["popup"], "ExitBattle");
    EXPECT_EQ(last["tutorial"], "paused");
    tap("Popup.Main");
    ASSERT_TRUE(waitFor("tutorial", "running", 2)) << "carrying on resumes the tutorial";
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    step({{"seconds", 0.5}});  // the popup's way out
    // A lost focus pauses the tutorial behind the same popup, and the back key carries on.
    step({{"focus", false}});
    EXPECT_EQ(last["popup"], "ExitBattle");
    step({{"focus", true}});
    step({{"seconds", 1}});
    EXPECT_EQ(last["tutorial"], "paused") << "coming back keeps the tutorial waiting for the player's choice";
    step({{"key", "Escape"}});
    ASSERT_TRUE(waitFor("tutorial", "running", 2));
    step({{"until", {{"popup", nullptr}}}, {"timeout", 1}});
    step({{"seconds", 0.5}});

    step({{"key", "Escape"}});
    EXPECT_EQ(last["popup"], "ExitBattle");
    tap("Popup.Right");
    for (int frame = 0; frame < 600 && last["phase"] != "menu"; ++frame) {
        step({{"frames", 1}});
        ASSERT_NE(last["storyState"], "FightComplete") << "no closing dialog after an abandoned tutorial";
    }
    step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 2}});
    ASSERT_TRUE(last["until"].get<bool>()) << "leaving the tutorial leads to the main scene";
    EXPECT_EQ(last["level"], 1) << "an abandoned tutorial raises the level too";
    EXPECT_EQ(textOf("MainMenu.Level"), "Level 2");
    game->quit();
    const json saved = savedRecord();
    EXPECT_EQ(saved["isStoryComplete"], true);
    EXPECT_EQ(saved["level"], 1);
    EXPECT_EQ(saved["currentSkinId"], 1);
}

}  // namespace
}  // namespace territory
