// The world the game ships with keeps the promises its designers made: enough countries and levels,
// playable town counts and sizes, a difficulty that ramps and rewards that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "geometry/Utils.h"
#include "world/MapGenerator_Preset.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"

namespace territory {
namespace {

// The statics are shared by the whole suite, so the map is generated once and not again for each
// test. The tests must only read it, since a change made in one would carry over into those that
// run after it.
class ShippedWorld : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The preset comes first because the map is generated from it. It is kept as a copy for
        // the whole suite, as two tests compare the finished map with the lists it was made from.
        preset = new EntirePreset(*PresetLoader::LoadMapPresets());
        map = new EntireMap(MapGenerator_Preset::generate(*preset));
    }
    static void TearDownTestSuite() {
        delete map;
        delete preset;
    }
    static EntirePreset* preset;
    static EntireMap* map;
};
// Static members need a definition outside the class. Both stay null until SetUpTestSuite runs, so
// they can't be used while other statics are being initialised.
EntirePreset* ShippedWorld::preset = nullptr;
EntireMap* ShippedWorld::map = nullptr;

TEST_F(ShippedWorld, CountriesEachHaveTheirOwnLookAndCast) {
    ASSERT_GE(map->packs.size(), 6u);
    // A set drops duplicates, so its size equals the number of packs only when no two packs share
    // a value.
    std::set<std::string> bioms;
    // A vector of the three components is used because it already has the ordering that a set
    // needs. The floats are compared exactly, so two nearly equal colours count as different.
    std::set<std::vector<float>> colors;
    int levels = 0;
    for (std::size_t p = 0; p < map->packs.size(); ++p) {
        const LevelPack& pack = map->packs[p];
        EXPECT_FALSE(pack.biom.empty());
        bioms.insert(pack.biom);
        colors.insert({pack.color.x, pack.color.y, pack.color.z});
        levels += static_cast<int>(pack.levels.size());
        EXPECT_EQ(pack.levels.size(), preset->packs[p].levels.size()) << "every listed level got its region";
        EXPECT_EQ(std::count_if(pack.players.begin(), pack.players.end(),
                                [](const PlayerData& pd) { return pd.type == PlayerType::USER; }),
                  1);
    }
    EXPECT_EQ(bioms.size(), map->packs.size());
    EXPECT_EQ(colors.size(), map->packs.size());
    EXPECT_GE(levels, 60);
}

TEST_F(ShippedWorld, EveryLevelHasAPlayableNumberOfTownsOfPlayableSize) {
    for (std::size_t p = 0; p < map->packs.size(); ++p) {
        const LevelPack& pack = map->packs[p];
        for (std::size_t j = 0; j < pack.levels.size(); ++j) {
            const Level& level = pack.levels[j];
            const std::string where = pack.biom + " level " + std::to_string(j);
            EXPECT_GE(level.towns.size(), 6u) << where;
            EXPECT_LE(level.towns.size(), 30u) << where;
            float total = 0;
            // The size limit is relative to the level's own mean area: with a mean of 100, a town
            // of 25 fails and one of 26 passes.
            for (const Polygon& town : level.active_poly) total += Utils::area(town.verts);
            const float mean = total / static_cast<float>(level.active_poly.size());
            for (const Polygon& town : level.active_poly) {
                EXPECT_GT(Utils::area(town.verts), 0.25f * mean) << where << ": a town too small to tap";
                EXPECT_TRUE(Utils::isInsidePolygonWN(town.verts, town.spawn_point)) << where;
            }
            // Every seat of the level is a member of the cast, and there is someone to beat.
            EXPECT_EQ(level.players.size(), preset->packs[p].levels[j].players.size()) << where;
            EXPECT_GE(level.players.size(), 2u) << where;
            EXPECT_EQ(level.players.front()->type, PlayerType::USER) << where;
        }
    }
}

TEST_F(ShippedWorld, EachCountryIntroducesAtMostOneNewTerritoryEffect) {
    std::set<TerritoryEffectType> seen;
    for (const LevelPack& pack : map->packs) {
        // Effects new to this pack are gathered apart from those seen earlier. If Slow-like effect
        // A is already in seen and the pack uses A and B, fresh holds only B, however many of its
        // towns carry it.
        std::set<TerritoryEffectType> fresh;
        for (const Level& level : pack.levels) {
            for (const TownData& town : level.towns) {
                if (town.effect != TerritoryEffectType::None && !seen.count(town.effect)) fresh.insert(town.effect);
            }
        }
        EXPECT_LE(fresh.size(), 1u) << pack.biom;
        // Merging has to wait until the pack is finished. Done inside the loops, it would hide a
        // second new effect from the size check above.
        seen.insert(fresh.begin(), fresh.end());
    }
    // None is filtered out before the insert, so the four are real effects.
    EXPECT_EQ(seen.size(), 4u) << "every effect appears somewhere";
}

TEST_F(ShippedWorld, TheFirstLevelIsASmallTutorial) {
    const Level& first = map->packs[0].levels[0];
    EXPECT_TRUE(first.isTutorial);
    EXPECT_LE(first.towns.size(), 8u);
    EXPECT_EQ(first.players.size(), 2u);
    // Seat 1 is the sole opponent, as the level has two players and the front seat belongs to the
    // user.
    EXPECT_EQ(first.players[1]->type, PlayerType::AI_PASSIVE);
}

TEST_F(ShippedWorld, BoostsOpenInOrderAndRewardsPointAtRealItems) {
    // Walking the levels in order: the shield comes first, then the parachute, then the cage.
    int firstShield = -1, firstParachute = -1, firstCage = -1, index = 0, rewards = 0;
    std::set<PlayerType> strategies;
    for (const LevelPack& pack : map->packs) {
        for (const Level& level : pack.levels) {
            // The test for a negative value keeps the first match: once an index is stored, later
            // levels can't overwrite it. A boost that is not found stays at -1.
            if (firstShield < 0 && hasFlag(level.availableBoosts, BoostType::Shield)) firstShield = index;
            if (firstParachute < 0 && hasFlag(level.availableBoosts, BoostType::Parachute)) firstParachute = index;
            if (firstCage < 0 && hasFlag(level.availableBoosts, BoostType::Cage)) firstCage = index;
            if (level.item_reward.itemType != ItemType::None) {
                ++rewards;
                // Ids are checked only when there is an item; a level without a reward may hold
                // any id.
                EXPECT_GE(level.item_reward.itemId, 0);
                EXPECT_LE(level.item_reward.itemId, 11);
            }
            for (const PlayerData* pd : level.players) strategies.insert(pd->type);
            // The index runs on across packs, so after the loops it equals the total number of
            // levels.
            ++index;
        }
    }
    // At least 1 means that the very first level offers no shield, and it also fails on the -1 of
    // a missing shield. The strict comparisons below catch a missing parachute or cage in the same
    // way.
    EXPECT_GE(firstShield, 1);
    EXPECT_GT(firstParachute, firstShield);
    EXPECT_GT(firstCage, firstParachute);
    // Integer division rounds down: 60 to 63 levels need 15 rewards, 64 need 16.
    EXPECT_GE(rewards, index / 4);
    for (PlayerType t : {PlayerType::AI_DEFAULT, PlayerType::AI_PASSIVE, PlayerType::AI_AGGRESSIVE,
                         PlayerType::AI_LATE, PlayerType::AI_DEFENSIVE, PlayerType::AI_COUNTER}) {
        EXPECT_TRUE(strategies.count(t)) << toString(t) << " never plays";
    }
}

}  // namespace
}  // namespace territory
