// The one world of the running game, generated from the map preset, with a flat global numbering
// of levels across all packs. Generated once when the main scene starts and only read afterwards.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "geometry/MapGenerator_Nested.h"
#include "world/MapPreset.h"
#include "world/WorldRecords.h"

namespace territory {

class MapDataManager {
public:
    // Replaces the world by the one generated from mapPreset; with none, leaves no world. Records
    // handed out before stay alive as long as someone holds the old map. Generation errors propagate
    // (and leave no world).
    static void Generate(const EntirePreset* mapPreset);

    static std::shared_ptr<const EntireMap> getEntireMap();
    static int packsCount();
    static int levelsCount();
    // Pack i, or null when i is not below packsCount().
    static const LevelPack* getPack(int i);
    // The level with global index i (0 <= i < levelsCount()).
    static const Level& getLevel(int i);
    // The pack index of the level with global index level_i; packsCount() past the last level.
    static int levelPackIndex(int level_i);

    // Fill one record from its generated shape and its preset (the generator's steps).
    static void set(EntireMap& map, const MapGenerator_Nested::PolyShape& shape, const EntirePreset& preset);
    static void set(LevelPack& pack, MapGenerator_Nested::PolyShape&& shape, const PackPreset& preset, float2 point);
    static void set(Level& level, MapGenerator_Nested::PolyShape&& shape, const LevelPreset& preset, float2 point);
    static void set(TownData& town, const Polygon& region, const TownPreset& preset);
    static void set(PlayerData& player, const PlayerPreset& preset);

    // Numbers the levels of a map's packs globally (firstLevelGlobalIndex); Generate does it for the
    // world it keeps.
    static void numberLevels(EntireMap& map);

private:
    static std::shared_ptr<EntireMap> map;
    static std::vector<const LevelPack*> packs;
    static std::vector<std::pair<const Level*, int>> levels;
};

}  // namespace territory
