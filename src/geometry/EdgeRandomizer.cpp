#include "geometry/EdgeRandomizer.h"

#include <algorithm>

#include "geometry/DefaultRandom.h"
#include "geometry/PointsGenerator2D.h"
#include "geometry/Utils.h"

namespace territory {

namespace {

// True when to comes before from in (x, then y) order.
bool isBefore(float2 to, float2 from) { return to.x < from.x || (to.x == from.x && to.y < from.y); }

// Turns the points generated from `to` toward `from` (starting with `to`) into the points of the
// edge from `from` toward `to`: from first, to dropped.
std::vector<float2> reverseFromEnd(std::vector<float2> points, float2 from) {
    points.push_back(from);
    std::reverse(points.begin(), points.end());
    points.pop_back();
    return points;
}

// makeLinePoints by count, always from the lower end of the edge in (x, then y) order.
std::vector<float2> orderedLinePoints(float2 from, float2 to, int n, float2 noise, IRandom& source) {
    if (!isBefore(to, from)) return PointsGenerator2D::makeLinePoints(from, to, n, noise, &source, true);
    return reverseFromEnd(PointsGenerator2D::makeLinePoints(to, from, n, noise, &source, true), from);
}

// n = int(|to - from| * density - EPSILON) + 1, in 32-bit floats.
int countFromDensity(float2 from, float2 to, float density) {
    const float product = length(to - from) * density;
    const float reduced = product - Utils::EPSILON;
    return static_cast<int>(reduced) + 1;
}

}  // namespace

EdgeRandomizer EdgeRandomizer::create(float2 p1, float2 p2) {
    EdgeRandomizer r;
    r.seed = Utils::hash(p1) ^ Utils::hash(p2);
    r.inversed = isBefore(p2, p1);
    return r;
}

std::vector<float2> EdgeRandomizer::generate(float2 from, float2 to, float density, float2 noise,
                                             IRandom* rand) const {
    DefaultRandom own(seed);
    IRandom& source = rand != nullptr ? *rand : own;
    if (!inversed) return PointsGenerator2D::makeLinePoints(from, to, density, noise, &source, true);
    return reverseFromEnd(PointsGenerator2D::makeLinePoints(to, from, density, noise, &source, true), from);
}

std::vector<float2> EdgeRandomizer::generate(float2 from, float2 to, float density, float2 noise,
                                             std::optional<int> seed) {
    DefaultRandom source(seed.has_value() ? *seed : (Utils::hash(from) ^ Utils::hash(to)));
    const float L = length(to - from);
    return orderedLinePoints(from, to, countFromDensity(from, to, density), noise * L, source);
}

std::vector<float2> EdgeRandomizer::generate(float2 from, float2 to, float density, float2 noise,
                                             float2 origin_from, float2 origin_to) {
    DefaultRandom source(Utils::hash(origin_from) ^ Utils::hash(origin_to));
    const int n = countFromDensity(origin_from, origin_to, density);
    const float L = length(to - from);
    return orderedLinePoints(from, to, n, noise * L, source);
}

}  // namespace territory
