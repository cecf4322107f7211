// Jittered replacements for straight region edges. The jitter of an edge is seeded from its two end
// points, so the two regions that share an edge get the same jitter along it.
#pragma once

#include <optional>
#include <vector>

#include "engine/Vec.h"

namespace territory {

class IRandom;

struct EdgeRandomizer {
    int seed = 0;
    bool inversed = false;  // the edge runs against (x, then y) order

    // The randomizer of the edge p1 -> p2: seed hash(p1) ^ hash(p2).
    static EdgeRandomizer create(float2 p1, float2 p2);

    // from followed by the jittered points of the edge (never to), drawn from rand or, without one,
    // from a source seeded with seed; an inversed edge is generated from to and reversed.
    std::vector<float2> generate(float2 from, float2 to, float density, float2 noise, IRandom* rand = nullptr) const;

    // The same with the noise scaled by the edge length, seeded with seed or hash(from) ^ hash(to).
    static std::vector<float2> generate(float2 from, float2 to, float density, float2 noise,
                                        std::optional<int> seed = std::nullopt);
    // The region form: seed and point count come from the unshifted edge origin_from -> origin_to,
    // the amplitude from the current edge; points always run from the lower end of the edge.
    static std::vector<float2> generate(float2 from, float2 to, float density, float2 noise, float2 origin_from,
                                        float2 origin_to);
};

}  // namespace territory
