// The map's drawable objects: a mesh, a line, a sprite, a text or a filled sprite shape, each a
// scene object carrying one renderer, with one common surface for its place in the scene, its
// drawing order and its colour. Region views, town views and labels are built from them and never
// touch renderers directly.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/Renderables.h"
#include "engine/SceneObject.h"
#include "engine/Vec.h"

namespace territory {

class Texture;

// A drawing order: a sorting layer and an order within it.
struct SortID {
    int layerID = SortingLayers::Default;
    int order = 0;

    constexpr SortID() = default;
    constexpr SortID(int layer, int order_ = 0) : layerID(layer), order(order_) {}  // NOLINT: an int is a layer
    constexpr operator int() const { return layerID; }                          // NOLINT: a key is its layer
    // ("Default", 0).
    static SortID Default() { return SortID(SortingLayers::Default, 0); }
    friend constexpr bool operator==(const SortID&, const SortID&) = default;
};

// The names of the sorting layers the map draws on.
struct SortingLayerNames {
    static constexpr const char* default_layer = "Default";
    static constexpr const char* back_layer = "Background";
    static constexpr const char* town_layer = "Town";
    static constexpr const char* unit_layer = "Unit";
    static constexpr const char* highlight_layer = "Highlight";
    static constexpr const char* ui_layer = "UI";
    // The drawing layer's id for a name.
    static int GetLayerID(const char* name);
};

// Something with a place in the drawing order.
class ISortable {
public:
    virtual ~ISortable() = default;
    virtual int sortingLayerID() const = 0;
    virtual void sortingLayerID(int id) = 0;
    virtual int sortingOrder() const = 0;
    virtual void sortingOrder(int order) = 0;
    // Both as one key.
    virtual SortID sorting() const { return SortID(sortingLayerID(), sortingOrder()); }
    virtual void sorting(SortID key) {
        sortingLayerID(key.layerID);
        sortingOrder(key.order);
    }
};

// Something with a colour.
class IColorfull {
public:
    virtual ~IColorfull() = default;
    virtual Color color() const = 0;
    virtual void color(Color c) = 0;
};

// A drawable object of the map.
class IGraphicObject : public ISortable, public IColorfull {
public:
    // Lifts the object above the backdrop; objects that cannot only report it.
    virtual void Highlight(bool enabled = true);
};

// The scene-object side every graphic object shares: parent, node and world position.
class GameObjectBase : public SceneObject {
public:
    SceneObject* parentNode() const { return parent(); }
    void parentNode(SceneObject* node) { setParent(node); }
    SceneObject& self() { return *this; }
};

// A renderer kind R on the object itself, made when the object is created.
template <class R>
class RendererObject : public GameObjectBase, public IGraphicObject {
public:
    R& renderer() { return *rendererAs<R>(); }
    const R& renderer() const { return *rendererAs<R>(); }

    int sortingLayerID() const override { return renderer().sortingLayerID; }
    void sortingLayerID(int id) override { renderer().sortingLayerID = id; }
    int sortingOrder() const override { return renderer().sortingOrder; }
    void sortingOrder(int order) override { renderer().sortingOrder = order; }
    Color color() const override { return renderer().color; }
    void color(Color c) override { renderer().color = c; }

protected:
    void onCreate() override { addRenderer<R>(); }
};

class SpriteObject final : public RendererObject<SpriteRenderer> {};
class SpriteShapeObject final : public RendererObject<SpriteShapeRenderer> {};

// A text; its colour is the text's.
class TextObject final : public RendererObject<TextRenderer> {};

// A line; writing the colour sets both ends, reading it gives the start.
class LineObject final : public RendererObject<LineRenderer> {
public:
    Color color() const override { return renderer().startColor; }
    void color(Color c) override { renderer().startColor = renderer().endColor = c; }
    float widthMultiplier() const { return renderer().widthMultiplier; }
    void widthMultiplier(float w) { renderer().widthMultiplier = w; }
};

// A mesh with a material of its own. Its sorting is its sorting group's (the object and everything
// under it sort together); its colour and texture are its material's.
class MeshObject final : public RendererObject<MeshRenderer> {
public:
    int sortingLayerID() const override { return group().sortingLayerID; }
    void sortingLayerID(int id) override;
    int sortingOrder() const override { return group().sortingOrder; }
    void sortingOrder(int order) override;

    Color color() const override;
    void color(Color c) override;
    const Texture* texture() const;
    void texture(const Texture* t);

    // The object's own material: the first read takes a private copy of what the renderer draws
    // with and keeps it.
    std::shared_ptr<Material> material();
    // Draws with m from now on; the private copy, if any, is dropped (never m itself).
    void material(std::shared_ptr<Material> m);
    // The kept private copy, or null (for tests and tools).
    const std::shared_ptr<Material>& keptMaterial() const { return kept_; }

protected:
    void onCreate() override;

private:
    SortingGroup group() const { return sortingGroup().value_or(SortingGroup{}); }

    std::shared_ptr<Material> kept_;
};

// Reading and writing an object's sorting as one key.
namespace Extentions {
inline void setSort(ISortable& sortable, SortID key) { sortable.sorting(key); }
inline SortID getSort(const ISortable& sortable) { return sortable.sorting(); }
}  // namespace Extentions

}  // namespace territory

template <>
struct std::hash<territory::SortID> {
    std::size_t operator()(const territory::SortID& k) const noexcept {
        return std::hash<int>()(k.layerID) ^ std::hash<int>()(k.order);
    }
};
