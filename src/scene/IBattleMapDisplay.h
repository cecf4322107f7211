// The drawing half of turning a level into a battle: the pack's terrain materials for the towns and
// the map narrowed to the level on show. Headless battles have none.
#pragma once

#include <utility>

namespace territory {

class GameScene;
class Material;
struct LevelPack;

class IBattleMapDisplay {
public:
    virtual ~IBattleMapDisplay() = default;
    // The back materials of the pack's towns: the terrain of a neutral town and of a taken one
    // (the pack's textures are loaded first when needed).
    virtual std::pair<const Material*, const Material*> townMaterials(const GameScene& scene, const LevelPack& pack,
                                                                      int packIndex) = 0;
    // Hides the pack fronts and labels, shows every level region, and drops the menu's level label.
    virtual void showBattleMap(GameScene& scene) = 0;
};

}  // namespace territory
