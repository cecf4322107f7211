// How a region of the map is drawn (a pack, a level or a town): a polygon in three stacked layers —
// the terrain at the back, a territory-effect picture, a tint at the front — and its outline. The
// regions of one pack share that pack's materials through a group.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Vec.h"
#include "geometry/Domain2d.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class Polygon;
class RegionView;

// The shared look of one pack's regions; it owns the three materials.
class RegionViewGroup {
public:
    RegionViewGroup(std::shared_ptr<Material> back, std::shared_ptr<Material> back_bw, std::shared_ptr<Material> front);
    RegionViewGroup(const RegionViewGroup&) = delete;
    RegionViewGroup& operator=(const RegionViewGroup&) = delete;
    // Members forget the group; the materials go with it.
    ~RegionViewGroup();

    std::vector<RegionView*> views;
    std::shared_ptr<Material> backMat;     // the pack's terrain
    std::shared_ptr<Material> backMat_bw;  // the terrain of taken towns
    std::shared_ptr<Material> frontMat;    // the tint

    void add(RegionView& view);
    void remove(RegionView& view);
};

// One drawn region. Its parts hang under commonTransform, which the press and click animations scale.
class RegionView : public SceneObject {
public:
    SceneObject* commonTransform = nullptr;
    MeshObject* backMesh = nullptr;
    MeshObject* teritoryEffect = nullptr;
    MeshObject* frontMesh = nullptr;
    LineObject* contourLine = nullptr;
    RegionViewGroup* regionGroup = nullptr;
    TweenRunner* tweens = nullptr;  // plays the scale animations; none: they do nothing

    float scaleTime = 0.1f;
    float townScalePercent = 0.9f;
    float territoryScalePercent = 0.8f;
    float contour_width = 0.2f;
    float main_scale = 1;

    // Builds the view on poly: one fan mesh around the region's centre shared by the three layers,
    // the outline through its vertices, both placed relative to the centre.
    void Init(const Polygon& poly, float mainScale, const Domain2d* uv_domain = nullptr,
              std::optional<Color> foregroundColor = std::nullopt, std::optional<Color> outlineColor = std::nullopt,
              RegionViewGroup* group = nullptr);

    float contourWidth() const { return contour_width; }
    void contourWidth(float value);

    void SetBackTex(const Texture* texture) { backMesh->texture(texture); }
    void SetEffectTex(const Texture* texture) { teritoryEffect->texture(texture); }
    void SetFrontTex(const Texture* texture) { frontMesh->texture(texture); }
    void SetBackColor(Color c) { backMesh->color(c); }
    void SetEffectColor(Color c) { teritoryEffect->color(c); }
    void SetFrontColor(Color c) { frontMesh->color(c); }
    void SetContourColor(Color c) { contourLine->color(c); }
    void EnableBack(bool on = true) { backMesh->setActive(on); }
    void EnableEffect(bool on = true) { teritoryEffect->setActive(on); }
    void EnableFront(bool on = true) { frontMesh->setActive(on); }
    void EnableContour(bool on = true) { contourLine->setActive(on); }

    // Onto the "Highlight" layer, or back onto "Town".
    void Highlight(bool enabled = true);
    // Puts the three layers and the outline on that sorting layer.
    void ChangeLayer(int layerId);

    void PlayRegionPressAnimation();
    void PlayRegionReleaseAnimation();
    void PlayRegionClickAnimation();

protected:
    // Builds the parts as the region template has them: on the "Town" layer, back, effect, front and
    // outline in that order.
    void onCreate() override;
    void onDestroy() override;

private:
    void scaleCommon(float to, std::function<void()> then = nullptr);
    TweenHandle animation_;
};

// The sea behind the whole map.
class Water2DScript : public SceneObject {
public:
    MeshObject* plane = nullptr;
    std::shared_ptr<Material> mat;  // the plane's material, taken when the object is made

    // Grows the plane to cover domain (never shrinks it below) and centres it there; the material's
    // "_ScaleShift" tiling grows with it, so the waves keep their size.
    void Circumscribe(const Domain2d& domain);

protected:
    void onCreate() override;
};

}  // namespace territory
