// A send order: the source town launches one unit per lane at a fixed interval until its budget is
// spent, it runs dry or the order has run too long.
#pragma once

#include "battle/Actions.h"

namespace territory {

class BattleContext;
class Route;
class Town;

class TownSpawn final : public IGameAction {
public:
    // max_units caps the budget; 0 means no cap.
    TownSpawn(BattleContext& game, Town& source, Town& target, float max_units = 0);

    void init(const void* args = nullptr) override;
    void tick(float dt) override;
    // Launches one wave.
    void spawn();

    Town& the_owner() const { return source_; }
    Town& target;

    float resourceToSend() const { return _resource_to_send; }
    float waveTime() const { return _waveTime; }

    // Aborts the source's order and starts a new one: how every issuer sends.
    static void send(BattleContext& game, Town& source, Town& target, float max_units = 0);

private:
    BattleContext& game_;
    Town& source_;
    float _lastTime = 0;
    float _waveTime;
    float _resource_to_send = 0;
    float _max_units;
    Route& _route;
};

}  // namespace territory
