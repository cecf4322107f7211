/*
 * Keeps the picture in the sprite renderer alone, so init, setSprite and sprite all need the
 * renderer that onCreate adds; the animation controls have no effect on it.
 */
#include "presentation/TrivialSpriteAnimated.h"

#include "engine/Renderables.h"

namespace territory {

void TrivialSpriteAnimated::onCreate() { addRenderer<SpriteRenderer>(); }

void TrivialSpriteAnimated::init(const Texture* picture, float3 position, float3 scale) {
    setLocalPosition(position);
    setLocalScale(scale);
    setSprite(picture);
}

void TrivialSpriteAnimated::setSprite(const Texture* picture) { rendererAs<SpriteRenderer>()->texture = picture; }

const Texture* TrivialSpriteAnimated::sprite() const { return rendererAs<SpriteRenderer>()->texture; }

}  // namespace territory
