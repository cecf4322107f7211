/*
 * Serves a fallback level to a scene that has none, and empties a scene in an order that gives the
 * drawing side a last look at its objects.
 */
#include "world/GameScene.h"

#include "world/WorldRecords.h"

namespace territory {

GameScene::GameScene(const SceneParams&, const Level* lvl) : level(lvl) {}

const Level& GameScene::levelOrDefault() const {
    // Built on the first call and shared by all scenes, so the returned reference outlives the
    // scene.
    static const Level defaultLevel;
    return level ? *level : defaultLevel;
}

void GameScene::ForceClean() {
    // The hook needs the lists still filled: their pointers are gone after the clears below.
    if (destroyShown) destroyShown(*this);
    i_level = -1;
    level_pack = nullptr;
    level = nullptr;
    region = Polygon();
    townsDomain = Domain2d();
    clickableDomain.reset();
    texBox = Domain2d();
    currentLabel = nullptr;
    player_front_material = nullptr;
    players.clear();
    activeTowns.clear();
    inactiveTowns.clear();
    playableRegions.clear();
    borderRegions.clear();
    regions.clear();
    region_masks.clear();
    packsRegions.clear();
    levelsRegions.clear();
    packLabelsUI.clear();
    levelLabels.clear();
    packGroups.clear();
    units.clear();
    unitRemoveList.clear();
}

}  // namespace territory
