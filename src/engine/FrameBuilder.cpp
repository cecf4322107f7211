/*
 * Builds a frame in two passes over flat arrays. The first walks the scene tree, turning each
 * visible renderer into an item with its world matrix and a multi-level sort key. The second
 * visits the items in sorted order, appends their screen-space triangles to shared vertex and
 * index buffers, drops what lies off screen and cuts the rest into batches by texture. Preparing
 * must come before submitting or drawing, which only replay the stored batches. The text layout
 * and camera matrix set at the start of preparation are shared by both passes.
 */
#include "engine/FrameBuilder.h"

#include <algorithm>

#include "engine/Camera2D.h"
#include "engine/FrameGeometry.h"
#include "engine/Renderables.h"
#include "engine/Scene.h"
#include "engine/SortingLayers.h"

namespace territory {

namespace {

// One level of a sort key, compared as a number: layer position, then order, then ungrouped
// renderers before sorting groups, then the tie value (a texture for renderers, so equal keys batch;
// the group's place in the scene for groups, so a group's renderers stay together).
std::uint64_t sortLevel(int layerID, int order, bool group, std::uint32_t tie) {
    // From the top, the bits hold rank (49 and up), order (33 to 48), the group flag (32) and the
    // tie (0 to 31). Adding 32768 keeps negative orders below positive ones: order -1 becomes
    // 32767 and order 0 becomes 32768. The clamp stops a large order from spilling into the rank.
    const auto rank = static_cast<std::uint64_t>(SortingLayers::rank(layerID));
    const auto shiftedOrder = static_cast<std::uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    return rank << 49 | shiftedOrder << 33 | static_cast<std::uint64_t>(group ? 1 : 0) << 32 | tie;
}

// No texture gives 0, which no real texture has, so untextured renderers with equal layer and
// order sort next to each other.
std::uint32_t textureKey(const Texture* texture) {
    // Texture ids count up from 1 over the run, far below 2^32.
    return texture != nullptr ? static_cast<std::uint32_t>(texture->id()) : 0;
}

}  // namespace

void FrameBuilder::build(const Scene& scene, const Camera2D& camera, IRenderDevice& device, ITextLayout* text,
                         Color clear) {
    prepare(scene, camera, {static_cast<float>(device.width()), static_cast<float>(device.height())}, text);
    submit(device, clear);
}

void FrameBuilder::prepare(const Scene& scene, const Camera2D& camera, float2 screen, ITextLayout* text) {
    toScreen_ = camera.worldToScreenMatrix(screen);
    text_ = text;
    sceneCounter_ = 0;
    items_.clear();
    order_.clear();
    for (const SceneObject* root : scene.roots()) collect(*root, Affine2D{}, GroupPath{});

    // The first level that differs decides. Scene indices are unique, so the final comparison
    // leaves no ties and the unstable sort still gives the same order each time.
    std::sort(order_.begin(), order_.end(), [](const SortEntry& p, const SortEntry& q) {
        const std::uint32_t levels = std::max(p.levels, q.levels);
        for (std::uint32_t level = 0; level < levels; ++level) {
            if (p.key[level] != q.key[level]) return p.key[level] < q.key[level];
        }
        return p.sceneIndex < q.sceneIndex;
    });

    vertices_.clear();
    indices_.clear();
    batchStarts_.clear();
    stats_ = {};
    for (const SortEntry& entry : order_) {
        const Item& item = items_[entry.item];
        const std::size_t firstVertex = vertices_.size();
        const std::size_t firstIndex = indices_.size();
        emit(item);
        // An item without triangles counts as neither drawn nor culled; its stray vertices are
        // taken back so the next item starts cleanly.
        if (indices_.size() == firstIndex) {
            vertices_.resize(firstVertex);
            continue;
        }
        float2 lo = vertices_[firstVertex].position, hi = lo;
        for (std::size_t v = firstVertex + 1; v < vertices_.size(); ++v) {
            const float2 p = vertices_[v].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The bounding box is in pixels, and one that just touches the screen edge is kept.
        // Culling happens before batching, so an off-screen item cannot split two neighbours that
        // share a texture.
        if (hi.x < 0 || hi.y < 0 || lo.x > screen.x || lo.y > screen.y) {
            vertices_.resize(firstVertex);
            indices_.resize(firstIndex);
            ++stats_.culled;
            continue;
        }
        ++stats_.items;
        // Only the latest batch can grow, because reaching further back would break the drawing
        // order: textures A, B, A make three batches.
        if (batchStarts_.empty() || batchStarts_.back().texture != item.texture) {
            batchStarts_.push_back({item.texture, firstVertex, firstIndex});
        }
    }

    // The buffers are complete: hand out spans, each batch's indices counted from its first vertex.
    batches_.clear();
    for (std::size_t b = 0; b < batchStarts_.size(); ++b) {
        const BatchStart& s = batchStarts_[b];
        const bool last = b + 1 == batchStarts_.size();
        const std::size_t endVertex = last ? vertices_.size() : batchStarts_[b + 1].firstVertex;
        const std::size_t endIndex = last ? indices_.size() : batchStarts_[b + 1].firstIndex;
        const int shift = static_cast<int>(s.firstVertex);
        // Indices were appended relative to the whole buffer; in a batch starting at vertex 8,
        // index 10 becomes 2.
        for (std::size_t k = s.firstIndex; k < endIndex; ++k) indices_[k] -= shift;
        const std::span<const RenderVertex> vertices(vertices_.data() + s.firstVertex, endVertex - s.firstVertex);
        const std::span<const int> indices(indices_.data() + s.firstIndex, endIndex - s.firstIndex);
        batches_.push_back({s.texture, vertices, indices});
    }
    stats_.drawCalls = batches_.size();
    stats_.vertices = vertices_.size();
    stats_.triangles = indices_.size() / 3;
}

void FrameBuilder::submit(IRenderDevice& device, Color clear) const {
    device.beginFrame(clear);
    draw(device);
    device.endFrame();
}

void FrameBuilder::draw(IRenderDevice& device) const {
    for (const DrawBatch& batch : batches_) device.draw(batch);
}

// Visits parents before children. The path is passed by value, so a group entered here reaches
// this object's descendants but not its siblings. An inactive object hides its whole subtree.
void FrameBuilder::collect(const SceneObject& object, const Affine2D& parentWorld, GroupPath path) {
    // Parents are known to be live here, so the object's own flags decide.
    if (!object.activeSelf() || object.isDestroyed()) return;
    const std::uint32_t sceneIndex = sceneCounter_++;
    const Affine2D world = parentWorld * object.localMatrix();
    // Groups nested deeper than the key holds sort with their enclosing group.
    if (const auto& group = object.sortingGroup(); group && path.depth < path.levels.size()) {
        // Pushed before the object's own renderer is keyed, so that renderer sorts inside the
        // group too.
        path.levels[path.depth++] = sortLevel(group->sortingLayerID, group->sortingOrder, true, sceneIndex);
    }
    // A renderer faded out entirely (a hidden menu, a popup's closed backdrop) adds nothing to see.
    if (const Renderer* r = object.renderer(); r != nullptr && r->enabled && r->color.a > 0) {
        const Texture* texture = nullptr;
        bool drawable = true;
        switch (r->kind()) {
            case Renderer::Kind::Mesh: {
                const auto& material = static_cast<const MeshRenderer*>(r)->material;
                texture = material != nullptr ? material->texture : nullptr;
                break;
            }
            case Renderer::Kind::Line:
                break;
            case Renderer::Kind::Sprite:
                texture = static_cast<const SpriteRenderer*>(r)->texture;
                break;
            case Renderer::Kind::SpriteShape:
                texture = static_cast<const SpriteShapeRenderer*>(r)->texture;
                break;
            case Renderer::Kind::Text: {
                const auto& t = *static_cast<const TextRenderer*>(r);
                // Emitting later divides by this height and uses the layout, so a text lacking
                // either must not become an item.
                const float pixelHeight = text_ != nullptr ? textPixelHeight(t, toScreen_ * world) : 0.0f;
                drawable = pixelHeight > 0;
                if (drawable) texture = t.run(*text_, pixelHeight).atlas;
                break;
            }
        }
        if (drawable) {
            // With two enclosing groups, the group keys fill levels 0 and 1, the renderer's own
            // key is level 2, and three levels are in use.
            SortEntry entry{{}, sceneIndex, static_cast<std::uint32_t>(items_.size()),
                            static_cast<std::uint32_t>(path.depth + 1)};
            std::copy_n(path.levels.begin(), path.depth, entry.key.begin());
            entry.key[path.depth] = sortLevel(r->sortingLayerID, r->sortingOrder, false, textureKey(texture));
            order_.push_back(entry);
            items_.push_back({r, texture, world});
        }
    }
    // Reached even when this object's renderer is disabled or fully transparent; neither hides the
    // children.
    for (const SceneObject* child : object.children()) collect(*child, world, path);
}

void FrameBuilder::emit(const Item& item) {
    GeometrySink sink{vertices_, indices_};
    const Affine2D toScreen = toScreen_ * item.world;
    switch (item.renderer->kind()) {
        case Renderer::Kind::Mesh:
            emitMesh(sink, *static_cast<const MeshRenderer*>(item.renderer), toScreen);
            break;
        case Renderer::Kind::Line:
            emitLine(sink, *static_cast<const LineRenderer*>(item.renderer), item.world, toScreen_, linePoints_,
                     lineNormals_);
            break;
        case Renderer::Kind::Sprite:
            emitSprite(sink, *static_cast<const SpriteRenderer*>(item.renderer), toScreen);
            break;
        case Renderer::Kind::SpriteShape:
            emitSpriteShape(sink, *static_cast<const SpriteShapeRenderer*>(item.renderer), item.world, toScreen_);
            break;
        case Renderer::Kind::Text: {
            const auto& t = *static_cast<const TextRenderer*>(item.renderer);
            // Uses the same matrix product as the collecting pass, so the run is requested at the
            // same height as when its atlas was recorded for batching.
            const float pixelHeight = textPixelHeight(t, toScreen);
            // The ratio scales the run's pixels back to the text's own units: size 2 at 40 pixels
            // gives 0.05.
            emitText(sink, t, t.run(*text_, pixelHeight), t.size / pixelHeight, toScreen);
            break;
        }
    }
}

}  // namespace territory
