/*
 * Keeps the generated world together with two flat indexes into it, one of packs and one of levels
 * paired with their pack's index. Generate rebuilds all three, and the lookups then read the
 * indexes instead of walking the packs. The set overloads are the other half: the generator calls
 * them to fill each record from its shape and preset while the world is still being built.
 */
#include "world/MapDataManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Log.h"
#include "geometry/Utils.h"
#include "world/GameNums.h"
#include "world/MapGenerator_Preset.h"

namespace territory {

std::shared_ptr<EntireMap> MapDataManager::map;
std::vector<const LevelPack*> MapDataManager::packs;
std::vector<std::pair<const Level*, int>> MapDataManager::levels;

void MapDataManager::Generate(const EntirePreset* mapPreset) {
    // The indexes point into the old map, so they are emptied before it is released. Doing this
    // ahead of generation also means that an exception leaves an empty world, not a stale one.
    packs.clear();
    levels.clear();
    map.reset();
    if (!mapPreset) return;
    auto generated = std::make_shared<EntireMap>(MapGenerator_Preset::generate(*mapPreset));
    numberLevels(*generated);
    map = std::move(generated);
    // Pointers are taken only once the map is in its final place. This walk visits packs and
    // levels in the same order as numberLevels, so level j of a pack sits at firstLevelGlobalIndex
    // + j.
    for (std::size_t p = 0; p < map->packs.size(); ++p) {
        const LevelPack& pack = map->packs[p];
        packs.push_back(&pack);
        for (const Level& level : pack.levels) levels.emplace_back(&level, static_cast<int>(p));
    }
}

// Each pack starts where the previous one ended: packs of 3, 2 and 4 levels get first indexes 0, 3
// and 5.
void MapDataManager::numberLevels(EntireMap& world) {
    int counter = 0;
    for (LevelPack& pack : world.packs) {
        pack.firstLevelGlobalIndex = counter;
        counter += static_cast<int>(pack.levels.size());
    }
}

std::shared_ptr<const EntireMap> MapDataManager::getEntireMap() { return map; }

int MapDataManager::packsCount() { return static_cast<int>(packs.size()); }

int MapDataManager::levelsCount() { return static_cast<int>(levels.size()); }

const LevelPack* MapDataManager::getPack(int i) {
    if (i < 0 || i >= packsCount()) return nullptr;
    return packs[i];
}

const Level& MapDataManager::getLevel(int i) {
    if (i < 0 || i >= levelsCount()) throw std::out_of_range("no level with global index " + std::to_string(i));
    return *levels[i].first;
}

int MapDataManager::levelPackIndex(int level_i) {
    // A negative index also gives packsCount(), which is one past the last pack and must not be
    // used as an index.
    if (level_i < 0 || level_i >= levelsCount()) return packsCount();
    return levels[level_i].second;
}

void MapDataManager::set(EntireMap& world, const MapGenerator_Nested::PolyShape& shape, const EntirePreset&) {
    world.poly = Polygon(shape.effective_contour);
    // Copied, not moved: the generator goes on to divide these same inner regions into packs.
    world.inactive_poly = shape.border_polygons;
    world.active_poly = shape.inner_polygons;
    world.packs.clear();
}

void MapDataManager::set(LevelPack& pack, MapGenerator_Nested::PolyShape&& shape, const PackPreset& preset,
                         float2 point) {
    pack.poly = Polygon(shape.effective_contour, point);
    pack.biom = preset.biom;
    pack.color = preset.color;
    pack.inactive_poly = std::move(shape.border_polygons);
    pack.active_poly = std::move(shape.inner_polygons);
    pack.levels.clear();
    pack.players.clear();
    pack.paletes = preset.palete_ids;
    // Stays -1 until numberLevels runs over the finished map.
    pack.firstLevelGlobalIndex = -1;
}

void MapDataManager::set(Level& level, MapGenerator_Nested::PolyShape&& shape, const LevelPreset& preset,
                         float2 point) {
    const GameNums& k = GameNums::Instance();
    // A level whose division produced no town is sized as if it had one, so no size is infinite.
    if (shape.inner_polygons.empty()) Log::warn("A level of the world has no towns");
    // Read before the regions are moved out of the shape below. With area 200 and 8 towns, the
    // size passed on is sqrt(200 / 8) = 5 times level_town_size_k.
    const auto N = static_cast<float>(std::max<std::size_t>(shape.inner_polygons.size(), 1));
    const float A = Utils::area(shape.effective_contour);
    level.setSizes(std::sqrt(A / N) * k.level_town_size_k, k.level_unit_town_k, k.level_unit_speed_k,
                   k.level_lane_width_k);
    level.num_lanes = k.num_lanes;
    level.wave_send_time = k.wave_send_time;
    level.sorting_dir = preset.generation_props.sort_dir;
    level.isTutorial = preset.isTutorial;
    level.availableBoosts = preset.availableBoosts;
    level.item_reward = preset.item_reward;
    level.poly = Polygon(shape.effective_contour, point);
    level.inactive_poly = std::move(shape.border_polygons);
    level.active_poly = std::move(shape.inner_polygons);
    // Both lists start empty because the generator appends to them after this call.
    level.towns.clear();
    level.players.clear();
}

void MapDataManager::set(TownData& town, const Polygon&, const TownPreset& preset) {
    town.owner = preset.fixed_owner;
    town.units = preset.starting_units;
    town.max_units = preset.max_units;
    town.production_rate = preset.production_rate;
    town.effect = preset.effect;
}

void MapDataManager::set(PlayerData& player, const PlayerPreset& preset) {
    player.type = preset.type;
    player.name = preset.name;
    player.icon = preset.icon;
    player.unit = preset.unit;
    player.corner = preset.corner;
}

}  // namespace territory
