/*
 * Fills engine line and sprite-shape renderers from region outlines and remaps a mesh's texture
 * coordinates. Both outline functions subtract shift from each vertex, so passing a region's
 * position gives coordinates local to it.
 */
#include <algorithm>

#include "engine/Renderables.h"
#include "engine/RenderDevice.h"
#include "geometry/Domain2d.h"
#include "geometry/Utils.h"

namespace territory::Utils {

void SetLineContour(LineRenderer& renderer, std::span<const float2> verts, float2 shift) {
    renderer.positions.clear();
    renderer.positions.reserve(verts.size());
    for (float2 v : verts) renderer.positions.emplace_back(v.x - shift.x, v.y - shift.y, 0.0f);
}

void AdjustUVs(Mesh& mesh, float2 scale, float2 shift, int layer) {
    if (layer != 0) return;  // meshes carry one set of texture coordinates
    // Scaling comes before shifting: with scale 2 and shift 1, a coordinate of 0.5 becomes 2. A
    // second call works on the already changed values.
    for (float2& uv : mesh.uv) uv = shift + scale * uv;
}

void SetSpriteShape(SpriteShapeRenderer& shape, std::span<const float2> verts, float2 shift, const Texture* texture,
                    const Domain2d& uv_domain) {
    std::vector<float2> outline;
    outline.reserve(verts.size());
    for (float2 v : verts) outline.push_back(v - shift);
    shape.setOutline(std::move(outline));
    if (texture) {
        shape.texture = texture;
        // The larger ratio wins: a 512 by 256 texture over a 4 by 4 domain gives max(128, 64) =
        // 128.
        shape.pixelsPerUnit = std::max(static_cast<float>(texture->width()) / uv_domain.size.x,
                                       static_cast<float>(texture->height()) / uv_domain.size.y);
    }
}

}  // namespace territory::Utils
