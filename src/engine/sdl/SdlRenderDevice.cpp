/*
 * Draws the engine's batches through an SDL_Renderer and caches an SDL copy of each texture by its
 * id. A frame is beginFrame, the draw calls, then endFrame; draw gets its texture from textureFor,
 * which uploads only when there is no copy or the version differs. The frame counter ties the
 * cache together: textureFor stamps copies with it, and endFrame advances it and now and then has
 * releaseIdle drop those with old stamps. A new drawing area reaches the viewport at the next
 * beginFrame.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <SDL.h>

#include <string>

#include "engine/Log.h"

namespace territory {
namespace {

Uint8 toByte(float channel) {
    // Written so that NaN lands on 0 rather than in an undefined conversion.
    if (!(channel > 0.0f)) return 0;
    // Below full brightness, adding 0.5 rounds to the nearest byte: a channel of 0.5 gives 127.5 +
    // 0.5 = 128.
    if (channel >= 1.0f) return 255;
    return static_cast<Uint8>(channel * 255.0f + 0.5f);
}

// How often the cache is swept for copies nobody drew lately.
constexpr std::uint64_t kSweepEveryFrames = 60;

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FrameEnd frameEnd)
    : renderer_(renderer), frameEnd_(frameEnd) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    area_ = {0, 0, w, h};
    // Untextured batches take the renderer's blend mode, textured ones their texture's.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    // Destroying a renderer also frees its textures, so this has to run while the renderer still
    // exists.
    for (auto& [id, cached] : cache_) SDL_DestroyTexture(cached.texture);
}

void SdlRenderDevice::setDrawArea(PixelRect area) { area_ = area; }

void SdlRenderDevice::beginFrame(Color clear) {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Compared with the current output every frame: once the output grows, an unchanged area
    // counts as letterboxed until setDrawArea is called.
    const bool letterboxed = area_.x != 0 || area_.y != 0 || area_.w != outW || area_.h != outH;

    // Drops the viewport a letterboxed frame left behind, so that a frame without bars covers the
    // whole output again.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (letterboxed) {
        // SDL_RenderClear ignores the viewport, so the bars are cleared first and the area filled after.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect viewport{area_.x, area_.y, area_.w, area_.h};
        SDL_RenderSetViewport(renderer_, &viewport);
        SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // a clear replaces, it does not blend
        SDL_RenderFillRect(renderer_, nullptr);
        // Without this, untextured batches would overwrite what lies beneath them instead of
        // blending.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderDevice::draw(const DrawBatch& batch) {
    if (batch.vertices.empty()) return;
    // Null also comes back when a texture has no usable pixels or could not be created; the batch
    // is then drawn in its vertex colours alone.
    SDL_Texture* texture = batch.texture ? textureFor(*batch.texture) : nullptr;

    // A tiling texture sits one texel inside its wrapped border: 0..1 maps onto the picture itself.
    float2 uvScale{1, 1}, uvShift{0, 0};
    if (texture && batch.texture->tiles) {
        const auto w = static_cast<float>(batch.texture->width());
        const auto h = static_cast<float>(batch.texture->height());
        // A picture 8 texels wide is 10 wide with its border, so u = 0 maps to 0.1 and u = 1 to
        // 0.9, the picture's own edges.
        uvScale = {w / (w + 2), h / (h + 2)};
        uvShift = {1 / (w + 2), 1 / (h + 2)};
    }
    vertices_.resize(batch.vertices.size());
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
        const RenderVertex& v = batch.vertices[i];
        vertices_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                  {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
                                  {uvShift.x + v.uv.x * uvScale.x, uvShift.y + v.uv.y * uvScale.y}};
    }
    // Without indices SDL reads the vertices as consecutive triples.
    const int* indices = batch.indices.empty() ? nullptr : batch.indices.data();
    const int result = SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                          indices, static_cast<int>(batch.indices.size()));
    if (result != 0 && !reportedFailure_) {
        // Once: a broken batch is usually broken every frame.
        reportedFailure_ = true;
        Log::warn(std::string("A batch could not be drawn: ") + SDL_GetError());
    }
}

void SdlRenderDevice::endFrame() {
    if (frameEnd_ == FrameEnd::Present) {
        SDL_RenderPresent(renderer_);
    } else {
        // SDL may hold draw commands back; flushing carries them out without presenting, so the
        // target keeps the frame.
        SDL_RenderFlush(renderer_);
    }
    ++frame_;
    if (frame_ % kSweepEveryFrames == 0) releaseIdle();
}

void SdlRenderDevice::release(const Texture& texture) {
    const auto it = cache_.find(texture.id());
    // Not an error: the texture may never have been drawn, or its copy may already have aged out.
    if (it == cache_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
}

// The result is overwritten by the next call, so it has to be uploaded before another texture is
// wrapped. The image must not be empty, as the modulo below would divide by zero; textureFor turns
// such images away first.
const Image& SdlRenderDevice::wrappedBorder(const Image& image) {
    const int w = image.width;
    const int h = image.height;
    Image& out = padded_;
    out = Image(w + 2, h + 2);
    for (int y = 0; y < h + 2; ++y) {
        // Adding h keeps the value from going negative: with h = 4, row 0 copies source row 3 and
        // row 5 copies source row 0.
        const int sy = (y - 1 + h) % h;
        for (int x = 0; x < w + 2; ++x) {
            const int sx = (x - 1 + w) % w;
            std::copy_n(image.at(sx, sy), 4, out.at(x, y));
        }
    }
    return out;
}

SDL_Texture* SdlRenderDevice::textureFor(const Texture& texture) {
    const Image& image = texture.image();
    const std::size_t expectedBytes = static_cast<std::size_t>(image.width) * image.height * 4;
    if (image.empty() || image.rgba.size() != expectedBytes) return nullptr;  // nothing to sample: plain colour

    // Inserts a blank entry for a new id. If creation then fails the entry is erased again, so
    // cachedTextures does not count it.
    CachedTexture& cached = cache_[texture.id()];
    cached.lastFrame = frame_;
    // The pointer is tested as well because a blank entry's version 0 could equal the texture's
    // own.
    if (cached.texture && cached.version == texture.version()) return cached.texture;

    const Image& upload = texture.tiles ? wrappedBorder(image) : image;
    // An SDL texture cannot change size, so a resized picture needs a new one; otherwise the old
    // one is refreshed in place.
    if (cached.texture && (cached.width != upload.width || cached.height != upload.height)) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, upload.width,
                                           upload.height);
        if (!cached.texture) {
            Log::warn(std::string("A texture could not be created: ") + SDL_GetError());
            cache_.erase(texture.id());
            return nullptr;
        }
        cached.width = upload.width;
        cached.height = upload.height;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        // Sprites, text and terrain are scaled and rotated; nearest sampling would make them shimmer.
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(cached.texture, nullptr, upload.rgba.data(), upload.width * 4);
    cached.version = texture.version();
    return cached.texture;
}

void SdlRenderDevice::releaseIdle() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Strictly more than the limit: a copy last drawn in frame 0 survives the sweep at frame
        // 600 and goes at the next one, frame 660.
        if (frame_ - it->second.lastFrame > kIdleFramesBeforeRelease) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace territory
