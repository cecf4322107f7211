#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;

TEST(UtilsSortedIndices, AscendingProjectionOnTheDirection) {
    const std::vector<float2> points{{3, 0}, {-1, 5}, {2, -4}, {0, 1}};
    EXPECT_THAT(Utils::sortedIndices(points, {1, 0}), ElementsAre(1, 3, 2, 0));
    EXPECT_THAT(Utils::sortedIndices(points, {0, -1}), ElementsAre(1, 3, 0, 2));
    EXPECT_THAT(Utils::sortPoints(points, {1, 0}),
                ElementsAre(float2(-1, 5), float2(0, 1), float2(2, -4), float2(3, 0)));
    EXPECT_TRUE(Utils::sortedIndices(std::vector<float2>{}, {1, 0}).empty());
}

TEST(UtilsSortedIndices, EqualProjectionsComeOutTheSameEveryTime) {
    // Every point projects to 0 on (1, 0); many equal keys are where an unstable sort shows.
    std::vector<float2> points;
    for (int i = 0; i < 40; ++i) points.push_back({0, static_cast<float>((i * 7) % 13)});
    const std::vector<std::size_t> first = Utils::sortedIndices(points, {1, 0});
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Utils::sortedIndices(points, {1, 0}), first);
    std::vector<float2> expected;
    for (const std::size_t i : first) expected.push_back(points[i]);
    EXPECT_EQ(Utils::sortPoints(points, {1, 0}), expected);
}

TEST(UtilsMinMaxPointsDirection, FirstIndexWinsATie) {
    const std::vector<float2> points{{0, 0}, {2, 1}, {-1, 3}, {2, -5}, {-1, 0}};
    EXPECT_EQ(Utils::minMaxPointsDirection(points, {1, 0}), std::make_pair(std::size_t{2}, std::size_t{1}));
    EXPECT_EQ(Utils::minMaxPointsDirection(points, {0, 1}), std::make_pair(std::size_t{3}, std::size_t{2}));
}

TEST(UtilsSortCCWConvexVerts, OrdersByAngleAroundTheMean) {
    const std::vector<float2> shuffled{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    const std::vector<float2> sorted = Utils::sortCCWConvexVerts(shuffled);
    // Azimuth starts just above -pi, so the lower left corner leads.
    EXPECT_THAT(sorted, ElementsAre(float2(-1, -1), float2(1, -1), float2(1, 1), float2(-1, 1)));
    EXPECT_GT(Utils::area(sorted), 0);
    // The mean, not the origin, is the pivot: the same square moved far away sorts the same way.
    std::vector<float2> moved;
    for (const float2 v : shuffled) moved.push_back(v + float2(10, 10));
    EXPECT_THAT(Utils::sortCCWConvexVerts(moved),
                ElementsAre(float2(9, 9), float2(11, 9), float2(11, 11), float2(9, 11)));
}

}  // namespace
}  // namespace territory
