/*
 * Takes the results card through a win or a loss, with and without a video on offer. The open
 * helper shows the card with callbacks that only record, and taps then lead to continuing, a
 * rematch, the video or the unlock view. The screen reads the balance from the user data, while
 * the tests pay the coins themselves, so the order of paying and calling matters. Fades and the
 * coin flight need frames, which is why most checks follow a wait.
 */
#include "screens/GameOverUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "screens/CoinsFly.h"
#include "screens/GameOverUITestSupport.h"
#include "screens/UnlockItemUI.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Counts the calls to the coin counter's display, so a test can tell when the card brings it up or
// sends it away.
class RecordingCoins final : public ICoinsDisplay {
public:
    std::vector<int> updates;
    int shows = 0;
    int hides = 0;
    void UpdateUserCoins(int coins) override { updates.push_back(coins); }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

// The order matters: shownOf answers in the order of this list, so expected buttons must be
// written in the same order.
const std::vector<std::string> kButtons = {"GameOver.DoubleReward", "GameOver.ContinueReward", "GameOver.NoThanks",
                                           "GameOver.Rematch", "GameOver.Close"};

class GameOverUITest : public testing::Test, public test::ScreenFixture {
protected:
    GameOverUITest() {
        CastomisationItemSO skin;
        // The same id as the level item used below, so the unlock view has a skin with a name and
        // icon to present.
        skin.id = 6;
        skin.cost = 1500;
        skin.castomisationName = "Pharaoh";
        skin.icon = {"skin_pharaoh", "", 0};
        assets.skinDatas = {skin};
    }

    // Opens the card as the battle driver does (500 or 200 coins, doubled by a video) and lets the
    // opening play out.
    void open(bool won, bool video, float settle = 1.5f) {
        // Only a loss gets a rematch action; a win passes an empty one. The settle time can be
        // shortened to look at the card partway through its opening.
        screen.ShowGameOver(
            won, video, won ? 500 : 200, won ? 1000 : 400, [this](bool noThanks) { continues.push_back(noThanks); },
            [this] { ++videoClicks; }, won ? UiAction() : UiAction([this] { ++rematches; }));
        seconds(settle);
    }
    bool registered() const {
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::find(open.begin(), open.end(), PanelType::GameOver) != open.end();
    }

    // Comes before the user data so that the folder exists first and goes last.
    test::TempDataFolder data;
    UserDataManager user{false};
    AssetsManager assets;
    LevelUpItemsManager levelUp;
    RecordingCoins coins;
    std::vector<int> counter;
    // Keeps hold of the coin display and writes to the counter list, so both are declared before
    // it.
    GameOverUI screen{ctx, &coins, [this](int v) { counter.push_back(v); }};
    // Holds the flag passed on continuing: true only when an unlock item was turned down, false
    // when there was none to turn down.
    std::vector<bool> continues;
    int videoClicks = 0;
    int rematches = 0;
};

TEST_F(GameOverUITest, ShowsTheButtonsOfTheResultAndTheVideo) {
    struct Case {
        bool won;
        bool video;
        std::vector<std::string> buttons;
        std::string header;
        std::string reward;
    };
    const Case cases[] = {
        {true, true, {"GameOver.DoubleReward", "GameOver.NoThanks"}, "You won!", "500"},
        {true, false, {"GameOver.ContinueReward"}, "You won!", "500"},
        {false, true, {"GameOver.DoubleReward", "GameOver.Rematch", "GameOver.Close"}, "You lose!", "200"},
        {false, false, {"GameOver.Rematch", "GameOver.Close"}, "You lose!", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "win" : "loss") + (c.video ? " with video" : " without video"));
        open(c.won, c.video);
        EXPECT_TRUE(registered());
        // Compares the whole list, so a button that should be hidden fails the case just as a
        // missing one does.
        EXPECT_EQ(shownOf(kButtons), c.buttons);
        EXPECT_EQ(textOf("GameOver.Header"), c.header);
        EXPECT_EQ(textOf("GameOver.Reward"), c.reward);
        EXPECT_EQ(isShown("GameOver.ExtraHeader"), c.video) << "the extra line goes with the video";
        if (c.video) {
            EXPECT_EQ(textOf("GameOver.ExtraHeader"), "Get x2 =");
            EXPECT_EQ(textOf("GameOver.ExtraReward"), c.won ? "1000" : "400");
        }
        if (c.won && !c.video) {
            EXPECT_EQ(textOf("GameOver.ContinueReward"), "500") << "the coins it pays";
        }
        for (const auto& e : shown()) {
            if (std::find(kButtons.begin(), kButtons.end(), e.name) != kButtons.end()) {
                EXPECT_TRUE(e.interactable) << e.name;
            }
        }
        // Hiding accepts an empty callback. The wait after it outlasts the fade, so the next case
        // does not find buttons of this one.
        screen.Hide(nullptr);
        seconds(0.3f);
        EXPECT_FALSE(registered());
        EXPECT_TRUE(shownOf(kButtons).empty());
    }
    EXPECT_EQ(coins.shows, 4) << "the counter comes with every card";
}

