#include "screens/BattleUI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class BattleUITest : public testing::Test, public test::ScreenFixture {
protected:
    bool registered() const {
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::find(open.begin(), open.end(), PanelType::Battle) != open.end();
    }

    BattleUI screen{ctx};
};

TEST_F(BattleUITest, ShowsTheCloseButtonAndTheLevelWhileRegistered) {
    int closes = 0;
    screen.Init({}, [&] { ++closes; });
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
    EXPECT_FALSE(isShown("Battle.Close") && shown().front().interactable);
    seconds(0.25f);
    EXPECT_FALSE(isShown("Battle.Close"));
    EXPECT_FALSE(isShown("Battle.Level"));
}

TEST_F(BattleUITest, TheMapAreaLiesBetweenTheTopBarAndTheBoostRow) {
    for (const float2 screenSize : {float2{540, 960}, float2{1080, 1920}, float2{720, 1600}, float2{900, 1200}}) {
        canvas.setScreenSize(screenSize);
        screen.Show();
        seconds(0.25f);
        const CanvasArea area = screen.clickableArea();
        const float2 half = canvas.size() * 0.5f;
        const float top = half.y + area.anchoredPosition.y + area.size.y / 2;
        const float bottom = half.y + area.anchoredPosition.y - area.size.y / 2;
        EXPECT_FLOAT_EQ(top, canvas.size().y - BattleUI::topBarHeight);
        EXPECT_FLOAT_EQ(bottom, BattleUI::bottomRowHeight);
        EXPECT_GT(area.size.x, canvas.size().x * 0.8f);
        // The close button and the level stay out of it.
        for (const auto& e : shown()) {
            const float2 corner = canvas.screenToCanvas({e.rect.x, e.rect.y + e.rect.w});
            EXPECT_GE(corner.y, top - 1) << e.name << " at " << screenSize.x << "x" << screenSize.y;
        }
    }
}

}  // namespace
}  // namespace territory
