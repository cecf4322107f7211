// The handles content lookup books: plain descriptions of a texture, a material, a sprite and an
// object template. Drawing fills in the pixels and the objects behind them; lookup only needs their
// names and the few facts here.
#pragma once

#include <memory>
#include <string>

#include "engine/Vec.h"

namespace territory {

// A picture: its asset name and its size in pixels.
struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
};

// How a surface is painted: a tint over a texture (no texture paints the plain tint).
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<const Texture2D> texture;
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
