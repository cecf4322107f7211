/*
 * Builds one 4 by 4 white texture on the first call and hands that same shared object to every
 * later caller.
 */
#include "presentation/ContentAssets.h"

#include <algorithm>

namespace territory {

std::shared_ptr<const Texture2D> whiteTexture() {
    static const auto white = [] {
        Image pixels(4, 4);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{255});
        return std::make_shared<const Texture2D>(Texture2D{"white", 4, 4, std::make_shared<Texture>(std::move(pixels))});
    }();
    return white;
}

}  // namespace territory
