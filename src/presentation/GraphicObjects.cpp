/*
 * Writes a mesh's sorting to both its sorting group and its renderer, and gives it a private
 * material on demand. Colour and texture writes go through that copy, so a material shared with
 * other objects stays unchanged.
 */
#include "presentation/GraphicObjects.h"

#include "engine/Log.h"

namespace territory {

int SortingLayerNames::GetLayerID(const char* name) { return SortingLayers::GetLayerID(name); }

void IGraphicObject::Highlight(bool) { Log::error("IGraphicObject.Highlight default"); }

void MeshObject::onCreate() {
    // This call comes first because it adds the renderer that renderer() dereferences below.
    RendererObject<MeshRenderer>::onCreate();
    setSortingGroup(SortingGroup{});
    renderer().material = std::make_shared<Material>();
}

void MeshObject::sortingLayerID(int id) {
    // group() returns a copy, so the edit must be written back; the order within the layer is
    // kept.
    SortingGroup g = group();
    g.sortingLayerID = id;
    setSortingGroup(g);
    renderer().sortingLayerID = id;
}

void MeshObject::sortingOrder(int order) {
    SortingGroup g = group();
    g.sortingOrder = order;
    setSortingGroup(g);
    renderer().sortingOrder = order;
}

std::shared_ptr<Material> MeshObject::material() {
    if (!kept_) {
        kept_ = renderer().material ? std::make_shared<Material>(*renderer().material) : std::make_shared<Material>();
        renderer().material = kept_;
    }
    return kept_;
}

void MeshObject::material(std::shared_ptr<Material> m) {
    // Without the reset, material() would keep returning the old copy, which is no longer drawn.
    kept_.reset();
    renderer().material = std::move(m);
}

Color MeshObject::color() const { return renderer().material ? renderer().material->color : Color(1, 1, 1, 1); }

void MeshObject::color(Color c) { material()->color = c; }

const Texture* MeshObject::texture() const { return renderer().material ? renderer().material->texture : nullptr; }

void MeshObject::texture(const Texture* t) { material()->texture = t; }

}  // namespace territory
