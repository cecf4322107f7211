// Makes the views of a battle's towns in the main scene, and the hold a town keeps on its view: the
// scene owns the view's objects, the town owns the hold, and dropping the hold removes the view.
#pragma once

#include <memory>

#include "battle/BattleFeedback.h"

namespace territory {

class CameraScript;
class ContentManager;
class Scene;
class SceneObject;
class TownView;
class TweenRunner;

// A town's view as the town holds it: every call goes to the view while it exists; Destroy() and the
// destructor remove its scene object (at the end of the frame). A view the scene removed first is
// simply forgotten.
class OwnedTownView final : public ITownView {
public:
    explicit OwnedTownView(TownView& view);
    ~OwnedTownView() override;
    OwnedTownView(const OwnedTownView&) = delete;
    OwnedTownView& operator=(const OwnedTownView&) = delete;

    // The view, or null once it is gone.
    TownView* view() const { return view_; }

    void ChangeState(bool isNeutral) override;
    void SetFillColor(Color color) override;
    void SetOutlineColor(Color color) override;
    void ChangeUnitsCount(long long count) override;
    void ChangeIcon(const Sprite& icon) override;
    void PlayIconScaleAnimation() override;
    void PlayPressAnimation() override;
    void PlayReleaseAnimation() override;
    void PlayClickAnimation() override;
    void EnableArrow(bool enabled) override;
    bool IsArrowEnabled() const override;
    void SetArrow(float2 v) override;
    void Highlight(bool enabled) override;
    void SetEffectLayer(bool visible, const std::optional<std::string>& material) override;
    void SetVisible(bool visible) override;
    void Destroy() override;

private:
    TownView* view_;
};

class TownViewMaker final : public ITownViewMaker {
public:
    // Views are made in scene under parent (the map's objects), animated by tweens, their labels
    // drawn for camera (the current main camera when none); content: the shared books when none.
    TownViewMaker(Scene& scene, SceneObject* parent, TweenRunner& tweens, CameraScript* camera = nullptr,
                  ContentManager* content = nullptr);

    Scene& scene;
    SceneObject* parent;
    TweenRunner& tweens;
    CameraScript* mainCam;
    ContentManager* content;

    // A new view standing on the polygon's centre: no garrison yet, white fill, red outline, the
    // player's icon; empty without a player, neutral for the neutral player.
    TownView& createTownView(const Player* player, const Polygon& poly, float scale, const Domain2d* domain,
                             const Material* terrain_mat, const Material* taken_mat);

    std::unique_ptr<ITownView> makeTownView(const Player* player, const Polygon& poly, float scale,
                                            const Domain2d* domain, const Material* terrain_mat,
                                            const Material* taken_mat) override;
};

}  // namespace territory
