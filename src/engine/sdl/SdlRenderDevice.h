// The render device of the SDL backend: each batch becomes one SDL_RenderGeometry call, its texture
// uploaded once and refreshed when the texture's version changes. The window and the headless
// renderer each own one over their SDL_Renderer.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace territory {

// A rectangle of the renderer's output in output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class SdlRenderDevice final : public IRenderDevice {
public:
    // What endFrame does with the finished frame.
    enum class FrameEnd {
        Present,  // shows it (a window)
        Keep,     // leaves it in the target to be read back (headless)
    };

    // Draws through renderer, which must outlive the device; the drawing covers the whole output.
    SdlRenderDevice(SDL_Renderer* renderer, FrameEnd frameEnd);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // The size of the drawing area.
    int width() const override { return area_.w; }
    int height() const override { return area_.h; }
    void beginFrame(Color clear) override;
    void draw(const DrawBatch& batch) override;
    void endFrame() override;

    // Where the drawing lands on the output; what lies outside it is cleared to black (the window's
    // letterbox bars). Batches are drawn in coordinates relative to its top-left corner.
    void setDrawArea(PixelRect area);
    const PixelRect& drawArea() const { return area_; }

    // Frees the renderer's copy of a texture at once. Copies are also freed on their own once their
    // texture goes undrawn for a while: an id is never reused, so a texture that is gone is never
    // drawn again and its copy ages out.
    void release(const Texture& texture);
    // How many textures have a copy on the renderer.
    std::size_t cachedTextures() const { return cache_.size(); }

    // Frames a texture may go undrawn before its copy is freed.
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 600;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* textureFor(const Texture& texture);
    // The image with a one-texel border taken from its opposite edges (kept in padded_).
    const Image& wrappedBorder(const Image& image);
    Image padded_;
    void releaseIdle();

    SDL_Renderer* renderer_;
    FrameEnd frameEnd_;
    PixelRect area_;
    std::unordered_map<std::uint64_t, CachedTexture> cache_;
    std::vector<SDL_Vertex> vertices_;  // reused between draws
    std::uint64_t frame_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace territory
