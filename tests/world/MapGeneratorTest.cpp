/*
 * Checks how a preset becomes a world of packs, levels and towns, and how that world is indexed
 * afterwards. Most tests take a small square preset, change a field or two, generate a map and
 * compare counts, seeds and outlines; others feed the sizing, spacing and jitter steps directly
 * with shapes whose results can be worked out by hand. The map held by MapDataManager and the
 * GameNums constants are shared state, so tests that replace them clear or restore them before
 * they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/Utils.h"
#include "world/GameNums.h"
#include "world/MapDataManager.h"
#include "world/MapGenerator_Preset.h"
#include "world/MapPreset.h"
#include "support/WorldPresets.h"

namespace territory {
namespace {

// A square world of two packs with 2 and 3 levels of 4 towns each.
EntirePreset smallWorld() {
    // The presets carry fixed seeds, 40 and 41 for the packs and 100, 101, 110, 111 and 112 for
    // the levels, so repeated calls describe the same world.
    EntirePreset preset = test::squareWorld({2, 3}, 4);
    preset.packs[0].biom = "vale";
    preset.packs[1].biom = "dunes";
    return preset;
}

// Every outline of the map, in one list, to compare two generations exactly.
std::vector<std::vector<float2>> outlines(const EntireMap& map) {
    // The order is fixed: the world, its regions, then each pack followed by its levels and their
    // towns. Comparing two such lists with == therefore also catches a region that merely changed
    // place, and floats must match exactly.
    std::vector<std::vector<float2>> all{map.poly.verts};
    for (const Polygon& p : map.active_poly) all.push_back(p.verts);
    for (const LevelPack& pack : map.packs) {
        all.push_back(pack.poly.verts);
        for (const Level& level : pack.levels) {
            all.push_back(level.poly.verts);
            for (const Polygon& town : level.active_poly) all.push_back(town.verts);
        }
    }
    return all;
}

// Pack 0 holds global levels 0 and 1, pack 1 holds 2 to 4. Index 5 is one past the last level and
// gives 2, the number of packs, for which getPack returns null.
TEST(MapDataManager, NumbersLevelsGloballyAcrossPacks) {
    const EntirePreset preset = smallWorld();
    MapDataManager::Generate(&preset);
    ASSERT_EQ(MapDataManager::packsCount(), 2);
    EXPECT_EQ(MapDataManager::levelsCount(), 5);
    EXPECT_EQ(MapDataManager::getPack(0)->firstLevelGlobalIndex, 0);
    EXPECT_EQ(MapDataManager::getPack(1)->firstLevelGlobalIndex, 2);
    EXPECT_EQ(MapDataManager::levelPackIndex(4), 1);
    EXPECT_EQ(MapDataManager::levelPackIndex(5), 2);
    EXPECT_EQ(MapDataManager::getPack(2), nullptr);
    EXPECT_EQ(&MapDataManager::getLevel(2), &MapDataManager::getPack(1)->levels[0]);

    // Each level's towns and players follow its preset; levels carry the constants' sizes.
    const Level& level = MapDataManager::getLevel(3);
    EXPECT_EQ(level.towns.size(), 4u);
    EXPECT_EQ(level.active_poly.size(), 4u);
    ASSERT_EQ(level.players.size(), 3u);
    EXPECT_EQ(level.players[1]->name, "AI_1");
    // A level's players are pointers into its pack's own list, not copies, so the pack has to stay
    // in place as long as the level is used.
    EXPECT_EQ(level.players[1], &MapDataManager::getPack(1)->players[1]);
    // Town size is the side of a square with the average area per town, here a quarter of the
    // level's area, scaled by the constant. Unit speed is in turn a multiple of town size.
    const float expectedSize = std::sqrt(Utils::area(level.poly.verts) / 4) * GameNums::Instance().level_town_size_k;
    EXPECT_FLOAT_EQ(level.town_size, expectedSize);
    EXPECT_FLOAT_EQ(level.unit_speed, expectedSize * GameNums::Instance().level_unit_speed_k);

    // A null preset drops the stored map, so the level reference taken above must not be used from
    // here on. It also leaves no world behind for later tests.
    MapDataManager::Generate(nullptr);
    EXPECT_EQ(MapDataManager::getEntireMap(), nullptr);
    EXPECT_EQ(MapDataManager::levelsCount(), 0);
    EXPECT_EQ(MapDataManager::packsCount(), 0);
}

TEST(MapDataManager, LevelSizesComeFromTheAreaPerTown) {
    // Four towns on a region of area 16 with a town size factor of 1: town size 2.
    GameNums nums;
    nums.level_town_size_k = 1;
    // A copy of the constants in force, put back straight after the call under test and ahead of
    // the checks.
    const GameNums saved = GameNums::Instance();
    GameNums::setInstance(nums);
    MapGenerator_Nested::PolyShape shape;
    shape.effective_contour = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // Four empty polygons are enough, because only their number enters the size: sqrt(16 / 4) * 1
    // = 2.
    shape.inner_polygons.resize(4);
    Level level;
    LevelPreset preset;
    preset.generation_props.sort_dir = {0, 1};
    preset.isTutorial = false;
    MapDataManager::set(level, std::move(shape), preset, {1, 1});
    GameNums::setInstance(saved);
    EXPECT_FLOAT_EQ(level.town_size, 2);
    EXPECT_EQ(level.sorting_dir, float2(0, 1));
    EXPECT_FALSE(level.isTutorial);
    EXPECT_EQ(level.poly.spawn_point, float2(1, 1));
    EXPECT_EQ(level.win_reward, 500);

    // A division that produced no town must not give the battle infinite sizes.
    MapGenerator_Nested::PolyShape empty;
    empty.effective_contour = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Level bare;
    // With no inner polygons a plain division of the area by the town count would divide by zero.
    MapDataManager::set(bare, std::move(empty), preset, {1, 1});
    EXPECT_TRUE(std::isfinite(bare.town_size));
    EXPECT_GT(bare.town_size, 0);
}

TEST(MapGenerator_Preset, SamePresetGivesTheSameWorldBitForBit) {
    EntirePreset preset = smallWorld();
    // Border jitter, edge shift and rounding are switched on so that their random draws and
    // arithmetic are covered as well as the division. State carried over from the first run would
    // show up as a difference in the second.
    preset.generation_props.border_density = 0.5f;
    preset.generation_props.border_noise = {0.05f, 0.1f};
    preset.generation_props.edge_shift = -0.3f;
    preset.generation_props.edge_round = 1;
    const EntireMap first = MapGenerator_Preset::generate(preset);
    const EntireMap second = MapGenerator_Preset::generate(preset);
    EXPECT_EQ(outlines(first), outlines(second));
}

TEST(MapGenerator_Preset, ALevelSeedChangesOnlyThatLevelsTowns) {
    EntirePreset preset = smallWorld();
    const EntireMap before = MapGenerator_Preset::generate(preset);
    // Level 1 of pack 1 is the single level whose seed moves; every other seed stays as it was.
    preset.packs[1].levels[1].generation_props.random_seed += 1;
    const EntireMap after = MapGenerator_Preset::generate(preset);

    for (std::size_t p = 0; p < before.packs.size(); ++p) {
        EXPECT_EQ(before.packs[p].poly.verts, after.packs[p].poly.verts);
        for (std::size_t j = 0; j < before.packs[p].levels.size(); ++j) {
            const Level& a = before.packs[p].levels[j];
            const Level& b = after.packs[p].levels[j];
            EXPECT_EQ(a.poly.verts, b.poly.verts) << "level outlines never move";
            // The counts are compared first, so the loop below indexes both lists only when they
            // are equally long, and it stops at the first town that differs.
            bool townsSame = a.active_poly.size() == b.active_poly.size();
            for (std::size_t k = 0; townsSame && k < a.active_poly.size(); ++k) {
                townsSame = a.active_poly[k].verts == b.active_poly[k].verts;
            }
            // The condition is true for all levels but the changed one, so the check works both
            // ways: the others must keep their towns exactly, and the changed level must really
            // get different ones.
            EXPECT_EQ(townsSame, !(p == 1 && j == 1)) << "pack " << p << " level " << j;
        }
    }
}

TEST(MapGenerator_Preset, RegionCountsFollowTheLargerOfPresetAndRegionsNumber) {
    // A preset with no packs still gets one default pack per region; regions_number adds levels
    // beyond the listed ones, built from default level presets.
    EntirePreset preset;
    preset.contour = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
    preset.packs.clear();
    preset.generation_props.regions_number = 3;
    preset.generation_props.max_tries = 1000;
    const EntireMap map = MapGenerator_Preset::generate(preset);
    ASSERT_EQ(map.packs.size(), 3u);
    for (const LevelPack& pack : map.packs) {
        EXPECT_EQ(pack.players.size(), 3u);
        EXPECT_EQ(pack.levels.size(), 2u);
        for (const Level& level : pack.levels) EXPECT_EQ(level.towns.size(), 10u);
    }

    EntirePreset twelve = smallWorld();
    twelve.packs.resize(1);
    // Set along with the list's size, because the larger of the two decides how many packs are
    // made.
    twelve.generation_props.regions_number = 1;
    twelve.packs[0].levels.resize(10);
    twelve.packs[0].generation_props.regions_number = 12;
    // Marks a listed level apart from a default one, whose isTutorial is true. With 10 levels
    // listed and 12 regions asked for, indexes 10 and 11 are the ones filled from defaults.
    twelve.packs[0].levels[0].isTutorial = false;
    const EntireMap more = MapGenerator_Preset::generate(twelve);
    ASSERT_EQ(more.packs.size(), 1u);
    ASSERT_EQ(more.packs[0].levels.size(), 12u);
    EXPECT_FALSE(more.packs[0].levels[0].isTutorial);
    EXPECT_TRUE(more.packs[0].levels[11].isTutorial) << "levels past the list are default levels";
}

TEST(MapGenerator_Preset, OneLevelPackAndOneTownLevelStillDivide) {
    // A single seed has a flat bounding box; the division still gets a proper enclosing rectangle.
    EntirePreset preset = smallWorld();
    preset.packs.resize(1);
    preset.generation_props.regions_number = 1;
    preset.packs[0].levels.resize(1);
    preset.packs[0].levels[0].towns.resize(1);
    const EntireMap map = MapGenerator_Preset::generate(preset);
    ASSERT_EQ(map.packs.size(), 1u);
    ASSERT_EQ(map.packs[0].levels.size(), 1u);
    const Level& level = map.packs[0].levels[0];
    ASSERT_EQ(level.active_poly.size(), 1u);
    EXPECT_GT(Utils::area(level.active_poly[0].verts), 0);
    // The town's seed must lie inside the level even though the enclosing rectangle used for the
    // division reaches beyond a single point.
    EXPECT_TRUE(Utils::isInsidePolygonWN(level.poly.verts, level.active_poly[0].spawn_point));
}

TEST(MapGenerator_Preset, PlayerNamesOutsideTheCastAreLeftOutAndRepeatsKept) {
    EntirePreset preset = smallWorld();
    // Of the four names, nobody is not in the pack's cast and is dropped. AI_1 is listed twice and
    // gives two equal pointers to the same player.
    preset.packs[0].levels[0].players = {"USER", "AI_1", "AI_1", "nobody"};
    const EntireMap map = MapGenerator_Preset::generate(preset);
    const Level& level = map.packs[0].levels[0];
    ASSERT_EQ(level.players.size(), 3u);
    EXPECT_EQ(level.players[1], level.players[2]);
}

TEST(MapGenerator_Preset, AutomaticSpacingComesFromTheAreaPerRegion) {
    GameNums nums;
    nums.min_dist_area_k = 0.5f;
    nums.border_gap_area_k = 0.25f;
    nums.poly_edges_shift_common_k = 2;
    const GameNums saved = GameNums::Instance();
    GameNums::setInstance(nums);
    GenerationPreset gp;
    gp.regions_number = 10;
    gp.edge_shift = -0.5f;
    gp.center_gap = 4;
    const std::vector<float2> contour{{0, 0}, {40, 0}, {40, 25}, {0, 25}};  // area 1000
    // Ten regions beat the count of 3, so each gets an area of 100; times 0.5 that is 50, and its
    // root, about 7.07, is min_dist. The border gap is a quarter of it, about 1.77, which is below
    // the given center_gap of 4. The edge shift is -0.5 * 2 = -1.
    const auto withContour = MapGenerator_Preset::makePolyParams(gp, 3, contour);
    // Without a contour there is no area to derive from, so the automatic distances stay 0. Here
    // the count of 12 beats the preset's 10.
    const auto withoutContour = MapGenerator_Preset::makePolyParams(gp, 12);
    GameNums::setInstance(saved);

    EXPECT_FLOAT_EQ(withContour.min_dist, std::sqrt(50.0f));
    EXPECT_FLOAT_EQ(withContour.border_gap, std::sqrt(50.0f) * 0.25f);
    EXPECT_FLOAT_EQ(withContour.inner_gap, 4) << "the larger of the two gaps";
    EXPECT_EQ(withContour.inner_number, 10);
    EXPECT_FLOAT_EQ(withContour.edge_shift, -1);
    EXPECT_EQ(withoutContour.inner_number, 12);
    EXPECT_EQ(withoutContour.min_dist, 0);
    EXPECT_EQ(withoutContour.border_gap, 0);
}

TEST(MapGenerator_Preset, PresetPositionsBecomeTheFirstRegions) {
    EntirePreset preset = smallWorld();
    preset.packs[0].Position({30, 30});
    preset.packs[1].Position({5, 5});
    const EntireMap map = MapGenerator_Preset::generate(preset);
    ASSERT_EQ(map.packs.size(), 2u);
    // The position is kept exactly as the region's seed, and region i still belongs to pack i,
    // which is why the biome is checked too.
    EXPECT_EQ(map.packs[0].poly.spawn_point, float2(30, 30));
    EXPECT_EQ(map.packs[1].poly.spawn_point, float2(5, 5));
    EXPECT_EQ(map.packs[0].biom, "vale");
}

TEST(MapGenerator_Preset, JitteredNeighboursKeepParallelBorders) {
    // Two regions sharing an edge, moved apart and jittered: the jitter of the shared edge uses
    // the same seed and draws, so the gap between them stays even.
    MapGenerator_Nested::PolyParams params;
    params.border_density = 2;
    params.border_noise = {0, 0.2f};
    Polygon left(std::vector<float2>{{0, 0}, {2, 0}, {2, 4}, {0, 4}}, {1, 2});
    Polygon right(std::vector<float2>{{2, 0}, {4, 0}, {4, 4}, {2, 4}}, {3, 2});
    MapGenerator_Preset::addNoise(left, params.border_density, params.border_noise);
    MapGenerator_Preset::addNoise(right, params.border_density, params.border_noise);
    // Each corner stays as the first point of its outgoing edge: the shared edge's jitter lies
    // between (2, 0) and (2, 4) in left's outline and between (2, 4) and (2, 0) in right's.
    const auto between = [](const std::vector<float2>& verts, float2 from, float2 to) {
        // Both corners must be present in the outline, since the ranges below start one past the
        // first and stop before the second. Neither corner is part of the result.
        const auto a = std::find(verts.begin(), verts.end(), from);
        const auto b = std::find(verts.begin(), verts.end(), to);
        if (a < b) return std::vector<float2>(a + 1, b);
        std::vector<float2> wrapped(a + 1, verts.end());  // the closing edge of the outline
        wrapped.insert(wrapped.end(), verts.begin(), b);
        return wrapped;
    };
    const std::vector<float2> leftEdge = between(left.verts, {2, 0}, {2, 4});
    std::vector<float2> rightEdge = between(right.verts, {2, 4}, {2, 0});
    ASSERT_EQ(leftEdge.size(), 8u) << "8 points per unit length over 4 units, the end excluded";
    // Both outlines run counter-clockwise, so they walk the shared edge in opposite directions and
    // one list has to be turned round before comparing.
    std::reverse(rightEdge.begin(), rightEdge.end());
    EXPECT_EQ(leftEdge, rightEdge);
}

}  // namespace
}  // namespace territory
