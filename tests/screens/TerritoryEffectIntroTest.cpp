/*
 * Checks a card that introduces a battle's special territories and starts the battle through a
 * function given to Init. The order is Init, then Show, then a tap on the close button, and one
 * card object is reused for a second battle. Its entry in the list of open panels is checked
 * beside what is on screen, because the entry goes at once while the card needs time to disappear.
 * The line wrapping is tested on its own.
 */
#include "screens/TerritoryEffectIntro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "battle/TerritoryEffects.h"
#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class TerritoryEffectIntroTest : public testing::Test, public test::ScreenFixture {
protected:
    bool registered() const {
        const auto open = PanelsController::GetCurrentOpenPanels();
        return std::find(open.begin(), open.end(), PanelType::TerritoryEffect) != open.end();
    }

    // Init receives pointers to these records. They are declared before the card, so they are
    // destroyed after it.
    TerritiryEffectSO fast{TerritoryEffectType::FastAttack, "Airfield", "Units sent from this town fly.", 0,
                           {"FastAtt_icon", "", 0}};
    TerritiryEffectSO rich{TerritoryEffectType::IncreasedLimits, "Rich Land",
                           "This town holds a fifth more units and produces them almost twice as fast.", 0,
                           {"IncProd_icon", "", 0}};
    TerritoryEffectIntro intro{ctx};
};

TEST_F(TerritoryEffectIntroTest, ListsTheEffectsAndClosesOnce) {
    int starts = 0;
    intro.Init({&fast, &rich}, Sprite{"meadows_bottom", "terrain", 0}, [&] { ++starts; });
    EXPECT_FALSE(isShown("EffectIntro.Close")) << "it waits for Show";
    intro.Show();
    EXPECT_TRUE(registered());
    seconds(0.25f);
    EXPECT_EQ(textOf("EffectIntro.Header"), "Special territories");
    EXPECT_EQ(textOf("EffectIntro.Title1"), "Airfield");
    EXPECT_EQ(textOf("EffectIntro.Title2"), "Rich Land");
    // Slots are numbered from 1 here: two effects fill slots 1 and 2, and slots 3 and 4 stay
    // hidden.
    EXPECT_FALSE(isShown("EffectIntro.Title3"));
    EXPECT_FALSE(isShown("EffectIntro.Title4"));
    std::string described = textOf("EffectIntro.Description2");
    // The card shows the description with line breaks put in by wrapping. Each break stands in
    // place of one space, so turning breaks back into spaces must give the original text.
    std::replace(described.begin(), described.end(), '\n', ' ');
    EXPECT_EQ(described, rich.description);

    tap("EffectIntro.Close");
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(registered());
    // Closing a card that is already closed must not run the action again, or the battle would
    // start twice.
    intro.Close();
    EXPECT_EQ(starts, 1) << "the battle starts once";
    seconds(0.25f);
    EXPECT_FALSE(isShown("EffectIntro.Close"));

    // The next battle's intro has one effect and its own action.
    int again = 0;
    // The second Init replaces both the list and the action. Slot 2 was filled before and must be
    // hidden again, and the first counter must stay at 1.
    intro.Init({&rich}, Sprite{"desert_bottom", "terrain", 0}, [&] { ++again; });
    intro.Show();
    seconds(0.25f);
    EXPECT_EQ(textOf("EffectIntro.Title1"), "Rich Land");
    EXPECT_FALSE(isShown("EffectIntro.Title2"));
    tap("EffectIntro.Close");
    EXPECT_EQ(again, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(TerritoryEffectIntroTest, WrapsDescriptionsAtSpaces) {
    const std::string text = "While at least half full, this town shoots down enemy units that enter it.";
    // The limit counts characters. "While at least half" has 19, and adding " full," would make
    // 25, so that word cannot share the first line.
    const std::string wrapped = TerritoryEffectIntro::wrapText(text, 20);
    std::istringstream lines(wrapped);
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 20u) << line;
        EXPECT_FALSE(line.empty());
        // Joining the lines with single spaces must rebuild the text exactly, which shows that no
        // word was lost, split or repeated.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(TerritoryEffectIntro::wrapText("Short", 20), "Short");
}

}  // namespace
}  // namespace territory
