/*
 * Builds and animates the picture of one town on top of the region drawn by RegionView. onCreate
 * makes the icons, label and arrow; Init must follow, because it copies the materials, cuts the
 * arrow picture and chooses the empty, neutral or owned look. After that ChangeState swaps between
 * the neutral and owned looks, while the other calls change single parts such as the count, the
 * icon or the arrow. The flags isNeutral and isEmpty and the icon tween handles are shared between
 * these calls: they decide which icon shows, which one pulses and whether a pulse is started
 * again.
 */
#include "presentation/TownView.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "geometry/Polygon.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"
#include "presentation/PictureFit.h"
#include "world/GameNums.h"

namespace territory {
namespace {

constexpr Color emptyTownColor{0.5f, 0.5f, 0.5f, 1};
constexpr Color effectLayerColor{1, 1, 1, 0.8f};
constexpr const char* neutralIconName = "icon_empty";
constexpr const char* arrowTextureName = "arrow";
// The arrow picture's shape when there is no texture.
constexpr float plainArrowWidth = 64;
constexpr float plainArrowHeight = 256;

// Copies the material instead of sharing the caller's object. Null passes through, and applyBack
// later takes it as no change.
std::shared_ptr<Material> copyOf(const Material* m) { return m ? std::make_shared<Material>(*m) : nullptr; }

}  // namespace

void TownView::onCreate() {
    RegionView::onCreate();
    // A town's fill is opaque, so its territory-effect pattern lies over the fill instead of under it.
    frontMesh->sortingOrder(1);
    teritoryEffect->sortingOrder(2);
    contourLine->renderer().width = contourLineWidth;
    Scene& s = scene();
    // The canvas rides on the common transform, so the icon and label follow the press animation.
    canvas = &s.create("canvas", commonTransform);
    emptyIcon = &s.create<SpriteObject>("emptyIcon", canvas);
    catIcon = &s.create<SpriteObject>("catIcon", canvas);
    emptyIcon->setLocalPosition(float3(0, iconY, 0));
    catIcon->setLocalPosition(float3(0, iconY, 0));
    emptyIcon->sorting(SortID(SortingLayers::Town, emptyIconOrder));
    catIcon->sorting(SortID(SortingLayers::Town, catIconOrder));
    fitPicture(emptyIcon->renderer(), nullptr, iconSize);
    fitPicture(catIcon->renderer(), nullptr, iconSize);
    catIcon->setActive(false);
    // A town shows its territory effect only once it is given one.
    teritoryEffect->setActive(false);

    // The label's dark rim is the same text drawn four times, shifted by 4 canvas units left,
    // right, down and up. Order 7 keeps the copies under the label at order 8.
    const float d = labelOutlineOffset;
    for (const float2 offset : {float2(-d, 0), float2(d, 0), float2(0, -d), float2(0, d)}) {
        TextObject& copy = s.create<TextObject>("unitCountOutline", canvas);
        copy.setLocalPosition(float3(offset.x, labelY + offset.y, 0));
        copy.renderer().size = labelSize;
        copy.color(labelOutlineColor);
        copy.sorting(SortID(SortingLayers::Town, labelOutlineOrder));
        unitCountOutline.push_back(&copy);
    }
    unitCountTxt = &s.create<TextObject>("unitCountTxt", canvas);
    unitCountTxt->setLocalPosition(float3(0, labelY, 0));
    unitCountTxt->renderer().size = labelSize;
    unitCountTxt->color(labelColor);
    unitCountTxt->sorting(SortID(SortingLayers::Town, labelOrder));

    // The arrow stays out of the press animation: it follows the finger, not the town.
    arrow_ = &s.create<SpriteObject>("arrow_", this);
    arrowHead = &s.create<SpriteObject>("arrowHead", arrow_);
    arrow_->sorting(SortID(SortingLayers::Highlight, arrowOrder));
    arrowHead->sorting(SortID(SortingLayers::Highlight, arrowOrder));
    // Both parts pivot at the bottom centre, so scaling the shaft lengthens it away from the town
    // and scaling the head grows it outward from the shaft's end.
    arrow_->renderer().pivot = float2(0.5f, 0);
    arrowHead->renderer().pivot = float2(0.5f, 0);
    arrow_->setActive(false);
}

void TownView::onDestroy() {
    RegionView::onDestroy();
    if (onViewDestroyed) {
        // The callback is moved out and the member cleared before the call, so it runs once and
        // may itself reset onViewDestroyed without destroying the function being run.
        auto notify = std::move(onViewDestroyed);
        onViewDestroyed = nullptr;
        notify();
    }
}

const Texture* TownView::lookUp(const ContentID& id, bool whiteIfMissing) const {
    if (!content) return nullptr;
    const auto found = content->GetTex2D(id, whiteIfMissing ? content->defaultTexture() : nullptr);
    return found ? found->texture() : nullptr;
}

// Sets the starting look directly rather than through ChangeState, which returns early when the
// flag is unchanged and otherwise may start a fade.
void TownView::Init(long long unitCount, float mainScale, bool empty, bool neutral, const Polygon& poly,
                    Color foregroundColor, Color outlineColor, const std::optional<Sprite>& icon,
                    const Material* backMaterial, const Material* takenMaterial, const Domain2d* uv_domain,
                    CameraScript* camera, RegionViewGroup* group) {
    mainCam = camera ? camera : CameraScript::Instance();
    // Must come before setUpArrow and the icon lookups below; a content set by the maker is kept.
    if (!content) content = ContentManager::Instance();
    RegionView::Init(poly, mainScale, uv_domain, foregroundColor, outlineColor, group);
    uvDomain_ = uv_domain ? *uv_domain : Domain2d();
    back_mat = copyOf(backMaterial);
    taken_mat = copyOf(takenMaterial);
    neutralTex = back_mat ? back_mat->texture : nullptr;
    takenTex = taken_mat ? taken_mat->texture : nullptr;
    isNeutral = neutral;
    isEmpty = empty;
    setUpArrow(mainScale);

    // An empty town stops here with its canvas off, so the icons, count and canvas scale below are
    // not set for it.
    if (isEmpty) {
        canvas->setActive(false);
        EnableBack(true);
        EnableEffect(false);
        EnableFront(false);
        EnableContour(false);
        applyBack(back_mat);
        backMesh->sortingOrder(1);
        // Writing the colour gives the back mesh a private copy, so a shared terrain stays as it is.
        SetBackColor(emptyTownColor);
        return;
    }

    canvas->setActive(true);
    // Both icons get their pictures whichever state the town starts in, because ChangeState only
    // switches them on and off and looks nothing up.
    showIcon(*emptyIcon, lookUp(ContentID(neutralIconName, "")));
    if (icon) ChangeIcon(*icon);
    if (isNeutral) {
        emptyIcon->setActive(true);
        catIcon->setActive(false);
        EnableFront(false);
        EnableContour(false);
        applyBack(back_mat);
    } else {
        emptyIcon->setActive(false);
        catIcon->setActive(true);
        catIcon->color(Color(1, 1, 1, 1));
        EnableFront(true);
        EnableContour(true);
        applyBack(taken_mat);
    }

    ChangeUnitsCount(unitCount);
    // Turns canvas units into world units. With mainScale 1, k is 0.02, so the 90-unit icon box is
    // 1.8 across and the label sits 0.88 below the centre.
    const float k = canvasScale * mainScale;
    canvas->setLocalScale(float3(k, k, 1));

    SetEffectColor(effectLayerColor);
}

void TownView::setUpArrow(float mainScale) {
    arrow_scale = GameNums::Instance().level_arrow_size_k * mainScale;
    const Texture* arrowTex = lookUp(ContentID(arrowTextureName, ""), false);
    const float w = arrowTex ? static_cast<float>(arrowTex->width()) : plainArrowWidth;
    const float h = arrowTex ? static_cast<float>(arrowTex->height()) : plainArrowHeight;
    const float headRows = std::round(h * arrowHeadShare);
    const float pixelsPerUnit = w / arrowWidth;
    // The picture points up: its top rows are the head, the rest the shaft.
    for (SpriteObject* part : {arrow_, arrowHead}) {
        part->renderer().texture = arrowTex;
        part->renderer().pixelsPerUnit = pixelsPerUnit;
    }
    arrowHead->renderer().sourceRect = {0, 0, w, headRows};
    arrow_->renderer().sourceRect = {0, headRows, w, h - headRows};
    arrowHeadHeight_ = headRows / pixelsPerUnit;
    arrowShaftHeight_ = (h - headRows) / pixelsPerUnit;
    // The head is a child of the shaft, so this offset stretches with the shaft and the head stays
    // at its tip.
    arrowHead->setLocalPosition(float3(0, arrowShaftHeight_, 0));
    arrow_->setLocalScale(float3(arrow_scale, arrow_scale, 1));
}

void TownView::applyBack(const std::shared_ptr<Material>& material) {
    if (material) backMesh->material(material);
}

void TownView::showIcon(SpriteObject& icon, const Texture* texture) { fitPicture(icon.renderer(), texture, iconSize); }

// Repeating the current state does nothing, so a running fade is not restarted. Fill, outline and
// back switch at once; only the change to an owner animates the icon.
void TownView::ChangeState(bool neutral) {
    if (neutral == isNeutral) return;
    isNeutral = neutral;
    EnableFront(!neutral);
    EnableContour(!neutral);
    applyBack(neutral ? back_mat : taken_mat);
    if (neutral) {
        GoToNeutralAnimation();
    } else {
        GoToPlayerControlledAnimation();
    }
}

void TownView::GoToNeutralAnimation() {
    // The fade ends by hiding the neutral icon, so it must not outlive this switch. The scale is
    // put back to 1 because a pulse may be cut off halfway.
    catIconFadeAnim.kill();
    catIconScaleAnim.kill();
    catIcon->setActive(false);
    catIcon->setLocalScale(float3(1, 1, 1));
    emptyIcon->setActive(true);
    emptyIcon->color(Color(1, 1, 1, 1));
}

void TownView::GoToPlayerControlledAnimation() {
    catIconFadeAnim.kill();
    catIconScaleAnim.kill();
    catIcon->setActive(true);
    catIcon->setLocalScale(float3(1, 1, 1));
    // With nothing to play tweens, the icons go straight to the state the fade would end in.
    if (!tweens) {
        catIcon->color(Color(1, 1, 1, 1));
        emptyIcon->setActive(false);
        return;
    }
    catIcon->color(Color(1, 1, 1, 0));
    SpriteObject* icon = catIcon;
    SpriteObject* neutralIcon = emptyIcon;
    Tween fade = fadeTo([icon] { return icon->color(); }, [icon](Color c) { icon->color(c); }, 1, iconFadeTime);
    fade.owner(tweenTag()).onComplete([neutralIcon] { neutralIcon->setActive(false); });
    catIconFadeAnim = tweens->play(fade);
    // This pop uses the neutral icon's peak, 1.2, and is not kept for replay, so it does not stand
    // in for the owner icon's usual 1.1 pulse. By default it takes 0.1 + 0.1, as long as the 0.2
    // fade.
    catIconScaleAnim = playPulse(*catIcon, emptyIconScalePercent, false);
}

// Scales the icon to peak and back to 1, each in scaleTime. With keep the finished sequence stays
// alive so that its handle can restart it. Callers must check tweens first.
TweenHandle TownView::playPulse(SpriteObject& icon, float peak, bool keep) {
    SpriteObject* node = &icon;
    const auto get = [node] { return node->localScale(); };
    const auto set = [node](float3 s) { node->setLocalScale(s); };
    Sequence pulse;
    pulse.append(scaleTo(get, set, peak, scaleTime)).append(scaleTo(get, set, 1, scaleTime));
    pulse.owner(tweenTag());
    if (keep) pulse.keep();
    return tweens->play(pulse);
}

// A pulse already playing is left to finish, a finished one that was kept is restarted, and
// otherwise a new one is built and kept. Each icon has its own handle.
void TownView::PlayIconScaleAnimation() {
    if (!tweens || isEmpty) return;
    SpriteObject& icon = isNeutral ? *emptyIcon : *catIcon;
    TweenHandle& anim = isNeutral ? emptyIconScaleAnim : catIconScaleAnim;
    if (anim.isPlaying()) return;
    if (anim.isAlive()) {
        anim.restart();
        return;
    }
    anim = playPulse(icon, isNeutral ? emptyIconScalePercent : catIconScalePercent, true);
}

void TownView::ChangeUnitsCount(long long count) {
    const std::string text = std::to_string(count);
    unitCountTxt->renderer().text = text;
    for (TextObject* copy : unitCountOutline) copy->renderer().text = text;
}

const std::string& TownView::labelText() const { return unitCountTxt->renderer().text; }

void TownView::ChangeIcon(const Sprite& icon) {
    catIconImg = icon;
    showIcon(*catIcon, lookUp(ContentID(icon.texture, icon.group)));
    // A new owner's icon arrives while it fades in: the fade keeps its place.
    const float alpha = catIconFadeAnim.isPlaying() ? catIcon->color().a : 1.0f;
    catIcon->color(Color(1, 1, 1, alpha));
}

void TownView::EnableArrow(bool enabled) { arrow_->setActive(enabled); }

bool TownView::IsArrowEnabled() const { return arrow_->activeSelf(); }

// Points the arrow along v and makes it as long as v. A disabled arrow ignores the call, and a
// vector that is not finite switches the arrow off.
void TownView::SetArrow(float2 v) {
    if (!IsArrowEnabled() || !(arrowShaftHeight_ > 0)) return;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        EnableArrow(false);
        return;
    }
    // The picture points up, so the angle is measured from the y axis: (0, 1) gives 0 and (1, 0)
    // gives minus a quarter turn.
    arrow_->setLocalRotation(std::atan2(-v.x, v.y));
    // Only the shaft stretches; an arrow shorter than its head squeezes the head instead.
    const float drawn = length(v) / arrow_scale;
    // The shaft never shrinks to zero, because the head's scale is divided by stretch below.
    const float minShaft = arrowShaftHeight_ * 1e-4f;
    const float shaft = std::max(drawn - arrowHeadHeight_, minShaft);
    const float head = std::max(drawn - shaft, 0.0f);
    const float stretch = shaft / arrowShaftHeight_;
    arrow_->setLocalScale(float3(arrow_scale, arrow_scale * stretch, 1));
    // Dividing by stretch cancels the scale inherited from the shaft. In the plain shape at
    // arrow_scale 1, a length of 2.161 leaves 1.922 for the shaft, so stretch is 2 and the head's
    // own scale 0.5, which keeps it 0.239 high.
    arrowHead->setLocalScale(float3(1, head / arrowHeadHeight_ / stretch, 1));
}

