#include "world/GameScene.h"

namespace territory {

GameScene::GameScene(const SceneParams&, const Level* lvl) : level(lvl) {}

}  // namespace territory
