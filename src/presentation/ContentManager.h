// The main scene's content books: the asset lists the scene hands over, booked by ContentID so
// code can ask for "the terrain texture of this biome" or "the template Town" by name.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "presentation/ContentAssets.h"
#include "presentation/ContentID.h"

namespace territory {

class ContentManager {
public:
    // Joins the scene: the first content manager alive is the one Instance() finds.
    ContentManager();
    ~ContentManager();
    ContentManager(const ContentManager&) = delete;
    ContentManager& operator=(const ContentManager&) = delete;

    // The scene's content manager, booked on first use; null when the scene has none.
    static ContentManager* Instance();

    std::shared_ptr<const Texture2D> _defaultTexture;   // null reads as the plain white texture
    std::shared_ptr<const Material> _defaultMaterial;
    std::vector<std::shared_ptr<const Texture2D>> terrains;  // booked in group "terrain"
    std::vector<std::shared_ptr<const Texture2D>> textures;
    std::vector<std::shared_ptr<const Material>> materials;
    std::vector<std::shared_ptr<const SpriteAsset>> sprites;
    std::vector<std::shared_ptr<const Prefab>> prefabs;
    std::vector<std::shared_ptr<const Texture2D>> unit_tex;  // booked in group "units"

    std::unordered_map<ContentID, std::shared_ptr<const Texture2D>> _texturesBook;
    std::unordered_map<ContentID, std::shared_ptr<const Material>> _materialsBook;
    std::unordered_map<ContentID, std::shared_ptr<const SpriteAsset>> _spritesBook;
    std::unordered_map<ContentID, std::shared_ptr<const Prefab>> _prefabBook;

    // Books every list under (asset name, list group); a later item with the same id replaces an earlier one.
    void Init();

    // The booked texture, or def.
    std::shared_ptr<const Texture2D> GetTex2D(const ContentID& cid, std::shared_ptr<const Texture2D> def = nullptr) const;
    // The booked sprite, or def.
    std::shared_ptr<const SpriteAsset> GetSprite(const ContentID& cid, std::shared_ptr<const SpriteAsset> def = nullptr) const;
    // The booked template, or def.
    std::shared_ptr<const Prefab> GetPrefab(const ContentID& cid, std::shared_ptr<const Prefab> def = nullptr) const;
    // The booked material, or the default material.
    std::shared_ptr<const Material> GetMaterial(const ContentID& id) const;

    // Books or replaces one texture.
    void AddOrSetTex2D(std::shared_ptr<const Texture2D> item, const ContentID& id);
    // Books or replaces one sprite.
    void AddOrSetSprite(std::shared_ptr<const SpriteAsset> item, const ContentID& id);
    // Books or replaces one material.
    void AddOrSetMaterial(std::shared_ptr<const Material> item, const ContentID& id);

    // The fallback texture: the one set, else the plain white texture.
    std::shared_ptr<const Texture2D> defaultTexture() const;
    void defaultTexture(std::shared_ptr<const Texture2D> texture);
    // The fallback material (null when none is set).
    std::shared_ptr<const Material> defaultMaterial() const;
    void defaultMaterial(std::shared_ptr<const Material> material);

private:
    bool booked_ = false;
    static ContentManager* scene_;
};

}  // namespace territory
