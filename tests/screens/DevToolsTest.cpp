// The developers' tools: the cheats strip on the main menu and when it shows, the build label that
// switches logging and cheats off, and the keyboard shortcuts.
#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "scene/GameMainTestSupport.h"
#include "screens/CheatController.h"
#include "screens/DevLogsText.h"
#include "screens/DevTest.h"
#include "screens/MainMenuUI.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Every test starts with the cheats and logging on, and leaves them so.
class DevSwitches {
protected:
    DevSwitches() { reset(); }
    ~DevSwitches() { reset(); }
    // Both switches are static and outlive a test, so one that turned them off would change the
    // tests after it.
    static void reset() {
        CheatController::IsActive = true;
        Log::setEnabled(true);
    }
};

// DevSwitches comes before the menu fixture and the members, so the switches are on before the
// screens are made.
class CheatsTest : public testing::Test, public DevSwitches, public test::MenuFixture {
protected:
    // Declared ahead of the user data, so the folder is in place when that is made and is removed
    // only after it.
    test::TempDataFolder data;
    UserDataManager user{false};
    MainMenuUI menuUI{ctx};

    void openMenu() {
        // The level is read here, so a test sets it before opening the menu.
        menuUI.Init(user.GetUserLevel(), {});
        menuUI.Show();
        run(0.6f);  // the fade and the double-tap guard
    }
    // One button is taken as the sign for the whole strip.
    bool stripShown() { return shown("Cheats.LevelUp") != nullptr; }
    std::string levelText() {
        const ui::NamedElement* e = shown("MainMenu.Level");
        // A missing label gives a readable text rather than a null access, so the comparison fails
        // with a clear message.
        return e != nullptr ? e->text : "<not shown>";
    }
    void press(std::string_view name) {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(tap(name)) << name << " is not shown";
        // This fixture keeps the double-tap guard, so without the wait a second press in a row
        // could be swallowed.
        run(0.6f);
    }
};

