// The one record of everything shown and played in the main scene: the level on show, the battle's
// players, towns and units, and the drawn regions of the menu map. Scene assembly fills it, the
// match loop and the battle driver run on it. Battle and view objects are owned elsewhere.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Domain2d.h"
#include "geometry/Polygon.h"

namespace territory {

struct Level;
struct LevelPack;
class Player;
class Town;
class Unit;
class MeshObject;
class RegionView;
class RegionLockUI;
class LabelObject;
class RegionViewGroup;
struct Material;

// The numbers scene assembly hands to every scene; kept for the record, the scene ignores them.
struct SceneParams {
    float starting_units = 10;
    float max_units = 100;
    float production_rate = 2;
    int num_lanes = 5;
    float lane_width = 50;
    float wave_send_time = 0.3f;
    Color inactive_town_color{0.9f, 0.9f, 0.9f, 1};
};

class GameScene {
public:
    explicit GameScene(const SceneParams& params = {}, const Level* level = nullptr);

    // The level on show, or a default level when there is none.
    const Level& levelOrDefault() const;

    // Destroys everything the scene shows and empties it: first what the drawing side registered
    // (its region views, labels, towns and units), then every list; town_pick_range keeps its value.
    void ForceClean();
    // What ForceClean destroys before it empties the lists; set by whoever draws into the scene.
    std::function<void(GameScene&)> destroyShown;

    int i_level = -1;
    const LevelPack* level_pack = nullptr;
    const Level* level = nullptr;
    Polygon region;
    Domain2d townsDomain;
    std::optional<Domain2d> clickableDomain;
    Domain2d texBox;
    Material* player_front_material = nullptr;
    float town_pick_range = 0;
    std::vector<Player*> players;
    std::vector<Town*> activeTowns;
    std::vector<Town*> inactiveTowns;
    std::vector<Town*> playableRegions;
    std::vector<Town*> borderRegions;
    std::vector<MeshObject*> regions;
    std::vector<MeshObject*> region_masks;
    std::vector<RegionView*> packsRegions;
    std::vector<RegionView*> levelsRegions;
    std::vector<RegionLockUI*> packLabelsUI;
    std::vector<LabelObject*> levelLabels;
    LabelObject* currentLabel = nullptr;
    std::vector<RegionViewGroup*> packGroups;
    // Units alive on the map. Each unit knows its own slot here, so adding and removing are O(1);
    // use the battle's unit registry to change these two lists.
    std::vector<Unit*> units;
    // Units whose dying has ended, removed after the frame's updates.
    std::vector<Unit*> unitRemoveList;
};

}  // namespace territory
