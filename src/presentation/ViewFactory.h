// The drawing half of the object factory: region views, flat regions, materials, labels and
// sprites made in the main scene under the map's parents, from the content books.
#pragma once

#include <memory>
#include <optional>

#include "engine/Material.h"
#include "engine/Vec.h"
#include "geometry/Domain2d.h"
#include "presentation/ContentID.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class CameraScript;
class ContentManager;
class LabelObject;
class Polygon;
class RegionLockUI;
class RegionView;
class RegionViewGroup;
class Scene;
class SceneObject;
class Texture;
class TrivialSpriteAnimated;
class TweenRunner;

class ViewFactory {
public:
    // Makes objects in scene; without parents they are made under a root "Game" object.
    ViewFactory(Scene& scene, TweenRunner& tweens);

    Scene& scene;
    TweenRunner& tweens;
    SceneObject* parent = nullptr;            // the map's objects
    SceneObject* backgroundParent = nullptr;  // the flat regions behind them
    ContentManager* content_manager = nullptr;
    CameraScript* mainCam = nullptr;

    // Picks the parents (default: the scene's "Game" object, made when missing), the content books
    // (default: the shared ones) and the camera.
    void init(SceneObject* object_parent = nullptr, ContentManager* content = nullptr, CameraScript* camera = nullptr,
              SceneObject* background_parent = nullptr);

    // A region view on poly under the background parent, moved by the polygon's centre.
    RegionView& createRegionView(const Polygon& poly, float scale, const Domain2d* uv_domain = nullptr,
                                 RegionViewGroup* group = nullptr);
    // A flat region mesh with the terrain texture biome (group "terrain"; "TerrainDefault" by
    // default), a sort key and a tint.
    MeshObject& createRegion(const Polygon& poly, float scale = 1, const Domain2d* uv_domain = nullptr,
                             const std::string& biome = "TerrainDefault", std::optional<Color> color = std::nullopt,
                             std::optional<SortID> sort = std::nullopt);
    // A level label at pos.
    LabelObject& createLabel(float2 pos, float scale = 1);
    // A pack lock panel at pos.
    RegionLockUI& createPackLabel(float2 pos, float scale = 1);
    // A sprite object of tex (the content's default texture when none), size world units on its
    // longer side (100 pixels per unit when 0).
    SpriteObject& createSimpleSprite(const Texture* tex = nullptr, float size = 0);

    // A picture standing in for an animated object, under parent (the map's objects by default).
    TrivialSpriteAnimated& createTrivialSpriteAnimated(const Texture* sprite, float3 pos, float3 scale = {1, 1, 1},
                                                       SceneObject* parent = nullptr);
    TrivialSpriteAnimated& createTrivialSpriteAnimated(const Texture* sprite, SceneObject* parent = nullptr);

    // A copy of source with the texture and colour set when given.
    static std::shared_ptr<Material> createMaterial(const Material& source, const Texture* tex = nullptr,
                                                    std::optional<Color> color = std::nullopt);
    // The same from the content material of that id (the default material when none is booked).
    std::shared_ptr<Material> createMaterial(const ContentID& id, const Texture* tex = nullptr,
                                             std::optional<Color> color = std::nullopt) const;
    // The same from the content's default material.
    std::shared_ptr<Material> createMaterial(const Texture* tex = nullptr,
                                             std::optional<Color> color = std::nullopt) const;

    // The texture booked under id, or null.
    const Texture* texture(const ContentID& id) const;

private:
    ContentManager* content() const;
};

}  // namespace territory
