// How a town is drawn: its region in three layers with an outline, a small world-space canvas with
// the neutral or owner icon above the garrison label, and the drag arrow. The town's rules drive it
// through ITownView.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleFeedback.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "geometry/Domain2d.h"
#include "presentation/ContentID.h"
#include "presentation/GraphicObjects.h"
#include "presentation/RegionView.h"

namespace territory {

class CameraScript;
class ContentManager;

class TownView : public RegionView, public ITownView {
public:
    // Drawing orders on the town's layer, above the region's back, fill, effect pattern and outline (0..3).
    static constexpr int emptyIconOrder = 5;
    static constexpr int catIconOrder = 6;  // over the neutral icon while it fades in
    static constexpr int labelOutlineOrder = 7;
    static constexpr int labelOrder = 8;
    // The arrow is drawn over the units, on the "Highlight" layer.
    static constexpr int arrowOrder = 30;

    // Canvas layout in canvas units (canvasScale x mainScale world units each): the icon above the
    // town's centre, the label below it. At 50 canvas units per town size the icon is about two town
    // sizes across and the label's em 1.7, which reads on a phone when a level fills the screen.
    static constexpr float iconSize = 90;
    static constexpr float iconY = 42;
    static constexpr float labelSize = 84;
    static constexpr float labelY = -44;
    static constexpr float labelOutlineOffset = 4;
    static constexpr Color labelColor{1, 1, 1, 1};
    static constexpr Color labelOutlineColor{0.08f, 0.08f, 0.1f, 0.7f};

    // The outline's own width: with the view's multiplier (contour_width x mainScale) a crisp edge of
    // about a third of a town size in the owner's dark colour.
    static constexpr float contourLineWidth = 1.5f;

    // The arrow in arrow units (arrow_scale world units each): its width, and the share of the
    // arrow picture's height taken by the head, which keeps its height while the shaft stretches.
    static constexpr float arrowWidth = 0.3f;
    static constexpr float arrowHeadShare = 0.2f;

    // Parts, made with the view.
    SpriteObject* arrow_ = nullptr;     // the arrow's shaft; its up axis is the arrow's direction
    SpriteObject* arrowHead = nullptr;  // under the shaft, at its far end
    SceneObject* canvas = nullptr;      // holds the icons and the label
    SpriteObject* emptyIcon = nullptr;  // the neutral icon
    SpriteObject* catIcon = nullptr;    // the owner icon
    Sprite catIconImg;                  // what the owner icon shows
    TextObject* unitCountTxt = nullptr;
    std::vector<TextObject*> unitCountOutline;  // dark copies around the label, so it reads on any colour

    float iconFadeTime = 0.2f;
    float emptyIconScalePercent = 1.2f;
    float catIconScalePercent = 1.1f;
    float canvasScale = 0.02f;
    float arrow_scale = 1;
    // Territory-effect overlays repeat every this many town sizes, pinned to the world.
    float effectTileTownSizes = 6;

    TweenHandle emptyIconScaleAnim;
    TweenHandle catIconScaleAnim;
    TweenHandle catIconFadeAnim;
    bool isNeutral = false;
    bool isEmpty = false;
    std::shared_ptr<Material> back_mat;   // the back of a neutral town
    std::shared_ptr<Material> taken_mat;  // the back of an owned town
    const Texture* neutralTex = nullptr;
    const Texture* takenTex = nullptr;
    CameraScript* mainCam = nullptr;
    // Where icons and overlays are looked up; the shared books when none is set before Init.
    ContentManager* content = nullptr;
    // Called once when the view's scene object goes away.
    std::function<void()> onViewDestroyed;

    // Builds the view: the region, then the look of an empty town (no owner: grey terrain, nothing
    // else), a neutral one or an owned one. The back materials are copied; none keeps plain white.
    void Init(long long unitCount, float mainScale, bool empty, bool neutral, const Polygon& poly,
              Color foregroundColor, Color outlineColor, const std::optional<Sprite>& icon,
              const Material* backMaterial, const Material* takenMaterial, const Domain2d* uv_domain = nullptr,
              CameraScript* camera = nullptr, RegionViewGroup* group = nullptr);

    // ITownView.
    void ChangeState(bool neutral) override;
    void SetFillColor(Color color) override { SetFrontColor(color); }
    void SetOutlineColor(Color color) override { SetContourColor(color); }
    void ChangeUnitsCount(long long count) override;
    void ChangeIcon(const Sprite& icon) override;
    void PlayIconScaleAnimation() override;
    void PlayPressAnimation() override { PlayRegionPressAnimation(); }
    void PlayReleaseAnimation() override { PlayRegionReleaseAnimation(); }
    void EnableArrow(bool enabled = true) override;
    bool IsArrowEnabled() const override;
    void SetArrow(float2 v) override;
    void Highlight(bool enabled = true) override;
    void SetEffectLayer(bool visible, const std::optional<std::string>& material) override;
    void SetVisible(bool visible) override { setActive(visible); }
    void Destroy() override { destroy(); }

    // Moves the region and the label canvas to that sorting layer.
    void ChangeLayer(int layerId);
    // The owner icon fades in over the neutral one, with a pop; the neutral icon goes at the end.
    void GoToPlayerControlledAnimation();
    // The neutral icon comes back at once.
    void GoToNeutralAnimation();

    // What the label shows.
    const std::string& labelText() const;
    // The drawn arrow in world units: its width and its length from the town.
    float2 arrowWorldSize() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    const void* tweenTag() const { return static_cast<const RegionView*>(this); }
    // The booked texture; a missing one is the white fallback, or nothing when whiteIfMissing is false.
    const Texture* lookUp(const ContentID& id, bool whiteIfMissing = true) const;
    void setUpArrow(float mainScale);
    void applyBack(const std::shared_ptr<Material>& material);
    void showIcon(SpriteObject& icon, const Texture* texture);
    TweenHandle playPulse(SpriteObject& icon, float peak, bool keep);

    Domain2d uvDomain_;
    float arrowShaftHeight_ = 0;  // unstretched, in arrow units
    float arrowHeadHeight_ = 0;
};

}  // namespace territory