TEST_F(CheatsTest, TheButtonsMoveTheLevelAndTheCoinsAndTheBalanceMayGoBelowZero) {
    // Made in the test body, not the fixture, because other tests must change the switch before
    // the controller exists.
    CheatController cheats{ctx, menuUI};
    user.SetCoins(300);
    user.SetUserLevel(2);
    openMenu();
    for (const char* name : {"Cheats.LevelUp", "Cheats.LevelDown", "Cheats.AddCoins", "Cheats.RemoveCoins"}) {
        const ui::NamedElement* e = shown(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_TRUE(e->interactable) << name;
    }

    // One press moves 1000 coins: 300 - 1000 = -700, with no floor at zero, and adding brings back
    // 300.
    press("Cheats.RemoveCoins");
    EXPECT_EQ(user.GetCoinsCount(), -700);
    press("Cheats.AddCoins");
    EXPECT_EQ(user.GetCoinsCount(), 300);

    int changes = 0;
    cheats.onLevelChanged = [&] { ++changes; };
    press("Cheats.LevelUp");
    EXPECT_EQ(user.GetUserLevel(), 3);
    // The stored level counts from zero and the label from one, so level 3 reads "Level 4".
    EXPECT_EQ(levelText(), "Level 4");
    // Three presses take level 3 down to 0 and the other two leave it there. They still report a
    // change, which is why one press up and five down make 6.
    for (int i = 0; i < 5; ++i) press("Cheats.LevelDown");
    EXPECT_EQ(user.GetUserLevel(), 0) << "no level before the first";
    EXPECT_EQ(levelText(), "Level 1");
    EXPECT_EQ(changes, 6);
}

TEST_F(CheatsTest, TheStripShowsWithTheMenuAloneAndGoesUnderAnyOtherPanel) {
    CheatController cheats{ctx, menuUI};
    openMenu();
    EXPECT_TRUE(stripShown());

    for (const PanelType over : {PanelType::Shop, PanelType::Settings, PanelType::GameOver}) {
        SCOPED_TRACE(toString(over));
        // Only the panel's registration is opened, with no screen behind it. The strip must follow
        // at once, as no frame runs between these calls.
        PanelsController::Open(over);
        EXPECT_FALSE(stripShown());
        PanelsController::Hide(over);
        EXPECT_TRUE(stripShown()) << "back to the menu alone";
    }

    // Two panels over the menu: the strip comes back only once both have gone.
    PanelsController::Open(PanelType::Shop);
    PanelsController::Open(PanelType::Settings);
    PanelsController::Hide(PanelType::Settings);
    EXPECT_FALSE(stripShown());
    PanelsController::Hide(PanelType::Shop);
    EXPECT_TRUE(stripShown());

    // The menu going away for a battle takes the strip with it.
    menuUI.Hide();
    // Lets the menu's fade finish before the strip is looked for.
    run(0.3f);
    EXPECT_FALSE(stripShown());
    openMenu();
    EXPECT_TRUE(stripShown());
}

TEST_F(CheatsTest, WithTheCheatsOffTheStripNeverShowsAndItsButtonsDoNothing) {
    CheatController::IsActive = false;
    CheatController cheats{ctx, menuUI};
    user.SetCoins(300);
    openMenu();
    EXPECT_FALSE(stripShown());
    PanelsController::Open(PanelType::Shop);
    PanelsController::Hide(PanelType::Shop);
    EXPECT_FALSE(stripShown());

    // Called directly, since there are no buttons on show to tap: the methods themselves have to
    // heed the switch, not just the strip's visibility.
    cheats.LevelUp();
    cheats.LevelDown();
    cheats.AddCoins();
    cheats.RemoveCoins();
    EXPECT_EQ(user.GetCoinsCount(), 300);
    EXPECT_EQ(user.GetUserLevel(), 0);
}

TEST_F(CheatsTest, TheBuildLabelNamesTheBuildThenSwitchesLoggingAndCheatsOff) {
    // Capturing starts before the label is made, because its constructor writes the log line. That
    // line has to go out before logging is switched off, or the search below would find nothing.
    testing::internal::CaptureStderr();
    DevLogsText build{ctx};
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Current Build: Main 22.09 16:00"), std::string::npos) << log;
    EXPECT_EQ(build.label().text, "Main 22.09 16:00");
    EXPECT_EQ(shown("Dev.BuildLabel"), nullptr) << "the label is hidden";
    // Making the label is enough to turn both switches off; the fixture's destructor turns them on
    // again for the next test.
    EXPECT_FALSE(Log::isEnabled());
    EXPECT_FALSE(CheatController::IsActive);

    testing::internal::CaptureStderr();
    Log::info("after the label");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A menu made after the label has no cheats strip.
    CheatController cheats{ctx, menuUI};
    openMenu();
    EXPECT_FALSE(stripShown());
}

// The shortcuts, on the main scene's driver and a menu on its canvas.
class DevKeysTest : public test::GameMainFlow, public DevSwitches {
protected:
    // The loop drives the whole game, and the menu sits on the game's own canvas. The menu is
    // filled but not shown here.
    DevKeysTest() {
        loop.onUpdate([this](float dt) { game.update(dt); });
        loop.onLateUpdate([this](float dt) { game.lateUpdate(dt); });
        menuUI.Init(users.GetUserLevel(), {});
    }
    std::string levelText() {
        // Searches the canvas by name instead of among the shown elements, because the menu has
        // not been opened. The cast also gives null for an element that is not a text.
        auto* text = dynamic_cast<UiText*>(ui::findNamed(game.ui, "MainMenu.Level"));
        return text != nullptr ? text->text : "<none>";
    }
    test::RecordingAudio audio;
    QuietVibrator vibration;
    ui::ScreenContext ctx{game.ui, loop.tweens(), loop.timers(), audio, vibration, nullptr};
    MainMenuUI menuUI{ctx};
    // Holds pointers to the game and the menu, so it is declared after the menu and destroyed
    // before it.
    DevTest keys{&game, &menuUI};
};

TEST_F(DevKeysTest, EachKeyDoesItsOneThing) {
    struct Case {
        const char* name;
        int level, coins;
        std::string levelText;
    };
    // Each row starts from level 3 and 300 coins, so a row also shows what its key leaves alone:
    // "," changes the level to 2 but not the coins. Several names lead to the same effect, such as
    // "+" and "=".
    const Case cases[] = {
        {",", 2, 300, "Level 3"},    {"comma", 2, 300, "Level 3"}, {".", 4, 300, "Level 5"},
        {"+", 3, 1300, "Level 4"},   {"=", 3, 1300, "Level 4"},    {"-", 3, -700, "Level 4"},
        {"Keypad -", 3, -700, "Level 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        users.SetUserLevel(3);
        users.SetCoins(300);
        // Puts the label back as well, so a text left by the previous row cannot pass for this
        // row's result.
        menuUI.UpdateUserLevel(3);
        const auto key = DevTest::keyFromName(c.name);
        ASSERT_TRUE(key.has_value());
        keys.OnKey(*key);
        EXPECT_EQ(users.GetUserLevel(), c.level);
        EXPECT_EQ(users.GetCoinsCount(), c.coins);
        EXPECT_EQ(levelText(), c.levelText);
    }
    EXPECT_FALSE(DevTest::keyFromName("Q").has_value());

    // Nothing to end on the menu.
    keys.OnKey(DevTest::Key::W);
    keys.OnKey(DevTest::Key::L);
    EXPECT_TRUE(gameOver.shows.empty());
    EXPECT_EQ(game.phase(), GameMain::Phase::Menu);
}

TEST_F(DevKeysTest, WAndLEndTheRunningBattle) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "W" : "L");
        users.SetUserLevel(0);
        gameOver.shows.clear();
        startRunning();
        // One name is in lower case and the other in upper case, and both must be recognised.
        const DevTest::Key key = *DevTest::keyFromName(won ? "w" : "L");
        keys.OnKey(key);
        ASSERT_EQ(gameOver.shows.size(), 1u);
        EXPECT_EQ(gameOver.shows[0].isWon, won);
        EXPECT_EQ(game.phase(), GameMain::Phase::Ended);
        keys.OnKey(key);  // the result is out: a second press ends nothing more
        EXPECT_EQ(gameOver.shows.size(), 1u);
        // Moves on from the ended battle and gives it a second, so the next round can start a
        // battle of its own.
        gameOver.shows[0].onContinue(true);
        run(1);
    }
}

TEST_F(DevKeysTest, TheKeysWorkWithTheCheatsOff) {
    // The switch governs the strip and its methods, but not the keys: minus still takes 1000 from
    // 300.
    CheatController::IsActive = false;
    users.SetCoins(300);
    keys.OnKey(DevTest::Key::Minus);
    EXPECT_EQ(users.GetCoinsCount(), -700);
}

}  // namespace
}  // namespace territory
