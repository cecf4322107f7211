// The battle's particle effects: a small burst in the unit's colour where a unit dies, and rings with
// a burst in the new owner's colour over a captured town. Both come from pools made once, up front;
// when a pool is empty the effect is skipped, never made. Effects run on the game clock.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/BattleFeedback.h"
#include "engine/Timers.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class ContentManager;
class Scene;
class Texture;
class TweenRunner;

class VFXManager final : public IBattleEffects {
public:
    static constexpr float unitSplashDuration = 0.5f;
    static constexpr float townSplashDuration = 0.8f;
    // Unit deaths draw over the units; captures over the towns and under their icons and labels.
    static constexpr SortID unitSplashSort{SortingLayers::Unit, 1};
    static constexpr SortID townSplashSort{SortingLayers::Town, 4};

    // One effect: a node with its particles, borrowed from a pool while it plays.
    struct Splash {
        SceneObject* node = nullptr;
        std::vector<SpriteObject*> particles;
        float duration = 0;
        Color startColor;
        bool capture = false;        // a town capture, else a unit death
        const Town* town = nullptr;  // the town a capture plays on
        Timers::Handle pendingReturn = 0;
        bool playing = false;
    };

    // Makes both pools (hidden) in scene under parent; returns run on timers, animations on tweens;
    // particle pictures come from content (the shared books when none).
    VFXManager(Scene& scene, Timers& timers, TweenRunner& tweens, SceneObject* parent = nullptr,
               ContentManager* content = nullptr, int unitSplashes = 100, int townSplashes = 10);
    // Stops every effect and removes the pools from their scene (unless the scene already did).
    ~VFXManager() override;
    VFXManager(const VFXManager&) = delete;
    VFXManager& operator=(const VFXManager&) = delete;

    // The first effect manager alive, or null.
    static VFXManager* Instance();

    const int maxUnitSplashes;
    const int maxTownSplashes;
    float ZPosition = 0;  // depth of capture effects
    float unitScale = 1;
    float townScale = 1;
    std::vector<Splash*> unitSplashPool;  // idle, the last one used first
    std::vector<Splash*> townSplashPool;
    std::unordered_map<const Town*, Splash*> activeTownSplashes;

    // Sizes the effects for a level of that town size.
    void SetScales(float town_basic_scale);
    // A capture effect over the town in its new owner's main colour, unless one plays there already.
    void PlayTownCapture(Town& town) override;
    // A death effect at the unit in its colour.
    void PlayUnitDeath(Unit& unit) override;
    // Ends every effect now: hidden, back in its pool, its pending return cancelled.
    void StopAllEffects();

    // Effects playing now.
    std::size_t playingCount() const;

private:
    friend class VFXRoot;
    Splash& makeSplash(bool town);
    void play(Splash& splash, float3 at, float scale, Color color, std::vector<Splash*>& pool);
    void release(Splash& splash, std::vector<Splash*>& pool);
    const Texture* particleTexture(bool ring);
    void forgetScene();

    Scene& scene_;
    Timers& timers_;
    TweenRunner& tweens_;
    ContentManager* content_;
    SceneObject* root_ = nullptr;  // null once the scene has removed it
    std::vector<std::unique_ptr<Splash>> splashes_;
    unsigned plays_ = 0;  // turns each burst a little, so neighbours do not look stamped
};

}  // namespace territory
