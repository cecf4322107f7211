// Segment intersections and nearest or farthest points.
#include <cmath>

#include "geometry/Utils.h"

namespace territory::Utils {

namespace {

// Which end points of a segment belong to it when two segments are tested.
enum class Ends { StartOnly, None, Both };

// StartOnly is half open, so a crossing at a vertex shared by two consecutive contour edges is
// found on one of them, not twice.
bool inUnitInterval(float t, Ends ends) {
    switch (ends) {
        case Ends::StartOnly: return t >= 0.0f && t < 1.0f;
        case Ends::None: return t > 0.0f && t < 1.0f;
        case Ends::Both: return t >= 0.0f && t <= 1.0f;
    }
    return false;
}

// The middle of the stretch where collinear segments overlap, if they do.
SegmentIntersection collinearOverlap(float2 p1, float2 r, float2 q1, float2 s) {
    const float rr = lengthsq(r);
    // t0 and t1 place both ends of the second segment on the first, in units of r. For 0 to 4
    // against 2 to 6 they are 0.5 and 1.5; clipping to 0..1 leaves 0.5 to 1, whose middle 0.75 is
    // the point at 3.
    const float t0 = dot(r, q1 - p1) / rr;
    const float t1 = t0 + dot(r, s) / rr;
    // The second segment may run against the first, so the two ends are put in order before
    // clipping.
    const float lo = t0 < t1 ? t0 : t1;
    const float hi = t0 < t1 ? t1 : t0;
    if (hi < 0.0f || lo > 1.0f) return {};
    const float t = ((lo > 0.0f ? lo : 0.0f) + (hi < 1.0f ? hi : 1.0f)) / 2.0f;
    return {true, p1 + r * t};
}

// Solves p1 + r * t = q1 + s * u with cross products; ends decides which values of t and u still
// count as a hit.
SegmentIntersection intersect(float2 p1, float2 p2, float2 q1, float2 q2, Ends ends) {
    const float2 r = p2 - p1;
    const float2 s = q2 - q1;
    const float den = cross(r, s);
    if (std::fabs(den) < EPSILON) {
        // Parallel segments have no single crossing point. Only Both goes on to look for an
        // overlap, and only when q1 lies on the line through the first segment.
        if (ends == Ends::Both && std::fabs(cross(r, q1 - p1)) < EPSILON) return collinearOverlap(p1, r, q1, s);
        return {};
    }
    // For (0,0)-(4,0) against (1,-1)-(1,3), den is 16 and both t and u are 4 / 16 = 0.25, which
    // gives the point (1,0).
    const float t = cross(q1 - p1, s) / den;
    const float u = cross(q1 - p1, r) / den;
    if (!inUnitInterval(t, ends) || !inUnitInterval(u, ends)) return {};
    return {true, p1 + r * t};
}

}  // namespace

// Meeting at p2 or q2 is a miss, while meeting at p1 or q1 can be a hit.
SegmentIntersection intersection(float2 p1, float2 p2, float2 q1, float2 q2) {
    return intersect(p1, p2, q1, q2, Ends::StartOnly);
}

// Segments that merely touch at an end point do not count, and neither do collinear ones.
SegmentIntersection intersection_e(float2 p1, float2 p2, float2 q1, float2 q2) {
    return intersect(p1, p2, q1, q2, Ends::None);
}

SegmentIntersection intersection_i(float2 p1, float2 p2, float2 q1, float2 q2) {
    return intersect(p1, p2, q1, q2, Ends::Both);
}

// Hits come in the order of the contour's edges, not by distance from p1, so the first entry need
// not be the nearest. The closing edge is included.
std::vector<float2> intersection(float2 p1, float2 p2, std::span<const float2> contour) {
    std::vector<float2> points;
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SegmentIntersection hit = intersection(p1, p2, contour[i], contour[(i + 1) % n]);
        if (hit.found) points.push_back(hit.point);
    }
    return points;
}

float2 closest(float2 pos, float2 p1, float2 p2) {
    const float2 d = p2 - p1;
    const float dd = lengthsq(d);
    if (dd < EPSILON) return (p1 + p2) / 2.0f;
    // The projection stays multiplied by dd, so it is compared with dd instead of 1 and divided
    // only at the end. For pos (1,3) and the segment (0,0)-(4,0), t is 4, dd is 16 and the result
    // is (1,0).
    const float t = dot(pos - p1, d);
    if (t <= 0.0f) return p1;
    if (t >= dd) return p2;
    return p1 + d * t / dd;
}

// Walks verts as an open chain, with no edge from the last point back to the first. Seeding with
// verts[0] lets a single vertex work, and ties keep the earlier candidate.
float2 closest(float2 pos, std::span<const float2> verts) {
    if (verts.empty()) return BAD_FLOAT2;
    float2 best = verts[0];
    float bestDistance = distance(pos, best);
    for (std::size_t i = 1; i < verts.size(); ++i) {
        const float2 candidate = closest(pos, verts[i - 1], verts[i]);
        const float candidateDistance = distance(pos, candidate);
        if (candidateDistance < bestDistance) {
            best = candidate;
            bestDistance = candidateDistance;
        }
    }
    return best;
}

// Checking vertices is enough, because the distance to a fixed point is greatest at one end of a
// segment.
float2 farthest(float2 pos, std::span<const float2> verts) {
    if (verts.empty()) return BAD_FLOAT2;
    float2 best = verts[0];
    float bestDistance = distance(pos, best);
    for (std::size_t i = 1; i < verts.size(); ++i) {
        const float candidateDistance = distance(pos, verts[i]);
        if (candidateDistance > bestDistance) {
            best = verts[i];
            bestDistance = candidateDistance;
        }
    }
    return best;
}

}  // namespace territory::Utils
