// The parachute drop: the dropping player's units fall from a point at the edge of the map onto the
// target in waves of one unit per lane, spread evenly over the boost's duration. The units fly (no
// collisions) and land flyTime after their launch, delivering to whoever owns the town then.
#pragma once

#include <functional>

#include "battle/Boost.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Player;
class Route;
struct BoostSO;

class ParachuteBoost final : public IBoost {
public:
    using CompleteCallback = std::function<void(IBoost&)>;

    // The flight time of every dropped unit and the units of one drop, taken from the constants the
    // first time a parachute is made and kept from then on.
    static float flyTime;
    static float maxUnits;

    explicit ParachuteBoost(BattleContext& game);

    Town* target = nullptr;
    CompleteCallback onComplete;
    bool isPaused = false;
    Player* player = nullptr;  // who drops
    Route* route = nullptr;
    float2 spawnPos;           // world point the units start from
    float unitsToSpawn = 0;
    float duration = 0;
    float timeLeft = 0;
    float nextTime = 0;        // the time left at which the next wave goes
    float waveDelay = 0;

    // Starts a drop of maxUnits units of player from spawnPos onto target over data.duration seconds.
    void Init(const BoostSO& data, Town& target, CompleteCallback completeCallback, Player& player, float2 spawnPos);
    // Launches a wave when its time has come (the first on the first step); completes once every unit
    // has left.
    void Tick(float dt) override;
    // Launches one wave: a unit on each lane, middle lane first, while units are left.
    void Spawn();
    // Ends the drop: nothing more is launched; units in the air still land.
    void Stop() override;
    void Pause(bool active) override { isPaused = active; }
    Town* GetTarget() const override { return target; }
    BoostType GetBoostType() const override { return BoostType::Parachute; }
    float GetTimeLeft() const override { return timeLeft; }

private:
    BattleContext& game_;
};

}  // namespace territory
