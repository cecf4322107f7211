#include "geometry/DelaunayVoronoi.h"

#include <algorithm>
#include <cmath>

#include "geometry/Utils.h"

namespace territory {

namespace {

using Point = DelaunayVoronoi::Point;
using Triangle = DelaunayVoronoi::Triangle;
using Edge = DelaunayVoronoi::Edge;

// The circumcircles of the working triangles, copied beside the working list as separate arrays,
// so the scan for bad triangles reads contiguous memory and vectorises (element by element the
// same IEEE operations as IsPointInsideCircumcircle, so the same answers).
class Circles {
public:
    void reserve(std::size_t n) {
        cx_.reserve(n);
        cy_.reserve(n);
        r2_.reserve(n);
    }
    void push_back(const Triangle& t) {
        cx_.push_back(t.circumcenter.x);
        cy_.push_back(t.circumcenter.y);
        r2_.push_back(t.radiusSquared);
    }
    // The last circle takes the place of circle i.
    void swapRemove(std::size_t i) {
        cx_[i] = cx_.back();
        cy_[i] = cy_.back();
        r2_[i] = r2_.back();
        cx_.pop_back();
        cy_.pop_back();
        r2_.pop_back();
    }
    // Appends to out, ascending, the index of every circle holding pos strictly inside
    // (|pos - centre|^2 < radius^2).
    void strictlyContaining(float2 pos, std::vector<std::size_t>& out) const {
        constexpr std::size_t kBlock = 16;
        const std::size_t count = cx_.size();
        const float* const cx = cx_.data();
        const float* const cy = cy_.data();
        const float* const r2 = r2_.data();
        std::size_t start = 0;
        for (; start + kBlock <= count; start += kBlock) {
            std::int32_t inside[kBlock];
            std::int32_t any = 0;
            for (std::size_t k = 0; k < kBlock; ++k) {
                const float dx = pos.x - cx[start + k];
                const float dy = pos.y - cy[start + k];
                inside[k] = dx * dx + dy * dy < r2[start + k] ? 1 : 0;
                any |= inside[k];
            }
            if (any == 0) continue;
            for (std::size_t k = 0; k < kBlock; ++k)
                if (inside[k] != 0) out.push_back(start + k);
        }
        for (std::size_t i = start; i < count; ++i) {
            const float dx = pos.x - cx[i];
            const float dy = pos.y - cy[i];
            if (dx * dx + dy * dy < r2[i]) out.push_back(i);
        }
    }

private:
    std::vector<float> cx_;
    std::vector<float> cy_;
    std::vector<float> r2_;
};

// Appends to out the edges occurring exactly once among the bad triangles' edges (first->second,
// second->third, third->first of each), in order of first appearance. An edge of one triangle
// occurs again exactly when another bad triangle holds both its end points (a triangle's own
// vertices are distinct objects), so pairs of triangles are compared instead of pairs of edges;
// interior is scratch space (one bit per edge).
void appendHoleBoundaries(std::span<Triangle* const> bad, std::vector<unsigned char>& interior,
                          std::vector<Edge>& out) {
    const std::size_t count = bad.size();
    interior.assign(count, 0);
    // The edges k (from vertex k to vertex k + 1) whose both ends are in the mask.
    const auto edgesWithin = [](unsigned mask) {
        unsigned edges = 0;
        for (unsigned k = 0; k < 3; ++k)
            if ((mask >> k & 1u) && (mask >> ((k + 1) % 3) & 1u)) edges |= 1u << k;
        return static_cast<unsigned char>(edges);
    };
    for (std::size_t i = 0; i < count; ++i) {
        Point* const* a = bad[i]->vertices;
        for (std::size_t j = i + 1; j < count; ++j) {
            Point* const* b = bad[j]->vertices;
            unsigned maskA = 0;
            unsigned maskB = 0;
            for (unsigned k = 0; k < 3; ++k) {
                for (unsigned l = 0; l < 3; ++l) {
                    if (a[k] == b[l]) {
                        maskA |= 1u << k;
                        maskB |= 1u << l;
                    }
                }
            }
            if (maskA == 0) continue;
            interior[i] |= edgesWithin(maskA);
            interior[j] |= edgesWithin(maskB);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Point* const* v = bad[i]->vertices;
        for (unsigned k = 0; k < 3; ++k)
            if (!(interior[i] >> k & 1u)) out.emplace_back(v[k], v[(k + 1) % 3]);
    }
}

// True when no two of the points share a position and none has a NaN coordinate, and all are
// fresh (no triangles yet): then position equality among everything a triangulation of them
// builds is object identity.
bool distinctFreshPositions(std::span<Point* const> points, std::span<Point* const> corners) {
    std::vector<float2> all;
    all.reserve(points.size() + corners.size());
    for (std::span<Point* const> list : {points, corners}) {
        for (const Point* p : list) {
            if (!p->adjacentTriangles.empty() || std::isnan(p->pos.x) || std::isnan(p->pos.y)) return false;
            all.push_back(p->pos);
        }
    }
    std::sort(all.begin(), all.end(), [](float2 a, float2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return std::adjacent_find(all.begin(), all.end()) == all.end();
}

// The central points of p's adjacent triangles by ascending azimuth around p (equal azimuths keep
// the adjacency order, so the result is the same everywhere); scratch holds the pairs.
void sortedCorners(const Point& p, std::vector<std::pair<float, Point*>>& scratch) {
    scratch.clear();
    for (Triangle* t : p.adjacentTriangles)
        scratch.emplace_back(Utils::calcAzimuth(t->centralPoint.pos - p.pos), &t->centralPoint);
    // A stable insertion sort: the lists are short.
    for (std::size_t i = 1; i < scratch.size(); ++i) {
        const std::pair<float, Point*> item = scratch[i];
        std::size_t j = i;
        for (; j > 0 && item.first < scratch[j - 1].first; --j) scratch[j] = scratch[j - 1];
        scratch[j] = item;
    }
}

}  // namespace

// ---- Point and Edge ----

std::vector<Point*> DelaunayVoronoi::Point::NeighbourPoints() const {
    std::vector<Point*> result;
    for (Triangle* t : adjacentTriangles) {
        for (Point* v : t->vertices) {
            if (*v == *this) continue;
            const bool known = std::any_of(result.begin(), result.end(), [v](const Point* q) { return *q == *v; });
            if (!known) result.push_back(v);
        }
    }
    return result;
}

std::int32_t DelaunayVoronoi::Point::hash() const { return Utils::hash(pos); }

std::int32_t DelaunayVoronoi::Edge::hash() const { return point1->hash() ^ point2->hash(); }

// ---- Triangle ----

DelaunayVoronoi::Triangle::Triangle(Point& p1, Point& p2, Point& p3) : vertices{&p1, &p2, &p3}, centralPoint({}) {
    setUp(nullptr, false);
}

DelaunayVoronoi::Triangle::Triangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder)
    : vertices{&p1, &p2, &p3}, centralPoint({}) {
    setUp(&rounder, false);
}

DelaunayVoronoi::Triangle::Triangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder, DistinctPositions)
    : vertices{&p1, &p2, &p3}, centralPoint({}) {
    setUp(&rounder, true);
}

void DelaunayVoronoi::Triangle::setUp(const Rounder* rounder, bool byIdentity) {
    const float c = Utils::cross(vertices[1]->pos - vertices[0]->pos, vertices[2]->pos - vertices[0]->pos);
    if (c == 0.0f) throw std::invalid_argument("Must be 3 distinct points not in onw line!");
    if (!(c > 0.0f)) std::swap(vertices[1], vertices[2]);
    // The circumcircle comes before the registration with the vertices (the written order has it
    // after; nothing in between reads it), so a failing triangle leaves no trace in them.
    UpdateCircumcircle();
    for (Point* v : vertices) v->adjacentTriangles.push_back(this);
    collectSharingEdge(byIdentity);
    centralPoint.pos = circumcenter;
    centralPoint.adjacentTriangles.push_back(this);
    if (rounder != nullptr && *rounder) {
        circumcenter = (*rounder)(circumcenter);
        centralPoint.pos = circumcenter;
    }
}

void DelaunayVoronoi::Triangle::UpdateCircumcircle() {
    const float2 A = vertices[0]->pos;
    const float2 B = vertices[1]->pos;
    const float2 C = vertices[2]->pos;
    const float d = 2.0f * ((B.y - A.y) * C.x + A.x * (C.y - B.y) + B.x * (A.y - C.y));
    if (d == 0.0f) throw DivideByZeroError();
    const float a = lengthsq(A);
    const float b = lengthsq(B);
    const float c = lengthsq(C);
    const float x = (a * (C.y - B.y) + b * (A.y - C.y) + (B.y - A.y) * c) / d;
    const float y = -(a * (C.x - B.x) + b * (A.x - C.x) + (B.x - A.x) * c) / d;
    circumcenter = {x, y};
    radiusSquared = lengthsq(circumcenter - A);
}

void DelaunayVoronoi::Triangle::UpdateTrianglesWithSharedEdge() { collectSharingEdge(false); }

void DelaunayVoronoi::Triangle::collectSharingEdge(bool byIdentity) {
    if (!byIdentity) {
        for (Point* v : vertices)
            for (Triangle* t : v->adjacentTriangles)
                if (t != this && !sharingEdge.contains(t) && SharesEdgeWith(*t)) sharingEdge.push_back(t);
        return;
    }
    // Positions are identities here, and every triangle in a vertex's set holds that vertex. A
    // triangle sharing two vertices holds the first or the second, so their two sets are enough:
    // from the first, those holding exactly one of the other two; from the second, those holding
    // the third but not the first (the others were met already).
    Point* const v0 = vertices[0];
    Point* const v1 = vertices[1];
    Point* const v2 = vertices[2];
    const auto holds = [](const Triangle* t, const Point* p) {
        return t->vertices[0] == p || t->vertices[1] == p || t->vertices[2] == p;
    };
    for (Triangle* t : v0->adjacentTriangles)
        if (t != this && holds(t, v1) != holds(t, v2)) sharingEdge.push_back(t);
    for (Triangle* t : v1->adjacentTriangles)
        if (t != this && !holds(t, v0) && holds(t, v2)) sharingEdge.push_back(t);
}

bool DelaunayVoronoi::Triangle::SharesEdgeWith(const Triangle& other) const {
    int shared = 0;
    for (const Point* v : vertices)
        if (*v == *other.vertices[0] || *v == *other.vertices[1] || *v == *other.vertices[2]) ++shared;
    return shared == 2;
}

bool DelaunayVoronoi::Triangle::IsPointInsideCircumcircle(const Point& point) const {
    return lengthsq(point.pos - circumcenter) < radiusSquared;
}

// ---- Polygon (cell) ----

DelaunayVoronoi::Polygon::Polygon(Point* spawner, std::span<Point* const> new_verts) { SetUp(spawner, new_verts); }

DelaunayVoronoi::Polygon& DelaunayVoronoi::Polygon::SetUp(Point* spawner, std::span<Point* const> new_verts) {
    spawn_point = spawner;
    points.assign(new_verts.begin(), new_verts.end());
    verts.clear();
    verts.reserve(points.size());
    float2 sum{0.0f, 0.0f};
    for (const Point* p : points) {
        verts.push_back(p->pos);
        sum += p->pos;
    }
    mean_point = points.empty() ? float2{0.0f, 0.0f} : sum / static_cast<float>(points.size());
    center = Utils::center(verts);
    return *this;
}

DelaunayVoronoi::Polygon& DelaunayVoronoi::Polygon::ResetVerts() {
    verts = PointsToVerts();
    return *this;
}

DelaunayVoronoi::Polygon& DelaunayVoronoi::Polygon::ResizeVerts(float scale, float shift) {
    Utils::resizePolygon(center, verts, scale, shift);
    return *this;
}

DelaunayVoronoi::Polygon& DelaunayVoronoi::Polygon::ShiftEdges(float shift) {
    Utils::shiftPolygonEdgesSafe(verts, shift);
    return *this;
}

std::vector<float2> DelaunayVoronoi::Polygon::PointsToVerts() const {
    std::vector<float2> result;
    result.reserve(points.size());
    for (const Point* p : points) result.push_back(p->pos);
    return result;
}

// ---- The run ----

float DelaunayVoronoi::distance(const Point& p1, const Point& p2) { return ::territory::distance(p1.pos, p2.pos); }

DelaunayVoronoi::Point& DelaunayVoronoi::makePoint(float2 pos, bool isOnBorder) {
    return points_.emplace(pos, isOnBorder);
}

DelaunayVoronoi::Triangle& DelaunayVoronoi::makeTriangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder) {
    return triangles_.emplace(p1, p2, p3, rounder);
}

DelaunayVoronoi::Triangle& DelaunayVoronoi::makeTriangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder,
                                                         Triangle::DistinctPositions tag) {
    return triangles_.emplace(p1, p2, p3, rounder, tag);
}

