// A boost acting on a town for a while (shield, cage, parachute drop). The town only needs to know
// which kind it is, to stop it and to let a shield react to a blocked delivery.
#pragma once

#include "world/GameTypes.h"

namespace territory {

class Town;

class IBoost {
public:
    virtual ~IBoost() = default;
    // Ends the boost now.
    virtual void Stop() = 0;
    // One step of dt seconds (not while paused).
    virtual void Tick(float dt) = 0;
    virtual void Pause(bool active) = 0;
    // The town the boost acts on.
    virtual Town* GetTarget() const = 0;
    virtual BoostType GetBoostType() const = 0;
    // Seconds the boost still runs; 0 once it has ended.
    virtual float GetTimeLeft() const { return 0; }
    // A shield's answer to a delivery it blocked: its hit animation. Other boosts ignore it.
    virtual void PlayHitAnimation() {}
    // The town is drawn above the boost-aiming backdrop, or back among the others: a boost with a
    // picture on the town goes with it.
    virtual void Highlight(bool /*enabled*/) {}
};

}  // namespace territory
