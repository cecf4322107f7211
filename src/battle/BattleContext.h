// Everything the rules of one battle reach: the clocks, the scene, the physics, the unit pool, the
// random source and the feedback seam. The game makes one; tests and simulations make their own,
// so nothing in the rules reads a global clock or a global random source.
#pragma once

#include "battle/BattleFeedback.h"
#include "battle/GamePhysics.h"
#include "battle/ObjectFactory.h"
#include "engine/Feedback.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace territory {

class Clock;
class GameScene;
class RandomSource;
class IPlayerControllerFactory;

// The pointer as the user's touch controller reads it in a running battle: this frame's press,
// release and position (screen pixels), and the world point under a screen pixel (the main camera).
class IPointerView {
public:
    virtual ~IPointerView() = default;
    // This frame's pointer; empty on frames where the screen's buttons took it.
    virtual const PointerInput& pointer() const = 0;
    // The world point the main camera shows at that screen pixel.
    virtual float2 screenToWorld(float2 pixel) const = 0;
};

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
    // The pointer the user's touch controller reads; none in headless runs, where the user's seat
    // acts only through scripted orders.
    IPointerView* pointer = nullptr;

    // The game clock in seconds.
    float time() const;
    // The current frame's duration in seconds.
    float frameTime() const;
    // The vibrator that does nothing, which vibration falls back on.
    QuietVibrator& quietVibrator() { return quietVibration_; }

private:
    QuietSoundPlayer quietSound_;
    QuietVibrator quietVibration_;
    QuietBattleEffects quietEffects_;
    QuietBattleDriver quietDriver_;
};

}  // namespace territory