std::vector<DelaunayVoronoi::Point*> DelaunayVoronoi::positionsToPoints(std::span<const float2> positions,
                                                                         const Rounder& rounder) {
    std::vector<Point*> result;
    result.reserve(positions.size());
    for (const float2 pos : positions) result.push_back(&makePoint(rounder ? rounder(pos) : pos));
    return result;
}

std::vector<DelaunayVoronoi::Point*> DelaunayVoronoi::FindSupraRect(std::span<Point* const> points, float scale,
                                                                     const Domain2d* flatFallback) {
    if (points.empty()) throw std::invalid_argument("The enclosing rectangle needs at least one point.");
    float minX = points[0]->pos.x;
    float minY = points[0]->pos.y;
    float maxX = minX;
    float maxY = minY;
    for (const Point* p : points) {
        if (p->pos.x < minX) minX = p->pos.x;
        if (p->pos.y < minY) minY = p->pos.y;
        if (p->pos.x > maxX) maxX = p->pos.x;
        if (p->pos.y > maxY) maxY = p->pos.y;
    }
    float width = maxX - minX;
    float height = maxY - minY;
    if ((width == 0.0f || height == 0.0f) && flatFallback != nullptr) {
        minX = flatFallback->x();
        minY = flatFallback->y();
        width = flatFallback->width();
        height = flatFallback->height();
        maxX = minX + width;
        maxY = minY + height;
    }
    const float hx = width / 2.0f * scale;
    const float hy = height / 2.0f * scale;
    return {&makePoint({minX - hx, minY - hy}, true), &makePoint({maxX + hx, minY - hy}, true),
            &makePoint({maxX + hx, maxY + hy}, true), &makePoint({minX - hx, maxY + hy}, true)};
}

