// Region outlines turned into drawable triangle fans.
#include "geometry/Domain2d.h"
#include "geometry/Utils.h"

namespace territory::Utils {

Mesh ToMesh(std::span<const float2> verts, float2 center, float Z_value, const Domain2d* uv_domain, float2 shift) {
    // Texture coordinates follow the unmoved points, so a region moved for drawing keeps its texture.
    const Domain2d domain = uv_domain != nullptr ? *uv_domain : Domain2d();
    const auto uvOf = [&domain](float2 p) { return (p - domain.position) / domain.size; };

    Mesh mesh;
    const std::size_t n = verts.size();
    mesh.vertices.reserve(n + 1);
    mesh.uv.reserve(n + 1);
    mesh.vertices.emplace_back(center - shift, Z_value);
    mesh.uv.push_back(uvOf(center));
    for (const float2 v : verts) {
        mesh.vertices.emplace_back(v - shift, Z_value);
        mesh.uv.push_back(uvOf(v));
    }
    // Vertex 0 is the hub; outline vertex i is mesh vertex i + 1.
    mesh.triangles.reserve(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        mesh.triangles.push_back(0);
        mesh.triangles.push_back(static_cast<int>((i + 1) % n + 1));
        mesh.triangles.push_back(static_cast<int>(i + 1));
    }
    return mesh;
}

}  // namespace territory::Utils
