/*
 * Numbers textures from an atomic counter, so ids stay distinct even when threads create them
 * concurrently.
 */
#include "engine/RenderDevice.h"

#include <atomic>

namespace territory {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace territory
