/*
 * Shrinks a dying unit to nothing over a set time, then queues it for removal. start swaps this
 * action in for whatever the unit was doing, and init marks the unit dead.
 */
#include "battle/UnitDie.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Unit.h"
#include "battle/UnitRegistry.h"
#include "world/GameNums.h"

namespace territory {

UnitDie::UnitDie(BattleContext& game, Unit& unit, bool animated)
    : IGameAction(game.clock), unit_(unit), _scale(unit.scale), _game(game), _animated(animated) {
    owner = &unit;
}

void UnitDie::start(BattleContext& game, Unit& unit, bool animated) {
    auto die = std::make_shared<UnitDie>(game, unit, animated);
    unit.activeAction = die;
    die->init();
}

void UnitDie::init(const void* args) {
    IGameAction::init(args);
    unit_.isDead = true;
    if (_animated) _game.vfx->PlayUnitDeath(unit_);
}

void UnitDie::tick(float) {
    const float dieTime = GameNums::Instance().unit_die_time;
    const float elapsed = _game.time() - start_time;
    const float f = std::clamp(elapsed / dieTime, 0.0f, 1.0f);
    // Scales from the size captured at construction, so shrinking does not compound: a quarter of
    // the way through, 0.75 of it is left.
    unit_.scale = _scale * (1 - f);
    if (dieTime < elapsed) finish();
}

// Later ticks may call this again; the removal queue ignores the repeats.
void UnitDie::finish() {
    // The action stays installed; the match loop takes the unit out after the frame's updates.
    if (_game.scene) UnitRegistry::markForRemoval(*_game.scene, unit_);
}

}  // namespace territory
