#include "presentation/ContentAssets.h"

namespace territory {

std::shared_ptr<const Texture2D> whiteTexture() {
    static const auto white = std::make_shared<const Texture2D>(Texture2D{"white", 4, 4});
    return white;
}

}  // namespace territory
