/*
 * Creates town views in the scene and, through makeTownView, hands each out wrapped in a hold that
 * forwards calls to it. Hold and view are linked both ways, by view_ and by the onViewDestroyed
 * callback. Whichever goes first cuts the link, after which forwarded calls do nothing and
 * IsArrowEnabled reports false.
 */
#include "presentation/TownViewMaker.h"

#include "battle/Player.h"
#include "engine/Scene.h"
#include "geometry/Polygon.h"
#include "presentation/TownView.h"

namespace territory {

// The callback captures this, so the hold must stay at its address. The view has a single callback
// slot: a second hold on the same view would take the notice away from the first.
OwnedTownView::OwnedTownView(TownView& view) : view_(&view) {
    view.onViewDestroyed = [this] { view_ = nullptr; };
}

OwnedTownView::~OwnedTownView() { Destroy(); }

void OwnedTownView::SetVisible(bool visible) {
    if (view_) view_->setActive(visible);
}

// Both links are cut before destroy(), so the view cannot call back into a hold that is already
// gone. A second call, such as the destructor's after an explicit Destroy, finds null and returns.
void OwnedTownView::Destroy() {
    if (!view_) return;
    TownView* view = view_;
    view_ = nullptr;
    view->onViewDestroyed = nullptr;
    view->destroy();
}

void OwnedTownView::ChangeState(bool isNeutral) {
    if (view_) view_->ChangeState(isNeutral);
}

void OwnedTownView::SetFillColor(Color color) {
    if (view_) view_->SetFillColor(color);
}

void OwnedTownView::SetOutlineColor(Color color) {
    if (view_) view_->SetOutlineColor(color);
}

void OwnedTownView::ChangeUnitsCount(long long count) {
    if (view_) view_->ChangeUnitsCount(count);
}

void OwnedTownView::ChangeIcon(const Sprite& icon) {
    if (view_) view_->ChangeIcon(icon);
}

void OwnedTownView::PlayIconScaleAnimation() {
    if (view_) view_->PlayIconScaleAnimation();
}

void OwnedTownView::PlayPressAnimation() {
    if (view_) view_->PlayPressAnimation();
}

void OwnedTownView::PlayReleaseAnimation() {
    if (view_) view_->PlayReleaseAnimation();
}

// TownView has no PlayClickAnimation of its own, so the region's animation is called by name.
void OwnedTownView::PlayClickAnimation() {
    if (view_) view_->PlayRegionClickAnimation();
}

void OwnedTownView::EnableArrow(bool enabled) {
    if (view_) view_->EnableArrow(enabled);
}

bool OwnedTownView::IsArrowEnabled() const { return view_ && view_->IsArrowEnabled(); }

void OwnedTownView::SetArrow(float2 v) {
    if (view_) view_->SetArrow(v);
}

void OwnedTownView::Highlight(bool enabled) {
    if (view_) view_->Highlight(enabled);
}

void OwnedTownView::SetEffectLayer(bool visible, const std::optional<std::string>& material) {
    if (view_) view_->SetEffectLayer(visible, material);
}

TownViewMaker::TownViewMaker(Scene& s, SceneObject* p, TweenRunner& t, CameraScript* camera, ContentManager* books)
    : scene(s), parent(p), tweens(t), mainCam(camera), content(books) {}

TownView& TownViewMaker::createTownView(const Player* player, const Polygon& poly, float scale,
                                        const Domain2d* domain, const Material* terrain_mat,
                                        const Material* taken_mat) {
    TownView& view = scene.create<TownView>("Town", parent);
    view.tweens = &tweens;
    // Must be set before Init, which looks up the arrow and icon pictures; null makes Init use the
    // shared instance.
    view.content = content;
    const bool empty = player == nullptr;
    // The neutral player is recognised by address, so a copy of it would count as an owner.
    const bool neutral = player == &Player::defaultPlayer();
    const std::optional<Sprite> icon = player ? std::optional<Sprite>(player->icon_image) : std::nullopt;
    view.Init(0, scale, empty, neutral, poly, Color(1, 1, 1, 1), Color(1, 0, 0, 1), icon, terrain_mat, taken_mat,
              domain, mainCam);
    // The region's meshes are built around its centre; the view stands there.
    const float3 at = view.localPosition();
    view.setLocalPosition(float3(at.x + poly.center.x, at.y + poly.center.y, at.z));
    return view;
}

std::unique_ptr<ITownView> TownViewMaker::makeTownView(const Player* player, const Polygon& poly, float scale,
                                                       const Domain2d* domain, const Material* terrain_mat,
                                                       const Material* taken_mat) {
    return std::make_unique<OwnedTownView>(createTownView(player, poly, scale, domain, terrain_mat, taken_mat));
}

}  // namespace territory
