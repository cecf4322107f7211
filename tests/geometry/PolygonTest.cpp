#include "geometry/Polygon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace territory {
namespace {

using ::testing::ElementsAreArray;

// A 2x2 square: centroid (1, 1), away from its first vertex so a wrong centre shows.
const std::vector<float2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};

TEST(Polygon, SetUpCopiesThePointsAndMeasuresTheCentroid) {
    Polygon polygon;
    Polygon& same = polygon.SetUp(kSquare, {0.5f, 0.5f});
    EXPECT_EQ(&same, &polygon);
    EXPECT_THAT(polygon.original_points, ElementsAreArray(kSquare));
    EXPECT_THAT(polygon.verts, ElementsAreArray(kSquare));
    EXPECT_EQ(polygon.spawn_point, float2(0.5f, 0.5f));
    EXPECT_EQ(polygon.center, float2(1, 1));
}

TEST(Polygon, WithoutASpawnerTheTownStandsOnTheCentroid) {
    const Polygon polygon(kSquare);
    EXPECT_EQ(polygon.spawn_point, float2(1, 1));
    EXPECT_EQ(polygon.center, float2(1, 1));
}

TEST(Polygon, ResetVertsDropsEditsAndReassignPointsKeepsThem) {
    Polygon polygon(kSquare, {1, 1});
    polygon.verts[0] = {-1, -1};
    polygon.ResetVerts();
    EXPECT_THAT(polygon.verts, ElementsAreArray(kSquare));

    polygon.verts.push_back({-1, 1});
    polygon.ReassignPoints();
    polygon.verts.clear();
    polygon.ResetVerts();
    EXPECT_EQ(polygon.verts.size(), 5u);
    EXPECT_EQ(polygon.verts.back(), float2(-1, 1));
    // The centre belongs to the set-up outline and is not re-measured by these edits.
    EXPECT_EQ(polygon.center, float2(1, 1));
}

}  // namespace
}  // namespace territory
