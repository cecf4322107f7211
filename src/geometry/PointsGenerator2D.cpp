/*
 * Draws candidate points from a random source and keeps those that pass a test, or merges points
 * that already exist. The box and contour routines repeat draw-and-test until they have enough
 * points or too many rejections in a row. The segment routine makes a single pass, and the outline
 * routines feed it edge after edge. Nothing is remembered between calls except inside a source the
 * caller passes in, so the number and order of draws decide what a seeded source produces.
 */
#include "geometry/PointsGenerator2D.h"

#include <optional>

#include "geometry/Utils.h"

namespace territory {

namespace {

// The caller's source, or a new unpredictable one made on first need and kept for the call.
class SourceOrOwn {
public:
    explicit SourceOrOwn(IRandom* given) : given_(given) {}
    IRandom& get() {
        // From here on given_ points into own_ of this same object, so a copy would refer back to
        // the old one. Keep the object a local that outlives the references it hands out.
        if (given_ == nullptr) given_ = &own_.emplace();
        return *given_;
    }

private:
    IRandom* given_;
    std::optional<DefaultRandom> own_;
};

// True when candidate is at least min_dist from every accepted point and every check-list point
// (a distance strictly below min_dist rejects).
bool isSpaced(float2 candidate, const std::vector<float2>& accepted, std::span<const float2> check_list,
              float min_dist) {
    for (const float2 p : accepted)
        if (distance(candidate, p) < min_dist) return false;
    for (const float2 p : check_list)
        if (distance(candidate, p) < min_dist) return false;
    return true;
}

// n = int(|to - from| * density - EPSILON) + 1, in 32-bit floats.
int countFromDensity(float2 from, float2 to, float density) {
    const float product = length(to - from) * density;
    // A product of 2.5 gives 3 points and a zero-length edge gives 1. Whole products depend on
    // float rounding: 2 drops to just under 2 and gives 2, while 3 minus EPSILON rounds back to 3
    // and gives 4.
    const float reduced = product - Utils::EPSILON;
    return static_cast<int>(reduced) + 1;
}

}  // namespace

float2 PointsGenerator2D::pointToDomain(float2 point, const Domain2d& domain) {
    return domain.position + point * domain.size;
}

float2 PointsGenerator2D::pointFromDomain(float2 point, const Domain2d& domain) {
    return (point - domain.position) / domain.size;
}

float2 PointsGenerator2D::makeUniformPoint(const Domain2d& domain, IRandom& random) {
    // Separate statements fix the draw order; swapping them would change the points a seeded
    // source yields.
    const float u = random.nextFloat();
    const float v = random.nextFloat();
    return pointToDomain({u, v}, domain);
}

DefaultRandom PointsGenerator2D::random(int seed) { return DefaultRandom(seed); }

DefaultRandom PointsGenerator2D::random() { return DefaultRandom(); }

EdgeRandomizer PointsGenerator2D::random(float2 p1, float2 p2) { return EdgeRandomizer::create(p1, p2); }

std::vector<float2> PointsGenerator2D::makePoints(int number, const Domain2d& domain, float min_dist, int max_tries,
                                                  IRandom* random, std::span<const float2> check_list) {
    std::vector<float2> result;
    if (number <= 0) return result;
    SourceOrOwn source(random);
    // Counts rejections since the last accepted point, so max_tries bounds the search for one more
    // point, not the whole call.
    int failures = 0;
    while (failures < max_tries) {
        const float2 candidate = makeUniformPoint(domain, source.get());
        if (isSpaced(candidate, result, check_list, min_dist)) {
            result.push_back(candidate);
            failures = 0;
            if (static_cast<int>(result.size()) >= number) break;
        } else {
            ++failures;
        }
    }
    return result;
}

std::vector<float2> PointsGenerator2D::makePointsInContour(int number, std::span<const float2> contour, float min_dist,
                                                           int max_tries, IRandom* random,
                                                           std::span<const float2> check_list,
                                                           std::span<const float2> preset) {
    std::vector<float2> result(preset.begin(), preset.end());
    // Preset points are returned uncut even when there are more than number.
    if (static_cast<int>(result.size()) >= number) return result;
    SourceOrOwn source(random);
    const Domain2d box = Domain2dExt::makeBox(contour);
    int tries = 0;
    while (tries < max_tries) {
        const float2 candidate = makeUniformPoint(box, source.get());
        // Counted before both tests, so a candidate outside the contour uses up a try just like
        // one too close to a neighbour. When the contour fills half its box, about every second
        // draw is lost this way.
        ++tries;
        // Comparing with zero rather than testing the sign accepts contours of either direction.
        if (Utils::countInsidePolygonWN(contour, candidate) == 0) continue;
        if (!isSpaced(candidate, result, check_list, min_dist)) continue;
        result.push_back(candidate);
        tries = 0;
        if (static_cast<int>(result.size()) >= number) break;
    }
    return result;
}

std::vector<float2> PointsGenerator2D::makeLinePoints(float2 from, float2 to, int n, float2 noise, IRandom* random,
                                                      bool world_units_noise) {
    const float2 d = to - from;
    float2 u = d;
    // The value that e, the projection on u below, reaches at the end point: the squared length
    // while u is d itself, the plain length once u is a unit vector.
    float bound = lengthsq(d);
    if (world_units_noise) {
        const float len = length(d);
        u = d / len;
        bound = len;
    }
    std::vector<float2> result;
    result.reserve(n > 0 ? static_cast<std::size_t>(n) : 1u);
    result.push_back(from);
    // Leaves before a source is made; the border routines count on this when they pass a possibly
    // null random for n of 1 or less.
    if (n <= 1) return result;
    SourceOrOwn source(random);
    IRandom& rng = source.get();
    const float2 step = d / static_cast<float>(n);
    const float2 across = Utils::perpCCW(u);
    for (int i = 1; i < n; ++i) {
        // Both numbers are drawn even if the point is then dropped, so a step uses two draws
        // whatever its outcome.
        const float r1 = rng.nextFloat();
        const float r2 = rng.nextFloat();
        const float a = noise.x * (2.0f * r1 - 1.0f);
        const float b = noise.y * (2.0f * r2 - 1.0f);
        // From (0, 0) to (10, 0) with n = 5 and world noise (3, 0), step is (2, 0). At i = 1, r1 =
        // 0.75 gives a = 1.5 and offset (3.5, 0), which is kept; r1 = 0 gives a = -3 and offset
        // (-1, 0), which is dropped.
        const float2 offset = step * static_cast<float>(i) + a * u + b * across;
        const float e = dot(u, offset);
        // Dropping instead of clamping means fewer than n points may come back. A zero-length
        // segment has bound 0, so nothing passes and only from remains.
        if (0.0f < e && e < bound) result.push_back(from + offset);
    }
    return result;
}

std::vector<float2> PointsGenerator2D::makeLinePoints(float2 from, float2 to, float density, float2 noise,
                                                      IRandom* random, bool world_units_noise) {
    return makeLinePoints(from, to, countFromDensity(from, to, density), noise, random, world_units_noise);
}

std::vector<float2> PointsGenerator2D::makeBorderPoints(std::span<const float2> original, int n, float2 noise,
                                                        IRandom* random) {
    std::vector<float2> result;
    SourceOrOwn source(random);
    const std::size_t count = original.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Passing the shared source keeps each edge from making its own. When no draw is needed,
        // random goes through as it is and no source is created.
        IRandom* rng = n > 1 ? &source.get() : random;
        // The modulo joins the last vertex to the first. Each edge yields its start but not its
        // end, so corners are not doubled.
        const std::vector<float2> edge = makeLinePoints(original[i], original[(i + 1) % count], n, noise, rng, true);
        result.insert(result.end(), edge.begin(), edge.end());
    }
    return result;
}

