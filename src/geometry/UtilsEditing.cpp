// Editing region outlines in place: radial scaling, moving the edges in or out, pulling an outline
// inside a contour, dropping near-duplicate vertices and rounding the corners.
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "geometry/Utils.h"

namespace territory::Utils {

namespace {

// Where vertex v lands when both of its edges move outward by shift (prev and next are its
// neighbours on a counter-clockwise outline). k is the cotangent of half the corner angle, so the
// point slides along the next edge far enough to stay on both moved edges. A reflex corner takes
// the same formula and lands beside its moved edges; region outlines are Voronoi cells, convex.
float2 offsetVertex(float2 prev, float2 v, float2 next, float shift) {
    const float2 a = normalize(next - v);
    const float2 b = normalize(prev - v);
    float c = dot(a, b);
    if (!std::isfinite(c)) c = 1.0f;
    c = std::clamp(c, -1.0f, 1.0f);
    const float k = std::sqrt((1.0f + c) / (1.0f - c));
    return {v.x - shift * (a.x * k - a.y), v.y - shift * (a.y * k + a.x)};
}

// Every vertex moved, all computed from the outline as it was.
std::vector<float2> offsetVertices(std::span<const float2> verts, float shift) {
    const std::size_t n = verts.size();
    std::vector<float2> moved(n);
    for (std::size_t i = 0; i < n; ++i) {
        moved[i] = offsetVertex(verts[(i + n - 1) % n], verts[i], verts[(i + 1) % n], shift);
    }
    return moved;
}

// The edges of an outline after moving, and whether each still runs the way it did: a short edge
// between two sharp turns collapses or flips over when the outline shrinks.
struct MovedEdges {
    std::vector<float2> start;  // moved start of edge i (the moved vertex i)
    std::vector<float2> end;    // moved end of edge i (the moved vertex i + 1)
    std::vector<bool> valid;
    std::size_t validCount = 0;
};

MovedEdges moveEdges(std::span<const float2> verts, float shift) {
    const std::size_t n = verts.size();
    const std::vector<float2> moved = offsetVertices(verts, shift);
    MovedEdges edges;
    edges.start.resize(n);
    edges.end.resize(n);
    edges.valid.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float2 direction = verts[j] - verts[i];
        edges.start[i] = moved[i];
        edges.end[i] = moved[j];
        edges.valid[i] = dot(moved[j] - moved[i], direction) > EPSILON;
        if (edges.valid[i]) ++edges.validCount;
    }
    return edges;
}

// The corner between two moved edges: where they meet, or halfway across the gap between them.
float2 joinEdges(float2 firstStart, float2 firstEnd, float2 secondStart, float2 secondEnd) {
    const SegmentIntersection hit = intersection(firstStart, firstEnd, secondStart, secondEnd);
    if (hit.found) return hit.point;
    return (firstEnd + secondStart) / 2.0f;
}

}  // namespace

void resizePolygon(float2 center, std::vector<float2>& verts, float scale, float shift) {
    for (float2& v : verts) {
        const float2 fromCenter = v - center;
        v = center + fromCenter * scale + normalize(fromCenter) * shift;
    }
}

void shiftPolygonEdges(std::vector<float2>& verts, float shift) {
    verts = offsetVertices(verts, shift);
}

void shiftPolygonEdgesSafe(std::vector<float2>& verts, float shift) {
    if (shift == 0.0f) return;
    const MovedEdges edges = moveEdges(verts, shift);
    std::vector<float2> keptStart;
    std::vector<float2> keptEnd;
    for (std::size_t i = 0; i < edges.valid.size(); ++i) {
        if (!edges.valid[i]) continue;
        keptStart.push_back(edges.start[i]);
        keptEnd.push_back(edges.end[i]);
    }
    const std::size_t m = keptStart.size();
    verts.clear();
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t next = (k + 1) % m;
        verts.push_back(joinEdges(keptStart[k], keptEnd[k], keptStart[next], keptEnd[next]));
    }
}

