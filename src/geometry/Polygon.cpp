/*
 * Keeps two copies of an outline: SetUp() fills both, and the other two methods overwrite one with
 * the other.
 */
#include "geometry/Polygon.h"

#include "geometry/Utils.h"

namespace territory {

Polygon::Polygon(std::span<const float2> points, float2 spawner) { SetUp(points, spawner); }

Polygon::Polygon(std::span<const float2> points) { SetUp(points, Utils::center(points)); }

Polygon& Polygon::SetUp(std::span<const float2> points, float2 spawner) {
    spawn_point = spawner;
    original_points.assign(points.begin(), points.end());
    verts.assign(points.begin(), points.end());
    center = Utils::center(verts);
    return *this;
}

Polygon& Polygon::ResetVerts() {
    verts = original_points;
    return *this;
}

// Leaves center and spawn_point untouched, so center may no longer match an edited outline.
Polygon& Polygon::ReassignPoints() {
    original_points = verts;
    return *this;
}

}  // namespace territory
