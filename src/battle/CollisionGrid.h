// A uniform grid over one set of units, rebuilt for every pair test of a collision slot, so a unit
// only meets the units near it. It finds exactly the pairs a test against every unit would find,
// in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Vec.h"

namespace territory {

class Unit;

class CollisionGrid {
public:
    // Indexes the units of the set that can collide and are alive; returns false when no unit
    // of the set can be touched at all.
    bool build(const std::vector<Unit*>& units);
    // Appends to out the indices (into the set given to build) of the units whose cells lie
    // within reach of a unit of that radius at pos, in ascending order. The caller still tests
    // contact: the grid only narrows the search.
    void query(float2 pos, float radius, std::vector<std::size_t>& out) const;

private:
    std::int64_t cellOf(float v) const;
    std::size_t bucketOf(std::int64_t cx, std::int64_t cy) const;

    float cell_ = 1;
    float invCell_ = 1;
    float maxRadius_ = 0;
    std::size_t mask_ = 0;
    std::vector<std::uint32_t> bucketStart_;  // entries of bucket b are [start[b], start[b + 1])
    std::vector<std::uint32_t> entries_;      // unit indices, ascending within each bucket
    std::vector<std::uint32_t> bucketOfUnit_;
};

}  // namespace territory
