#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "geometry/Domain2d.h"
#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

MATCHER_P(NearPoint, expected, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - expected.x) < 1e-5f && std::abs(arg.y - expected.y) < 1e-5f;
}

void expectOutline(const std::vector<float2>& actual, const std::vector<float2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_THAT(actual[i], NearPoint(expected[i])) << "vertex " << i;
}

std::vector<float2> rotated(const std::vector<float2>& verts, std::size_t by) {
    std::vector<float2> out;
    for (std::size_t i = 0; i < verts.size(); ++i) out.push_back(verts[(i + by) % verts.size()]);
    return out;
}

const std::vector<float2> kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The unit square with its top right corner cut by a short edge: shrinking it by 0.2 turns that
// edge over, and the two edges beside it meet at (0.8, 0.8) instead.
const std::vector<float2> kChamferedSquare{{0, 0}, {1, 0}, {1, 0.9f}, {0.9f, 1}, {0, 1}};

TEST(UtilsResizePolygon, ScalesAboutTheCentreThenMovesAlongTheSpoke) {
    std::vector<float2> verts{{1, 0}, {0, 2}, {-3, 0}};
    Utils::resizePolygon({0, 0}, verts, 2, 1);
    EXPECT_THAT(verts, ElementsAre(float2(3, 0), float2(0, 5), float2(-7, 0)));

    std::vector<float2> square = kUnitSquare;
    Utils::resizePolygon({0.5f, 0.5f}, square, 0.5f);
    expectOutline(square, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}});
}

TEST(UtilsShiftPolygonEdges, MovesEveryCornerOfAConvexOutlineOntoTheMovedEdges) {
    std::vector<float2> square = kUnitSquare;
    Utils::shiftPolygonEdges(square, 0.1f);
    expectOutline(square, {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f}, {-0.1f, 1.1f}});

    // A 45-degree corner slides along its edges by shift * cot(67.5 degrees).
    std::vector<float2> chamfered = kChamferedSquare;
    Utils::shiftPolygonEdges(chamfered, -0.2f);
    const float slide = 0.2f * std::tan(std::numbers::pi_v<float> / 8);
    expectOutline(chamfered, {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.9f - slide}, {0.9f - slide, 0.8f}, {0.2f, 0.8f}});
}

TEST(UtilsShiftPolygonEdgesSafe, RebuildsFromTheEdgesThatSurvive) {
    std::vector<float2> grown = kUnitSquare;
    Utils::shiftPolygonEdgesSafe(grown, 0.1f);
    // One vertex per kept edge, the first at the junction of the first two edges.
    expectOutline(grown, {{1.1f, -0.1f}, {1.1f, 1.1f}, {-0.1f, 1.1f}, {-0.1f, -0.1f}});

    std::vector<float2> unchanged = kUnitSquare;
    Utils::shiftPolygonEdgesSafe(unchanged, 0);
    EXPECT_EQ(unchanged, kUnitSquare);

    // Shrunk past its middle every edge turns over.
    std::vector<float2> vanished = kUnitSquare;
    Utils::shiftPolygonEdgesSafe(vanished, -0.6f);
    EXPECT_THAT(vanished, IsEmpty());

    // The turned-over chamfer goes; its neighbours meet where they cross.
    std::vector<float2> chamfered = kChamferedSquare;
    Utils::shiftPolygonEdgesSafe(chamfered, -0.2f);
    expectOutline(chamfered, {{0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.2f}});
}

TEST(UtilsShiftPolygonEdgesPreserve, KeepsTheVertexCountWhenAnEdgeTurnsOver) {
    const std::vector<float2> expected{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.8f, 0.8f}, {0.2f, 0.8f}};
    // Every starting vertex, so the turned-over edge sits anywhere in the list, the last place
    // included; both of its ends take the corner where its neighbours meet.
    for (std::size_t start = 0; start < kChamferedSquare.size(); ++start) {
        SCOPED_TRACE("starting at vertex " + std::to_string(start));
        std::vector<float2> verts = rotated(kChamferedSquare, start);
        ASSERT_TRUE(Utils::shiftPolygonEdgesPreserve(verts, -0.2f));
        expectOutline(verts, rotated(expected, start));
    }
}

