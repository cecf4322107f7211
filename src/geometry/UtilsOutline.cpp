// Measures and inside tests of outlines.
#include <cmath>

#include "geometry/Utils.h"

namespace territory::Utils {

// The result is signed: positive for counter-clockwise outlines, negative for clockwise ones. The
// square (0,0), (2,0), (2,2), (0,2) sums 4 + 4 and gives 4.
float area(std::span<const float2> verts) {
    if (verts.size() < 3) return 0.0f;
    const float2 origin = verts[0];
    float sum = 0.0f;
    for (std::size_t i = 2; i < verts.size(); ++i) sum += cross(verts[i - 1] - origin, verts[i] - origin);
    return 0.5f * sum;
}

float2 center(float2 a, float2 b, float2 c) { return (a + b + c) / 3.0f; }

float2 center(std::span<const float2> verts) {
    if (verts.empty()) return {};
    // One or two points enclose no area to weight by, so their plain mean is used.
    if (verts.size() < 3) {
        float2 sum;
        for (const float2 v : verts) sum += v;
        return sum / static_cast<float>(verts.size());
    }
    // A fan from the first vertex: each triangle's centroid weighted by its (signed) doubled area,
    // so concave outlines come out right as well.
    const float2 origin = verts[0];
    float2 weighted;
    float totalWeight = 0.0f;
    for (std::size_t i = 2; i < verts.size(); ++i) {
        const float weight = cross(verts[i - 1] - origin, verts[i] - origin);
        weighted += center(origin, verts[i - 1], verts[i]) * weight;
        totalWeight += weight;
    }
    // Both sums change sign with the winding direction, so it cancels out here.
    return weighted / totalWeight;
}

bool containsConvexCCW(std::span<const float2> poly, float2 point) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float2 a = poly[i];
        const float2 b = poly[(i + 1) % n];
        // Only a strictly negative cross product rejects, so a point on an edge counts as inside.
        if (cross(b - a, point - a) < 0.0f) return false;
    }
    return true;
}

// One edge's share of twice the winding number, for a ray from p towards +x. Upward edges count
// positive, downward ones negative, and a point exactly on the edge gets 0 from it.
int winding(float2 p, float2 p1, float2 p2) {
    if (std::fabs(p1.y - p2.y) < EPSILON) return 0;
    const float low = p1.y < p2.y ? p1.y : p2.y;
    const float high = p1.y < p2.y ? p2.y : p1.y;
    if (p.y < low || p.y > high) return 0;
    const float crossingX = p1.x + (p2.x - p1.x) * (p.y - p1.y) / (p2.y - p1.y);
    if (!(p.x < crossingX)) return 0;
    const int sign = p1.y < p2.y ? 1 : -1;
    // A ray through an end point counts half. Two edges passing through that height then add up to
    // one crossing of 2, while at a peak their +1 and -1 cancel.
    const int magnitude = (p.y > low && p.y < high) ? 2 : 1;
    return sign * magnitude;
}

// Doubled winding number: a point inside a simple counter-clockwise outline gives 2, inside a
// clockwise one -2.
int countInsidePolygonWN(std::span<const float2> poly, float2 point) {
    const std::size_t n = poly.size();
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += winding(point, poly[i], poly[(i + 1) % n]);
    return sum;
}

bool isInsidePolygonWN(std::span<const float2> poly, float2 point) { return countInsidePolygonWN(poly, point) != 0; }

}  // namespace territory::Utils
