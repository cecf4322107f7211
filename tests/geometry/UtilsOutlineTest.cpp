#include <gtest/gtest.h>

#include <vector>

#include "geometry/Utils.h"

namespace territory {
namespace {

const std::vector<float2> kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<float2> kUnitSquareCW{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// An L of three unit squares: its vertex mean (1, 1) differs from its area centroid (5/6, 5/6),
// and the notch at (1.5, 1.5) lies outside.
const std::vector<float2> kLShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const std::vector<float2> kDiamond{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

TEST(UtilsArea, IsSignedByOrientationAndZeroBelowThreeVertices) {
    EXPECT_FLOAT_EQ(Utils::area(kUnitSquare), 1);
    EXPECT_FLOAT_EQ(Utils::area(kUnitSquareCW), -1);
    EXPECT_FLOAT_EQ(Utils::area(kLShape), 3);
    EXPECT_EQ(Utils::area(std::vector<float2>{{0, 0}, {5, 5}}), 0);
    EXPECT_EQ(Utils::area(std::vector<float2>{}), 0);
}

TEST(UtilsCenter, IsTheAreaCentroidNotTheVertexMean) {
    const float2 c = Utils::center(kLShape);
    EXPECT_FLOAT_EQ(c.x, 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(c.y, 5.0f / 6.0f);
    // The orientation of the outline does not move its centroid.
    const float2 cw = Utils::center(kUnitSquareCW);
    EXPECT_FLOAT_EQ(cw.x, 0.5f);
    EXPECT_FLOAT_EQ(cw.y, 0.5f);
}

TEST(UtilsCenter, FewerThanThreeVerticesGiveTheirMean) {
    EXPECT_EQ(Utils::center(std::vector<float2>{{0, 0}, {4, 2}}), float2(2, 1));
    EXPECT_EQ(Utils::center(std::vector<float2>{{3, -1}}), float2(3, -1));
    EXPECT_EQ(Utils::center(float2(0, 0), float2(3, 0), float2(0, 6)), float2(1, 2));
}

TEST(UtilsContainsConvexCCW, CountsTheBoundaryAsInside) {
    struct Case {
        float2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, true}, {{1, 0.5f}, true}, {{0, 0}, true}, {{1.01f, 0.5f}, false}, {{0.5f, -0.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::containsConvexCCW(kUnitSquare, c.point), c.inside) << c.point.x << "," << c.point.y;
    // A clockwise outline has every interior point on the wrong side of its edges.
    EXPECT_FALSE(Utils::containsConvexCCW(kUnitSquareCW, {0.5f, 0.5f}));
}

TEST(UtilsWinding, HorizontalEdgesAndEdgesOutOfHeightContributeNothing) {
    EXPECT_EQ(Utils::winding({0.5f, 0}, {0, 0}, {1, 0}), 0);
    EXPECT_EQ(Utils::winding({-1, 0.5f}, {0, 0}, {2, 0}), 0);
    EXPECT_EQ(Utils::winding({-1, 2}, {0, 0}, {0, 1}), 0);
    // An edge to the left of the point is not crossed by the ray toward +x.
    EXPECT_EQ(Utils::winding({1, 0.5f}, {0, 0}, {0, 1}), 0);
}

TEST(UtilsWinding, CrossingsCountTwoAndEndPointsOne) {
    EXPECT_EQ(Utils::winding({0, 0.5f}, {1, 0}, {1, 1}), 2);
    EXPECT_EQ(Utils::winding({0, 0.5f}, {1, 1}, {1, 0}), -2);
    EXPECT_EQ(Utils::winding({0, 0}, {1, 0}, {1, 1}), 1);
    EXPECT_EQ(Utils::winding({0, 1}, {1, 1}, {1, 0}), -1);
}

TEST(UtilsInsidePolygonWN, SquareInsideAndOutside) {
    EXPECT_EQ(Utils::countInsidePolygonWN(kUnitSquare, {0.5f, 0.5f}), 2);
    EXPECT_TRUE(Utils::isInsidePolygonWN(kUnitSquare, {0.5f, 0.5f}));
    EXPECT_EQ(Utils::countInsidePolygonWN(kUnitSquare, {1.5f, 0.5f}), 0);
    EXPECT_FALSE(Utils::isInsidePolygonWN(kUnitSquare, {1.5f, 0.5f}));
    EXPECT_FALSE(Utils::isInsidePolygonWN(kUnitSquare, {-0.5f, 0.5f}));
    // Orientation flips the sign, not the answer.
    EXPECT_EQ(Utils::countInsidePolygonWN(kUnitSquareCW, {0.5f, 0.5f}), -2);
    EXPECT_TRUE(Utils::isInsidePolygonWN(kUnitSquareCW, {0.5f, 0.5f}));
}

TEST(UtilsInsidePolygonWN, ARayThroughAVertexCountsOnce) {
    // The ray from (-0.5, 0) passes exactly through the vertex (1, 0) shared by two edges.
    EXPECT_EQ(Utils::winding({-0.5f, 0}, kDiamond[0], kDiamond[1]), 1);
    EXPECT_EQ(Utils::winding({-0.5f, 0}, kDiamond[1], kDiamond[2]), 1);
    EXPECT_EQ(Utils::countInsidePolygonWN(kDiamond, {-0.5f, 0}), 2);
    EXPECT_TRUE(Utils::isInsidePolygonWN(kDiamond, {-0.5f, 0}));
    // Left of the diamond the ray passes through both side vertices and still sums to zero.
    EXPECT_EQ(Utils::countInsidePolygonWN(kDiamond, {-2, 0}), 0);
}

TEST(UtilsInsidePolygonWN, APointOnASharedEdgeBelongsToOneNeighbour) {
    // Two regions side by side share the edge x = 1; the ray test gives its points to the right one.
    const std::vector<float2> right{{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    const float2 onSharedEdge(1, 0.5f);
    EXPECT_FALSE(Utils::isInsidePolygonWN(kUnitSquare, onSharedEdge));
    EXPECT_TRUE(Utils::isInsidePolygonWN(right, onSharedEdge));
}

TEST(UtilsInsidePolygonWN, ConcaveNotchIsOutside) {
    EXPECT_TRUE(Utils::isInsidePolygonWN(kLShape, {0.5f, 1.5f}));
    EXPECT_TRUE(Utils::isInsidePolygonWN(kLShape, {1.5f, 0.5f}));
    EXPECT_FALSE(Utils::isInsidePolygonWN(kLShape, {1.5f, 1.5f}));
}

}  // namespace
}  // namespace territory
