/*
 * Runs a match from Start until a result or Finish switches it off. Update goes through
 * controllers, unit actions, collisions and towns, and only then judges the players, so the
 * verdict rests on what they own after the whole step. Dead units are taken out separately in
 * LateUpdate, which has to follow Update in the frame.
 */
#include "battle/MatchController.h"

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitRegistry.h"
#include "world/GameNums.h"
#include "world/GameScene.h"

namespace territory {

MatchController::MatchController(BattleContext& game, GameScene& s, Action onWin, Action onLose, Action onIdle)
    : scene(s), onWinAction(std::move(onWin)), onLoseAction(std::move(onLose)), idleAction(std::move(onIdle)),
      game_(game) {}

void MatchController::Start() {
    const GameNums& k = GameNums::Instance();
    idle_timeout = k.game_idle_time;
    // The camera zoom already took part of the first idle wait.
    idle_time = k.game_idle_time - k.level_camera_zoom_time;
    for (Player* p : scene.players) p->startControlls();
    game_.physics.scheduleCollisions();
    isOn = true;
}

void MatchController::Update() {
    if (!isOn) return;
    const float dt = game_.frameTime();

    idle_time += dt;
    // The flag lets the idle action run once per quiet spell; UnIdle clears it and restarts the
    // wait.
    if (idle_time >= idle_timeout && !isIdle) {
        if (idleAction) idleAction();
        isIdle = true;
    }

    for (Player* p : scene.players) p->processControlls();

    // Copies of the actions: an arriving unit replaces its walking action while it runs.
    for (std::size_t i = 0; i < scene.units.size(); ++i) {
        if (std::shared_ptr<IGameAction> action = scene.units[i]->activeAction) action->tick(dt);
    }

    game_.physics.processCollisions();

    for (Town* town : scene.activeTowns) {
        town->resolveIncomingUnits();
        town->passiveAbility.tick(dt);
        if (std::shared_ptr<IGameAction> order = town->activeAction) order->tick(dt);
    }

    for (Player* p : scene.players) p->updateState();
    CheckWinLose();
}

void MatchController::LateUpdate() {
    if (!isOn) return;
    // Removal waits until here so that the walk over scene.units in Update does not lose entries
    // under it.
    for (Unit* unit : scene.unitRemoveList) {
        UnitRegistry::removeFromScene(scene, *unit);
        unit->remove();
        unit->removalPending = false;
    }
    scene.unitRemoveList.clear();
}

void MatchController::CheckWinLose() {
    bool lost = false;
    // The index moves on only past a player who stays, because erasing shifts the next one into
    // the same place. The erased player leaves just the scene's list; this list does not own it.
    for (std::size_t i = 0; i < scene.players.size();) {
        Player* p = scene.players[i];
        if (p->state != PlayerState::LOST) {
            ++i;
        } else if (p->type() == PlayerType::USER) {
            // A lost user settles the match at once, so loss wins over victory when all sides fall
            // in the same step.
            lost = true;
            break;
        } else {
            scene.players.erase(scene.players.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    bool won = false;
    // With a user and two others who both lost in this step, the loop drops both and the user wins
    // right away.
    if (!lost && scene.players.size() == 1 && scene.players.front()->type() == PlayerType::USER) {
        scene.players.front()->state = PlayerState::WON;
        won = true;
    }
    if (!lost && !won) return;
    // Switched off before the callback, so a Start made inside it is not undone.
    isOn = false;
    const Action& result = won ? onWinAction : onLoseAction;
    if (result) result();
}

void MatchController::UnIdle() {
    idle_time = 0;
    isIdle = false;
}

}  // namespace territory
