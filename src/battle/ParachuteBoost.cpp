#include "battle/ParachuteBoost.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/BattleContext.h"
#include "battle/BoostSO.h"
#include "battle/Route.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitMove.h"
#include "world/GameNums.h"

namespace territory {
namespace {

// Reads the two constants once, on the first drop of the process.
void loadConstants() {
    static const bool loaded = [] {
        const GameNums& k = GameNums::Instance();
        ParachuteBoost::flyTime = k.parachute_boost_fly_time;
        ParachuteBoost::maxUnits = k.parachute_boost_max_units;
        return true;
    }();
    (void)loaded;
}

}  // namespace

float ParachuteBoost::flyTime = 0.5f;
float ParachuteBoost::maxUnits = 50.0f;

ParachuteBoost::ParachuteBoost(BattleContext& game) : game_(game) { loadConstants(); }

void ParachuteBoost::Init(const BoostSO& data, Town& town, CompleteCallback completeCallback, Player& dropper,
                          float2 from) {
    target = &town;
    onComplete = std::move(completeCallback);
    duration = timeLeft = data.duration;
    player = &dropper;
    spawnPos = from;
    // One route per town for the whole battle, keyed by the town with itself.
    route = &game_.physics.getRoute(&town, &town, spawnPos, town.center);
    nextTime = duration;
    unitsToSpawn = maxUnits;
    const int lanes = std::max(1, route->getLanesNumber());
    const float waves = std::ceil(unitsToSpawn / static_cast<float>(lanes));
    // A drop of one wave has nothing to spread.
    waveDelay = waves > 1 ? duration / (waves - 1) : duration;
}

void ParachuteBoost::Tick(float dt) {
    if (isPaused) return;
    timeLeft -= dt;
    if (nextTime >= timeLeft && unitsToSpawn > 0) {
        Spawn();
        nextTime -= waveDelay;
    }
    if (unitsToSpawn <= 0) {
        // The completion may drop the manager's hold on this boost; the caller keeps it alive.
        if (onComplete) onComplete(*this);
        Stop();
    }
}

void ParachuteBoost::Spawn() {
    if (!route || !player || !target || !game_.scene) return;
    const int count = static_cast<int>(std::min(static_cast<float>(route->getLanesNumber()), std::trunc(unitsToSpawn)));
    if (count <= 0) {
        unitsToSpawn = 0;  // a fraction of a unit is never dropped
        return;
    }
    unitsToSpawn -= static_cast<float>(count);
    for (int index = 0; index < count; ++index) {
        const Lane& lane = route->getLane(route->indexToLaneIndex(index));
        Unit& unit = game_.factory.createUnit(*game_.scene, *player, spawnPos);
        unit.isCollide = false;
        unit.velocity = lane.length / flyTime;
        auto move = std::make_shared<UnitMove>(game_, unit, *target, *route, lane);
        unit.activeAction = move;
        move->init();
    }
    if (!game_.sound->IsPlaying(SoundType::TerritoryTakeover)) game_.sound->PlaySound(SoundType::UnitOut);
}

void ParachuteBoost::Stop() {
    timeLeft = 0;
    unitsToSpawn = 0;
}

}  // namespace territory
