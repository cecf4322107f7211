/*
 * Checks a Bowyer-Watson triangulation and the Voronoi cells read from it, first piece by piece on
 * hand-computed shapes and then on whole point sets. Positions become point objects, BowyerWatson
 * links them to triangles inside an enclosing rectangle, and GeneratePolygonsFromDelaunay builds
 * cells from the triangles registered with each point. The polygon step therefore needs the
 * triangulation to have run on the same point objects. makeCells wraps these steps and is compared
 * with the manual sequence. Flat input is covered both ways: refused on its own, accepted with a
 * fallback box.
 */
#include "geometry/DelaunayVoronoi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "geometry/DefaultRandom.h"
#include "geometry/PointsGenerator2D.h"
#include "geometry/Utils.h"

namespace territory {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using DV = DelaunayVoronoi;

// Compared with the exception text character for character, so an edit here must match the message
// that is thrown.
const char* const kCollinear = "Must be 3 distinct points not in onw line!";

// The cells of the positions through the written steps, positions in cell order.
std::vector<std::vector<float2>> cellsOf(const std::vector<float2>& positions, float supraScale = 2.0f,
                                         const Domain2d* fallback = nullptr) {
    // The run is local, but only plain coordinates are copied into the result, so nothing returned
    // refers to its points or triangles.
    DV run;
    const std::vector<DV::Point*> points = run.positionsToPoints(positions);
    // The returned triangles can be ignored because the cells are built from the adjacency that
    // this call leaves in the points.
    run.BowyerWatson(points, {}, supraScale, fallback);
    std::vector<std::vector<float2>> result;
    for (const DV::Polygon& cell : DV::GeneratePolygonsFromDelaunay(points)) result.push_back(cell.verts);
    return result;
}

// A cell is closed around its seed: counter-clockwise, of positive area, holding the seed.
void expectClosedCellAround(const std::vector<float2>& cell, float2 seed) {
    // An ASSERT in a helper returns only from the helper, so the caller goes on to its next cell;
    // here it keeps the area and containment checks away from an outline with fewer than three
    // corners.
    ASSERT_GE(cell.size(), 3u);
    EXPECT_GT(Utils::area(cell), 0.0f);
    EXPECT_TRUE(Utils::containsConvexCCW(cell, seed)) << "seed (" << seed.x << ", " << seed.y << ")";
}

TEST(DelaunayVoronoi, PointsCompareByPositionAndEdgesByObject) {
    DV run;
    DV::Point& a = run.makePoint({1.5f, 2.5f});
    DV::Point& b = run.makePoint({1.5f, 2.5f});
    DV::Point& c = run.makePoint({3, 4});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.hash(), Utils::hash({1.5f, 2.5f}));
    EXPECT_EQ(a.weight, 1.0f);
    EXPECT_EQ(a.payload, nullptr);
    EXPECT_FALSE(a.isOnBorder);
    EXPECT_EQ(a.x(), 1.5f);
    EXPECT_EQ(a.y(), 2.5f);

    // An edge has no direction: swapping its ends keeps it equal. Its hash must follow the same
    // rule, which the exclusive-or below does because it ignores order.
    EXPECT_TRUE(DV::Edge(&a, &c) == DV::Edge(&c, &a));
    EXPECT_FALSE(DV::Edge(&a, &c) == DV::Edge(&b, &c));  // same positions, other object
    EXPECT_EQ(DV::Edge(&a, &c).hash(), a.hash() ^ c.hash());
    // The points differ by 1.5 on both axes, so the squared distance is 2.25 + 2.25 = 4.5.
    EXPECT_EQ(DV::distance(a, c), std::sqrt(4.5f));
}

