// Ordering points along a direction or around their middle.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/Utils.h"

namespace territory::Utils {

namespace {

// Indices of keys in ascending key order; equal keys keep their index order, so the result is
// the same on every standard library. NaN keys go last, since they break the ordering std::sort
// relies on.
std::vector<std::size_t> indicesByKey(const std::vector<float>& keys) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const bool nanA = std::isnan(keys[a]);
        const bool nanB = std::isnan(keys[b]);
        // When just one key is NaN, the other goes first: this returns true if the NaN belongs to
        // b.
        if (nanA != nanB) return nanB;
        if (!nanA && keys[a] != keys[b]) return keys[a] < keys[b];
        // Reached for equal keys and for two NaN keys; the index makes the order total.
        return a < b;
    });
    return order;
}

// Copies points in the given order; each entry of order must be a valid index into points.
std::vector<float2> pick(std::span<const float2> points, const std::vector<std::size_t>& order) {
    std::vector<float2> result;
    result.reserve(order.size());
    for (const std::size_t i : order) result.push_back(points[i]);
    return result;
}

}  // namespace

// Sorts by projection on dir, which need not have unit length, since a positive factor leaves the
// order alone. With dir (1,0), the points (3,0), (1,5), (2,2) give 1, 2, 0.
std::vector<std::size_t> sortedIndices(std::span<const float2> points, float2 dir) {
    std::vector<float> projections;
    projections.reserve(points.size());
    for (const float2 p : points) projections.push_back(dot(dir, p));
    return indicesByKey(projections);
}

std::vector<float2> sortPoints(std::span<const float2> points, float2 dir) {
    return pick(points, sortedIndices(points, dir));
}

// Finds both extremes in one pass. Empty input also returns {0, 0}, so check for it before using
// the results as indices.
std::pair<std::size_t, std::size_t> minMaxPointsDirection(std::span<const float2> points, float2 dir) {
    std::size_t minIndex = 0;
    std::size_t maxIndex = 0;
    if (points.empty()) return {minIndex, maxIndex};
    float minProjection = dot(dir, points[0]);
    float maxProjection = minProjection;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float projection = dot(dir, points[i]);
        // Strict comparisons keep the lowest index among equal projections, here and for the
        // maximum.
        if (projection < minProjection) {
            minProjection = projection;
            minIndex = i;
        }
        if (projection > maxProjection) {
            maxProjection = projection;
            maxIndex = i;
        }
    }
    return {minIndex, maxIndex};
}

// The mean of the vertices lies inside a convex outline, so ordering by angle around it restores
// the sequence of corners. A concave outline could come out with different edges. The result
// starts at the smallest azimuth, not at the first vertex passed in.
std::vector<float2> sortCCWConvexVerts(std::span<const float2> verts) {
    if (verts.empty()) return {};
    float2 mean;
    for (const float2 v : verts) mean += v;
    mean /= static_cast<float>(verts.size());
    std::vector<float> azimuths;
    azimuths.reserve(verts.size());
    for (const float2 v : verts) azimuths.push_back(calcAzimuth(v - mean));
    return pick(verts, indicesByKey(azimuths));
}

}  // namespace territory::Utils