float2 TownView::arrowWorldSize() const {
    const float3 shaft = arrow_->lossyScale();
    const float3 head = arrowHead->lossyScale();
    return {arrow_->renderer().localSize().x * shaft.x,
            arrow_->renderer().localSize().y * shaft.y + arrowHead->renderer().localSize().y * head.y};
}

// RegionView's ChangeLayer is not virtual, so Highlight is defined again here to reach the version
// that also moves the icons and label.
void TownView::Highlight(bool enabled) { ChangeLayer(enabled ? SortingLayers::Highlight : SortingLayers::Town); }

// The arrow is left out, as it stays on the Highlight layer whatever layer the town is on.
void TownView::ChangeLayer(int layerId) {
    RegionView::ChangeLayer(layerId);
    emptyIcon->sortingLayerID(layerId);
    catIcon->sortingLayerID(layerId);
    unitCountTxt->sortingLayerID(layerId);
    for (TextObject* copy : unitCountOutline) copy->sortingLayerID(layerId);
}

// Without a material name the current picture stays and only the visibility changes.
void TownView::SetEffectLayer(bool visible, const std::optional<std::string>& material) {
    if (material) {
        SetEffectTex(lookUp(ContentID(*material, ""), false));
        // Texture coordinates are (p - box corner) / box size; scaling them back to world units
        // over the tile size pins the pattern to the map, seamless across neighbouring towns.
        const float tile = effectTileTownSizes * main_scale;
        const std::shared_ptr<Material> m = teritoryEffect->material();
        // For a tile of 6 and a box from 12 to 15, scale is 0.5 and offset 2; the middle, at 0.5,
        // maps to 2.25, which is 13.5 / 6.
        m->textureScale = uvDomain_.size / tile;
        m->textureOffset = uvDomain_.position / tile;
    }
    // Without a picture the layer would be a white veil over the town.
    EnableEffect(visible && teritoryEffect->texture() != nullptr);
}

}  // namespace territory
