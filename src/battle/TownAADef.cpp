/*
 * Runs as the town's passive ability: ticks watch the clock, and a due shot picks one enemy unit,
 * pays for it from the garrison and starts its death.
 */
#include "battle/TownAADef.h"

#include "battle/BattleContext.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "geometry/Utils.h"
#include "world/GameNums.h"

namespace territory {

TownAADef::TownAADef(BattleContext& game, Town& target, std::optional<std::vector<float2>> area)
    : IGameAction(game.clock), shape(area ? std::move(*area) : target.contour), game_(game), _target(target),
      _shotTime(GameNums::Instance().air_deffence_delay) {
    owner = &target.passiveAbility;
}

void TownAADef::init(const void* args) {
    IGameAction::init(args);
    _lastTime = start_time;
}

void TownAADef::tick(float) {
    if (game_.time() > _lastTime + _shotTime) {
        shoot();
        // Advancing by the interval rather than to the current time keeps the rhythm: with
        // interval 1, a shot due after 3 but handled at 3.2 leaves the next due after 4. The
        // interval is spent even when shoot finds nothing to hit.
        _lastTime += _shotTime;
    }
}

void TownAADef::shoot() {
    const GameNums& k = GameNums::Instance();
    // The threshold uses maxUnits, not the effective limit.
    if (_target.units < _target.maxUnits * k.air_deffence_limit_k) return;
    // Only the enemy unit nearest to the centre is considered; the defended side is whoever owns
    // the town now.
    Unit* u = game_.physics.findClosestEnemyUnit(_target.player, _target.center);
    if (!u || !Utils::isInsidePolygonWN(shape, u->position)) return;
    _target.view->PlayIconScaleAnimation();
    _target.units -= k.air_deffence_value_k;
    UnitDie::start(game_, *u, true);
}

}  // namespace territory
