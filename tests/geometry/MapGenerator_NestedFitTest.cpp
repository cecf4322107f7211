#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/MapGenerator_Nested.h"

namespace territory {
namespace {

MATCHER_P(NearPoint, expected, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - expected.x) < 1e-5f && std::abs(arg.y - expected.y) < 1e-5f;
}

void expectOutline(const std::vector<float2>& actual, const std::vector<float2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_THAT(actual[i], NearPoint(expected[i])) << "vertex " << i;
}

const std::vector<float2> kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// A U: the notch between x = 2 and x = 4 reaches down to y = 2, so a line at y = 3 crosses the
// contour at x = 2, 4 and 6, and the contour's own order meets those walls as 6, 4, 2.
const std::vector<float2> kU{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

using InnerFit = std::function<int(std::vector<float2>&)>;

TEST(MapGeneratorNestedFit, ACellWhollyInsideIsLeftAlone) {
    const std::vector<float2> cell{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    std::vector<float2> verts = cell;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(verts, kSquare, {2, 2}), 0);
    EXPECT_EQ(verts, cell);

    verts = cell;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V0(verts, kSquare, {2, 2}), 0);
    EXPECT_EQ(verts, cell);

    verts = cell;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V2(verts, kSquare, {2, 2}), std::make_pair(0, 0));
    EXPECT_EQ(verts, cell);

    verts = cell;
    MapGenerator_Nested::fitBorderPoly(verts, kSquare, {4, 4});
    EXPECT_EQ(verts, cell);
}

TEST(MapGeneratorNestedFit, AStraddlingCellGetsItsCrossingsAndItsOutsideCornersPulledIn) {
    std::vector<float2> verts{{3, 1}, {5, 1}, {5, 3}, {3, 3}};
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(verts, kSquare, {3.5f, 2}), 2);
    // The outside corners move to where the ray from the seed meets the right edge.
    expectOutline(verts, {{3, 1}, {4, 1}, {4, 2 - 1.0f / 3}, {4, 2 + 1.0f / 3}, {4, 3}, {3, 3}});
}

TEST(MapGeneratorNestedFit, CrossingsGoInOrderAlongTheEdge) {
    // The bottom edge runs left to right through both walls of the notch and out through the right
    // side; the edge back runs right to left. The seed's ray to (7, 3) meets three walls too, and
    // the first in the contour's order wins.
    std::vector<float2> verts{{1, 3}, {7, 3}, {1, 3.8f}};
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(verts, kU, {1, 3.4f}), 6);
    const float rise = 0.8f / 6;
    expectOutline(verts, {{1, 3},
                          {2, 3},
                          {4, 3},
                          {6, 3},
                          {6, 3.4f - 0.4f * 5 / 6},
                          {6, 3 + rise},
                          {4, 3 + 3 * rise},
                          {2, 3 + 5 * rise},
                          {1, 3.8f}});
}

TEST(MapGeneratorNestedFit, VariantsDifferInTheEdgesAndCrossingsTheyTake) {
    // The earliest rule takes one crossing per edge, the first in the contour's order, and counts
    // the edges it looked at.
    std::vector<float2> first{{1, 3}, {7, 3}, {1, 3.8f}};
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V0(first, kU, {1, 3.4f}), 2);
    expectOutline(first, {{1, 3}, {6, 3}, {6, 3.4f - 0.4f * 5 / 6}, {6, 3 + 0.8f / 6}, {1, 3.8f}});

    // A band whose corners are all inside but whose edges cross the notch: only the rule that walks
    // every edge notices.
    const std::vector<float2> band{{1, 3}, {5, 3}, {5, 3.5f}, {1, 3.5f}};
    std::vector<float2> verts = band;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(verts, kU, {1.5f, 3.2f}), 0);
    EXPECT_EQ(verts, band);
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V2(verts, kU, {1.5f, 3.2f}), std::make_pair(4, 0));
    expectOutline(verts, {{1, 3}, {2, 3}, {4, 3}, {5, 3}, {5, 3.5f}, {4, 3.5f}, {2, 3.5f}, {1, 3.5f}});
}