std::vector<float2> PointsGenerator2D::makeBorderPoints(std::span<const float2> original, float density,
                                                        float2 noise, IRandom* random) {
    std::vector<float2> result;
    SourceOrOwn source(random);
    const std::size_t count = original.size();
    for (std::size_t i = 0; i < count; ++i) {
        const float2 from = original[i];
        const float2 to = original[(i + 1) % count];
        const int n = countFromDensity(from, to, density);
        // n is worked out per edge here, so short edges may need no source while longer ones do.
        IRandom* rng = n > 1 ? &source.get() : random;
        const std::vector<float2> edge = makeLinePoints(from, to, n, noise, rng, true);
        result.insert(result.end(), edge.begin(), edge.end());
    }
    return result;
}

std::vector<float2> PointsGenerator2D::makeSquareBorderPoints(int n, float2 noise, IRandom* random) {
    static const float2 kUnitSquare[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return makeBorderPoints(kUnitSquare, n, noise, random);
}

std::vector<float2> PointsGenerator2D::makeDomainBorderPoints(float density, const Domain2d& domain, float2 noise,
                                                              IRandom* random) {
    const std::vector<float2> corners = Domain2dExt::toContour(domain);
    return makeBorderPoints(corners, density, noise, random);
}

std::vector<float2> PointsGenerator2D::filterPoints(std::span<const float2> points, float minDist) {
    std::vector<float2> result(points.begin(), points.end());
    bool changed = true;
    while (changed) {
        changed = false;
        // After a merge the scan restarts from the first point, because the midpoint may now be
        // close to points already passed. Each merge removes one point, so the loop ends.
        for (std::size_t i = 0; i < result.size() && !changed; ++i) {
            // Scanning from the back makes the result depend on input order. For 0, 1, 2 on a line
            // and minDist 1, the pair 0 and 1 becomes 0.5, and 2 stays because it is 1.5 away.
            for (std::size_t j = result.size() - 1; j > i; --j) {
                if (distance(result[i], result[j]) <= minDist) {
                    result[i] = (result[i] + result[j]) / 2.0f;
                    result.erase(result.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                    break;
                }
            }
        }
    }
    return result;
}

}  // namespace territory