TEST_F(GameOverUITest, TheMultiplierLineDividesTheTotalByTheBase) {
    struct Case {
        int small;
        int full;
        const char* header;
    };
    // The division is whole: 1000 / 300 gives 3, not 3.33. A base of zero gives x0 in place of a
    // division by zero.
    for (const Case c : {Case{500, 1000, "Get x2 ="}, Case{300, 1000, "Get x3 ="}, Case{0, 0, "Get x0 ="}}) {
        open(true, true, 0.3f);
        // Called after opening, so it replaces the 500 and 1000 texts the card was opened with.
        screen.SetAdsMultiplierText(c.small, c.full);
        EXPECT_EQ(textOf("GameOver.ExtraHeader"), c.header);
        EXPECT_EQ(textOf("GameOver.ExtraReward"), std::to_string(c.full));
    }
}

TEST_F(GameOverUITest, NoThanksFadesInASecondAfterTheOpening) {
    // At 0.6 seconds the button is still hidden, and at 1.6 it can be tapped. The delay leaves the
    // video button alone on the card at first.
    open(true, true, 0.6f);
    EXPECT_FALSE(isShown("GameOver.NoThanks"));
    seconds(1.0f);
    ASSERT_TRUE(isShown("GameOver.NoThanks"));
    tap("GameOver.NoThanks");
    EXPECT_EQ(continues, std::vector<bool>{false}) << "no item: straight on, not declining anything";
}

TEST_F(GameOverUITest, ContinueWithoutAnItemLeavesAtOnceShowingTheBalance) {
    // Differs from the 500 reward on purpose: the counter must end on the stored balance, and the
    // card must not add the reward to it.
    user.SetCoins(700);
    open(true, false);
    tap("GameOver.ContinueReward");
    EXPECT_EQ(continues, std::vector<bool>{false});
    ASSERT_FALSE(counter.empty());
    EXPECT_EQ(counter.back(), 700);
    EXPECT_FALSE(screen.unlockView().shown());
}

TEST_F(GameOverUITest, ContinueWithAnItemHandsItToTheUnlockView) {
    // Given before the card opens; it is what turns the continue tap into a handover instead of an
    // immediate exit.
    screen.SetCastomisationUnlockByLevel(levelUp.GetCustomization({ItemType::Skin, 6}));
    open(true, false);
    tap("GameOver.ContinueReward");
    EXPECT_TRUE(continues.empty()) << "the unlock view comes first";
    EXPECT_EQ(coins.hides, 1);
    {
        // The tap has already run 0.3 seconds of frames, so the button may be gone or still
        // fading; either is fine as long as it takes no input.
        const auto fading = shown();
        const ui::NamedElement* again = ui::findShown(fading, "GameOver.ContinueReward");
        EXPECT_TRUE(again == nullptr || !again->interactable) << "a second tap while the card fades does nothing";
    }
    // Time for the rest of the card's fade and for the unlock view to open.
    seconds(1.6f);
    EXPECT_TRUE(screen.unlockView().shown());
    EXPECT_EQ(textOf("UnlockItem.Header"), "New skin!");
    EXPECT_EQ(audio.count("Pause", SoundType::MainTheme), 1);
    EXPECT_EQ(audio.count("Play", SoundType::Gift), 1);
    EXPECT_FALSE(isShown("GameOver.ContinueReward")) << "the card has faded away";
    tap("UnlockItem.NoThanks");
    // True comes from declining on the unlock view; the card's own buttons report false.
    EXPECT_EQ(continues, std::vector<bool>{true});

    // The item is handed over once: the next win without one goes straight on.
    continues.clear();
    open(true, false);
    EXPECT_FALSE(screen.unlockView().shown());
    tap("GameOver.ContinueReward");
    EXPECT_EQ(continues, std::vector<bool>{false});
}

