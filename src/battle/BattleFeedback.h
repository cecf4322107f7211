// The battle's feedback seam: everything the rules show or signal goes through these interfaces and
// nothing the rules decide depends on them. Headless runs use the quiet implementations; the
// presentation layer and the battle driver plug in real ones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Feedback.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

class Material;
class Player;
class Polygon;
class Town;
class Unit;
struct BoostSO;
struct Domain2d;

// What a town shows: its region's colours, its owner icon, the garrison label, the drag arrow, the
// highlight and the effect layer.
class ITownView {
public:
    virtual ~ITownView() = default;
    // Neutral look on or off.
    virtual void ChangeState(bool isNeutral) = 0;
    // Fill colour of the region's front layer.
    virtual void SetFillColor(Color color) = 0;
    // Outline colour of the region.
    virtual void SetOutlineColor(Color color) = 0;
    // The garrison label, a whole number.
    virtual void ChangeUnitsCount(long long count) = 0;
    // The owner icon.
    virtual void ChangeIcon(const Sprite& icon) = 0;
    // A short pulse of the icon on show.
    virtual void PlayIconScaleAnimation() = 0;
    // The region swells a little: the town joined the user's drag selection.
    virtual void PlayPressAnimation() = 0;
    // The region returns to its resting size: the town left the selection.
    virtual void PlayReleaseAnimation() = 0;
    // The region's tap: a boost was played on the town.
    virtual void PlayClickAnimation() {}
    virtual void EnableArrow(bool enabled) = 0;
    virtual bool IsArrowEnabled() const = 0;
    // Points the arrow along v (from the town); (+inf, +inf) hides it.
    virtual void SetArrow(float2 v) = 0;
    // Draws the town above the boost-aiming backdrop.
    virtual void Highlight(bool enabled) = 0;
    // Shows the territory-effect layer with the named material (unchanged when none), or hides it.
    virtual void SetEffectLayer(bool visible, const std::optional<std::string>& material) = 0;
    // Shows or hides the whole view (a town is hidden until its battle starts).
    virtual void SetVisible(bool visible) = 0;
    // Removes the view.
    virtual void Destroy() = 0;
};

// A town view with no pixels: it keeps what it was last told, so headless runs and tests can read it.
class HeadlessTownView final : public ITownView {
public:
    bool isNeutral = true;
    Color fill;
    Color outline;
    long long label = 0;
    Sprite icon;
    int iconPulses = 0;
    int pressAnimations = 0;
    int releaseAnimations = 0;
    bool arrowEnabled = false;
    float2 arrow;
    bool highlighted = false;
    bool effectLayerVisible = false;
    std::string effectMaterial;
    bool destroyed = false;
    bool shown = true;

    void ChangeState(bool neutral) override { isNeutral = neutral; }
    void SetFillColor(Color c) override { fill = c; }
    void SetOutlineColor(Color c) override { outline = c; }
    void ChangeUnitsCount(long long count) override { label = count; }
    void ChangeIcon(const Sprite& s) override { icon = s; }
    void PlayIconScaleAnimation() override { ++iconPulses; }
    void PlayPressAnimation() override { ++pressAnimations; }
    void PlayReleaseAnimation() override { ++releaseAnimations; }
    void EnableArrow(bool enabled) override { arrowEnabled = enabled; }
    bool IsArrowEnabled() const override { return arrowEnabled; }
    void SetArrow(float2 v) override {
        arrow = v;
        // As the drawn arrow: no direction, no arrow.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) arrowEnabled = false;
    }
    void Highlight(bool enabled) override { highlighted = enabled; }
    void SetEffectLayer(bool visible, const std::optional<std::string>& material) override {
        effectLayerVisible = visible;
        if (material) effectMaterial = *material;
    }
    void SetVisible(bool visible) override { shown = visible; }
    void Destroy() override { destroyed = true; }
};

// Makes the views of new towns: the presentation layer's half of making a town.
class ITownViewMaker {
public:
    virtual ~ITownViewMaker() = default;
    // The view of a town of player (null: an empty region) on poly: its look at that scale, its
    // texture coordinates from domain, and the back materials of a neutral and of an owned town.
    virtual std::unique_ptr<ITownView> makeTownView(const Player* player, const Polygon& poly, float scale,
                                                    const Domain2d* domain, const Material* terrain_mat,
                                                    const Material* taken_mat) = 0;
};

// What an active shield or cage shows on its town: the boost's picture with a radial timer, and for
// the shield the icon's pulse when it turns a delivery away.
class IBoostView {
public:
    virtual ~IBoostView() = default;
    // The share of the boost's time still left: 1 when it starts, 0 when it is over.
    virtual void SetTimer(float fill) = 0;
    // The shield's hit: the icon swells and settles; a pulse already playing is not restarted.
    virtual void PlayHitAnimation() = 0;
    // Removes the view; later calls do nothing.
    virtual void Destroy() = 0;
    // Draws the view above the boost-aiming backdrop with its town, or back among the others.
    virtual void Highlight(bool /*enabled*/) {}
};

// A boost view with no pixels: it keeps what it was last told, for headless runs and tests.
class HeadlessBoostView final : public IBoostView {
public:
    float timer = 1;
    int hits = 0;
    bool destroyed = false;
    bool highlighted = false;

    void SetTimer(float fill) override { timer = fill; }
    void Highlight(bool enabled) override { highlighted = enabled; }
    void PlayHitAnimation() override { ++hits; }
    void Destroy() override { destroyed = true; }
};

// Makes the views of shields and cages: the presentation layer's half of playing a boost.
class IBoostViewMaker {
public:
    virtual ~IBoostViewMaker() = default;
    // The view of a boost of that type from its description on town, standing at position (world,
    // with depth) and drawn at scale (the level's town size).
    virtual std::unique_ptr<IBoostView> makeBoostView(BoostType type, const BoostSO& data, const Town& town,
                                                      float3 position, float scale) = 0;
};

// The battle's particle effects.
class IBattleEffects {
public:
    virtual ~IBattleEffects() = default;
    virtual void PlayTownCapture(Town& town) = 0;
    virtual void PlayUnitDeath(Unit& unit) = 0;
};

class QuietBattleEffects final : public IBattleEffects {
public:
    void PlayTownCapture(Town&) override {}
    void PlayUnitDeath(Unit&) override {}
};

// The signals the rules send to the battle driver.
class IBattleDriver {
public:
    virtual ~IBattleDriver() = default;
    // Towns changed hands: boost highlights and the idle hint need a refresh.
    virtual void TownsDirty() = 0;
    // The user acted: restart the idle wait.
    virtual void UnIdle() = 0;
    // The pointer went down, came up or moved while held, at that screen pixel; taps on the map
    // aim a picked boost on release. Drivers that do not care keep the empty bodies.
    virtual void OnPressed(float2 /*pos*/) {}
    virtual void OnReleased(float2 /*pos*/) {}
    virtual void OnDrag(float2 /*pos*/) {}
};

class QuietBattleDriver final : public IBattleDriver {
public:
    void TownsDirty() override {}
    void UnIdle() override {}
};

}  // namespace territory
