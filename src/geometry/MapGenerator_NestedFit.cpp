// Clipping Voronoi cells to the contour they divide. An inner cell keeps its inside corners, gains
// the points where its boundary crosses the contour and has its outside corners pulled back along
// the ray from its seed; a border cell, seeded by a contour vertex, folds its outside part onto
// that vertex. The generator uses the V1 rules; V0 and V2 are the earlier attempts.
#include <algorithm>
#include <vector>

#include "geometry/MapGenerator_Nested.h"
#include "geometry/Utils.h"

namespace territory {

namespace {

// Which edges of the cell get their contour crossings inserted.
enum class EdgeChoice { OneEndOutside, AnyEndOutside };

// Which of an edge's crossings are inserted.
enum class Crossings { FirstInContourOrder, AllAlongEdge };

std::vector<bool> flagOutside(std::span<const float2> verts, std::span<const float2> contour) {
    std::vector<bool> outside(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) outside[i] = !Utils::isInsidePolygonWN(contour, verts[i]);
    return outside;
}

// The crossings of edge from -> to with the contour, in the order the edge meets them; crossings
// at the same distance keep the contour's order.
std::vector<float2> crossingsAlong(float2 from, float2 to, std::span<const float2> contour) {
    std::vector<float2> hits = Utils::intersection(from, to, contour);
    std::stable_sort(hits.begin(), hits.end(),
                     [from](float2 a, float2 b) { return distance(from, a) < distance(from, b); });
    return hits;
}

std::vector<float2> edgeCrossings(float2 from, float2 to, std::span<const float2> contour, Crossings which) {
    if (which == Crossings::AllAlongEdge) return crossingsAlong(from, to, contour);
    std::vector<float2> hits = Utils::intersection(from, to, contour);
    if (hits.size() > 1) hits.resize(1);
    return hits;
}

// Inserts points after position index, each marked as inside; returns how many were inserted.
std::size_t insertCrossings(std::vector<float2>& verts, std::vector<bool>& outside, std::size_t index,
                            const std::vector<float2>& points) {
    const auto at = static_cast<std::ptrdiff_t>(index + 1);
    verts.insert(verts.begin() + at, points.begin(), points.end());
    outside.insert(outside.begin() + at, points.size(), false);
    return points.size();
}

// Inserts the crossings of the chosen edges, walking them from the last to the first so that the
// insertions never move an edge still waiting. Returns (edges examined, crossings inserted).
std::pair<int, int> insertCrossingsBackward(std::vector<float2>& verts, std::vector<bool>& outside,
                                            std::span<const float2> contour, EdgeChoice edges, Crossings which) {
    const std::size_t n = verts.size();
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < n; ++i) {
        const bool from = outside[i];
        const bool to = outside[(i + 1) % n];
        const bool take = edges == EdgeChoice::OneEndOutside ? from != to : (from || to);
        if (take) chosen.push_back(i);
    }
    std::size_t inserted = 0;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        const std::size_t i = *it;
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        inserted += insertCrossings(verts, outside, i, edgeCrossings(verts[i], verts[j], contour, which));
    }
    return {static_cast<int>(chosen.size()), static_cast<int>(inserted)};
}

// Inserts the crossings of every edge, walking forward past the points already inserted.
int insertCrossingsForward(std::vector<float2>& verts, std::vector<bool>& outside, std::span<const float2> contour) {
    const std::size_t n = verts.size();
    std::size_t at = 0;
    std::size_t inserted = 0;
    for (std::size_t edge = 0; edge < n; ++edge) {
        // The next original vertex sits right after this one; the last edge closes on vertex 0.
        const std::size_t next = at + 1 == verts.size() ? 0 : at + 1;
        const std::size_t added = insertCrossings(verts, outside, at, crossingsAlong(verts[at], verts[next], contour));
        inserted += added;
        at += added + 1;
    }
    return static_cast<int>(inserted);
}

// Each outside corner moves to where the ray from the seed first crosses the contour; a corner
// whose ray misses the contour stays where it is.
void pullOutsideToContour(std::vector<float2>& verts, const std::vector<bool>& outside,
                          std::span<const float2> contour, float2 spawn_p) {
    for (std::size_t i = 0; i < verts.size(); ++i) {
        if (!outside[i]) continue;
        const std::vector<float2> hits = Utils::intersection(spawn_p, verts[i], contour);
        if (!hits.empty()) verts[i] = hits.front();
    }
}

void collapseOutside(std::vector<float2>& verts, const std::vector<bool>& outside, float2 spawn_p) {
    for (std::size_t i = 0; i < verts.size(); ++i) {
        if (outside[i]) verts[i] = spawn_p;
    }
}

// Removes, from the last vertex to the first, each vertex exactly equal to its successor (the
// first vertex follows the last), so a run of copies leaves one. A lone vertex is kept: it is its
// own successor. Returns how many were removed.
int removeEqualNeighbours(std::vector<float2>& verts) {
    int removed = 0;
    for (std::size_t i = verts.size(); i-- > 0;) {
        if (verts.size() < 2) break;
        const std::size_t next = (i + 1) % verts.size();
        if (verts[i] == verts[next]) {
            verts.erase(verts.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    return removed;
}

}  // namespace

void MapGenerator_Nested::fitBorderPoly(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p) {
    fitBorderPoly_V1(verts, contour, spawn_p);
}

int MapGenerator_Nested::fitInnerPoly(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p) {
    return fitInnerPoly_V1(verts, contour, spawn_p);
}

void MapGenerator_Nested::fitBorderPoly_V0(std::vector<float2>& verts, std::span<const float2> contour,
                                           float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    insertCrossingsBackward(verts, outside, contour, EdgeChoice::OneEndOutside, Crossings::FirstInContourOrder);
    collapseOutside(verts, outside, spawn_p);
    removeEqualNeighbours(verts);
}

void MapGenerator_Nested::fitBorderPoly_V1(std::vector<float2>& verts, std::span<const float2> contour,
                                           float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    insertCrossingsBackward(verts, outside, contour, EdgeChoice::AnyEndOutside, Crossings::AllAlongEdge);
    collapseOutside(verts, outside, spawn_p);
    removeEqualNeighbours(verts);
}

void MapGenerator_Nested::fitBorderPoly_V2(std::vector<float2>& verts, std::span<const float2> contour,
                                           float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    insertCrossingsForward(verts, outside, contour);
    collapseOutside(verts, outside, spawn_p);
    removeEqualNeighbours(verts);
}

int MapGenerator_Nested::fitInnerPoly_V0(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    const int examined =
        insertCrossingsBackward(verts, outside, contour, EdgeChoice::OneEndOutside, Crossings::FirstInContourOrder)
            .first;
    pullOutsideToContour(verts, outside, contour, spawn_p);
    return examined;
}

int MapGenerator_Nested::fitInnerPoly_V1(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    const int inserted =
        insertCrossingsBackward(verts, outside, contour, EdgeChoice::AnyEndOutside, Crossings::AllAlongEdge).second;
    pullOutsideToContour(verts, outside, contour, spawn_p);
    return inserted;
}

std::pair<int, int> MapGenerator_Nested::fitInnerPoly_V2(std::vector<float2>& verts, std::span<const float2> contour,
                                                         float2 spawn_p) {
    std::vector<bool> outside = flagOutside(verts, contour);
    const int inserted = insertCrossingsForward(verts, outside, contour);
    pullOutsideToContour(verts, outside, contour, spawn_p);
    const int removed = removeEqualNeighbours(verts);
    return {inserted, removed};
}

}  // namespace territory