bool shiftPolygonEdgesPreserve(std::vector<float2>& verts, float shift) {
    if (shift == 0.0f) return true;
    const std::size_t n = verts.size();
    const MovedEdges edges = moveEdges(verts, shift);
    if (edges.validCount <= 2) return false;

    std::size_t last = n - 1;
    while (!edges.valid[last]) --last;

    // Walk the kept edges once around, starting at the last one; the corner after a kept edge also
    // stands in for the vertices of the dropped edges that follow it.
    std::vector<float2> produced;
    produced.reserve(n);
    std::size_t current = last;
    while (produced.size() < n) {
        std::size_t step = 1;
        while (!edges.valid[(current + step) % n]) ++step;
        const std::size_t next = (current + step) % n;
        const float2 corner = joinEdges(edges.start[current], edges.end[current], edges.start[next], edges.end[next]);
        produced.insert(produced.end(), step, corner);
        current = next;
    }
    // The walk started with the corner after the last kept edge, that is vertex last + 1.
    for (std::size_t j = 0; j < n; ++j) verts[(last + 1 + j) % n] = produced[j];
    return true;
}

void fitPolyToContour(std::vector<float2>& verts, float2 center, std::span<const float2> contour, float shift) {
    for (float2& v : verts) {
        if (isInsidePolygonWN(contour, v)) continue;
        const std::vector<float2> hits = intersection(v, center, contour);
        if (hits.empty()) {
            Log::error("Error while fitting polygon to contour");
            continue;
        }
        const float2 onContour = hits.front();
        const float toCenter = length(center - onContour);
        // A vertex that lands on the centre has no direction to move in.
        if (toCenter < EPSILON) continue;
        v = onContour + (center - onContour) / toCenter * shift;
    }
}

void removeDuplicatePolyVerts(std::vector<float2>& verts, float min_dist) {
    if (min_dist < EPSILON || verts.empty()) return;
    std::vector<float2> kept{verts.front()};
    for (const float2 v : verts) {
        if (distance(v, kept.back()) > min_dist && distance(v, kept.front()) > min_dist) kept.push_back(v);
    }
    if (kept.size() < 3) return;
    verts = std::move(kept);
}

void roundPolygonCorners(std::vector<float2>& verts, float radius, float sector_partitioning) {
    if (radius < EPSILON) return;
    const std::size_t n = verts.size();
    std::vector<float2> rounded;
    for (std::size_t i = 0; i < n; ++i) {
        const float2 v = verts[i];
        const float2 prev = verts[(i + n - 1) % n];
        const float2 next = verts[(i + 1) % n];
        const float e = length(prev - v);
        const float h = length(next - v);
        // The arc may use at most half of either edge, so the neighbouring corner gets the rest.
        const float halfEdge = 0.5f * std::min(std::isfinite(e) ? e : h, h);
        if (halfEdge < EPSILON) continue;

        const float2 toPrev = (prev - v) / e;
        const float2 toNext = (next - v) / h;
        const float sinPhi = cross(toNext, toPrev);
        const float cosPhi = -dot(toNext, toPrev);
        // A straight or folded-back corner has no arc to draw.
        if (std::fabs(sinPhi) < 0.001f) continue;

        const float phi = std::atan2(sinPhi, cosPhi);
        const float tangentPerRadius = std::fabs((1.0f - cosPhi) / sinPhi);
        const float wanted = radius * tangentPerRadius;
        const float tangent = std::isfinite(wanted) ? std::min(halfEdge, wanted) : halfEdge;
        const float arcRadius = tangent / tangentPerRadius;

        const float2 p1 = v + toPrev * tangent;
        const float2 p2 = v + toNext * tangent;
        rounded.push_back(p1);
        const int sectors = static_cast<int>(std::fabs(phi / sector_partitioning));
        if (sectors > 0) {
            const bool leftTurn = sinPhi > 0.0f;
            const float2 arcCenter = p2 + (leftTurn ? perpCCW(toNext) : perpCW(toNext)) * arcRadius;
            float2 spoke = (leftTurn ? perpCCW(toPrev) : perpCW(toPrev)) * arcRadius;
            const float stepAngle = phi / static_cast<float>(sectors + 1);
            const float cosStep = std::cos(stepAngle);
            const float sinStep = std::sin(stepAngle);
            for (int s = 0; s < sectors; ++s) {
                spoke = float2(spoke.x * cosStep - spoke.y * sinStep, spoke.x * sinStep + spoke.y * cosStep);
                rounded.push_back(arcCenter + spoke);
            }
        }
        rounded.push_back(p2);
    }
    if (rounded.size() < 3) return;

    // Where an arc took half of an edge, its end meets the next arc's start: keep one of the two.
    verts.clear();
    verts.push_back(rounded.front());
    for (std::size_t i = 1; i < rounded.size(); ++i) {
        const float2 p = rounded[i];
        if (distance(p, verts.back()) > EPSILON && distance(p, verts.front()) > EPSILON) verts.push_back(p);
    }
}

}  // namespace territory::Utils
