/*
 * Builds drawable scene objects and materials, filling in parents, content books, camera and tween
 * runner so that callers pass only what varies. init chooses those shared settings and should run
 * before the create methods, which read them at the time of each call. Flat regions and region
 * views hang under backgroundParent, while labels, panels and sprites go under parent. Pictures
 * and source materials are looked up through content(), and the lookups here allow for there being
 * no books at all.
 */
#include "presentation/ViewFactory.h"

#include <algorithm>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "geometry/Polygon.h"
#include "geometry/Utils.h"
#include "presentation/ContentManager.h"
#include "presentation/LabelObject.h"
#include "presentation/RegionLockUI.h"
#include "presentation/RegionView.h"
#include "presentation/TrivialSpriteAnimated.h"

namespace territory {

ViewFactory::ViewFactory(Scene& s, TweenRunner& t) : scene(s), tweens(t) {}

void ViewFactory::init(SceneObject* object_parent, ContentManager* content, CameraScript* camera,
                       SceneObject* background_parent) {
    SceneObject* game = scene.find("Game");
    // "Game" is made only when at least one parent was left out and the scene has none yet; with
    // both parents given, the scene stays as it was.
    if ((!object_parent || !background_parent) && !game) game = &scene.create("Game");
    parent = object_parent ? object_parent : game;
    backgroundParent = background_parent ? background_parent : game;
    content_manager = content;
    mainCam = camera;
}

// Resolved at each call, so without books of its own the factory follows whatever shared instance
// exists at that moment.
ContentManager* ViewFactory::content() const {
    return content_manager ? content_manager : ContentManager::Instance();
}

const Texture* ViewFactory::texture(const ContentID& id) const {
    const ContentManager* books = content();
    if (!books) return nullptr;
    const auto tex = books->GetTex2D(id);
    return tex ? tex->texture() : nullptr;
}

RegionView& ViewFactory::createRegionView(const Polygon& poly, float scale, const Domain2d* uv_domain,
                                          RegionViewGroup* group) {
    RegionView& view = scene.create<RegionView>("RegionView", backgroundParent);
    view.tweens = &tweens;
    view.Init(poly, scale, uv_domain, std::nullopt, std::nullopt, group);
    // The position is read after Init and shifted, so any offset or depth Init gave the view is
    // kept.
    const float3 at = view.localPosition();
    view.setLocalPosition(float3(at.x + poly.center.x, at.y + poly.center.y, at.z));
    return view;
}

MeshObject& ViewFactory::createRegion(const Polygon& poly, float scale, const Domain2d* uv_domain,
                                      const std::string& biome, std::optional<Color> color,
                                      std::optional<SortID> sort) {
    MeshObject& region = scene.create<MeshObject>("Region", backgroundParent);
    region.renderer().mesh = Utils::ToMesh(poly.verts, poly.center, 0, uv_domain, poly.center);
    region.setLocalScale(float3(scale, scale, 1));
    // An empty biome counts as "TerrainDefault". The lookup may give null, and the region is then
    // made without a texture.
    region.texture(texture(ContentID(biome.empty() ? "TerrainDefault" : biome, "terrain")));
    region.sorting(sort.value_or(SortID::Default()));
    region.color(color.value_or(Color(1, 1, 1, 1)));
    const float3 at = region.localPosition();
    region.setLocalPosition(float3(at.x + poly.center.x, at.y + poly.center.y, at.z));
    return region;
}

LabelObject& ViewFactory::createLabel(float2 pos, float scale) {
    LabelObject& label = scene.create<LabelObject>("LabelObject", parent);
    label.Init(pos, scale, mainCam);
    return label;
}

RegionLockUI& ViewFactory::createPackLabel(float2 pos, float scale) {
    RegionLockUI& panel = scene.create<RegionLockUI>("RegionLockUICanvas", parent);
    // The tween runner is handed over before Init, so it is already in place while the panel sets
    // itself up.
    panel.tweens = &tweens;
    panel.Init(pos, scale, mainCam);
    return panel;
}

SpriteObject& ViewFactory::createSimpleSprite(const Texture* tex, float size) {
    // With neither a picture nor books the sprite is still made, but has no texture and keeps the
    // renderer's own pixels per unit.
    if (!tex) {
        if (const ContentManager* books = content()) tex = books->defaultTexture()->texture();
    }
    SpriteObject& sprite = scene.create<SpriteObject>("Sprite", parent);
    SpriteRenderer& r = sprite.renderer();
    r.texture = tex;
    if (tex) {
        // A 256 by 128 picture at size 2 gets 256 / 2 = 128 pixels per unit and shows as 2 by 1
        // units. At size 0 it gets 100 and shows as 2.56 by 1.28.
        r.pixelsPerUnit =
            size == 0 ? 100.0f : static_cast<float>(std::max(tex->width(), tex->height())) / size;
    }
    return sprite;
}

TrivialSpriteAnimated& ViewFactory::createTrivialSpriteAnimated(const Texture* sprite, float3 pos, float3 scale,
                                                               SceneObject* under) {
    TrivialSpriteAnimated& object = scene.create<TrivialSpriteAnimated>("TrivialSpriteAnimated", under ? under : parent);
    object.init(sprite, pos, scale);
    return object;
}

TrivialSpriteAnimated& ViewFactory::createTrivialSpriteAnimated(const Texture* sprite, SceneObject* under) {
    return createTrivialSpriteAnimated(sprite, float3(0, 0, 0), float3(1, 1, 1), under);
}

std::shared_ptr<Material> ViewFactory::createMaterial(const Material& source, const Texture* tex,
                                                      std::optional<Color> color) {
    // Changes go to a fresh copy, so the source material and whatever else uses it keep their
    // look. The copy loses its name, and a null texture or absent colour leaves the source's value
    // in place.
    auto m = std::make_shared<Material>(source);
    m->name.clear();
    if (tex) m->texture = tex;
    if (color) m->color = *color;
    return m;
}

std::shared_ptr<Material> ViewFactory::createMaterial(const ContentID& id, const Texture* tex,
                                                      std::optional<Color> color) const {
    const ContentManager* books = content();
    // When there are no books or the lookup gives null, the copy starts from a default-constructed
    // Material.
    const auto source = books ? books->GetMaterial(id) : nullptr;
    return createMaterial(source ? *source : Material{}, tex, color);
}

std::shared_ptr<Material> ViewFactory::createMaterial(const Texture* tex, std::optional<Color> color) const {
    const ContentManager* books = content();
    const auto source = books ? books->defaultMaterial() : nullptr;
    return createMaterial(source ? *source : Material{}, tex, color);
}

}  // namespace territory
