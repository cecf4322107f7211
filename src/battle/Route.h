// Routes between two points: several parallel lanes that leave the start together, spread out
// over the first quarter of the way, run side by side and meet again at the finish.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "engine/Vec.h"

namespace territory {

// One lane of a route.
class Lane {
public:
    Lane(float2 from, float2 to, float width, int index);

    float2 from;
    float2 to;
    float2 maxShift;            // the lane's full sideways offset
    float maxShiftGap = 0.25f;  // fraction of the way over which the lane spreads out and closes in
    float length;

    float getLength() const { return length; }
    // The point at that fraction of the way (0 = from, 1 = to).
    float2 getPoint(float advancement) const;
};

// The lanes between two points, by lane index 0, -1, 1, -2, 2, ...
class Route {
public:
    Route(float2 from, float2 to, int n_lanes, float lane_width);

    int _n_lanes;
    float _lane_width;
    std::map<int, Lane> _lanes;

    // The lane with that lane index (it must exist).
    const Lane& getLane(int laneIndex) const;
    int getLanesNumber() const { return static_cast<int>(_lanes.size()); }
    // The lane index of the index-th lane in filling order: middle first, then right and left.
    int indexToLaneIndex(int index) const;
    // The lane index of the i-th lane made: 0, -1, 1, -2, 2, ...
    static int laneIndexOf(int i);
};

// Key of the route cache: an ordered pair of endpoints, compared by identity.
struct GraphEdge {
    const void* from = nullptr;
    const void* to = nullptr;

    friend bool operator==(const GraphEdge&, const GraphEdge&) = default;
    static std::size_t Hash(const void* from, const void* to);
};

struct GraphEdgeHash {
    std::size_t operator()(const GraphEdge& e) const { return GraphEdge::Hash(e.from, e.to); }
};

}  // namespace territory
