// Draws the battle's units: one pooled sprite per visible unit of the scene record, refreshed once
// a frame. Sprites are made in blocks of 100 as the battle grows and reused from then on; all of them
// sit on the "Unit" layer at one order, so units showing the same picture go out in one batch.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Sprite.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class ContentManager;
class GameScene;
class Scene;
class Texture;

class UnitSprites {
public:
    static constexpr std::size_t blockSize = 100;
    static constexpr int sortingOrder = 0;

    // Sprites are made in scene under parent (the map's objects, standing at the origin); pictures
    // come from content (the shared books when none).
    explicit UnitSprites(Scene& scene, SceneObject* parent = nullptr, ContentManager* content = nullptr);
    // Removes the sprites from their scene (at the end of the frame), unless the scene already did.
    ~UnitSprites();
    UnitSprites(const UnitSprites&) = delete;
    UnitSprites& operator=(const UnitSprites&) = delete;

    // Shows one sprite per visible unit of the scene record, at its node's position, turned along its
    // heading, at its scale, with its picture and tint; hides the rest of the pool.
    void sync(const GameScene& record);

    // Sprites made so far, and how many the last sync showed (the first ones of sprites()).
    std::size_t poolSize() const { return sprites_.size(); }
    std::size_t shown() const { return shown_; }
    const std::vector<SpriteObject*>& sprites() const { return sprites_; }

private:
    friend class UnitSpritesRoot;
    void grow();
    const Texture* texture(const Sprite& picture);

    Scene& scene_;
    SceneObject* root_ = nullptr;  // null once the scene has removed it
    ContentManager* content_;
    std::vector<SpriteObject*> sprites_;
    std::vector<std::optional<Sprite>> pictures_;  // what each sprite shows now
    std::size_t shown_ = 0;
};

}  // namespace territory
