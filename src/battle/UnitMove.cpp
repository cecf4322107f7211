/*
 * Moves a unit along its lane by fraction of the way and, at the end, books it with the target
 * town and hands it over to the dying action.
 */
#include "battle/UnitMove.h"

#include "battle/BattleContext.h"
#include "battle/Route.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"

namespace territory {
namespace {
constexpr float epsilon = 1.1920929e-7f;
}

UnitMove::UnitMove(BattleContext& game, Unit& unit, Town& target, const Route& route, const Lane& lane)
    : IGameAction(game.clock), _game(game), unit_(unit), _target(target), _route(route), _lane(lane) {
    owner = &unit;
}

void UnitMove::init(const void* args) {
    IGameAction::init(args);
    _advancement = 0;
}

void UnitMove::tick(float dt) {
    // Speed 2 over a frame of 0.5 on a lane of length 10 adds 0.1.
    _advancement += unit_.velocity * dt / _lane.length;
    const float2 p = _lane.getPoint(_advancement);
    const float2 step = p - unit_.position;
    unit_.position = p;
    unit_.nodePosition = float3(p, unit_.nodePosition.z);
    const float stepLength = length(step);
    // A step of almost no length keeps the old heading and avoids dividing by zero.
    if (stepLength > epsilon) unit_.heading = step / stepLength;
    if (_advancement >= 1) finish();
}

void UnitMove::finish() {
    // The dying action replaces this one on the unit; stay alive until the hand-over is done.
    std::shared_ptr<IGameAction> self = shared_from_this();
    _target.inputUnits(*unit_.player, 1);
    // Booking does not change the owner, so this still tests the town as the unit found it; only a
    // shielded arrival plays the death effect.
    const bool animated = _target.player != unit_.player && _target.hasBoost(BoostType::Shield);
    UnitDie::start(_game, unit_, animated);
}

}  // namespace territory
