/*
 * Checks the shop's three lists of skins, units and maps as data: their size, numbering, prices
 * and unlock levels. The catalogue is built afresh in the tests and set against a new UserData,
 * whose owned ids must point at items that cost nothing. A last test loads the same data into an
 * AssetsManager and reads a few items back through its lookups.
 */
#include "app/CastomisationCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "meta/UserData.h"

namespace territory {
namespace {

TEST(CastomisationCatalogue, TwelveOfEachKindWithTheStartingItemsFree) {
    const CastomisationCatalogue c = castomisationCatalogue();
    const UserData fresh;
    for (const auto* list : {&c.skins, &c.units, &c.maps}) {
        ASSERT_EQ(list->size(), 12u);
        std::set<std::string> names, pictures;
        for (std::size_t k = 0; k < list->size(); ++k) {
            const CastomisationItemSO& item = (*list)[k];
            // The id has to equal the position in the list, since owned ids are used as indexes
            // further down.
            EXPECT_EQ(item.id, static_cast<int>(k));
            names.insert(item.castomisationName);
            pictures.insert(item.icon.texture);
            EXPECT_FALSE(item.icon.texture.empty());
            if (k > 0) {
                // Climbing prices and levels: never cheaper or earlier than the item before.
                EXPECT_GE(item.cost, (*list)[k - 1].cost) << item.castomisationName;
                EXPECT_GE(item.levelToUnlock, (*list)[k - 1].levelToUnlock) << item.castomisationName;
            }
        }
        EXPECT_EQ(names.size(), 12u);
    }
    auto free = [](const std::vector<CastomisationItemSO>& items, const std::vector<int>& owned) {
        for (int id : owned) {
            // A starting item must be free and also need no level; either one alone would not do.
            if (items[static_cast<std::size_t>(id)].cost != 0 || items[static_cast<std::size_t>(id)].levelToUnlock != 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(free(c.skins, fresh.skins));
    EXPECT_TRUE(free(c.units, fresh.units));
    EXPECT_TRUE(free(c.maps, fresh.maps));
}

TEST(CastomisationCatalogue, PaidItemsCostAtLeastAWinAndNoMoreThanTwentyWins) {
    const CastomisationCatalogue c = castomisationCatalogue();
    for (const auto* list : {&c.skins, &c.units, &c.maps}) {
        for (const CastomisationItemSO& item : *list) {
            // Free items are left out, as they would fail the lower bound.
            if (item.cost == 0) continue;
            EXPECT_GE(item.cost, 500) << item.castomisationName;
            // The accepted range is 500 to 10000, both ends included.
            EXPECT_LE(item.cost, 20 * 500) << item.castomisationName;
        }
    }
    std::set<std::tuple<float, float, float>> fills;
    // Equal colours collapse into one entry, so two maps sharing a fill would leave 11 in the set.
    for (const CastomisationItemSO& map : c.maps) fills.insert({map.iconSecondColor.r, map.iconSecondColor.g, map.iconSecondColor.b});
    EXPECT_EQ(fills.size(), 12u);  // every map looks different
}

TEST(CastomisationCatalogue, FillsTheAssetsManager) {
    AssetsManager assets;
    fillCatalogue(assets);
    EXPECT_EQ(assets.GetSkinsCount(), 12);
    EXPECT_EQ(assets.GetMapData(7)->castomisationName, "Cyan");
    EXPECT_EQ(assets.GetUnitData(3)->icon.group, "units");
}

}  // namespace
}  // namespace territory
