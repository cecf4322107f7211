/*
 * Builds the scene nodes of a boost, a picture plus a badge with disc, timer ring and icon, and
 * hands them to the battle through a wrapper that can outlive them. BoostViewMaker creates and
 * places a BoostView, then Init fills it. The ring is a mesh rebuilt for every timer value, while
 * a hit only tweens the badge's scale. View and wrapper are tied by onViewDestroyed: whichever
 * goes first cuts the link, so neither calls into a dead object.
 */
#include "presentation/BoostViews.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "battle/BoostSO.h"
#include "battle/ShieldBoost.h"
#include "engine/Mesh.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/ContentManager.h"
#include "presentation/PictureFit.h"

namespace territory {
namespace {

constexpr float kTwoPi = 6.2831853f;
const Texture* lookUp(ContentManager* content, const std::string& name, const std::string& group = "") {
    if (!content) return nullptr;
    const auto found = content->GetTex2D(ContentID(name, group), nullptr);
    return found ? found->texture() : nullptr;
}

// A band between the radii from straight up, clockwise, over that share of a turn.
Mesh ringMesh(float inner, float outer, float share) {
    // Vertices come in pairs, inner at even and outer at odd indices, and each step after the
    // first joins its pair to the previous one with two triangles. A share of 0.25 gives 16
    // segments, so 17 pairs; step 1 adds (0, 1, 3) and (0, 3, 2). A share of 0 gives an empty
    // mesh.
    Mesh m;
    share = std::clamp(share, 0.0f, 1.0f);
    if (share <= 0) return m;
    const int segments = std::max(1, static_cast<int>(std::ceil(BoostView::ringSegments * share)));
    for (int i = 0; i <= segments; ++i) {
        const float a = kTwoPi * share * static_cast<float>(i) / static_cast<float>(segments);
        const float2 dir(std::sin(a), std::cos(a));
        m.vertices.emplace_back(dir * inner, 0.0f);
        m.vertices.emplace_back(dir * outer, 0.0f);
        m.uv.emplace_back(0.5f, 0.5f);
        m.uv.emplace_back(0.5f, 0.5f);
        if (i == 0) continue;
        const int k = 2 * i;
        m.triangles.insert(m.triangles.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
    return m;
}

Mesh discMesh(float radius) {
    Mesh m;
    m.vertices.emplace_back(0.0f, 0.0f, 0.0f);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int i = 0; i < BoostView::ringSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / BoostView::ringSegments;
        m.vertices.emplace_back(std::sin(a) * radius, std::cos(a) * radius, 0.0f);
        m.uv.emplace_back(0.5f, 0.5f);
        // Vertex 0 is the centre, so rim point i is vertex i + 1. The last triangle, i = 63, wraps
        // to vertex 1 rather than to the centre.
        const int next = i + 1 == BoostView::ringSegments ? 1 : i + 2;
        m.triangles.insert(m.triangles.end(), {0, next, i + 1});
    }
    return m;
}

}  // namespace

void BoostView::Init(BoostType type, const BoostSO& data, ContentManager* content, TweenRunner* tweenRunner) {
    boostType = type;
    tweens = tweenRunner;
    if (!content) content = ContentManager::Instance();
    Scene& s = scene();
    const bool shield = type == BoostType::Shield;

    picture = &s.create<SpriteObject>("picture", this);
    picture->sorting(shield ? domeSort : barsSort);
    fitPicture(picture->renderer(), lookUp(content, shield ? "boost_shield_dome" : "boost_cage_bars"),
               shield ? domeSize : cageSize);
    if (shield) picture->color(domeColor);

    badge = &s.create("badge", this);
    badge->setLocalPosition(float3(badgeAt, 0));
    badgeBack = &s.create<MeshObject>("badgeBack", badge);
    badgeBack->sorting(badgeBackSort);
    badgeBack->renderer().mesh = discMesh(badgeRadius);
    badgeBack->color(badgeColor);
    timerFill = &s.create<MeshObject>("timerFill", badge);
    timerFill->sorting(timerSort);
    timerFill->color(shield ? shieldRingColor : cageRingColor);
    iconObject = &s.create<SpriteObject>("iconObject", badge);
    iconObject->sorting(iconSort);
    fitPicture(iconObject->renderer(), lookUp(content, data.icon.texture, data.icon.group), iconSize);
    // Must come after timerFill is created, because SetTimer builds no mesh without it.
    SetTimer(1);
}

// Values outside 0..1 are clamped. The band runs from 0.535 to 0.685, just inside the badge disc's
// 0.7.
void BoostView::SetTimer(float fill) {
    timer = std::clamp(fill, 0.0f, 1.0f);
    if (timerFill) timerFill->renderer().mesh = ringMesh(ringRadius - ringWidth / 2, ringRadius + ringWidth / 2, timer);
}

void BoostView::PlayHitAnimation() {
    if (!tweens || !badge) return;
    // A hit during a pulse is ignored, so rapid hits don't restart it midway. A finished pulse
    // that is still alive is replayed instead of being built again.
    if (shieldScaleAnim.isPlaying()) return;
    if (shieldScaleAnim.isAlive()) {
        shieldScaleAnim.restart();
        return;
    }
    SceneObject* node = badge;
    const auto get = [node] { return node->localScale(); };
    const auto set = [node](float3 scale) { node->setLocalScale(scale); };
    Sequence pulse;
    pulse.append(scaleTo(get, set, ShieldBoost::scalePercent, ShieldBoost::scaleTime))
        .append(scaleTo(get, set, 1, ShieldBoost::scaleTime));
    // The setters hold a raw pointer to the badge; owning the pulse by this view lets onDestroy
    // kill it through killAll(this).
    pulse.owner(this);
    pulse.keep();
    shieldScaleAnim = tweens->play(pulse);
}

void BoostView::Highlight(bool enabled) {
    const int layer = enabled ? SortingLayers::Highlight : SortingLayers::Town;
    // The parts have different pointer types, so the list names their common base. Parts that Init
    // hasn't made yet are skipped.
    for (IGraphicObject* part : std::initializer_list<IGraphicObject*>{picture, badgeBack, timerFill, iconObject}) {
        if (part) part->sortingLayerID(layer);
    }
}

void BoostView::onDestroy() {
    if (tweens) tweens->killAll(this);
    if (onViewDestroyed) {
        // Moved out before the call, so the callback runs once even if it touches onViewDestroyed
        // itself.
        auto notify = std::move(onViewDestroyed);
        onViewDestroyed = nullptr;
        notify();
    }
}

OwnedBoostView::OwnedBoostView(BoostView& view) : view_(&view) {
    // The callback captures this wrapper's address and replaces any earlier one, so a view can
    // have only one wrapper at a time.
    view.onViewDestroyed = [this] { view_ = nullptr; };
}

OwnedBoostView::~OwnedBoostView() { Destroy(); }

void OwnedBoostView::SetTimer(float fill) {
    if (view_) view_->SetTimer(fill);
}

void OwnedBoostView::PlayHitAnimation() {
    if (view_) view_->PlayHitAnimation();
}

void OwnedBoostView::Highlight(bool enabled) {
    if (view_) view_->Highlight(enabled);
}

void OwnedBoostView::Destroy() {
    if (!view_) return;
    BoostView* view = view_;
    view_ = nullptr;
    // The view may outlive this wrapper until its removal, so its callback is dropped first;
    // otherwise it would write into a destroyed wrapper. Clearing view_ beforehand makes a second
    // Destroy, such as the destructor's, do nothing.
    view->onViewDestroyed = nullptr;
    view->destroy();
}

BoostViewMaker::BoostViewMaker(Scene& s, SceneObject* p, TweenRunner& t, ContentManager* books)
    : scene(s), parent(p), tweens(t), content(books) {}

BoostView& BoostViewMaker::createBoostView(BoostType type, const BoostSO& data, float3 position, float scale) {
    BoostView& view = scene.create<BoostView>(type == BoostType::Shield ? "ShieldBoost" : "CageBoost", parent);
    view.setLocalPosition(position);
    view.setLocalScale(float3(scale, scale, scale));
    view.Init(type, data, content, &tweens);
    return view;
}

std::unique_ptr<IBoostView> BoostViewMaker::makeBoostView(BoostType type, const BoostSO& data, const Town&,
                                                          float3 position, float scale) {
    // createBoostView and Init treat whatever isn't a shield as a cage, so other types must be
    // turned away here.
    if (type != BoostType::Shield && type != BoostType::Cage) return nullptr;
    return std::make_unique<OwnedBoostView>(createBoostView(type, data, position, scale));
}

}  // namespace territory
