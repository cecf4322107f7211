// End-to-end: the shop played through the control interface as a player would: buying with coins,
// earning an item by watching its video, choosing what is owned, meeting the locks, and seeing the
// choice on the menu map and in the saved record.
#include "app/ControlTestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/sdl/Png.h"

namespace territory {
namespace {

using namespace test;

const char* const shopTabs[] = {"Shop.Skins", "Shop.Units", "Shop.Maps"};

std::string slotName(int i) { return "Shop.Slot" + std::to_string(i); }

// The share of pixels that differ between two pictures of the same size (1 when the sizes differ).
double changedShare(const Image& a, const Image& b) {
    if (a.empty() || a.width != b.width || a.height != b.height) return 1;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (!std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 3, b.rgba.begin() + i)) ++changed;
    }
    return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

bool holds(const json& list, int id) { return std::find(list.begin(), list.end(), json(id)) != list.end(); }

class ControlShop : public ControlGame {
protected:
    // The menu as the player sees it with the shop closed, as a picture.
    Image menuPicture(const std::string& name) {
        if (pressable("MainMenu.PlayTab") && last["panels"].size() > 1) tap("MainMenu.PlayTab");
        step({{"seconds", 0.5}});  // the shop has faded out
        const std::string file = (data.path() / (name + ".png")).string();
        step({{"shot", file}});
        EXPECT_FALSE(last.contains("error")) << last;
        return loadPng(file);
    }
    void openShopTab(const char* tab) {
        if (last["panels"].size() == 1) tap("MainMenu.ShopTab");
        tap(tab);
    }
    // The first slot of the open tab whose text is `text`, or -1.
    int firstSlotReading(const std::string& text) const {
        for (int i = 0; i < 12; ++i) {
            if (textOf(slotName(i)) == text) return i;
        }
        return -1;
    }
};

TEST_F(ControlShop, AMapColourBoughtWithExactlyItsCostRepaintsTheMenuMapAndTheChoiceIsKept) {
    start(3, 0, 600);
    const Image before = menuPicture("before");
    openShopTab("Shop.Maps");
    EXPECT_EQ(last["panels"], json::array({"MainMenu", "Shop"}));
    ASSERT_EQ(textOf("Shop.Slot0"), "selected");
    ASSERT_EQ(textOf("Shop.Slot1"), "600");
    tap("Shop.Slot1");
    EXPECT_EQ(textOf("Shop.Buy"), "600") << "the slot's card offers it for its price";
    EXPECT_NE(textOf("Shop.ItemName"), "(hidden)");
    tap("Shop.Buy");
    EXPECT_EQ(last["coins"], 0);
    EXPECT_EQ(textOf("Shop.Slot1"), "selected") << "a purchase selects the item at once";
    EXPECT_EQ(textOf("Shop.Slot0"), "owned") << "the colour chosen before stays the player's";
    EXPECT_EQ(element("Shop.Buy"), nullptr);

    const Image bought = menuPicture("bought");
    EXPECT_GT(changedShare(before, bought), 0.05) << "the player's towns on the menu map take the new colour";

    // Going back to the first colour is a tap on an owned slot, for nothing.
    openShopTab("Shop.Maps");
    tap("Shop.Slot0");
    EXPECT_EQ(textOf("Shop.Slot0"), "selected");
    EXPECT_EQ(textOf("Shop.Slot1"), "owned");
    EXPECT_EQ(last["coins"], 0);
    const Image back = menuPicture("back");
    EXPECT_LT(changedShare(before, back), 0.01) << "the map is as it was; only the coin counter reads 0";

    restart();
    openShopTab("Shop.Maps");
    EXPECT_EQ(textOf("Shop.Slot0"), "selected") << "the choice is in the record";
    EXPECT_EQ(textOf("Shop.Slot1"), "owned");
    EXPECT_EQ(last["coins"], 0);
    game->quit();
    const json saved = savedRecord();
    EXPECT_EQ(saved["currentMapId"], 0);
    EXPECT_EQ(saved["maps"].size(), 2u);
    EXPECT_EQ(saved["coins"], 0);
}

TEST_F(ControlShop, AnItemAboveThePlayersLevelShowsItsLockAndCannotBeBoughtUntilThatLevel) {
    start(3, 0, 100000);  // "Level 4", and coins enough for anything
    const json owned = savedRecord();
    std::string lockedTab, lockedSlot;
    int lockedLevel = 0;
    for (const char* tab : shopTabs) {
        openShopTab(tab);
        int locks = 0;
        for (int i = 0; i < 12; ++i) {
            const std::string slot = slotName(i), text = textOf(slot);
            if (text.rfind("Level ", 0) != 0) continue;
            ++locks;
            const int level = std::stoi(text.substr(6));
            EXPECT_GT(level, 4) << tab << " " << slot << " is locked above the player's level";
            tap(slot);
            EXPECT_EQ(element("Shop.Buy"), nullptr) << tab << " " << slot << " offers nothing to buy";
            EXPECT_EQ(textOf(slot), text) << tab << " " << slot;
            EXPECT_EQ(last["coins"], 100000);
            if (lockedTab.empty()) std::tie(lockedTab, lockedSlot, lockedLevel) = std::tuple(tab, slot, level);
        }
        EXPECT_GE(locks, 3) << tab;
    }
    game->quit();
    const json after = savedRecord();
    for (const char* list : {"skins", "units", "maps", "currentSkinId", "currentUnitSkinId", "currentMapId"}) {
        EXPECT_EQ(after[list], owned[list]) << list << ": a tap on a lock changes nothing the player owns";
    }

    // A player who has reached the lock's level finds the price in its place.
    ASSERT_FALSE(lockedTab.empty());
    std::ostringstream out, err;
    ASSERT_EQ(saveCommand({"--set-level", std::to_string(lockedLevel - 1)}, out, err), 0) << err.str();
    game.reset();
    launch();
    openShopTab(lockedTab.c_str());
    const std::string price = textOf(lockedSlot);
    const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    EXPECT_FALSE(price.empty());
    EXPECT_TRUE(std::all_of(price.begin(), price.end(), digit)) << lockedSlot << " reads " << price;
}

TEST_F(ControlShop, AnAdItemIsEarnedByWatchingItsVideoToTheEndAndCostsNothing) {
    start(3, 1, 600);
    const json before = savedRecord();
    bool skippedOnce = false;
    for (const char* tab : shopTabs) {
        openShopTab(tab);
        const int i = firstSlotReading("ad");
        ASSERT_GE(i, 0) << tab << " has an item for a video";
        const std::string slot = slotName(i);
        tap(slot);
        ASSERT_EQ(textOf("Shop.Buy"), "Watch") << tab;
        tap("Shop.Buy");
        ASSERT_EQ(last["ad"], "rewarded") << tab;
        if (!skippedOnce) {
            // A video closed before its end earns nothing, and the item can still be watched for.
            skippedOnce = true;
            step({{"seconds", 3}});
            tap("Ad.Close");
            step({{"seconds", 1}});
            EXPECT_EQ(last["ad"], "banner");
            EXPECT_EQ(last["popup"], nullptr);
            EXPECT_EQ(textOf(slot), "ad") << "nothing is granted for a skipped video";
            EXPECT_EQ(last["coins"], 600);
            if (!pressable("Shop.Buy")) tap(slot);
            tap("Shop.Buy");
            ASSERT_EQ(last["ad"], "rewarded") << "a second video plays after a skipped one";
        }
        step({{"seconds", 15.5}});  // the whole video
        EXPECT_EQ(textOf(slot), "selected") << tab << ": the item is the player's and chosen";
        EXPECT_EQ(last["coins"], 600) << tab << ": an ad item costs no coins";
        tap("Ad.Close");
        step({{"seconds", 0.5}});
        EXPECT_EQ(last["ad"], "banner");
    }
    game->quit();
    const json after = savedRecord();
    for (const char* list : {"skins", "units", "maps"}) {
        EXPECT_EQ(after[list].size(), before[list].size() + 1) << list << " gained the watched item";
    }
    EXPECT_TRUE(holds(after["maps"], after["currentMapId"].get<int>()));
    EXPECT_NE(after["currentMapId"], before["currentMapId"]);
    EXPECT_EQ(after["coins"], 600);
}

}  // namespace
}  // namespace territory
