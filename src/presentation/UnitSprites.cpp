/*
 * Draws the visible units from a pool of sprite nodes. Each sync fills slots in list order and
 * switches off those left over from the sync before. A slot isn't tied to a unit, so it remembers
 * its picture and looks up a texture only when that changes. If the scene removes the root node,
 * the pool is emptied and later syncs do nothing.
 */
#include "presentation/UnitSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "battle/Unit.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/ContentManager.h"
#include "world/GameScene.h"

namespace territory {

// The node the unit sprites hang under; it tells its owner when the scene removes it.
class UnitSpritesRoot final : public SceneObject {
public:
    UnitSprites* owner = nullptr;

protected:
    // The sprites hang under this node, so the owner's pointers to them are dropped along with the
    // root.
    void onDestroy() override {
        if (!owner) return;
        owner->root_ = nullptr;
        owner->sprites_.clear();
        owner->pictures_.clear();
        owner->shown_ = 0;
    }
};

UnitSprites::UnitSprites(Scene& scene, SceneObject* parent, ContentManager* content)
    : scene_(scene), content_(content) {
    auto& root = scene_.create<UnitSpritesRoot>("Units", parent);
    root.owner = this;
    root_ = &root;
}

UnitSprites::~UnitSprites() {
    if (!root_) return;
    // The link is cut first, so the root's onDestroy can't write into an owner that is already
    // gone.
    static_cast<UnitSpritesRoot*>(root_)->owner = nullptr;
    root_->destroy();
}

void UnitSprites::grow() {
    sprites_.reserve(sprites_.size() + blockSize);
    for (std::size_t i = 0; i < blockSize; ++i) {
        SpriteObject& sprite = scene_.create<SpriteObject>("Unit", root_);
        sprite.sorting(SortID(SortingLayers::Unit, sortingOrder));
        sprite.setActive(false);
        sprites_.push_back(&sprite);
    }
    // Slot i of pictures_ describes slot i of sprites_, so both must keep the same length.
    pictures_.resize(sprites_.size());
}

const Texture* UnitSprites::texture(const Sprite& picture) {
    const ContentManager* books = content_ ? content_ : ContentManager::Instance();
    if (!books) return nullptr;
    const auto found = books->GetTex2D(ContentID(picture.texture, picture.group), books->defaultTexture());
    return found ? found->texture() : nullptr;
}

void UnitSprites::sync(const GameScene& record) {
    if (!root_) return;
    std::size_t next = 0;
    for (const Unit* unit : record.units) {
        if (!unit || !unit->visible) continue;
        // Slots run out only when next reaches the pool's size; one more block is then enough for
        // this unit.
        if (next == sprites_.size()) grow();
        SpriteObject& sprite = *sprites_[next];
        if (pictures_[next] != unit->sprite) {
            pictures_[next] = unit->sprite;
            SpriteRenderer& r = sprite.renderer();
            r.texture = texture(unit->sprite);
            // The picture's longer side is its world size (one unit when unsized) before the node's scale.
            const float size = unit->sprite.worldSize > 0 ? unit->sprite.worldSize : 1.0f;
            if (r.texture) {
                r.sourceRect = {};
                r.pixelsPerUnit = static_cast<float>(std::max(r.texture->width(), r.texture->height())) / size;
            } else {
                // One pixel at 1 / size pixels per unit makes a plain square of the wanted size.
                r.sourceRect = {0, 0, 1, 1};
                r.pixelsPerUnit = 1 / size;
            }
        }
        sprite.setLocalPosition(unit->nodePosition);
        // Turns the sprite's up axis to the heading: (0, 1) gives no turn.
        sprite.setLocalRotation(std::atan2(-unit->heading.x, unit->heading.y));
        sprite.setLocalScale(unit->scale);
        sprite.color(unit->color);
        if (!sprite.activeSelf()) sprite.setActive(true);
        ++next;
    }
    // With 5 shown before and 3 now, slots 3 and 4 are switched off.
    for (std::size_t i = next; i < shown_; ++i) sprites_[i]->setActive(false);
    shown_ = next;
}

}  // namespace territory
