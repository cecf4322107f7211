// The generated world: the world outline split into packs (countries), packs into levels and levels
// into towns. Filled once by the world model and only read afterwards. A region list and the list
// of the records it belongs to are index-aligned.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Polygon.h"
#include "world/GameTypes.h"
#include "world/PlayerData.h"

namespace territory {

// The starting state of one town of a level.
struct TownData {
    std::string owner;  // player name, "" for a neutral town
    TerritoryEffectType effect = TerritoryEffectType::None;
    float units = 10;
    float max_units = 100;
    float production_rate = 2;
};

// One level: a battle.
struct Level {
    float town_size = 0;    // size unit of the level: scale of its towns and of all per-level sizes
    float unit_size = 0;    // diameter of one unit
    float unit_speed = 0;   // world units per second
    int num_lanes = 5;      // lanes of every route
    float lane_width = 50;  // spacing of neighbouring lanes
    float wave_send_time = 0.3f;
    float win_reward = 500;
    float loose_reward = 200;
    float bonus_reward_factor = 1;
    bool isTutorial = true;
    BoostType availableBoosts = BoostType::All;
    LevelItem item_reward;
    Polygon poly;
    float2 sorting_dir{0, 0};  // order in which town regions are taken at battle set-up
    std::vector<Polygon> inactive_poly;
    std::vector<Polygon> active_poly;  // entry k is the region of towns[k]
    std::vector<TownData> towns;
    std::vector<const PlayerData*> players;  // members of the pack's cast

    // Sets the per-level sizes from the town size through the tuning factors, as generation does.
    void setSizes(float townSize, float unitTownK, float unitSpeedK, float laneWidthK);
};

// One pack (country) of levels. Its levels point into its cast, so a pack moves but is never copied.
struct LevelPack {
    LevelPack() = default;
    LevelPack(LevelPack&&) = default;
    LevelPack& operator=(LevelPack&&) = default;
    LevelPack(const LevelPack&) = delete;
    LevelPack& operator=(const LevelPack&) = delete;

    Polygon poly;
    std::string biom;
    float3 color;
    std::vector<Polygon> inactive_poly;
    std::vector<Polygon> active_poly;  // entry j is the region of levels[j]
    std::vector<Level> levels;
    std::vector<PlayerData> players;   // the pack's cast
    std::vector<int> paletes;
    int firstLevelGlobalIndex = -1;

    // The first cast member with exactly that name, or null.
    const PlayerData* getPlayer(const std::string& name) const;
};

// The whole world.
struct EntireMap {
    Polygon poly;
    std::vector<Polygon> inactive_poly;
    std::vector<Polygon> active_poly;  // entry i is the region of packs[i]
    std::vector<LevelPack> packs;
};

}  // namespace territory
