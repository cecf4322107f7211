// Point sets from a random source: uniform points in a box, spaced points in a box or a contour,
// jittered points along a segment and around an outline, and merging of close points.
// Every routine given no source (nullptr) draws from a new unpredictable one.
#pragma once

#include <span>
#include <vector>

#include "engine/Vec.h"
#include "geometry/DefaultRandom.h"
#include "geometry/Domain2d.h"
#include "geometry/EdgeRandomizer.h"

namespace territory {

struct PointsGenerator2D {
    // domain.position + point * domain.size.
    static float2 pointToDomain(float2 point, const Domain2d& domain);
    // (point - domain.position) / domain.size.
    static float2 pointFromDomain(float2 point, const Domain2d& domain);
    // A uniform point of the box: x drawn first, then y.
    static float2 makeUniformPoint(const Domain2d& domain, IRandom& random);

    static DefaultRandom random(int seed);
    static DefaultRandom random();
    static EdgeRandomizer random(float2 p1, float2 p2);

    // Up to number points of the box, each at least min_dist from the others and from check_list;
    // gives up after max_tries consecutive rejections.
    static std::vector<float2> makePoints(int number, const Domain2d& domain = Domain2d(0, 0, 1, 1),
                                          float min_dist = 0, int max_tries = 10000, IRandom* random = nullptr,
                                          std::span<const float2> check_list = {});
    // Up to number spaced points inside the contour, starting with the preset points (counted and
    // spaced against, never tested themselves).
    static std::vector<float2> makePointsInContour(int number, std::span<const float2> contour, float min_dist = 0,
                                                   int max_tries = 1000, IRandom* random = nullptr,
                                                   std::span<const float2> check_list = {},
                                                   std::span<const float2> preset = {});
    // from and n - 1 jittered points along the open segment (never to); noise is (along, across),
    // in world units or, with world_units_noise false, as a fraction of the segment.
    static std::vector<float2> makeLinePoints(float2 from, float2 to, int n = 1, float2 noise = {0, 0},
                                              IRandom* random = nullptr, bool world_units_noise = true);
    // The same with the count from a density of points per world unit.
    static std::vector<float2> makeLinePoints(float2 from, float2 to, float density, float2 noise = {0, 0},
                                              IRandom* random = nullptr, bool world_units_noise = true);
    // makeLinePoints of every edge of the closed outline in order, one source for all.
    static std::vector<float2> makeBorderPoints(std::span<const float2> original, int n = 1, float2 noise = {0, 0},
                                                IRandom* random = nullptr);
    static std::vector<float2> makeBorderPoints(std::span<const float2> original, float density,
                                                float2 noise = {0, 0}, IRandom* random = nullptr);
    // makeBorderPoints of the unit square.
    static std::vector<float2> makeSquareBorderPoints(int n = 1, float2 noise = {0, 0}, IRandom* random = nullptr);
    // makeBorderPoints (density form) of the box's corners.
    static std::vector<float2> makeDomainBorderPoints(float density = 1, const Domain2d& domain = Domain2d(0, 0, 1, 1),
                                                      float2 noise = {0, 0}, IRandom* random = nullptr);
    // A copy of points with every pair at most minDist apart merged into its midpoint.
    static std::vector<float2> filterPoints(std::span<const float2> points, float minDist = 0);
};

}  // namespace territory
