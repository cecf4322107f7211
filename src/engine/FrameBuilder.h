// Turns a scene into one frame for a render device: every enabled renderer of the active objects
// becomes screen-space triangles, sorted by sorting layer, order and sorting group, and neighbours in
// that order that share a texture go out as one batch. The buffers are kept from frame to frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/RenderDevice.h"
#include "engine/Vec.h"

namespace territory {

class ITextLayout;
class Renderer;
class Scene;
class SceneObject;
struct Camera2D;

// What the last frame cost.
struct FrameStats {
    std::size_t items = 0;      // renderers drawn
    std::size_t culled = 0;     // renderers left out as wholly off screen
    std::size_t drawCalls = 0;  // batches
    std::size_t vertices = 0;
    std::size_t triangles = 0;
};

class FrameBuilder {
public:
    // Prepares the frame for the device's size and draws it: beginFrame(clear), one draw per batch,
    // endFrame. Texts are drawn only when a text layout is given.
    void build(const Scene& scene, const Camera2D& camera, IRenderDevice& device, ITextLayout* text = nullptr,
               Color clear = {0, 0, 0, 1});
    // Prepares the batches for a screen of that size in pixels without drawing them.
    void prepare(const Scene& scene, const Camera2D& camera, float2 screen, ITextLayout* text = nullptr);
    // Draws the prepared batches as one frame.
    void submit(IRenderDevice& device, Color clear) const;
    // Draws the prepared batches into the frame the device has already begun, on top of what it holds,
    // without ending it: how the UI goes over the map in the same frame.
    void draw(IRenderDevice& device) const;

    // The prepared batches in drawing order; valid until the next prepare.
    std::span<const DrawBatch> batches() const { return batches_; }
    const FrameStats& stats() const { return stats_; }

    // Sort levels: up to three nested sorting groups, then the renderer's own key.
    static constexpr std::size_t sortLevels = 4;

private:
    struct Item {
        const Renderer* renderer;
        const Texture* texture;
        Affine2D world;
    };
    // Sorted apart from the items, so the sort moves little data.
    struct SortEntry {
        std::array<std::uint64_t, sortLevels> key;
        std::uint32_t sceneIndex;
        std::uint32_t item;
        std::uint32_t levels;  // levels in use; the rest are 0
    };
    struct GroupPath {
        std::array<std::uint64_t, sortLevels - 1> levels{};
        std::size_t depth = 0;
    };

    void collect(const SceneObject& object, const Affine2D& parentWorld, GroupPath path);
    // Appends the item's triangles to the frame's buffers.
    void emit(const Item& item);

    // Per-frame inputs.
    Affine2D toScreen_;
    ITextLayout* text_ = nullptr;
    std::uint32_t sceneCounter_ = 0;

    std::vector<Item> items_;
    std::vector<SortEntry> order_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    struct BatchStart {
        const Texture* texture;
        std::size_t firstVertex, firstIndex;
    };
    std::vector<BatchStart> batchStarts_;
    std::vector<DrawBatch> batches_;
    std::vector<float2> linePoints_;  // scratch for one line in world space
    std::vector<float2> lineNormals_;
    FrameStats stats_;
};

}  // namespace territory
