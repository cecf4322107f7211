/*
 * Divides a 10 by 10 square into regions and checks the regions, seeds and contours that come
 * back. Configurations from `params` go to `generateNestedPoly` together with `square` and, in
 * some tests, a list of preset seeds, and `within` then judges whether a region's vertices stay
 * inside the returned shrunk contour. Checks on sampled regions use counts, areas, distances and
 * order, so they don't depend on exactly where a random seed lands.
 */
#include <gtest/gtest.h>

#include <memory>

#include "geometry/DefaultRandom.h"
#include "geometry/MapGenerator_Nested.h"
#include "geometry/Utils.h"

namespace territory {
namespace {

using PolyParams = MapGenerator_Nested::PolyParams;

const std::vector<float2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The border gap of 0.5 comes off all four sides of `square`, leaving 9 by 9, which is where the
// 81 in the area checks comes from. Each call creates its own source, so equal arguments start
// from the same random sequence.
PolyParams params(int n, float minDist, int seed = 5) {
    PolyParams p;
    p.inner_number = n;
    p.min_dist = minDist;
    p.border_gap = 0.5f;
    p.inner_gap = 1;
    p.max_tries = 1000;
    p.random = std::make_shared<DefaultRandom>(seed);
    return p;
}

// Whether every vertex lies inside the contour grown by a hair (vertices on it count as inside).
bool within(const std::vector<float2>& verts, std::vector<float2> contour) {
    // The contour is taken by value, so growing it leaves the caller's outline alone. The margin
    // absorbs float rounding on vertices that clipping placed on an edge.
    Utils::shiftPolygonEdgesSafe(contour, 1e-3f);
    for (float2 v : verts) {
        if (!Utils::isInsidePolygonWN(contour, v)) return false;
    }
    return true;
}

TEST(MapGenerator_Nested, InnerRegionsTileTheShrunkContour) {
    const auto shape = MapGenerator_Nested::generateNestedPoly(square, params(8, 2));
    ASSERT_EQ(shape.inner_polygons.size(), 8u);
    EXPECT_TRUE(shape.border_polygons.empty());
    EXPECT_EQ(shape.effective_contour, square);
    // The list starts where the bottom and right edges meet, so (9.5, 0.5) comes first and not the
    // corner nearest the origin.
    EXPECT_EQ(shape.shrinked_contour, (std::vector<float2>{{9.5f, 0.5f}, {9.5f, 9.5f}, {0.5f, 9.5f}, {0.5f, 0.5f}}));
    float total = 0;
    for (const Polygon& region : shape.inner_polygons) {
        EXPECT_TRUE(within(region.verts, shape.shrinked_contour));
        EXPECT_GT(Utils::area(region.verts), 0);
        total += Utils::area(region.verts);
    }
    // Clipping pulls outside corners toward the seed instead of following the contour's own
    // corners, so the regions cover most of the shrunk contour, never more.
    EXPECT_LE(total, 81 + 1e-3f);
    EXPECT_GT(total, 0.85f * 81);
}

TEST(MapGenerator_Nested, ContourVerticesSeedBorderRegionsAndKeepInnerSeedsAway) {
    PolyParams p = params(6, 2.5f);
    p.use_contour_points = true;
    const auto shape = MapGenerator_Nested::generateNestedPoly(square, p);
    ASSERT_EQ(shape.border_polygons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Polygon& border = shape.border_polygons[i];
        EXPECT_EQ(border.spawn_point, square[i]);
        // The part beyond the shrunk contour collapses onto the corner itself, once.
        EXPECT_EQ(std::count(border.verts.begin(), border.verts.end(), square[i]), 1);
    }
    for (const Polygon& region : shape.inner_polygons) {
        // 2.5 is the `min_dist` given above: contour vertices count as occupied positions when the
        // inner seeds are spaced.
        for (float2 corner : square) EXPECT_GE(length(region.spawn_point - corner), 2.5f);
    }
}

TEST(MapGenerator_Nested, PresetSeedsComeFirstAndSortingOrdersAlongTheDirection) {
    const std::vector<float2> preset{{8, 8}, {2, 2}};
    const auto unsorted = MapGenerator_Nested::generateNestedPoly(square, params(5, 1.5f), preset);
    ASSERT_EQ(unsorted.inner_polygons.size(), 5u);
    EXPECT_EQ(unsorted.inner_polygons[0].spawn_point, float2(8, 8));
    EXPECT_EQ(unsorted.inner_polygons[1].spawn_point, float2(2, 2));

    PolyParams sorted = params(5, 1.5f);
    sorted.sort_dir = {1, 0};
    const auto leftToRight = MapGenerator_Nested::generateNestedPoly(square, sorted, preset);
    for (std::size_t i = 1; i < leftToRight.inner_polygons.size(); ++i) {
        EXPECT_LE(leftToRight.inner_polygons[i - 1].spawn_point.x, leftToRight.inner_polygons[i].spawn_point.x);
    }
}

TEST(MapGenerator_Nested, SeedsOnOneLineOrASingleSeedStillDivide) {
    // Seeds with a flat bounding box would give a flat enclosing rectangle; the contour's box
    // stands in for it.
    const std::vector<std::vector<float2>> cases{{{5, 5}}, {{2, 5}, {5, 5}, {8, 5}}, {{5, 2}, {5, 8}}};
    for (const auto& preset : cases) {
        const auto shape =
            MapGenerator_Nested::generateNestedPoly(square, params(static_cast<int>(preset.size()), 1), preset);
        ASSERT_EQ(shape.inner_polygons.size(), preset.size());
        for (const Polygon& region : shape.inner_polygons) {
            // The bound is a quarter of an equal share of the 81: 20.25 for one seed, 10.125 for
            // two and 6.75 for three. It rules out slivers without demanding equal regions.
            EXPECT_GT(Utils::area(region.verts), 81.0f / 4 / static_cast<float>(preset.size())) << preset.size();
            EXPECT_TRUE(Utils::isInsidePolygonWN(region.verts, region.spawn_point));
            EXPECT_TRUE(within(region.verts, shape.shrinked_contour));
        }
    }
}

TEST(MapGenerator_Nested, NothingToDivideGivesNoRegions) {
    const auto shape = MapGenerator_Nested::generateNestedPoly(square, params(0, 1));
    EXPECT_TRUE(shape.inner_polygons.empty());
    EXPECT_TRUE(shape.border_polygons.empty());
}

}  // namespace
}  // namespace territory
