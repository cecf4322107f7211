// How a surface is painted: a texture (or none, for plain colour), a tint, tiling, and named vector
// parameters for the looks built on it. Content books materials by name; meshes draw with them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Vec.h"

namespace territory {

class Texture;

struct Material {
    std::string name;                  // the content name it is booked under ("" for a private one)
    const Texture* texture = nullptr;  // none: plain colour
    Color color{1, 1, 1, 1};
    // Texture coordinates are read as uv * textureScale + textureOffset (tiling and scrolling).
    float2 textureScale{1, 1};
    float2 textureOffset{0, 0};

    // Sets a named parameter (kept in the order first set).
    void setVector(std::string_view key, float4 value);
    // A named parameter; zero when never set.
    float4 getVector(std::string_view key) const;
    bool hasVector(std::string_view key) const;

private:
    std::vector<std::pair<std::string, float4>> vectors_;
};

}  // namespace territory
