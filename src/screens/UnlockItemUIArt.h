// The pictures the results, unlock, hint and intro screens need beyond the shared kit: a game
// picture by its sprite (from the scene's content, painted on demand when the scene has none), and
// the glow behind an unlocked item.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace territory {

class ContentManager;
class Texture;

namespace ui {

// The texture a sprite names: the scene's booked one, else the game's painting of that name (kept for
// the whole run), else null.
const Texture* spriteTexture(const ContentManager* content, const Sprite& sprite);

// A white silhouette of a picture grown by `grow` pixels (for a tinted outline behind it), kept per picture.
const Texture* silhouette(const Texture* source, int grow);
// A light grey copy of a picture that keeps its shading, so a tint colours it (kept per picture).
const Texture* tintable(const Texture* source);

// Registers the pictures painted here with the kit: "unlock_light" (a soft warm glow) and the
// effect badges "effect_<name>" used when the content has no icon. Safe to call more than once.
void registerScreenPictures();

}  // namespace ui
}  // namespace territory
