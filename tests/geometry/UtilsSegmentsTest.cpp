/*
 * Checks segment intersection, closest-point and farthest-vertex queries against points worked out
 * by hand. The two-segment table runs each case through three intersection functions that differ
 * in how they treat touching ends and overlaps, and a shared helper compares the result with the
 * expected point or with no hit. The contour, closest and farthest tests use small fixed outlines
 * that settle result order, ties and empty input. Computed points are compared within a tolerance,
 * while vertices handed back unchanged are compared exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;

// The tolerance is absolute, so it suits small coordinates like those used here. From 16 upward
// neighbouring floats lie more than 1e-6 apart, and the matcher would in effect demand equality.
MATCHER_P(NearPoint, expected, "") { return std::abs(arg.x - expected.x) < 1e-6f && std::abs(arg.y - expected.y) < 1e-6f; }

// What each boundary convention reports for segments p1->p2 and q1->q2: the meeting point, or
// nothing.
struct SegmentCase {
    std::string name;
    float2 p1, p2, q1, q2;
    // The order matches the calls in the loop below: intersection, intersection_e, intersection_i.
    std::optional<float2> halfOpen, exclusive, inclusive;
};

// A miss must leave the point at (0, 0), which is also a genuine hit in the "shared start" cases,
// so callers have to read found first. A failed ASSERT leaves just this helper, and the remaining
// conventions are still checked.
void expectHit(const SegmentIntersection& hit, const std::optional<float2>& expected, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(hit.found, expected.has_value());
    if (expected) {
        EXPECT_THAT(hit.point, NearPoint(*expected));
    } else {
        EXPECT_EQ(hit.point, float2(0, 0));
    }
}

TEST(UtilsIntersection, TheThreeBoundaryConventions) {
    const std::nullopt_t none = std::nullopt;
    // A collinear overlap is reported by the inclusive form as the middle of the shared stretch:
    // [0, 2] and [1, 3] share [1, 2], giving 1.5. The half-open form counts a segment's start but
    // not its end, so "shared start" hits and "end meets start" does not.
    const SegmentCase cases[] = {
        {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, float2(1, 1), float2(1, 1), float2(1, 1)},
        {"end meets start", {0, 0}, {1, 0}, {1, 0}, {1, 1}, none, none, float2(1, 0)},
        {"end meets start, swapped", {1, 0}, {1, 1}, {0, 0}, {1, 0}, none, none, float2(1, 0)},
        {"shared start", {0, 0}, {1, 0}, {0, 0}, {0, 1}, float2(0, 0), none, float2(0, 0)},
        {"shared start, swapped", {0, 0}, {0, 1}, {0, 0}, {1, 0}, float2(0, 0), none, float2(0, 0)},
        {"shared end", {0, 0}, {1, 0}, {1, 1}, {1, 0}, none, none, float2(1, 0)},
        {"start on the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 1}, float2(1, 0), none, float2(1, 0)},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, none, none, float2(1.5f, 0)},
        {"collinear, contained and reversed", {0, 0}, {4, 0}, {3, 0}, {1, 0}, none, none, float2(2, 0)},
        {"collinear, touching ends", {0, 0}, {1, 0}, {1, 0}, {2, 0}, none, none, float2(1, 0)},
        {"collinear, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, none, none, none},
        {"parallel, apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, none, none, none},
        {"lines cross beyond the segment", {0, 0}, {1, 0}, {2, -1}, {2, 1}, none, none, none},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectHit(Utils::intersection(c.p1, c.p2, c.q1, c.q2), c.halfOpen, "intersection");
        expectHit(Utils::intersection_e(c.p1, c.p2, c.q1, c.q2), c.exclusive, "intersection_e");
        expectHit(Utils::intersection_i(c.p1, c.p2, c.q1, c.q2), c.inclusive, "intersection_i");
    }
}

TEST(UtilsIntersection, ContourHitsComeInEdgeOrderAndCountEachVertexOnce) {
    const std::vector<float2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Hits follow the contour's edges, not the segment's direction: the edge x = 1 is second in
    // the square and x = 0 is last, so the farther hit comes first.
    EXPECT_THAT(Utils::intersection(float2(-1, 0.5f), float2(2, 0.5f), square),
                ElementsAre(NearPoint(float2(1, 0.5f)), NearPoint(float2(0, 0.5f))));
    // The diagonal passes through two corners; each belongs to exactly one of its two edges.
    EXPECT_THAT(Utils::intersection(float2(-1, -1), float2(2, 2), square),
                ElementsAre(NearPoint(float2(0, 0)), NearPoint(float2(1, 1))));
    EXPECT_TRUE(Utils::intersection(float2(2, 2), float2(3, 3), square).empty());
}

TEST(UtilsClosest, PointOfASegment) {
    struct Case {
        float2 pos, p1, p2, expected;
    };
    // In the last row the nearest point by projection would be the end at 1.0002, which differs
    // from the expected midpoint by far more than the matcher allows.
    const Case cases[] = {
        {{0.5f, 1}, {0, 0}, {1, 0}, {0.5f, 0}},  // foot of the perpendicular
        {{-1, 1}, {0, 0}, {1, 0}, {0, 0}},       // before the start
        {{3, -1}, {0, 0}, {1, 0}, {1, 0}},       // past the end
        {{5, 5}, {1, 1}, {1, 1}, {1, 1}},        // a point, not a segment
        {{5, 5}, {1, 1}, {1.0002f, 1}, {1.0001f, 1}},  // too short to project on: the midpoint
    };
    for (const Case& c : cases) EXPECT_THAT(Utils::closest(c.pos, c.p1, c.p2), NearPoint(c.expected));
}

TEST(UtilsClosest, PolylineLeavesOutTheClosingEdge) {
    // The point (0.2, 1.5) is 1.5 away from the first edge and 1.8 from the second, but about 0.92
    // from the missing closing edge, so closing the outline would change that answer.
    const std::vector<float2> polyline{{0, 0}, {2, 0}, {2, 2}};
    EXPECT_THAT(Utils::closest(float2(1, -1), polyline), NearPoint(float2(1, 0)));
    EXPECT_THAT(Utils::closest(float2(3, 1), polyline), NearPoint(float2(2, 1)));
    // The edge (2, 2) -> (0, 0) would be nearer to this point, but the outline is not closed.
    EXPECT_THAT(Utils::closest(float2(0.2f, 1.5f), polyline), NearPoint(float2(0.2f, 0)));
    // A single vertex has no edge to project on and is returned itself; an empty list gives the
    // bad marker.
    EXPECT_EQ(Utils::closest(float2(7, 7), std::vector<float2>{{1, 2}}), float2(1, 2));
    EXPECT_TRUE(Utils::is_bad(Utils::closest(float2(0, 0), std::vector<float2>{})));
}

TEST(UtilsFarthest, FirstVertexWinsATie) {
    // Seen from the origin, (0, 2) and (-2, 0) are both at distance 2, and the lower index is
    // kept.
    const std::vector<float2> verts{{1, 0}, {0, 2}, {-2, 0}, {0, 1}};
    EXPECT_EQ(Utils::farthest(float2(0, 0), verts), float2(0, 2));
    EXPECT_EQ(Utils::farthest(float2(1, 0), verts), float2(-2, 0));
    EXPECT_TRUE(Utils::is_bad(Utils::farthest(float2(0, 0), std::vector<float2>{})));
}

}  // namespace
}  // namespace territory