TEST(DelaunayVoronoi, PositionsToPointsMakesFreshPointsInOrder) {
    DV run;
    const std::vector<float2> positions{{0.26f, 1.74f}, {2, 3}};
    // With a step of 0.5, 0.26 goes to 0.5 and 1.74 to 1.5, while (2, 3) is already on the grid.
    // The last check omits the rounder and gets the position back unchanged.
    const auto points = run.positionsToPoints(positions, Utils::makeFloat2Rounder(0.5f));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->pos, float2(0.5f, 1.5f));
    EXPECT_EQ(points[1]->pos, float2(2, 3));
    EXPECT_NE(points[0], points[1]);
    EXPECT_FALSE(points[0]->isOnBorder);
    EXPECT_EQ(run.positionsToPoints(positions)[0]->pos, positions[0]);
}

TEST(DelaunayVoronoi, CounterClockwiseTriangleKeepsItsOrderAndRegistersWithItsVertices) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({2, 0});
    DV::Point& c = run.makePoint({0, 2});
    DV::Triangle& t = run.makeTriangle(a, b, c);
    EXPECT_THAT(t.vertices, ElementsAre(&a, &b, &c));
    // In a right triangle the circumcentre is the middle of the hypotenuse: between (2, 0) and (0,
    // 2) that is (1, 1), at squared distance 1 + 1 = 2 from each vertex.
    EXPECT_EQ(t.circumcenter, float2(1, 1));
    EXPECT_EQ(t.radiusSquared, 2.0f);
    EXPECT_EQ(t.centralPoint.pos, float2(1, 1));
    EXPECT_FALSE(t.centralPoint.isOnBorder);
    // The circumcentre is also kept as a point of its own, which lists the triangle it belongs to
    // and no other.
    ASSERT_EQ(t.centralPoint.adjacentTriangles.size(), 1u);
    EXPECT_EQ(t.centralPoint.adjacentTriangles[0], &t);
    for (DV::Point* v : {&a, &b, &c}) EXPECT_TRUE(v->adjacentTriangles.contains(&t));
}

TEST(DelaunayVoronoi, ClockwiseTriangleIsStoredWithItsLastTwoVerticesSwapped) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({2, 0});
    DV::Point& c = run.makePoint({0, 2});
    // The order a, c, b runs clockwise. Swapping the last two gives a, b, c, so the first vertex
    // keeps its place and every stored triangle can be taken as counter-clockwise.
    DV::Triangle& t = run.makeTriangle(a, c, b);
    EXPECT_THAT(t.vertices, ElementsAre(&a, &b, &c));
    EXPECT_EQ(t.circumcenter, float2(1, 1));
}

TEST(DelaunayVoronoi, CollinearOrCoincidentVerticesAreRefused) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({1, 1});
    DV::Point& c = run.makePoint({3, 3});
    DV::Point& d = run.makePoint({0, 0});
    try {
        run.makeTriangle(a, b, c);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), kCollinear);
    }
    // a and d are different objects at the same position, so the refusal depends on coordinates
    // and not on identity.
    EXPECT_THROW(run.makeTriangle(a, d, b), std::invalid_argument);
    // A refused triangle leaves no trace in its vertices.
    EXPECT_TRUE(a.adjacentTriangles.empty());
    EXPECT_TRUE(b.adjacentTriangles.empty());
}

// Passing the collinearity test does not guarantee a usable circumcircle, so a second, separate
// error covers a denominator of zero. It can arise while a triangle is made or when an existing
// one is updated.
TEST(DelaunayVoronoi, ZeroCircumcircleDenominatorIsADivisionByZero) {
    // Nearly collinear: the cross product survives in floats, the denominator rounds to 0.
    DV run;
    DV::Point& a = run.makePoint({354, -963});
    DV::Point& b = run.makePoint({358, -956});
    // With y at exactly -914 the three points would be in line, since 4 * 49 - 7 * 28 = 0. The
    // small offset is just enough to keep the cross product above zero.
    DV::Point& c = run.makePoint({382, -914.0f + 0.0001f});
    ASSERT_NE(Utils::cross(b.pos - a.pos, c.pos - a.pos), 0.0f);
    EXPECT_THROW(run.makeTriangle(a, b, c), DivideByZeroError);
    // This failure comes later than the collinearity check, yet it too must happen before the
    // triangle registers with its vertices.
    EXPECT_TRUE(a.adjacentTriangles.empty());

    // A triangle whose vertex was moved onto the line of the others.
    DV::Point& p = run.makePoint({0, 0});
    DV::Point& q = run.makePoint({1, 0});
    DV::Point& r = run.makePoint({0, 1});
    DV::Triangle& t = run.makeTriangle(p, q, r);
    // Moving r to (2, 0) puts all three vertices on y = 0 after the triangle was accepted, so the
    // recalculation is what meets the zero denominator.
    r.pos = {2, 0};
    try {
        t.UpdateCircumcircle();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Catching the base class and then casting checks two things: the error derives from
        // std::runtime_error, and it is still the specific division error.
        EXPECT_NE(dynamic_cast<const DivideByZeroError*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "Attempted to divide by zero.");
    }
}

