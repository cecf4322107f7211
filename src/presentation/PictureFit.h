// Fitting a picture to a size on the map: the texture's longer side spans the size, and without a
// texture a plain square of that size stands in.
#pragma once

#include <algorithm>

#include "engine/Renderables.h"

namespace territory {

// Shows texture on r, its longer side `size` local units; without one a plain square of that size.
inline void fitPicture(SpriteRenderer& r, const Texture* texture, float size) {
    constexpr float plainPixels = 128;
    r.texture = texture;
    if (texture) {
        r.sourceRect = {};
        r.pixelsPerUnit = static_cast<float>(std::max(texture->width(), texture->height())) / size;
    } else {
        r.sourceRect = {0, 0, plainPixels, plainPixels};
        r.pixelsPerUnit = plainPixels / size;
    }
}

}  // namespace territory