TEST(UtilsShiftPolygonEdgesPreserve, GivesUpWithoutTouchingTheOutline) {
    std::vector<float2> square = kUnitSquare;
    EXPECT_FALSE(Utils::shiftPolygonEdgesPreserve(square, -0.6f));
    EXPECT_EQ(square, kUnitSquare);

    EXPECT_TRUE(Utils::shiftPolygonEdgesPreserve(square, 0));
    EXPECT_EQ(square, kUnitSquare);

    EXPECT_TRUE(Utils::shiftPolygonEdgesPreserve(square, 0.1f));
    expectOutline(square, {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f}, {-0.1f, 1.1f}});
}

TEST(UtilsFitPolyToContour, PullsOutsideVerticesInAlongTheLineToTheCentre) {
    const std::vector<float2> contour{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<float2> verts{{0.5f, 0.5f}, {3, 1}, {1, 3}};
    Utils::fitPolyToContour(verts, {1, 1}, contour, 0.25f);
    expectOutline(verts, {{0.5f, 0.5f}, {1.75f, 1}, {1, 1.75f}});
}

TEST(UtilsFitPolyToContour, LogsAVertexWhoseLineMissesTheContourAndGoesOn) {
    const std::vector<float2> contour{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // With the centre outside too, (4, 4) never reaches the contour. The line from (-1, 1) crosses
    // the left edge first but the top edge comes first in the contour's order, and that one counts.
    std::vector<float2> verts{{4, 4}, {-1, 1}};
    Log::setEnabled(true);
    ::testing::internal::CaptureStderr();
    Utils::fitPolyToContour(verts, {3, 3}, contour);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Error while fitting polygon to contour"), std::string::npos);
    expectOutline(verts, {{4, 4}, {1, 2}});
}

TEST(UtilsRemoveDuplicatePolyVerts, DropsCloseVerticesUnlessTooFewRemain) {
    struct Case {
        std::string name;
        std::vector<float2> verts;
        float min_dist;
        std::vector<float2> expected;
    };
    const Case cases[] = {
        {"exact copies go with the default distance",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         Utils::EPSILON,
         kUnitSquare},
        {"a vertex close to the last kept one", {{0, 0}, {1, 0}, {1, 0.001f}, {1, 1}, {0, 1}}, 0.01f, kUnitSquare},
        {"the last vertex close to the first", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.001f, 0}}, 0.01f, kUnitSquare},
        {"exactly min_dist apart counts as close", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}}, 0.5f, {{0, 0}, {1, 0}, {1, 1}}},
        {"a distance below the tolerance changes nothing",
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}},
         Utils::EPSILON / 2,
         {{0, 0}, {1, 0}, {1, 0}, {1, 1}}},
        {"a triangle that would lose its third vertex stays",
         {{0, 0}, {1, 0}, {0.001f, 0.001f}},
         0.01f,
         {{0, 0}, {1, 0}, {0.001f, 0.001f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float2> verts = c.verts;
        Utils::removeDuplicatePolyVerts(verts, c.min_dist);
        EXPECT_EQ(verts, c.expected);
    }
}

// Each rounded corner of the square contributes its two tangent points and the arc points between
// them, in that order, all on a circle about the centre of that corner's arc.
void expectRoundedSquare(const std::vector<float2>& rounded, const std::vector<float2>& arcCenters,
                         std::size_t pointsPerCorner, float radius) {
    ASSERT_EQ(rounded.size(), arcCenters.size() * pointsPerCorner);
    for (std::size_t i = 0; i < rounded.size(); ++i) {
        const float2 arcCenter = arcCenters[i / pointsPerCorner];
        EXPECT_NEAR(distance(rounded[i], arcCenter), radius, 1e-5f) << "point " << i;
    }
    // The arc points are evenly spread: equal chords between neighbours along each arc.
    const float chord = distance(rounded[0], rounded[1]);
    for (std::size_t corner = 0; corner < arcCenters.size(); ++corner) {
        for (std::size_t k = 1; k < pointsPerCorner; ++k) {
            const std::size_t i = corner * pointsPerCorner + k;
            EXPECT_NEAR(distance(rounded[i - 1], rounded[i]), chord, 1e-5f) << "point " << i;
        }
    }
}

TEST(UtilsRoundPolygonCorners, ReplacesEachCornerByAnArc) {
    // A quarter turn over 0.15 rad sectors gives 10 arc points between the tangent points.
    std::vector<float2> ccw = kUnitSquare;
    Utils::roundPolygonCorners(ccw, 0.2f);
    EXPECT_THAT(ccw.front(), NearPoint(float2(0, 0.2f)));
    EXPECT_THAT(ccw[11], NearPoint(float2(0.2f, 0)));
    expectRoundedSquare(ccw, {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}}, 12, 0.2f);
    EXPECT_GT(Utils::area(ccw), 0);

    // Turning the other way the arcs bend the other way, still about the inside of each corner.
    std::vector<float2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Utils::roundPolygonCorners(cw, 0.2f);
    expectRoundedSquare(cw, {{0.2f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}, {0.8f, 0.2f}}, 12, 0.2f);
    EXPECT_LT(Utils::area(cw), 0);

    // A vertex in the middle of an edge is no corner and adds nothing.
    std::vector<float2> withMidpoint{{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}};
    Utils::roundPolygonCorners(withMidpoint, 0.2f);
    EXPECT_EQ(withMidpoint, ccw);
}