TEST(DelaunayVoronoi, RounderMovesTheCircumcentreButKeepsTheRadius) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({3, 0});
    DV::Point& c = run.makePoint({0, 2});
    DV::Triangle& t = run.makeTriangle(a, b, c, Utils::makeFloat2Rounder(1.0f));
    EXPECT_EQ(t.circumcenter, float2(2, 1));  // (1.5, 1) rounds to even
    EXPECT_EQ(t.centralPoint.pos, float2(2, 1));
    // The squared radius comes from the unrounded centre (1.5, 1): 2.25 + 1 = 3.25. Taken from the
    // rounded centre (2, 1) it would be 5, so the radius has to be computed before rounding.
    EXPECT_EQ(t.radiusSquared, 1.5f * 1.5f + 1.0f);
}

TEST(DelaunayVoronoi, InsideTestIsStrict) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({1, 0});
    DV::Point& c = run.makePoint({1, 1});
    DV::Triangle& t = run.makeTriangle(a, b, c);
    EXPECT_FALSE(t.IsPointInsideCircumcircle(run.makePoint({0, 1})));  // on the circle
    EXPECT_TRUE(t.IsPointInsideCircumcircle(run.makePoint({0.5f, 0.5f})));
    EXPECT_FALSE(t.IsPointInsideCircumcircle(run.makePoint({2, 2})));
    const std::vector<DV::Triangle*> all{&t};
    EXPECT_TRUE(DV::FindBadTriangles(run.makePoint({0, 1}), all).empty());
    EXPECT_THAT(DV::FindBadTriangles(run.makePoint({0.1f, 0.9f}), all), ElementsAre(&t));
}

TEST(DelaunayVoronoi, SupraRectIsTheScaledBoundingBoxMarkedAsBorder) {
    DV run;
    const auto points = run.positionsToPoints(std::vector<float2>{{1, 2}, {3, 1}, {2, 5}});
    const auto corners = run.FindSupraRect(points);
    ASSERT_EQ(corners.size(), 4u);
    // Box (1, 1)-(3, 5), hx = 2, hy = 4: three times the box each way.
    EXPECT_EQ(corners[0]->pos, float2(-1, -3));
    EXPECT_EQ(corners[1]->pos, float2(5, -3));
    EXPECT_EQ(corners[2]->pos, float2(5, 9));
    EXPECT_EQ(corners[3]->pos, float2(-1, 9));
    for (const DV::Point* p : corners) EXPECT_TRUE(p->isOnBorder);

    // The margin on each side is half the scale times the box size: with 5 that is 2 * 2.5 = 5 in
    // x and 4 * 2.5 = 10 in y.
    const auto scaled = run.FindSupraRect(points, 5.0f);
    EXPECT_EQ(scaled[0]->pos, float2(1 - 5, 1 - 10));
    EXPECT_EQ(scaled[2]->pos, float2(3 + 5, 5 + 10));

    // The rectangle is cut along the diagonal from corner 0 to corner 2. Both halves list their
    // vertices counter-clockwise, so neither is reordered when it is made.
    const auto supra = run.InitialSupra(corners);
    ASSERT_EQ(supra.size(), 2u);
    EXPECT_THAT(supra[0]->vertices, ElementsAre(corners[0], corners[1], corners[2]));
    EXPECT_THAT(supra[1]->vertices, ElementsAre(corners[2], corners[3], corners[0]));
}

