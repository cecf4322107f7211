/*
 * Creates the players and towns of a battle and takes them down again. Both are held through
 * unique_ptr, so references handed out here and raw pointers in the scene survive growth of the
 * vectors. A player enters the scene's list at once, while a new town is left for the caller to
 * initialise and list.
 */
#include "battle/BattleRoster.h"

#include "battle/BattleContext.h"
#include "battle/Unit.h"
#include "battle/UnitRegistry.h"
#include "world/GameScene.h"

namespace territory {

BattleRoster::BattleRoster(BattleContext& game, GameScene& scene) : game_(game), scene_(scene) {}

BattleRoster::~BattleRoster() { clear(); }

Player& BattleRoster::addPlayer(const PlayerData& data, const ColorPack& colors, bool setUp) {
    players.push_back(std::make_unique<Player>(data, colors));
    Player& player = *players.back();
    if (setUp) player.setUp(game_);
    scene_.players.push_back(&player);
    return player;
}

Town& BattleRoster::newTown() {
    towns.push_back(std::make_unique<Town>(game_));
    return *towns.back();
}

void BattleRoster::clear() {
    while (!scene_.units.empty()) {
        Unit& unit = *scene_.units.back();
        UnitRegistry::removeFromScene(scene_, unit);
        unit.remove();
    }
    scene_.unitRemoveList.clear();
    for (auto& town : towns) {
        town->activeAction.reset();
        town->passiveAbility.activeAction.reset();
    }
    // The scene holds plain pointers, so its lists are emptied before the owning vectors free the
    // objects.
    scene_.players.clear();
    scene_.activeTowns.clear();
    towns.clear();
    players.clear();
}

}  // namespace territory
