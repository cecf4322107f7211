/*
 * Shows and hides the battle screen on a test canvas and taps its buttons by name, reading back
 * the texts, the elements on show and the boosts picked. Init sets the boosts and the close
 * callback and may be called again while the screen is open; Show and Hide also enter the screen
 * in the list of open panels and take it out. The tests step time by about a quarter of a second
 * after Show and Hide, since the elements need a moment to arrive or go.
 */
#include "screens/BattleUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BoostSO.h"
#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class BattleUITest : public testing::Test, public test::ScreenFixture {
protected:
    bool registered() const {
        // Asks the shared list of open panels and not the screen itself, so it can differ from
        // what is still visible while the screen goes away.
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::find(open.begin(), open.end(), PanelType::Battle) != open.end();
    }

    // The three buttons as the driver gives them: the shield in stock, the parachute to buy, the cage locked.
    std::vector<BoostUIData> boosts() {
        std::vector<BoostUIData> datas(3);
        const BoostSO* so[] = {&shield, &parachute, &cage};
        for (std::size_t i = 0; i < 3; ++i) {
            datas[i].boostData = so[i];
            datas[i].clickCallback = [this](BoostType t) { picked.push_back(t); };
        }
        // Gives each button a different face: the shield shows its stock of 2, the others their
        // prices of 200 and 300. The prices differ, so a text on the wrong button is noticed.
        datas[0].count = 2;
        datas[2].isLock = true;
        return datas;
    }

    // The button data points at these three, and they are declared before the screen so that they
    // outlive it.
    BoostSO shield{BoostType::Shield, "Shield", "", 100, 10, {"AADef_icon", "", 0}, {}};
    BoostSO parachute{BoostType::Parachute, "Parachute", "", 200, 3, {"FastAtt_icon", "", 0}, {}};
    BoostSO cage{BoostType::Cage, "Cage", "", 300, 8, {"NoLim_icon", "", 0}, {}};
    std::vector<BoostType> picked;
    BattleUI screen{ctx};
};

// Compared as a whole with what is on show, so one missing button is enough to fail.
const std::vector<std::string> kBoostButtons{"Battle.Shield", "Battle.Parachute", "Battle.Cage"};

TEST_F(BattleUITest, ShowsTheCloseButtonAndTheLevelWhileRegistered) {
    int closes = 0;
    screen.Init({}, [&] { ++closes; });
    // Set before Show, so the level has to be kept until the screen appears. The text is one
    // higher than the value: 0 reads "Level 1" and 41 reads "Level 42".
    screen.SetLevel(0);
    EXPECT_FALSE(isShown("Battle.Close"));
    screen.Show();
    EXPECT_TRUE(registered());
    seconds(0.25f);
    EXPECT_EQ(textOf("Battle.Level"), "Level 1") << "the record's level 0 is the player's first";
    tap("Battle.Close");
    EXPECT_EQ(closes, 1);
    screen.SetLevel(41);
    EXPECT_EQ(textOf("Battle.Level"), "Level 42");

    screen.Hide();
    EXPECT_FALSE(registered());
    // Hide leaves the panel list at once, but the picture may linger. Until it is gone the first
    // element on show must not take taps, or the player could close the battle twice.
    EXPECT_FALSE(isShown("Battle.Close") && shown().front().interactable);
    seconds(0.25f);
    EXPECT_FALSE(isShown("Battle.Close"));
    EXPECT_FALSE(isShown("Battle.Level"));
}

TEST_F(BattleUITest, TheBoostRowShowsOnlyWithBoosts) {
    screen.Init({}, [] {});
    screen.Show();
    seconds(0.25f);
    EXPECT_TRUE(shownOf(kBoostButtons).empty()) << "the tutorial has no boosts";
    EXPECT_FALSE(screen.boostsShown());

    // Called while the screen is open: the row must appear without another Show.
    screen.Init(boosts(), [] {});
    EXPECT_EQ(shownOf(kBoostButtons), kBoostButtons);
    EXPECT_EQ(textOf("Battle.Shield"), "2");
    EXPECT_EQ(textOf("Battle.Parachute"), "200");
    EXPECT_EQ(textOf("Battle.Cage"), "300");
    EXPECT_TRUE(screen.boost3().locked());
    tap("Battle.Parachute");
    EXPECT_EQ(picked, std::vector<BoostType>{BoostType::Parachute});

    // Aiming hides the row and brings it back.
    screen.ActiveBoostsElement(false);
    EXPECT_TRUE(shownOf(kBoostButtons).empty());
    screen.ActiveBoostsElement(true);
    EXPECT_EQ(shownOf(kBoostButtons), kBoostButtons);

    screen.Init({}, [] {});
    EXPECT_TRUE(shownOf(kBoostButtons).empty()) << "a later battle without boosts hides them again";
}