std::vector<DelaunayVoronoi::Triangle*> DelaunayVoronoi::InitialSupra(std::span<Point* const> p) {
    Triangle& first = makeTriangle(*p[0], *p[1], *p[2]);
    Triangle& second = makeTriangle(*p[2], *p[3], *p[0]);
    return {&first, &second};
}

std::vector<DelaunayVoronoi::Triangle*> DelaunayVoronoi::FindBadTriangles(const Point& point,
                                                                           std::span<Triangle* const> triangles) {
    std::vector<Triangle*> result;
    for (Triangle* t : triangles)
        if (t->IsPointInsideCircumcircle(point)) result.push_back(t);
    return result;
}

std::vector<DelaunayVoronoi::Edge> DelaunayVoronoi::FindHoleBoundaries(std::span<Triangle* const> badTriangles) {
    std::vector<unsigned char> interior;
    std::vector<Edge> result;
    appendHoleBoundaries(badTriangles, interior, result);
    return result;
}

std::vector<DelaunayVoronoi::Triangle*> DelaunayVoronoi::BowyerWatson(std::span<Point* const> points,
                                                                       const Rounder& rounder, float supraScale,
                                                                       const Domain2d* flatFallback) {
    const std::vector<Point*> corners = FindSupraRect(points, supraScale, flatFallback);
    const bool byIdentity = distinctFreshPositions(points, corners);
    const std::vector<Triangle*> supra = InitialSupra(corners);

    // The working set T and, beside it, the circumcircles of its triangles.
    std::vector<Triangle*> working(supra.begin(), supra.end());
    Circles circles;
    const std::size_t expected = 2 * points.size() + 8;
    working.reserve(expected);
    circles.reserve(expected);
    for (const Triangle* t : working) circles.push_back(*t);

    std::vector<std::size_t> badIndices;
    std::vector<Triangle*> bad;
    std::vector<unsigned char> interior;
    std::vector<Edge> boundary;
    for (Point* p : points) {
        // a. the triangles whose circumcircle strictly contains p, in T's order
        badIndices.clear();
        bad.clear();
        circles.strictlyContaining(p->pos, badIndices);
        for (const std::size_t i : badIndices) bad.push_back(working[i]);
        // b. the boundary of their union
        boundary.clear();
        appendHoleBoundaries(bad, interior, boundary);
        // c. out of the adjacency sets and out of T (the last entry fills each hole, from the
        // highest index down so the lower indices stay valid)
        for (Triangle* t : bad)
            for (Point* v : t->vertices) v->adjacentTriangles.erase(t);
        for (std::size_t k = badIndices.size(); k-- > 0;) {
            const std::size_t i = badIndices[k];
            working[i] = working.back();
            working.pop_back();
            circles.swapRemove(i);
        }
        // d. a new triangle from p to every boundary edge not through p
        for (const Edge& e : boundary) {
            if (e.point1 == p || e.point2 == p) continue;
            Triangle& t = byIdentity ? makeTriangle(*p, *e.point1, *e.point2, rounder, Triangle::DistinctPositions{})
                                     : makeTriangle(*p, *e.point1, *e.point2, rounder);
            working.push_back(&t);
            circles.push_back(t);
        }
    }

    // Drop every triangle with a vertex at a corner of the enclosing rectangle (by position); the
    // points' adjacency sets keep them.
    std::erase_if(working, [&supra](const Triangle* t) {
        for (const Triangle* s : supra)
            for (const Point* corner : s->vertices)
                for (const Point* v : t->vertices)
                    if (*v == *corner) return true;
        return false;
    });
    return working;
}