TEST_F(GameOverUITest, AWatchedVideoSwitchesToContinueAndCountsTheCoinsUp) {
    struct Case {
        bool won;
        const char* button;
        const char* reward;
    };
    for (const Case c : {Case{true, "GameOver.ContinueReward", "1000"}, Case{false, "GameOver.Rematch", "400"}}) {
        SCOPED_TRACE(c.won ? "win" : "loss");
        const int base = c.won ? 500 : 200;
        // For a win the balance is 300 + 500 = 800 before the video and 1300 after it; for a loss
        // it is 500 and then 700.
        user.SetCoins(300 + base);  // the base was paid when the battle ended
        open(c.won, true);
        tap("GameOver.DoubleReward");
        // The tap only reports the wish to watch. The reward waits until VideoRewardComplete is
        // called below.
        EXPECT_EQ(videoClicks, 1);
        videoClicks = 0;
        // Paid before the screen is told, so the count can start at the balance less the doubled
        // reward: 1300 - 1000 = 300 for a win.
        user.AddCoins(base, true);  // the video's extra
        // Empties the list so that its first entry is the start of the coming flight.
        counter.clear();
        screen.VideoRewardComplete();
        // The buttons change within the call, with no frame run. A win keeps only the continue
        // button, and a loss still offers closing.
        EXPECT_EQ(shownOf(kButtons), (c.won ? std::vector<std::string>{c.button}
                                            : std::vector<std::string>{c.button, "GameOver.Close"}));
        EXPECT_EQ(textOf("GameOver.Reward"), c.reward);
        if (c.won) {
            EXPECT_EQ(textOf("GameOver.ContinueReward"), "1000");
        }
        ASSERT_FALSE(counter.empty());
        EXPECT_EQ(counter.front(), 300) << "from the balance before the battle";
        EXPECT_TRUE(screen.coinsFly().running());
        // Halfway through the one-second count; the further 0.6 seconds carry it past the end.
        seconds(0.5f);
        const auto during = shown();
        ASSERT_NE(ui::findShown(during, c.button), nullptr);
        EXPECT_FALSE(ui::findShown(during, c.button)->interactable) << "no input while the coins fly";
        seconds(0.6f);
        EXPECT_FALSE(screen.coinsFly().running());
        // Both halves have been counted by now: 300 + 2 * 500 = 1300 for a win, 300 + 2 * 200 =
        // 700 for a loss.
        EXPECT_EQ(counter.back(), 300 + 2 * base);
        const auto after = shown();
        ASSERT_NE(ui::findShown(after, c.button), nullptr);
        EXPECT_TRUE(ui::findShown(after, c.button)->interactable);
        screen.Hide(nullptr);
        seconds(0.3f);
    }
}

TEST_F(GameOverUITest, TheLossButtonsCloseAndRematch) {
    open(false, false);
    // Rematch fires its own callback and not the continue one, and the card stays up, so closing
    // can be tried on the same card.
    tap("GameOver.Rematch");
    EXPECT_EQ(rematches, 1);
    EXPECT_TRUE(continues.empty());
    tap("GameOver.Close");
    EXPECT_EQ(continues, std::vector<bool>{false});
}

TEST_F(GameOverUITest, HideUnregistersFadesAndCallsBack) {
    open(true, false);
    int hidden = 0;
    screen.Hide([&] { ++hidden; });
    // The registration goes at once, before the fade, so other code sees the panel as closed while
    // it is still visible.
    EXPECT_FALSE(registered());
    seconds(0.1f);
    // The callback waits for the fade: not yet after 6 frames, but called once by the 15th.
    EXPECT_EQ(hidden, 0);
    seconds(0.15f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen.shown());
}

}  // namespace
}  // namespace territory
