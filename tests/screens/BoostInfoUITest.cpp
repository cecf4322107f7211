/*
 * Exercises the boost card from its text through to its close button. A card object exists for the
 * whole test; Show and Hide change its entry in PanelsController at once, while what is drawn
 * fades over frames, so the tests run a quarter second before they look for elements.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BoostSO.h"
#include "screens/BoostInfoUI.h"
#include "screens/GameOverUITestSupport.h"
#include "support/ScopedConstants.h"

namespace territory {
namespace {

class BoostInfoUITest : public testing::Test, public test::ScreenFixture {
protected:
    // Asks for exactly one entry, so a card registered twice fails as well as one left out.
    bool registered() const {
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::count(open.begin(), open.end(), PanelType::BoostInfo) == 1;
    }

    BoostSO parachute{BoostType::Parachute,    "Parachute", "Drops ; of your units onto any town.", 200, 3,
                      {"FastAtt_icon", "", 0}, {}};
    BoostSO cage{BoostType::Cage, "Cage", "Stops an enemy town; it sends nothing.", 250, 8, {"AADef_icon", "", 0}, {}};
    BoostInfoUI info{ctx};
};

TEST_F(BoostInfoUITest, TheParachuteTellsHowManyUnitsItDrops) {
    info.Show(parachute);
    seconds(0.25f);
    EXPECT_EQ(textOf("BoostInfo.Title"), "Parachute");
    EXPECT_EQ(textOf("BoostInfo.Description"), "Drops 50 of your units onto any town.");

    // The card above was filled with 50; from here describe works with 12.9, which it cuts to 12.
    // The constants object has to stay in scope for the calls that depend on it.
    GameNums nums;
    nums.parachute_boost_max_units = 12.9f;
    const test::ScopedConstants constants(nums);
    EXPECT_EQ(BoostInfoUI::describe(parachute), "Drops 12 of your units onto any town.") << "whole units, rounded down";
    // Only the parachute has a slot; a description without one is shown as written.
    EXPECT_EQ(BoostInfoUI::describe(cage), cage.description);
    // Still of the parachute type, so it proves that the text is left alone for want of a slot,
    // not because of the type.
    BoostSO noSlot = parachute;
    noSlot.description = "Drops units onto any town.";
    EXPECT_EQ(BoostInfoUI::describe(noSlot), noSlot.description);
}

TEST_F(BoostInfoUITest, RegistersWhileShownAndClosesThroughItsAction) {
    int closes = 0;
    info.SetCloseAction([&] { ++closes; });
    EXPECT_FALSE(isShown("BoostInfo.Title"));
    info.Show(cage);
    EXPECT_TRUE(registered());
    seconds(0.25f);
    EXPECT_EQ(textOf("BoostInfo.Description"), cage.description);
    tap("BoostInfo.Close");
    EXPECT_EQ(closes, 1);

    info.Hide();
    EXPECT_FALSE(registered());
    seconds(0.25f);
    EXPECT_FALSE(isShown("BoostInfo.Title"));
    EXPECT_FALSE(isShown("BoostInfo.Close"));
    // The card stands in the bottom band, clear of the map's middle the player aims at.
    info.Show(parachute);
    seconds(0.25f);
    // On the 960-pixel-high canvas the limit is 576, and rect.y is the upper edge, so whole
    // elements lie below it.
    for (const auto& e : shown()) EXPECT_GT(e.rect.y, canvas.screenSize().y * 0.6f) << e.name;
}

TEST_F(BoostInfoUITest, StaysOverTheAimingBackdrop) {
    int closes = 0;
    info.SetCloseAction([&] { ++closes; });
    // The backdrop comes after the card, both in the making and in the showing.
    UiPanel& backdrop = ui::backdrop(ctx, "AimBackdrop", nullptr);
    info.Show(cage);
    ui::bringToFront(backdrop);
    seconds(0.25f);
    tap("BoostInfo.Close");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace territory