TEST(DelaunayVoronoi, FlatFallbackOnlyReplacesAFlatBox) {
    // This box spans -4 to 4 in x and -2 to 4 in y. At scale 2 it grows by 8 and 6 on each side,
    // which gives the corners expected below.
    const Domain2d fallback(-4, -2, 8, 6);
    DV run;
    // Not flat: the fallback changes nothing.
    const auto points = run.positionsToPoints(std::vector<float2>{{1, 2}, {3, 1}, {2, 5}});
    const auto plain = run.FindSupraRect(points, 2.0f);
    const auto withFallback = run.FindSupraRect(points, 2.0f, &fallback);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plain[i]->pos, withFallback[i]->pos);

    // A single point, a horizontal and a vertical line: the fallback box, grown as usual.
    for (const std::vector<float2>& flat : {std::vector<float2>{{1, 1}}, std::vector<float2>{{0, 1}, {2, 1}},
                                            std::vector<float2>{{1, -1}, {1, 3}}}) {
        // One flat direction is enough to discard the whole bounding box: the horizontal line's
        // own width of 2 plays no part in the result.
        const auto corners = run.FindSupraRect(run.positionsToPoints(flat), 2.0f, &fallback);
        EXPECT_EQ(corners[0]->pos, float2(-4 - 8, -2 - 6));
        EXPECT_EQ(corners[1]->pos, float2(4 + 8, -2 - 6));
        EXPECT_EQ(corners[2]->pos, float2(4 + 8, 4 + 6));
        EXPECT_EQ(corners[3]->pos, float2(-4 - 8, 4 + 6));
    }
}

TEST(DelaunayVoronoi, HoleBoundaryKeepsTheUnsharedEdgesInOrderOfFirstAppearance) {
    DV run;
    DV::Point& a = run.makePoint({0, 0});
    DV::Point& b = run.makePoint({1, 0});
    DV::Point& c = run.makePoint({1, 1});
    DV::Point& d = run.makePoint({0, 1});
    DV::Triangle& t1 = run.makeTriangle(a, b, c);
    DV::Triangle& t2 = run.makeTriangle(c, d, a);
    const std::vector<DV::Triangle*> bad{&t1, &t2};
    // Both triangles contain the diagonal, one as c-a and the other as a-c. Since edges ignore
    // direction these count as the same edge and drop out, leaving the four sides of the square.
    const std::vector<DV::Edge> boundary = DV::FindHoleBoundaries(bad);
    ASSERT_EQ(boundary.size(), 4u);
    EXPECT_EQ(boundary[0].point1, &a);
    EXPECT_EQ(boundary[0].point2, &b);
    EXPECT_EQ(boundary[1].point1, &b);
    EXPECT_EQ(boundary[1].point2, &c);
    EXPECT_EQ(boundary[2].point1, &c);
    EXPECT_EQ(boundary[2].point2, &d);
    EXPECT_EQ(boundary[3].point1, &d);
    EXPECT_EQ(boundary[3].point2, &a);
    // The two share the diagonal a-c: each knows the other.
    EXPECT_TRUE(t2.sharingEdge.contains(&t1));
    EXPECT_TRUE(t2.SharesEdgeWith(t1));
    EXPECT_FALSE(t1.SharesEdgeWith(t1));
    // The list is filled when a triangle is made and is not extended later, so it points only to
    // earlier triangles. Code that needs the relation both ways has to ask SharesEdgeWith.
    EXPECT_TRUE(t1.sharingEdge.empty());  // made before t2
    // c belongs to both triangles at a but appears only once among the neighbours, and a itself is
    // left out.
    EXPECT_THAT(a.NeighbourPoints(), ::testing::UnorderedElementsAre(&b, &c, &d));
}

