/*
 * Turns the state of a battle into the few questions and the one order that the computer
 * strategies are written in. The queries read the game and its towns afresh on each call and keep
 * nothing, while an order is passed on to TownSpawn.
 */
#include "ai/AIPlayerController.h"

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/TownSpawn.h"
#include "world/GameScene.h"

namespace territory {

AIPlayerController::AIPlayerController(BattleContext& game_, Player& player_) : game(game_), player(player_) {}

float AIPlayerController::gameTime() const { return game.time(); }

float AIPlayerController::frameTime() const { return game.frameTime(); }

const std::vector<Town*>& AIPlayerController::activeTowns() const {
    // A controller without a scene has nothing to look at.
    static const std::vector<Town*> none;
    return game.scene ? game.scene->activeTowns : none;
}

// Compares identity, so a town whose player is null counts as foreign.
bool AIPlayerController::isOwn(const Town& town) const { return town.player == &player; }

bool AIPlayerController::isBusy(const Town& town) { return town.activeAction != nullptr; }

bool AIPlayerController::isCaged(const Town& town) { return town.hasBoost(BoostType::Cage); }

bool AIPlayerController::isShielded(const Town& town) { return town.hasBoost(BoostType::Shield); }

void AIPlayerController::sendOrder(Town& source, Town& target, float limit) {
    TownSpawn::send(game, source, target, limit);
}

}  // namespace territory
