// A triangle mesh as the map builds it for drawing: positions with depth, one texture coordinate per
// position and index triples. The renderer works out anything else it needs (normals included).
#pragma once

#include <vector>

#include "engine/Vec.h"

namespace territory {

struct Mesh {
    std::vector<float3> vertices;
    std::vector<float2> uv;      // one per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
};

}  // namespace territory