TEST(DelaunayVoronoi, SquareCornersThenCentreGiveTheDiamond) {
    const std::vector<float2> positions{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    const auto cells = cellsOf(positions);
    ASSERT_EQ(cells.size(), 5u);
    // The centre splits the square into four right triangles whose circumcentres are the middles
    // of the sides: (0, 0), (1, 0) and (0.5, 0.5) give (0.5, 0). The comparison also fixes the
    // starting corner and the counter-clockwise order.
    EXPECT_THAT(cells[4], ElementsAre(float2(0.5f, 0), float2(1, 0.5f), float2(0.5f, 1), float2(0, 0.5f)));
    for (std::size_t i = 0; i < positions.size(); ++i) expectClosedCellAround(cells[i], positions[i]);
}

TEST(DelaunayVoronoi, InnerTrianglesOmitTheEnclosingRectangle) {
    DV run;
    const auto points = run.positionsToPoints(std::vector<float2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}});
    const std::vector<DV::Triangle*> inner = run.BowyerWatson(points);
    EXPECT_EQ(inner.size(), 4u);  // the centre fans out to the four sides
    for (const DV::Triangle* t : inner) {
        EXPECT_EQ(std::count(t->vertices, t->vertices + 3, points[4]), 1);
        for (const DV::Point* v : t->vertices) EXPECT_FALSE(v->isOnBorder);
    }
    // The adjacency sets keep the triangles that reach the rectangle.
    const auto& around = points[0]->adjacentTriangles;
    EXPECT_TRUE(std::any_of(around.begin(), around.end(), [](const DV::Triangle* t) {
        return std::any_of(t->vertices, t->vertices + 3, [](const DV::Point* v) { return v->isOnBorder; });
    }));
}

TEST(DelaunayVoronoi, ThreePointsGiveThreeClosedCellsThroughTheCircumcentre) {
    const std::vector<float2> positions{{0, 0}, {4, 0}, {1, 3}};
    DV run;
    DV::Point& a = run.makePoint(positions[0]);
    DV::Point& b = run.makePoint(positions[1]);
    DV::Point& c = run.makePoint(positions[2]);
    // The centre is equally far from all three seeds, here (2, 1) with squared distance 5, so it
    // must turn up once in each of the three cells.
    const float2 circumcentre = run.makeTriangle(a, b, c).circumcenter;

    const auto cells = cellsOf(positions);
    ASSERT_EQ(cells.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        expectClosedCellAround(cells[i], positions[i]);
        EXPECT_GE(cells[i].size(), 4u);  // the circumcentre and corners out toward the rectangle
        EXPECT_EQ(std::count(cells[i].begin(), cells[i].end(), circumcentre), 1);
    }
}

// A line parallel to an axis gives a box of zero width or height, and scaling leaves it flat. The
// corners of the enclosing rectangle are then collinear themselves, so the very first triangle is
// refused.
TEST(DelaunayVoronoi, CollinearInputWithoutFallbackIsRefused) {
    for (const std::vector<float2>& line : {std::vector<float2>{{0, 1}, {1, 1}, {3, 1}},
                                            std::vector<float2>{{2, 0}, {2, 5}, {2, 1}}}) {
        DV run;
        const auto points = run.positionsToPoints(line);
        try {
            run.BowyerWatson(points);
            FAIL() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), kCollinear);
        }
    }
}

// With one seed the box has no extent at all. Either check may stop the run; only a normal return
// fails the test.
TEST(DelaunayVoronoi, SinglePointWithoutFallbackFailsWithOneOfTheTwoErrors) {
    const std::vector<float2> single{{3, 4}};
    bool refused = false;
    try {
        DV::makeCells(single, 5.0f);
    } catch (const std::invalid_argument& e) {
        refused = true;
        EXPECT_STREQ(e.what(), kCollinear);  // all four corners coincide
    } catch (const DivideByZeroError&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
}

TEST(DelaunayVoronoi, FlatSeedsTriangulateWithTheFallback) {
    const Domain2d box(-10, -10, 20, 20);
    const std::vector<std::vector<float2>> cases{
        {{3, 4}},
        {{-5, 1}, {-2, 1}, {0, 1}, {4, 1}, {7, 1}},
        {{2, -6}, {2, 3}, {2, 8}},
    };
    for (const auto& seeds : cases) {
        // At scale 5 the fallback box grows by 50 on each side, so the enclosing rectangle runs
        // from -60 to 60 on both axes and leaves room around the seeds.
        const std::vector<Polygon> cells = DV::makeCells(seeds, 5.0f, &box);
        ASSERT_EQ(cells.size(), seeds.size());
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            expectClosedCellAround(cells[i].verts, seeds[i]);
            EXPECT_EQ(cells[i].spawn_point, seeds[i]);
        }
    }
    // One seed: its cell is the four circumcentres around it.
    EXPECT_EQ(DV::makeCells(cases[0], 5.0f, &box)[0].verts.size(), 4u);
}

