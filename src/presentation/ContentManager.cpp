/*
 * Turns the scene's asset lists into hash maps keyed by name and group, and answers lookups from
 * them. The first manager alive registers itself in a static pointer, and Instance() runs Init()
 * on it if that has not happened yet. The lists must be filled before then, since later changes to
 * them stay unseen until Init() runs again. The lookups themselves never trigger booking.
 */
#include "presentation/ContentManager.h"

#include <string>

namespace territory {
namespace {

template <class T>
void bookAll(std::unordered_map<ContentID, std::shared_ptr<const T>>& book,
             const std::vector<std::shared_ptr<const T>>& items, const std::string& group) {
    for (const auto& item : items) {
        if (item) book[ContentID(item->name, group)] = item;  // an empty slot of a list books nothing
    }
}

// A booked null counts as found and is returned as it is; the fallback serves only ids with no
// entry.
template <class T>
std::shared_ptr<const T> lookUp(const std::unordered_map<ContentID, std::shared_ptr<const T>>& book,
                                const ContentID& id, std::shared_ptr<const T> fallback) {
    const auto found = book.find(id);
    return found != book.end() ? found->second : fallback;
}

}  // namespace

ContentManager* ContentManager::scene_ = nullptr;

ContentManager::ContentManager() {
    if (!scene_) scene_ = this;
}

ContentManager::~ContentManager() {
    // Only the registered manager clears the pointer. A second one that outlives it is not
    // promoted, so Instance() gives null until another is constructed.
    if (scene_ == this) scene_ = nullptr;
}

ContentManager* ContentManager::Instance() {
    if (scene_ && !scene_->booked_) scene_->Init();
    return scene_;
}

// The books are not cleared first, so a list item replaces an entry that AddOrSetTex2D() made
// earlier under the same id, and other entries stay. A terrain "Hill" is keyed ("Hill", "terrain")
// and cannot clash with a texture keyed ("Hill", "").
void ContentManager::Init() {
    booked_ = true;
    bookAll(_texturesBook, terrains, "terrain");
    bookAll(_texturesBook, textures, "");
    bookAll(_materialsBook, materials, "");
    bookAll(_spritesBook, sprites, "");
    bookAll(_prefabBook, prefabs, "");
    bookAll(_texturesBook, unit_tex, "units");
}

std::shared_ptr<const Texture2D> ContentManager::GetTex2D(const ContentID& cid, std::shared_ptr<const Texture2D> def) const {
    return lookUp(_texturesBook, cid, std::move(def));
}

std::shared_ptr<const SpriteAsset> ContentManager::GetSprite(const ContentID& cid, std::shared_ptr<const SpriteAsset> def) const {
    return lookUp(_spritesBook, cid, std::move(def));
}

std::shared_ptr<const Prefab> ContentManager::GetPrefab(const ContentID& cid, std::shared_ptr<const Prefab> def) const {
    return lookUp(_prefabBook, cid, std::move(def));
}

std::shared_ptr<const Material> ContentManager::GetMaterial(const ContentID& id) const {
    return lookUp(_materialsBook, id, defaultMaterial());
}

void ContentManager::AddOrSetTex2D(std::shared_ptr<const Texture2D> item, const ContentID& id) { _texturesBook[id] = std::move(item); }

void ContentManager::AddOrSetSprite(std::shared_ptr<const SpriteAsset> item, const ContentID& id) { _spritesBook[id] = std::move(item); }

void ContentManager::AddOrSetMaterial(std::shared_ptr<const Material> item, const ContentID& id) { _materialsBook[id] = std::move(item); }

std::shared_ptr<const Texture2D> ContentManager::defaultTexture() const { return _defaultTexture ? _defaultTexture : whiteTexture(); }

void ContentManager::defaultTexture(std::shared_ptr<const Texture2D> texture) { _defaultTexture = std::move(texture); }

std::shared_ptr<const Material> ContentManager::defaultMaterial() const { return _defaultMaterial; }

void ContentManager::defaultMaterial(std::shared_ptr<const Material> material) { _defaultMaterial = std::move(material); }

}  // namespace territory
