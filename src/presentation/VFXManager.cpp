/*
 * Plays short particle bursts by lending prebuilt node trees from two pools and animating them
 * with tweens. The constructor builds the splashes from fixed particle designs; a play call takes
 * one off its pool, places it, starts a tween sequence owned by it and sets a timer that brings it
 * back. Both the timer and StopAllEffects send a splash home through release. The pools and
 * activeTownSplashes hold plain pointers to records that splashes_ owns. If the scene removes the
 * root first, forgetScene drops everything, and later play calls find empty pools and do nothing.
 */
#include "presentation/VFXManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "presentation/ContentManager.h"
#include "world/GameNums.h"

namespace territory {
namespace {

// One particle of a burst, in the effect's own units (the effect's scale makes them world units):
// it flies from one distance from the centre to another along its angle, grows or shrinks, and fades
// out from its starting opacity.
struct ParticleDesign {
    bool ring;  // the ring picture, else the soft dot
    // Longer side in the effect's units at particle scale 1; play turns it into pixels per unit.
    float size;
    float angle;  // radians
    float fromRadius, toRadius;
    float fromScale, toScale;
    float fromAlpha;
    float delay, duration;
};

// A unit's death: a quick flash and six sparks thrown out and shrinking.
std::vector<ParticleDesign> unitDeathDesign() {
    std::vector<ParticleDesign> design{{false, 0.6f, 0, 0, 0, 0.6f, 1.5f, 0.85f, 0, 0.3f}};
    for (int k = 0; k < 6; ++k) {
        // Six sparks stand 60 degrees apart, so k = 1 gives pi / 3.
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 3;
        design.push_back({false, 0.26f, angle, 0.05f, 0.7f, 1, 0.35f, 1, 0, 0.5f});
    }
    return design;
}

// A capture: a glow, two rings rolling out over the town one after the other, and ten sparks in two
// rings of distance.
std::vector<ParticleDesign> townCaptureDesign() {
    std::vector<ParticleDesign> design{
        {false, 1.3f, 0, 0, 0, 0.4f, 1.3f, 0.6f, 0, 0.45f},
        {true, 1, 0, 0, 0, 0.25f, 2.1f, 1, 0, 0.8f},
        {true, 1, 0, 0, 0, 0.2f, 1.5f, 0.7f, 0.15f, 0.65f},
    };
    for (int k = 0; k < 10; ++k) {
        // Even sparks fly out to 1.0 and odd ones to 0.75. The odd ones start 0.06 s later but run
        // 0.64 s instead of 0.7 s, so both kinds end at 0.7 s.
        const bool outer = k % 2 == 0;
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 5;
        design.push_back({false, outer ? 0.26f : 0.2f, angle, 0.15f, outer ? 1.0f : 0.75f, 1, 0.4f, 1,
                          outer ? 0.0f : 0.06f, outer ? 0.7f : 0.64f});
    }
    return design;
}

const std::vector<ParticleDesign>& designOf(bool town) {
    // Built on first use and constant afterwards. makeSplash and play read the same list, so
    // particle i of a splash matches entry i of its design.
    static const std::vector<ParticleDesign> unit = unitDeathDesign();
    static const std::vector<ParticleDesign> capture = townCaptureDesign();
    return town ? capture : unit;
}

// Turning each new burst by the golden angle keeps neighbouring bursts from lining up.
constexpr float goldenAngle = 2.39996323f;

VFXManager* firstAlive = nullptr;

}  // namespace

// The node the pools hang under; it tells its manager when the scene removes it.
class VFXRoot final : public SceneObject {
public:
    // Null once the manager is gone, so a later removal of the node calls nobody.
    VFXManager* owner = nullptr;

protected:
    void onDestroy() override {
        if (owner) owner->forgetScene();
    }
};

VFXManager::VFXManager(Scene& scene, Timers& timers, TweenRunner& tweens, SceneObject* parent,
                       ContentManager* content, int unitSplashes, int townSplashes)
    : maxUnitSplashes(std::max(unitSplashes, 0)), maxTownSplashes(std::max(townSplashes, 0)), scene_(scene),
      timers_(timers), tweens_(tweens), content_(content) {
    if (!firstAlive) firstAlive = this;
    auto& root = scene_.create<VFXRoot>("VFXManager", parent);
    root.owner = this;
    root_ = &root;
    // With the default counts the two loops make 100 * 7 + 10 * 13 = 830 particle sprites. A
    // negative count was clamped to zero and gives an empty pool.
    for (int i = 0; i < maxUnitSplashes; ++i) unitSplashPool.push_back(&makeSplash(false));
    for (int i = 0; i < maxTownSplashes; ++i) townSplashPool.push_back(&makeSplash(true));
}

VFXManager::~VFXManager() {
    // Effects stop while the nodes still exist, since release hides them. The root's owner is
    // cleared before destroy, so onDestroy cannot call back into a manager that is being torn
    // down.
    StopAllEffects();
    if (root_) {
        static_cast<VFXRoot*>(root_)->owner = nullptr;
        root_->destroy();
    }
    if (firstAlive == this) firstAlive = nullptr;
}

VFXManager* VFXManager::Instance() { return firstAlive; }

VFXManager::Splash& VFXManager::makeSplash(bool town) {
    auto owned = std::make_unique<Splash>();
    Splash& splash = *owned;
    splash.capture = town;
    splash.node = &scene_.create(town ? "takeover_territory" : "unit_explosion", root_);
    splash.node->setActive(false);
    for (const ParticleDesign& d : designOf(town)) {
        SpriteObject& particle = scene_.create<SpriteObject>("particle", splash.node);
        particle.sorting(town ? townSplashSort : unitSplashSort);
        splash.particles.push_back(&particle);
        // A splash lasts until its last particle ends. In a capture the second ring ends at 0.15 +
        // 0.65 = 0.8 s, together with the first; in a unit death the sparks end at 0.5 s.
        splash.duration = std::max(splash.duration, d.delay + d.duration);
    }
    splashes_.push_back(std::move(owned));
    return splash;
}

const Texture* VFXManager::particleTexture(bool ring) {
    const ContentManager* books = content_ ? content_ : ContentManager::Instance();
    if (!books) return nullptr;
    const auto found = books->GetTex2D(ContentID(ring ? "particle_ring" : "particle_soft", ""));
    return found ? found->texture() : nullptr;
}

// The scales are read when an effect starts, so running ones keep their size. With the default
// numbers and a town scale of 0.5, captures get 1.5 and unit deaths 0.5.
void VFXManager::SetScales(float town_basic_scale) {
    const GameNums& k = GameNums::Instance();
    townScale = k.town_splash_scale * town_basic_scale;
    unitScale = k.unit_splash_scale * town_basic_scale;
}

void VFXManager::PlayTownCapture(Town& town) {
    if (townSplashPool.empty() || activeTownSplashes.contains(&town)) return;
    Splash& splash = *townSplashPool.back();
    townSplashPool.pop_back();
    splash.town = &town;
    // The town's address serves as the key that blocks a second capture effect on it until release
    // erases the entry.
    activeTownSplashes[&town] = &splash;
    const Color color = town.player ? town.player->color_main : Color(1, 1, 1, 1);
    play(splash, float3(town.center, ZPosition), townScale, color, townSplashPool);
}

void VFXManager::PlayUnitDeath(Unit& unit) {
    if (unitSplashPool.empty()) return;
    Splash& splash = *unitSplashPool.back();
    unitSplashPool.pop_back();
    // Position, depth and colour are passed by value, so the burst does not refer to the unit
    // after this call.
    play(splash, float3(unit.position, unit.nodePosition.z), unitScale, unit.color, unitSplashPool);
}

void VFXManager::play(Splash& splash, float3 at, float scale, Color color, std::vector<Splash*>& pool) {
    splash.playing = true;
    splash.startColor = color;
    splash.node->setActive(true);
    splash.node->setPosition(at);
    splash.node->setLocalScale(float3(scale, scale, 1));

    const std::vector<ParticleDesign>& design = designOf(splash.capture);
    // The modulo keeps the angle at or below 63 * 2.4, about 151 radians, so float precision does
    // not wear away as the count grows.
    const float turn = static_cast<float>(plays_++ % 64) * goldenAngle;
    const float opacity = std::clamp(color.a, 0.0f, 1.0f);
    const Texture* soft = particleTexture(false);
    const Texture* ring = particleTexture(true);
    Sequence burst;
    for (std::size_t i = 0; i < design.size(); ++i) {
        const ParticleDesign& d = design[i];
        SpriteObject* p = splash.particles[i];
        SpriteRenderer& r = p->renderer();
        r.texture = d.ring ? ring : soft;
        if (r.texture) {
            r.sourceRect = {};
            // The longer side comes out at d.size units: a 128-pixel picture at size 0.5 gets 256
            // pixels per unit.
            r.pixelsPerUnit = static_cast<float>(std::max(r.texture->width(), r.texture->height())) / d.size;
        } else {
            // Without a picture a single pixel is stretched to a square d.size units wide.
            r.sourceRect = {0, 0, 1, 1};
            r.pixelsPerUnit = 1 / d.size;
        }
        const float2 dir(std::cos(d.angle + turn), std::sin(d.angle + turn));
        const float3 from(dir * d.fromRadius, 0);
        const float3 to(dir * d.toRadius, 0);
        const float alpha = d.fromAlpha * opacity;
        p->setLocalPosition(from);
        p->setLocalScale(float3(d.fromScale, d.fromScale, 1));
        // A late particle waits unseen for its turn.
        p->color(Color(color.r, color.g, color.b, d.delay > 0 ? 0.0f : alpha));

        Tween move = Tween::fromTo<float3>([p](float3 v) { p->setLocalPosition(v); }, from, to, d.duration);
        Tween grow = Tween::fromTo<float3>([p](float3 v) { p->setLocalScale(v); },
                                           float3(d.fromScale, d.fromScale, 1), float3(d.toScale, d.toScale, 1),
                                           d.duration);
        Tween fade = Tween::fromTo<float>(
            [p](float a) {
                // Reads the colour back so that only the alpha changes and the tint set above
                // stays.
                Color c = p->color();
                c.a = a;
                p->color(c);
            },
            alpha, 0.0f, d.duration);
        burst.insert(d.delay, move.ease(Ease::OutQuad))
            .insert(d.delay, grow.ease(Ease::OutQuad))
            .insert(d.delay, fade.ease(Ease::InQuad));
    }
    // The splash is the key by which release and forgetScene kill these tweens, whose callbacks
    // hold raw particle pointers.
    burst.owner(&splash);
    tweens_.play(burst);
    Splash* s = &splash;
    std::vector<Splash*>* home = &pool;
    // The captured pool is a member of this manager, which cannot be copied, so its address holds
    // until the timer fires. The handle is zeroed first because it has been used up, and
    // forgetScene cancels any handle that is not zero.
    splash.pendingReturn = timers_.delayedCall(splash.duration, [this, s, home] {
        s->pendingReturn = 0;
        release(*s, *home);
    });
}

// Tweens are killed before the splash goes back, or an old sequence could still move its particles
// during the next loan. Pushing to the back makes this splash the next one borrowed.
void VFXManager::release(Splash& splash, std::vector<Splash*>& pool) {
    tweens_.killAll(&splash);
    splash.node->setActive(false);
    splash.playing = false;
    if (splash.town) {
        activeTownSplashes.erase(splash.town);
        splash.town = nullptr;
    }
    pool.push_back(&splash);
}

void VFXManager::StopAllEffects() {
    for (const auto& owned : splashes_) {
        Splash& splash = *owned;
        if (!splash.playing) continue;
        if (splash.pendingReturn != 0) timers_.cancel(splash.pendingReturn);
        splash.pendingReturn = 0;
        release(splash, splash.capture ? townSplashPool : unitSplashPool);
    }
}

std::size_t VFXManager::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(splashes_.begin(), splashes_.end(), [](const auto& s) { return s->playing; }));
}

// Runs when the scene removes the root. Timers and tweens go first, since their callbacks point at
// splashes and particles; release is not used because the nodes are going away. The null root_
// tells the destructor that there is nothing left to destroy.
void VFXManager::forgetScene() {
    for (const auto& owned : splashes_) {
        if (owned->pendingReturn != 0) timers_.cancel(owned->pendingReturn);
        tweens_.killAll(owned.get());
    }
    root_ = nullptr;
    splashes_.clear();
    unitSplashPool.clear();
    townSplashPool.clear();
    activeTownSplashes.clear();
}

}  // namespace territory