// n seeded points in a box, spaced a little so no two coincide.
std::vector<float2> scattered(int n, int seed, float minDist = 0.01f) {
    // The fixed seed makes the point set the same on every call, so tests can rely on its size and
    // shape.
    DefaultRandom random(seed);
    return PointsGenerator2D::makePoints(n, Domain2d(0, 0, 10, 10), minDist, 10000, &random);
}

TEST(DelaunayVoronoi, ManyPointsGiveCounterClockwiseVoronoiCells) {
    const std::vector<float2> seeds = scattered(300, 77);
    ASSERT_EQ(seeds.size(), 300u);
    DV run;
    const auto points = run.positionsToPoints(seeds);
    const std::vector<DV::Triangle*> inner = run.BowyerWatson(points, {}, 5.0f);
    // Delaunay: no seed inside an inner triangle's circumcircle. The written circumcentre formula
    // works on squared absolute coordinates, so its error is absolute (about 1e-7 * 10^2 / r).
    for (const DV::Triangle* t : inner) {
        const float r = std::sqrt(t->radiusSquared);
        // The triangle's own vertices are among the seeds and lie on the circle itself, so the
        // comparison needs the tolerance even where no other seed is close.
        for (const float2 s : seeds) EXPECT_GE(distance(s, t->circumcenter), r - 1e-3f);
    }
    // Each triangle's neighbours at creation share exactly two of its vertices, each listed once.
    for (const DV::Triangle* t : inner) {
        // A triangle has three sides and each can be shared with one neighbour at most.
        EXPECT_LE(t->sharingEdge.size(), 3u);
        for (const DV::Triangle* other : t->sharingEdge) {
            EXPECT_TRUE(t->SharesEdgeWith(*other));
            EXPECT_EQ(std::count(t->sharingEdge.begin(), t->sharingEdge.end(), other), 1);
        }
    }
    const std::vector<DV::Polygon> cells = DV::GeneratePolygonsFromDelaunay(points);
    ASSERT_EQ(cells.size(), seeds.size());
    float total = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells follow the order of the points, which is what allows seeds[i] to be paired with
        // cells[i] below.
        EXPECT_EQ(cells[i].spawn_point, points[i]);
        expectClosedCellAround(cells[i].verts, seeds[i]);
        // Every corner is a circumcentre of a triangle at the seed: no seed is nearer than this one.
        for (const float2 corner : cells[i].verts) {
            const float own = distance(corner, seeds[i]);
            for (const float2 s : seeds) EXPECT_GE(distance(corner, s), own - 1e-3f);
        }
        const float cellArea = Utils::area(cells[i].verts);
        // Seeds near the border own cells that stretch toward the enclosing rectangle, so only
        // those at least 2 away from the sides are summed. The sum is merely required to be
        // positive.
        if (Domain2dExt::Contains(Domain2d(2, 2, 6, 6), seeds[i])) total += cellArea;
    }
    EXPECT_GT(total, 0.0f);
}

