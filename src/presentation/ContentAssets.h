// The handles content lookup books: plain descriptions of a texture, a material, a sprite and an
// object template. Drawing fills in the pixels and the objects behind them; lookup only needs their
// names and the few facts here.
#pragma once

#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/RenderDevice.h"
#include "engine/Vec.h"

namespace territory {

// A picture: its asset name, its size in pixels and its pixels (none for a bare handle).
struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
    std::shared_ptr<Texture> pixels;

    // What renderers draw with: the pixels, or null.
    const Texture* texture() const { return pixels.get(); }
};

// A picture cut from a texture: its asset name, its texture, and the area of the texture it shows.
struct SpriteAsset {
    std::string name;
    std::shared_ptr<const Texture2D> texture;
    float2 position;  // lower-left corner of the area, in texture pixels
    float2 size;      // size of the area, in texture pixels; zero for the whole texture
};

// An object template the factory copies to build scene objects ("Town", "Unit", ...).
struct Prefab {
    std::string name;
};

// The engine's plain white texture: the fallback of every texture lookup that has no other.
std::shared_ptr<const Texture2D> whiteTexture();

}  // namespace territory
