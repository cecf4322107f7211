// What a frame is handed to: batches of textured, coloured triangles in screen pixels, in drawing
// order. The window and the headless backend draw them with SDL; the counting device only counts,
// so the cost of preparing a frame can be measured apart from rasterising it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/Image.h"
#include "engine/Vec.h"

namespace territory {

// A texture as the device sees it: an image with an identity that stays for its lifetime and a
// version that changes when its pixels do, so a backend can keep its own copy and refresh it.
class Texture {
public:
    explicit Texture(Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // Replaces the pixels (a new version).
    void setImage(Image image);

    // The texture repeats across surfaces (terrain, sea, effect patterns): a device that filters
    // keeps a wrapped border around it, so the pieces of a tiled surface join without a seam.
    bool tiles = false;

private:
    Image image_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// One corner of a triangle: where it lands on the screen (pixels, y down), its colour, and where
// it reads the texture (0..1, v down).
struct RenderVertex {
    float2 position;
    Color color{1, 1, 1, 1};
    float2 uv;
};

// One batch: triangles that share a texture (none = plain colour), drawn in one call.
struct DrawBatch {
    const Texture* texture = nullptr;
    std::span<const RenderVertex> vertices;
    std::span<const int> indices;  // triples into vertices
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    // Size of the drawing surface in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Starts a frame cleared to color.
    virtual void beginFrame(Color clear) = 0;
    // Draws one batch on top of what is drawn.
    virtual void draw(const DrawBatch& batch) = 0;
    // Ends the frame (shows it in a window).
    virtual void endFrame() = 0;
};

// A device that rasterises nothing: it counts the calls, triangles and vertices of each frame.
class CountingRenderDevice final : public IRenderDevice {
public:
    CountingRenderDevice(int w, int h) : width_(w), height_(h) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Color) override { drawCalls = triangles = vertices = 0; }
    void draw(const DrawBatch& batch) override {
        ++drawCalls;
        triangles += batch.indices.size() / 3;
        vertices += batch.vertices.size();
    }
    void endFrame() override { ++frames; }

    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t vertices = 0;
    std::size_t frames = 0;

private:
    int width_;
    int height_;
};

}  // namespace territory