TEST(DelaunayVoronoi, CellSetUpMeasuresAndResetsItsOutline) {
    DV run;
    const auto points = run.positionsToPoints(std::vector<float2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}});
    run.BowyerWatson(points);
    std::vector<DV::Polygon> cells = DV::GeneratePolygonsFromDelaunay(points);
    DV::Polygon& diamond = cells[4];
    EXPECT_EQ(diamond.spawn_point, points[4]);
    // The diamond is symmetric, so the mean of its corners and its centre coincide; this case does
    // not tell the two apart.
    EXPECT_EQ(diamond.mean_point, float2(0.5f, 0.5f));
    EXPECT_EQ(diamond.center, float2(0.5f, 0.5f));
    ASSERT_EQ(diamond.points.size(), 4u);
    EXPECT_EQ(diamond.points[0]->pos, float2(0.5f, 0));
    EXPECT_THAT(diamond.PointsToVerts(), ElementsAreArray(diamond.verts));

    EXPECT_EQ(&diamond.ResizeVerts(2.0f), &diamond);
    // Scaling is about the centre: 0.5 + (0 - 0.5) * 2 = -0.5 in y, while x already lies on the
    // centre line and stays.
    EXPECT_EQ(diamond.verts[0], float2(0.5f, -0.5f));
    diamond.ResetVerts();
    EXPECT_EQ(diamond.verts[0], float2(0.5f, 0));
    diamond.ShiftEdges(0.1f);
    // A positive shift moves the edges outward. The original diamond has diagonals of length 1 and
    // thus an area of 0.5.
    EXPECT_GT(Utils::area(diamond.verts), 0.5f);
    diamond.ResetVerts();
    // Exact equality is possible because the reset goes back to the original corners and does not
    // undo the shift by arithmetic.
    EXPECT_EQ(Utils::area(diamond.verts), 0.5f);

    // Border points get no cell.
    std::vector<DV::Point*> withBorder{&run.makePoint({9, 9}, true), points[4]};
    const auto some = DV::GeneratePolygonsFromDelaunay(withBorder);
    // A skipped point leaves no empty entry, so once border points are in the input a cell's index
    // need not match its point's; spawn_point keeps the link.
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].spawn_point, points[4]);
}

TEST(DelaunayVoronoi, MakeCellsSetsUpOneRecordPerSeedInSeedOrder) {
    const std::vector<float2> seeds = scattered(60, 5, 0.3f);
    const std::vector<Polygon> cells = DV::makeCells(seeds, 5.0f);
    // The scale must be the same 5 as above, because the outer cells depend on where the enclosing
    // rectangle lies.
    const auto expected = cellsOf(seeds, 5.0f);
    ASSERT_EQ(cells.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_EQ(cells[i].spawn_point, seeds[i]);
        EXPECT_THAT(cells[i].verts, ElementsAreArray(expected[i]));
        EXPECT_THAT(cells[i].original_points, ElementsAreArray(expected[i]));
        EXPECT_EQ(cells[i].center, Utils::center(cells[i].verts));
    }
    // No seeds is a valid input that gives no cells, unlike a single seed without a fallback,
    // which raises an error.
    EXPECT_TRUE(DV::makeCells({}, 5.0f).empty());
}

// Corners are compared exactly, including their order. Points and triangles may sit at other
// addresses in the second run, so the result must not depend on iterating in address order.
TEST(DelaunayVoronoi, RunsAreRepeatable) {
    const std::vector<float2> seeds = scattered(200, 123);
    const std::vector<Polygon> first = DV::makeCells(seeds, 5.0f);
    const std::vector<Polygon> second = DV::makeCells(seeds, 5.0f);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].verts, second[i].verts);
}

TEST(DelaunayVoronoi, CocircularGridGivesClosedCells) {
    // A regular grid: many points on common circles, coincident circumcentres.
    std::vector<float2> seeds;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) seeds.push_back({static_cast<float>(x), static_cast<float>(y)});
    // The four corners of each unit square lie on one circle, so both triangles of a square have
    // the same centre, such as (0.5, 0.5) for the first. The outlines must still enclose a
    // positive area.
    const std::vector<Polygon> cells = DV::makeCells(seeds, 5.0f);
    ASSERT_EQ(cells.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_GT(Utils::area(cells[i].verts), 0.0f);
        EXPECT_TRUE(Utils::containsConvexCCW(cells[i].verts, seeds[i]));
    }
}

}  // namespace
}  // namespace territory
