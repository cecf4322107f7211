#include "world/GameScene.h"

#include "world/WorldRecords.h"

namespace territory {

GameScene::GameScene(const SceneParams&, const Level* lvl) : level(lvl) {}

const Level& GameScene::levelOrDefault() const {
    static const Level defaultLevel;
    return level ? *level : defaultLevel;
}

}  // namespace territory
