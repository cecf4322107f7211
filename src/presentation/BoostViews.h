// How a shield and a cage look on their town: the shield as a glassy bubble over the town, the cage
// as bars across it, each with a badge (the boost's icon inside a ring that empties as its time runs
// out) at the upper right. The shield's badge pulses when a delivery bounces off. The boost rules
// drive a view through IBoostView; BoostViewMaker makes them for the battle's object factory.
#pragma once

#include <functional>
#include <memory>

#include "battle/BattleFeedback.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class ContentManager;
class Scene;
class Texture;

class BoostView : public SceneObject, public IBoostView {
public:
    // Drawn on the town layer under the units: the bubble over the town's icon and label (orders up
    // to 8), which read through it; the bars over the region but under the icon and label, so the
    // garrison stays legible behind them.
    static constexpr SortID domeSort{SortingLayers::Town, 9};
    static constexpr SortID barsSort{SortingLayers::Town, 4};
    static constexpr SortID badgeBackSort{SortingLayers::Town, 10};
    static constexpr SortID timerSort{SortingLayers::Town, 11};
    static constexpr SortID iconSort{SortingLayers::Town, 12};

    // Sizes in town sizes (the view is scaled by the level's town size). The bubble and the bars
    // cover the town's icon and garrison label; the badge sits on the picture's upper right.
    static constexpr float domeSize = 4.2f;
    static constexpr float cageSize = 3.2f;
    static constexpr float2 badgeAt{1.25f, 1.25f};
    static constexpr float badgeRadius = 0.7f;
    static constexpr float ringRadius = 0.61f;  // the timer ring's middle
    static constexpr float ringWidth = 0.15f;
    static constexpr float iconSize = 0.92f;
    static constexpr int ringSegments = 64;  // for a full ring

    static constexpr Color domeColor{0.8f, 0.95f, 1.0f, 1.0f};
    static constexpr Color shieldRingColor{0.45f, 0.9f, 1.0f, 1};
    static constexpr Color cageRingColor{1.0f, 0.72f, 0.2f, 1};
    static constexpr Color badgeColor{0.06f, 0.08f, 0.14f, 0.72f};

    BoostType boostType = BoostType::None;
    SpriteObject* picture = nullptr;     // the bubble or the bars
    SceneObject* badge = nullptr;        // the badge's node: the hit pulse scales it
    MeshObject* badgeBack = nullptr;
    MeshObject* timerFill = nullptr;     // the ring of the time left, clockwise from the top
    SpriteObject* iconObject = nullptr;
    TweenHandle shieldScaleAnim;
    TweenRunner* tweens = nullptr;
    float timer = 1;
    // Called once when the view's scene object goes away.
    std::function<void()> onViewDestroyed;

    // Builds the look of that boost from its description's icon, with pictures from content.
    void Init(BoostType type, const BoostSO& data, ContentManager* content, TweenRunner* tweenRunner);

    // IBoostView.
    void SetTimer(float fill) override;
    void PlayHitAnimation() override;
    void Destroy() override { destroy(); }
    // Moves every part to the highlight layer (keeping its order), or back to the town layer.
    void Highlight(bool enabled) override;

protected:
    void onDestroy() override;
};

// A boost view as the boost holds it: calls reach the view while it exists; Destroy() and the
// destructor remove it (at the end of the frame). A view the scene removed first is forgotten.
class OwnedBoostView final : public IBoostView {
public:
    explicit OwnedBoostView(BoostView& view);
    ~OwnedBoostView() override;
    OwnedBoostView(const OwnedBoostView&) = delete;
    OwnedBoostView& operator=(const OwnedBoostView&) = delete;

    BoostView* view() const { return view_; }
    void SetTimer(float fill) override;
    void PlayHitAnimation() override;
    void Destroy() override;
    void Highlight(bool enabled) override;

private:
    BoostView* view_;
};

class BoostViewMaker final : public IBoostViewMaker {
public:
    // Views are made in scene under parent (the map's objects), animated by tweens, with pictures
    // from content (the shared books when none).
    BoostViewMaker(Scene& scene, SceneObject* parent, TweenRunner& tweens, ContentManager* content = nullptr);

    Scene& scene;
    SceneObject* parent;
    TweenRunner& tweens;
    ContentManager* content;

    // A new view standing at position, scale town sizes across per unit of its layout.
    BoostView& createBoostView(BoostType type, const BoostSO& data, float3 position, float scale);

    std::unique_ptr<IBoostView> makeBoostView(BoostType type, const BoostSO& data, const Town& town, float3 position,
                                              float scale) override;
};

}  // namespace territory