TEST(MapGeneratorNestedFit, CornersWithNoCrossingStayPut) {
    // A cell beyond the contour with its seed outside: no edge and no ray meets the contour.
    const std::vector<float2> away{{5, 1}, {7, 1}, {7, 3}, {5, 3}};
    const std::pair<std::string, InnerFit> fits[] = {
        {"V0", [](std::vector<float2>& v) { return MapGenerator_Nested::fitInnerPoly_V0(v, kSquare, {6, 2}); }},
        {"V1", [](std::vector<float2>& v) { return MapGenerator_Nested::fitInnerPoly_V1(v, kSquare, {6, 2}); }},
        {"V2", [](std::vector<float2>& v) { return MapGenerator_Nested::fitInnerPoly_V2(v, kSquare, {6, 2}).first; }},
    };
    for (const auto& [name, fit] : fits) {
        SCOPED_TRACE(name);
        std::vector<float2> verts = away;
        fit(verts);
        EXPECT_EQ(verts, away);
    }

    // A corner lying on the contour counts as outside, but the edge ending there and the seed's ray
    // both stop just short of it (segment ends are not part of them), so neither has a crossing.
    std::vector<float2> touching{{2, 1}, {4, 2}, {2, 3}};
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V0(touching, kSquare, {2.5f, 2}), 2);
    EXPECT_EQ(touching, (std::vector<float2>{{2, 1}, {4, 2}, {4, 2}, {2, 3}}));
}

TEST(MapGeneratorNestedFit, ABorderCellsOutsidePartCollapsesOntoItsSeed) {
    using BorderFit = void (*)(std::vector<float2>&, std::span<const float2>, float2);
    const std::pair<std::string, BorderFit> fits[] = {
        {"fitBorderPoly", &MapGenerator_Nested::fitBorderPoly},
        {"V0", &MapGenerator_Nested::fitBorderPoly_V0},
        {"V1", &MapGenerator_Nested::fitBorderPoly_V1},
        {"V2", &MapGenerator_Nested::fitBorderPoly_V2},
    };
    // The cell around the contour's corner (4, 4), listed from an inside corner and from an outside
    // one, so the run of collapsed corners also wraps past the end of the list.
    const std::pair<std::vector<float2>, std::vector<float2>> cases[] = {
        {{{3, 3}, {5, 3}, {5, 5}, {3, 5}}, {{3, 3}, {4, 3}, {4, 4}, {3, 4}}},
        {{{5, 5}, {3, 5}, {3, 3}, {5, 3}}, {{4, 4}, {3, 4}, {3, 3}, {4, 3}}},
    };
    for (const auto& [name, fit] : fits) {
        for (const auto& [cell, expected] : cases) {
            SCOPED_TRACE(name);
            std::vector<float2> verts = cell;
            fit(verts, kSquare, {4, 4});
            expectOutline(verts, expected);
        }
    }
}

TEST(MapGeneratorNestedFit, EqualNeighboursMergeDownToOneVertex) {
    // Every corner outside and no crossing: all collapse onto the seed, one copy remains.
    std::vector<float2> verts{{5, 5}, {7, 5}, {7, 7}, {5, 7}};
    MapGenerator_Nested::fitBorderPoly(verts, kSquare, {4, 4});
    EXPECT_EQ(verts, std::vector<float2>{float2(4, 4)});

    // The seed's ray to (5, 2) runs along the bottom edge, so that corner lands on the crossing just
    // inserted before it: the rule that merges neighbours keeps one copy, the generator's keeps both.
    const std::vector<float2> cell{{3, 2}, {5, 2}, {3, 3}};
    std::vector<float2> merged = cell;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly_V2(merged, kSquare, {3.5f, 2}), std::make_pair(2, 1));
    EXPECT_EQ(merged, (std::vector<float2>{{3, 2}, {4, 2}, {4, 2.5f}, {3, 3}}));
    std::vector<float2> kept = cell;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(kept, kSquare, {3.5f, 2}), 2);
    EXPECT_EQ(kept, (std::vector<float2>{{3, 2}, {4, 2}, {4, 2}, {4, 2.5f}, {3, 3}}));

    std::vector<float2> empty;
    EXPECT_EQ(MapGenerator_Nested::fitInnerPoly(empty, kSquare, {1, 1}), 0);
    MapGenerator_Nested::fitBorderPoly(empty, kSquare, {1, 1});
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace territory