std::vector<DelaunayVoronoi::Polygon> DelaunayVoronoi::GeneratePolygonsFromDelaunay(std::span<Point* const> points) {
    std::vector<Polygon> cells;
    cells.reserve(points.size());
    std::vector<std::pair<float, Point*>> scratch;
    std::vector<Point*> corners;
    for (Point* p : points) {
        if (p->isOnBorder) continue;
        sortedCorners(*p, scratch);
        corners.clear();
        for (const auto& entry : scratch) corners.push_back(entry.second);
        cells.emplace_back(p, corners);
    }
    return cells;
}

std::vector<::territory::Polygon> DelaunayVoronoi::makeCells(std::span<const float2> seeds, float supraScale,
                                                             const Domain2d* flatFallback) {
    std::vector<::territory::Polygon> cells;
    if (seeds.empty()) return cells;
    DelaunayVoronoi run;
    const std::vector<Point*> points = run.positionsToPoints(seeds);
    run.BowyerWatson(points, {}, supraScale, flatFallback);
    cells.reserve(points.size());
    std::vector<std::pair<float, Point*>> scratch;
    std::vector<float2> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        sortedCorners(*points[i], scratch);
        corners.clear();
        for (const auto& entry : scratch) corners.push_back(entry.second->pos);
        cells.emplace_back().SetUp(corners, seeds[i]);
    }
    return cells;
}

}  // namespace territory
