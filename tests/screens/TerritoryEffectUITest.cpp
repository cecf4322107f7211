/*
 * Checks a panel that gives each special territory of a battle its own slot and starts the battle
 * when it is closed. One test walks through one to four effects and compares texts, visible slots
 * and the place of the close button. The other follows a single panel through Init, Show and
 * closing, then sets it up again with another action. Both give the panel pointers to the
 * fixture's effects and wait 0.25 s for it to appear or go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/TerritoryEffects.h"
#include "screens/GameOverUITestSupport.h"
#include "screens/TerritoryEffectUI.h"

namespace territory {
namespace {

class TerritoryEffectUITest : public testing::Test, public test::ScreenFixture {
protected:
    // Asks for exactly one entry, so a panel that registered itself twice would count as a failure
    // and not as open.
    bool registered() const {
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::count(open.begin(), open.end(), PanelType::TerritoryEffect) == 1;
    }

    // Tests take pointers to these elements. Adding to the vector later could move them and leave
    // those pointers dangling, so its size stays fixed.
    std::vector<TerritiryEffectSO> effects{
        {TerritoryEffectType::FastAttack, "Airfield", "Units sent from this town fly.", 0, {"FastAtt_icon", "", 0}},
        {TerritoryEffectType::IncreasedLimits,
         "Rich Land",
         "This town holds a fifth more units and produces them almost twice as fast.",
         0,
         {"IncProd_icon", "", 0}},
        {TerritoryEffectType::InfiniteProduction,
         "Boundless",
         "This town keeps producing units without any limit.",
         0,
         {"NoLim_icon", "", 0}},
        {TerritoryEffectType::AirDefenseSystem,
         "Air Defence",
         "This town shoots down enemy units that enter it.",
         0,
         {"AADef_icon", "", 0}},
    };
    TerritoryEffectUI panel{ctx};
};

TEST_F(TerritoryEffectUITest, ShowsOneSlotPerEffect) {
    // One panel serves every count. It is closed and given time to disappear at the end of each
    // pass, so the next Init starts from a hidden panel.
    for (std::size_t count = 1; count <= effects.size(); ++count) {
        std::vector<const TerritiryEffectSO*> given;
        for (std::size_t k = 0; k < count; ++k) given.push_back(&effects[k]);
        panel.Init(given, Sprite{"meadows_bottom", "terrain", 0}, [] {});
        panel.Show();
        seconds(0.25f);
        EXPECT_EQ(textOf("TerritoryEffect.Header"), "Special territories");
        for (std::size_t k = 0; k < TerritoryEffectUI::slotCount; ++k) {
            const std::string n = std::to_string(k);
            // Slots are numbered from 0 here. With two effects, slots 0 and 1 must be shown and
            // the later ones hidden. A mismatch ends the test, since the texts below are read only
            // from shown slots.
            ASSERT_EQ(isShown("TerritoryEffect.Title" + n), k < count) << count << " effects, slot " << k;
            EXPECT_EQ(isShown("TerritoryEffect.Description" + n), k < count);
            if (k >= count) continue;
            EXPECT_EQ(textOf("TerritoryEffect.Title" + n), effects[k].title);
            // The text is compared without undoing any line breaks, so the element has to report
            // the description as it was given, however it is laid out.
            EXPECT_EQ(textOf("TerritoryEffect.Description" + n), effects[k].description);
        }
        // However many effects, the card stays on the screen and its button below the last slot.
        const auto all = shown();
        const ui::NamedElement* close = ui::findShown(all, "TerritoryEffect.Close");
        // The count starts at 1, so subtracting 1 cannot wrap around, and this is the lowest slot
        // in use.
        const ui::NamedElement* last = ui::findShown(all, "TerritoryEffect.Description" + std::to_string(count - 1));
        ASSERT_NE(close, nullptr);
        // Screen y grows downwards and w is the height, so the button's top edge must not lie
        // above the bottom edge of the last description.
        EXPECT_GE(close->rect.y, last->rect.y + last->rect.w);
        EXPECT_GE(close->rect.y, 0);
        EXPECT_LE(close->rect.y + close->rect.w, canvas.screenSize().y);
        panel.Close();
        seconds(0.25f);
    }
}

TEST_F(TerritoryEffectUITest, WaitsForShowAndClosesOnce) {
    int starts = 0;
    // The second entry is null on purpose: the panel must accept it and leave slot 1 empty, which
    // is checked once the panel is up.
    panel.Init({&effects[0], nullptr}, Sprite{"meadows_bottom", "terrain", 0}, [&] { ++starts; });
    EXPECT_FALSE(isShown("TerritoryEffect.Close")) << "it waits for Show";
    EXPECT_FALSE(registered());
    panel.Show();
    EXPECT_TRUE(registered());
    seconds(0.25f);
    EXPECT_FALSE(isShown("TerritoryEffect.Title1")) << "a missing description takes no slot";

    tap("TerritoryEffect.Close");
    EXPECT_EQ(starts, 1);
    // The entry in the open panels is gone directly after the tap, while the button is checked
    // only after the closing time has passed.
    EXPECT_FALSE(registered());
    panel.Close();
    EXPECT_EQ(starts, 1) << "the battle starts once";
    seconds(0.25f);
    EXPECT_FALSE(isShown("TerritoryEffect.Close"));

    // The next battle's panel has its own action.
    int again = 0;
    // A new Init after closing must replace the old effect in slot 0 and the old action, so only
    // the second counter moves on the next tap.
    panel.Init({&effects[1]}, Sprite{"desert_bottom", "terrain", 0}, [&] { ++again; });
    panel.Show();
    seconds(0.25f);
    EXPECT_EQ(textOf("TerritoryEffect.Title0"), "Rich Land");
    tap("TerritoryEffect.Close");
    EXPECT_EQ(again, 1);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace territory
