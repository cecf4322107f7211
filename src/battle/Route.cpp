/*
 * Computes lane geometry and the numbering that fans lanes out around the centre line. A route
 * builds its lanes up front, keyed by signed lane index; a filling position is turned into that
 * index, the lane is fetched, and points are sampled by fraction of the way.
 */
#include "battle/Route.h"

#include <cstdint>

#include "geometry/Utils.h"

namespace territory {

Lane::Lane(float2 from_, float2 to_, float width, int index)
    : from(from_), to(to_), maxShift(normalize(Utils::perpCCW(to_ - from_)) * (width * static_cast<float>(index))),
      length(territory::length(to_ - from_)) {}

float2 Lane::getPoint(float a) const {
    if (a <= 0) return from;
    if (a >= 1) return to;
    float s = 1;
    // The offset ramps linearly: with a gap of 0.25, a = 0.125 gives s = 0.5, half the sideways
    // shift.
    if (a < maxShiftGap) {
        s = a / maxShiftGap;
    } else if (1 - a < maxShiftGap) {
        s = (1 - a) / maxShiftGap;
    }
    return from + (to - from) * a + maxShift * s;
}

// Odd i goes negative: 3 gives 4 / -2 = -2, while 4 gives 5 / 2 = 2 by integer division.
int Route::laneIndexOf(int i) { return (i % 2 == 1) ? (i + 1) / -2 : (i + 1) / 2; }

Route::Route(float2 from, float2 to, int n_lanes, float lane_width) : _n_lanes(n_lanes), _lane_width(lane_width) {
    for (int i = 0; i < n_lanes; ++i) {
        const int k = laneIndexOf(i);
        _lanes.emplace(k, Lane(from, to, lane_width, k));
    }
}

const Lane& Route::getLane(int laneIndex) const { return _lanes.at(laneIndex); }

int Route::indexToLaneIndex(int index) const {
    if (_n_lanes <= 0) return 0;
    return laneIndexOf(index % _n_lanes);
}

std::size_t GraphEdge::Hash(const void* from, const void* to) {
    const auto identity = [](const void* p) {
        return static_cast<std::uint32_t>(std::hash<const void*>{}(p) ^ (std::hash<const void*>{}(p) >> 32));
    };
    // XOR is symmetric, so both directions of a pair share a hash; operator== still tells them
    // apart.
    return std::hash<std::uint32_t>{}(identity(from) ^ identity(to));
}

}  // namespace territory