TEST(UtilsRoundPolygonCorners, ArcsStopAtHalfTheShorterEdge) {
    // Radius 1 does not fit: each arc uses half of each edge and shrinks to radius 0.5, so the
    // neighbouring arcs share their tangent points and the square becomes a circle.
    std::vector<float2> verts = kUnitSquare;
    Utils::roundPolygonCorners(verts, 1);
    ASSERT_EQ(verts.size(), 4u * 12u - 4u);
    EXPECT_THAT(verts.front(), NearPoint(float2(0, 0.5f)));
    EXPECT_THAT(verts[11], NearPoint(float2(0.5f, 0)));
    for (const float2 p : verts) EXPECT_NEAR(distance(p, float2(0.5f, 0.5f)), 0.5f, 1e-5f);
}

TEST(UtilsRoundPolygonCorners, TooSmallARadiusOrTooFewPointsKeepTheOutline) {
    std::vector<float2> square = kUnitSquare;
    Utils::roundPolygonCorners(square, Utils::EPSILON / 2);
    EXPECT_EQ(square, kUnitSquare);

    // Only straight "corners": nothing to round, nothing left.
    std::vector<float2> straight{{0, 0}, {1, 0}, {2, 0}};
    Utils::roundPolygonCorners(straight, 0.2f);
    EXPECT_THAT(straight, ElementsAre(float2(0, 0), float2(1, 0), float2(2, 0)));
}

TEST(UtilsToMesh, BuildsAFanAroundTheCentre) {
    const std::vector<float2> triangle{{1, 0}, {3, 0}, {1, 2}};
    const Domain2d uvDomain(0, 0, 4, 2);
    const Mesh mesh = Utils::ToMesh(triangle, {1.5f, 0.5f}, 3, &uvDomain, {1, 1});
    EXPECT_THAT(mesh.vertices,
                ElementsAre(float3(0.5f, -0.5f, 3), float3(0, -1, 3), float3(2, -1, 3), float3(0, 1, 3)));
    // Texture coordinates come from where the points were before the shift.
    EXPECT_THAT(mesh.uv, ElementsAre(float2(0.375f, 0.25f), float2(0.25f, 0), float2(0.75f, 0), float2(0.25f, 1)));
    EXPECT_THAT(mesh.triangles, ElementsAre(0, 2, 1, 0, 3, 2, 0, 1, 3));

    // Without a domain the texture coordinates are the positions themselves.
    const Mesh plain = Utils::ToMesh(triangle, {1.5f, 0.5f});
    EXPECT_THAT(plain.vertices,
                ElementsAre(float3(1.5f, 0.5f, 0), float3(1, 0, 0), float3(3, 0, 0), float3(1, 2, 0)));
    EXPECT_THAT(plain.uv, ElementsAre(float2(1.5f, 0.5f), float2(1, 0), float2(3, 0), float2(1, 2)));
}

}  // namespace
}  // namespace territory
