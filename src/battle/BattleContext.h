// Everything the rules of one battle reach: the clocks, the scene, the physics, the unit pool, the
// random source and the feedback seam. The game makes one; tests and simulations make their own,
// so nothing in the rules reads a global clock or a global random source.
#pragma once

#include "battle/BattleFeedback.h"
#include "battle/GamePhysics.h"
#include "battle/ObjectFactory.h"
#include "engine/Feedback.h"

namespace territory {

class Clock;
class GameScene;
class RandomSource;
class IPlayerControllerFactory;

class BattleContext {
public:
    BattleContext(const Clock& clock, RandomSource& random);
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    const Clock& clock;
    RandomSource& random;
    GameScene* scene = nullptr;
    GamePhysics physics;
    ObjectFactory factory;

    // Feedback; each points at a quiet implementation until something real is plugged in.
    ISoundPlayer* sound;
    IVibrator* vibration;
    IBattleEffects* vfx;
    IBattleDriver* driver;
    // Gives players their controllers; without one every side gets the empty controller.
    IPlayerControllerFactory* controllers = nullptr;

    // The game clock in seconds.
    float time() const;
    // The current frame's duration in seconds.
    float frameTime() const;

private:
    QuietSoundPlayer quietSound_;
    QuietVibrator quietVibration_;
    QuietBattleEffects quietEffects_;
    QuietBattleDriver quietDriver_;
};

}  // namespace territory
