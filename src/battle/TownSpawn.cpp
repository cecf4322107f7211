/*
 * Turns a send order into waves of walking or flying units. init fixes the budget from the
 * garrison at that moment, tick launches a wave whenever the interval has passed, and spawn pays
 * for the units, puts them on lanes and decides whether the order is over.
 */
#include "battle/TownSpawn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Route.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitMove.h"
#include "engine/Log.h"
#include "world/GameNums.h"

namespace territory {

TownSpawn::TownSpawn(BattleContext& game, Town& source, Town& target_, float max_units)
    : IGameAction(game.clock), target(target_), game_(game), source_(source),
      _waveTime(source.permanentEffect == TerritoryEffectType::FastAttack ? GameNums::Instance().air_drop_send_interval
                                                                          : GameNums::Instance().wave_send_time),
      _max_units(max_units), _route(game.physics.getRoute(&source, &target_, source.center, target_.center)) {
    owner = &source;
}

void TownSpawn::send(BattleContext& game, Town& source, Town& target, float max_units) {
    std::make_shared<TownSpawn>(game, source, target, max_units)->init();
}

void TownSpawn::init(const void* args) {
    IGameAction::init(args);
    _lastTime = start_time;
    // Only whole units count: a garrison of 20.7 is budgeted as 20 before the factor.
    _resource_to_send = std::trunc(source_.units) * GameNums::Instance().max_send_factor;
    if (_max_units != 0) _resource_to_send = std::min(_resource_to_send, _max_units);
    const auto typeName = [](const Player* p) { return std::string(toString(p ? p->type() : PlayerType::NONE)); };
    Log::info("Town starts spawning from " + typeName(source_.player) + ", to " + typeName(target.player));
}

void TownSpawn::tick(float) {
    // spawn() may end the order, which empties the source's slot.
    std::shared_ptr<IGameAction> self = shared_from_this();
    // Measured from the start time, so the first wave leaves one interval after the order begins.
    if (game_.time() > _lastTime + _waveTime) {
        spawn();
        _lastTime += _waveTime;
    }
}

void TownSpawn::spawn() {
    const GameNums& k = GameNums::Instance();
    // One unit per lane at most, and whole units only: 5 lanes and 3.8 units launch 3, on lanes 0,
    // -1 and 1.
    const int count = static_cast<int>(std::min(static_cast<float>(_route.getLanesNumber()), std::trunc(source_.units)));
    if (count > 0) {
        source_.units -= static_cast<float>(count);
        _resource_to_send -= static_cast<float>(count);
        const bool flying = source_.permanentEffect == TerritoryEffectType::FastAttack;
        for (int index = 0; index < count; ++index) {
            const Lane& lane = _route.getLane(_route.indexToLaneIndex(index));
            Unit& unit = game_.factory.createUnit(*game_.scene, *source_.player, source_.center);
            if (flying) {
                unit.isCollide = false;
                // Speed follows from the lane length, so a flight takes the same time whatever the
                // distance.
                unit.velocity = lane.length / k.air_drop_fly_time;
            }
            auto move = std::make_shared<UnitMove>(game_, unit, target, _route, lane);
            unit.activeAction = move;
            move->init();
        }
        if (source_.player->type() == PlayerType::USER && !game_.sound->IsPlaying(SoundType::TerritoryTakeover)) {
            game_.sound->PlaySound(SoundType::UnitOut);
        }
    }
    // The budget is tested after the wave and does not trim it: a budget of 4 over 3 lanes sends 6
    // if the garrison allows.
    if (source_.units < 1 || start_time + k.town_send_max_time < _lastTime || _resource_to_send <= 0) finish();
}

}  // namespace territory