TEST_F(BattleUITest, AFingerOnABoostPicksItOnceWhenThePickHidesTheScreen) {
    // As the driver does: the press and the click both pick, and a pick hides the battle screen.
    std::vector<BoostUIData> datas = boosts();
    for (BoostUIData& d : datas) {
        // Both ways of picking share one callback, so a single touch could add the shield twice.
        // The first pick hides the screen, and the click that follows must then not arrive.
        d.clickCallback = d.pressCallback = [this](BoostType t) {
            picked.push_back(t);
            screen.Hide();
        };
    }
    screen.Init(datas, [] {});
    screen.Show();
    seconds(0.25f);
    ASSERT_TRUE(isShown("Battle.Shield"));
    holdAt(centreOf("Battle.Shield"), 1.0f / 60);
    // Time for a late click to come through before the picks are counted.
    seconds(0.2f);
    EXPECT_EQ(picked, std::vector<BoostType>{BoostType::Shield});
}

TEST_F(BattleUITest, AStockChangeReachesItsOwnButton) {
    screen.Init(boosts(), [] {});
    screen.Show();
    seconds(0.25f);
    const struct {
        BoostType type;
        int count;
        const char* shield;
        const char* parachute;
        const char* cage;
    } cases[] = {
        {BoostType::Shield, -1, "100", "200", "300"},   {BoostType::Parachute, 1, "100", "1", "300"},
        {BoostType::Shield, 1, "1", "1", "300"},        {BoostType::None, 5, "1", "1", "300"},
        {BoostType::All, 5, "1", "1", "300"},           {BoostType::Parachute, -1, "1", "200", "300"},
    };
    for (const auto& c : cases) {
        screen.UpdateBoostItem(c.type, c.count);
        EXPECT_EQ(textOf("Battle.Shield"), c.shield) << static_cast<int>(c.type) << " " << c.count;
        EXPECT_EQ(textOf("Battle.Parachute"), c.parachute) << static_cast<int>(c.type) << " " << c.count;
        EXPECT_EQ(textOf("Battle.Cage"), c.cage) << "the locked cage keeps its lock";
        EXPECT_TRUE(screen.boost3().locked());
    }
}

TEST_F(BattleUITest, TheMapAreaLiesBetweenTheTopBarAndTheBoostRow) {
    screen.Init(boosts(), [] {});
    // Four screens with three shapes, 9:16 twice, then a taller 9:20 and a wider 3:4, so the area
    // must follow the canvas and not one fixed size.
    for (const float2 screenSize : {float2{540, 960}, float2{1080, 1920}, float2{720, 1600}, float2{900, 1200}}) {
        canvas.setScreenSize(screenSize);
        screen.Show();
        seconds(0.25f);
        const CanvasArea area = screen.clickableArea();
        const float2 half = canvas.size() * 0.5f;
        // The area's position is measured from the middle of the canvas. With a half height of
        // 960, an offset of 20 and a size of 1200, the top is at 1580 and the bottom at 380.
        const float top = half.y + area.anchoredPosition.y + area.size.y / 2;
        const float bottom = half.y + area.anchoredPosition.y - area.size.y / 2;
        EXPECT_FLOAT_EQ(top, canvas.size().y - BattleUI::topBarHeight);
        EXPECT_FLOAT_EQ(bottom, BattleUI::bottomRowHeight);
        EXPECT_GT(area.size.x, canvas.size().x * 0.8f);
        // The close button and the level stay above it, the boost buttons below.
        for (const auto& e : shown()) {
            // Screen rectangles count y downwards and w is their height, so y + w is the lower
            // edge, which becomes the smaller y on the canvas.
            const float2 low = canvas.screenToCanvas({e.rect.x, e.rect.y + e.rect.w});
            const float2 high = canvas.screenToCanvas({e.rect.x, e.rect.y});
            EXPECT_TRUE(low.y >= top - 1 || high.y <= bottom + 1)
                << e.name << " at " << screenSize.x << "x" << screenSize.y;
            EXPECT_GE(low.y, -1) << e.name << " stays on the screen";
        }
        // Parachutes come from the sky: the top middle of the map area.
        const float2 drop = screen.parachuteBoostStartPos();
        // The drop point is also measured from the middle, so x 0 is the centre line, and half the
        // height is added before comparing it with the top.
        EXPECT_FLOAT_EQ(drop.x, 0);
        EXPECT_FLOAT_EQ(half.y + drop.y, top);
    }
}

}  // namespace
}  // namespace territory
