// Delaunay triangulation (Bowyer-Watson inside a large enclosing rectangle) and the Voronoi cell of
// every seed point, built from the circumcentres of the triangles around it ordered by angle.
//
// A DelaunayVoronoi object is one run: it owns every point, triangle and central point made
// through it, and they live exactly as long as the run. Points and triangles refer to each other
// by pointer (object identity); containers are plain lists kept in a deterministic order, so a
// run gives the same result on every machine. All arithmetic is 32-bit float in the written order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Domain2d.h"
#include "geometry/Polygon.h"

namespace territory {

// A division by an exact zero (the circumcircle denominator of a degenerate triangle).
class DivideByZeroError : public std::runtime_error {
public:
    DivideByZeroError() : std::runtime_error("Attempted to divide by zero.") {}
    using std::runtime_error::runtime_error;
};

class DelaunayVoronoi {
public:
    struct Point;
    struct Triangle;

    // A small list of pointers in insertion order with room for K of them inside the object; only
    // longer lists go to the heap. Removal moves the last element into the hole.
    template <class T, std::size_t K>
    class PtrList {
    public:
        PtrList() = default;
        PtrList(const PtrList&) = delete;
        PtrList& operator=(const PtrList&) = delete;
        ~PtrList() {
            if (data_ != inline_) delete[] data_;
        }

        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        T* const* begin() const { return data_; }
        T* const* end() const { return data_ + size_; }
        T* operator[](std::size_t i) const { return data_[i]; }
        bool contains(const T* item) const {
            for (std::size_t i = 0; i < size_; ++i)
                if (data_[i] == item) return true;
            return false;
        }
        void push_back(T* item) {
            if (size_ == capacity_) grow();
            data_[size_++] = item;
        }
        // Appends item unless it is already listed.
        void insert(T* item) {
            if (!contains(item)) push_back(item);
        }
        // Removes item when listed (the last element takes its place); true when it was.
        bool erase(const T* item) {
            for (std::size_t i = 0; i < size_; ++i) {
                if (data_[i] == item) {
                    data_[i] = data_[--size_];
                    return true;
                }
            }
            return false;
        }
        void clear() { size_ = 0; }

    private:
        void grow() {
            const std::size_t capacity = capacity_ * 2;
            T** data = new T*[capacity];
            for (std::size_t i = 0; i < size_; ++i) data[i] = data_[i];
            if (data_ != inline_) delete[] data_;
            data_ = data;
            capacity_ = capacity;
        }

        T* inline_[K];
        T** data_ = inline_;
        std::size_t size_ = 0;
        std::size_t capacity_ = K;
    };

    // A function snapping the circumcentres of new triangles; an empty function is the identity.
    using Rounder = std::function<float2(float2)>;

    // A vertex of the triangulation.
    struct Point {
        float2 pos;
        void* payload = nullptr;  // free slot for the caller; the generator leaves it empty
        float weight = 1.0f;      // not read by the generator
        bool isOnBorder = false;  // true only for the corners of the enclosing rectangle
        // The triangles currently having this point as a vertex.
        PtrList<Triangle, 8> adjacentTriangles;

        explicit Point(float2 pos_, bool isOnBorder_ = false) : pos(pos_), isOnBorder(isOnBorder_) {}
        Point(const Point&) = delete;
        Point& operator=(const Point&) = delete;

        float x() const { return pos.x; }
        float y() const { return pos.y; }
        void setX(float value) { pos.x = value; }
        void setY(float value) { pos.y = value; }

        // Every other vertex of the adjacent triangles, once per position, in the order met.
        std::vector<Point*> NeighbourPoints() const;

        // Points are equal when their positions are exactly equal.
        friend bool operator==(const Point& a, const Point& b) { return a.pos == b.pos; }
        // Utils::hash of the position.
        std::int32_t hash() const;
    };

    // An undirected edge between two point objects; equal edges join the same two objects.
    struct Edge {
        Point* point1;
        Point* point2;

        Edge(Point* p1, Point* p2) : point1(p1), point2(p2) {}
        friend bool operator==(const Edge& a, const Edge& b) {
            return (a.point1 == b.point1 && a.point2 == b.point2) || (a.point1 == b.point2 && a.point2 == b.point1);
        }
        // hash(point1) ^ hash(point2).
        std::int32_t hash() const;
    };

    // A triangle with its vertices in counter-clockwise order and its circumcircle. Constructing one
    // registers it with its vertices, so it must outlive their use: make triangles through a run
    // (makeTriangle), which owns them. Compared by identity.
    struct Triangle {
        Point* vertices[3];
        float2 circumcenter;
        float radiusSquared = 0.0f;
        // Triangles sharing an edge (two vertex positions) with this one when it was created.
        PtrList<Triangle, 3> sharingEdge;
        // The Voronoi vertex this triangle contributes: a point at the circumcentre whose
        // adjacentTriangles holds this triangle.
        Point centralPoint;

        // The caller's word that, among all triangles reachable from the vertices' adjacency sets,
        // points with equal positions are the same object: shared edges are then found by
        // identity, with the same result, faster. BowyerWatson gives it when it has checked so.
        struct DistinctPositions {};

        // Throws std::invalid_argument "Must be 3 distinct points not in onw line!" when the
        // cross product is exactly 0 and DivideByZeroError when the circumcircle's denominator is.
        Triangle(Point& p1, Point& p2, Point& p3);
        // The same, then the circumcentre and the central point move to rounder(circumcentre)
        // (radiusSquared stays as computed); an empty rounder changes nothing.
        Triangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder);
        Triangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder, DistinctPositions);
        Triangle(const Triangle&) = delete;
        Triangle& operator=(const Triangle&) = delete;

        // Recomputes circumcenter and radiusSquared from the stored vertices.
        void UpdateCircumcircle();
        // Adds to sharingEdge every triangle adjacent to a vertex that shares an edge with this one.
        void UpdateTrianglesWithSharedEdge();
        // True when exactly two of this triangle's vertices occur (by position) in other's.
        bool SharesEdgeWith(const Triangle& other) const;
        // |point - circumcenter|^2 < radiusSquared: a point on the circle is outside.
        bool IsPointInsideCircumcircle(const Point& point) const;

    private:
        void setUp(const Rounder* rounder, bool byIdentity);
        void collectSharingEdge(bool byIdentity);
    };

    // One Voronoi cell.
    struct Polygon {
        std::vector<Point*> points;   // the corners (central points), counter-clockwise
        std::vector<float2> verts;    // the corner positions: the working outline
        Point* spawn_point = nullptr; // the seed that owns the cell
        float2 mean_point;            // arithmetic mean of the corner positions
        float2 center;                // area centroid of verts

        explicit Polygon(Point* spawner = nullptr) : spawn_point(spawner) {}
        Polygon(Point* spawner, std::span<Point* const> new_verts);

        // spawn_point = spawner; points and verts refilled from new_verts; mean_point and center
        // measured again; returns *this.
        Polygon& SetUp(Point* spawner, std::span<Point* const> new_verts);
        // verts = the corner positions again; returns *this.
        Polygon& ResetVerts();
        // Utils::resizePolygon(center, verts, scale, shift); returns *this.
        Polygon& ResizeVerts(float scale = 1.0f, float shift = 0.0f);
        // Utils::shiftPolygonEdgesSafe(verts, shift); returns *this.
        Polygon& ShiftEdges(float shift = 0.0f);
        // A new list of the corner positions.
        std::vector<float2> PointsToVerts() const;
    };

    DelaunayVoronoi() = default;
    DelaunayVoronoi(const DelaunayVoronoi&) = delete;
    DelaunayVoronoi& operator=(const DelaunayVoronoi&) = delete;
    ~DelaunayVoronoi() = default;

    // Euclidean distance of the two points' positions.
    static float distance(const Point& p1, const Point& p2);

    // A new point of this run.
    Point& makePoint(float2 pos, bool isOnBorder = false);
    // A new triangle of this run (see Triangle's constructors for what it does and throws).
    Triangle& makeTriangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder = {});
    Triangle& makeTriangle(Point& p1, Point& p2, Point& p3, const Rounder& rounder, Triangle::DistinctPositions);

    // One new point per position, in order, not on the border; each position passes through the
    // rounder first when one is given.
    std::vector<Point*> positionsToPoints(std::span<const float2> positions, const Rounder& rounder = {});
    // The four enclosing-rectangle corners (marked isOnBorder), counter-clockwise from the minimum:
    // the points' bounding box grown by width/2*scale and height/2*scale on each side. When that
    // box is flat (zero width or height) and flatFallback is given, flatFallback's box is grown
    // instead. points must not be empty.
    std::vector<Point*> FindSupraRect(std::span<Point* const> points, float scale = 2.0f,
                                      const Domain2d* flatFallback = nullptr);
    // The triangles (p[0], p[1], p[2]) and (p[2], p[3], p[0]).
    std::vector<Triangle*> InitialSupra(std::span<Point* const> p);
    // The triangles whose circumcircle strictly contains the point, in list order.
    static std::vector<Triangle*> FindBadTriangles(const Point& point, std::span<Triangle* const> triangles);
    // The edges that occur exactly once among the bad triangles' edges (first->second,
    // second->third, third->first of each), in order of first appearance.
    static std::vector<Edge> FindHoleBoundaries(std::span<Triangle* const> badTriangles);
    // Triangulates the points in list order; returns the triangles that do not touch the enclosing
    // rectangle. Its lasting effect is each point's adjacentTriangles, which still include the
    // triangles touching the rectangle. flatFallback as for FindSupraRect.
    std::vector<Triangle*> BowyerWatson(std::span<Point* const> points, const Rounder& rounder = {},
                                        float supraScale = 2.0f, const Domain2d* flatFallback = nullptr);
    // One cell per point not on the border, in list order: the central points of its adjacent
    // triangles sorted by ascending azimuth around it (equal azimuths in adjacency order). Must
    // follow BowyerWatson on the same points; the cells point into the run that owns them.
    static std::vector<Polygon> GeneratePolygonsFromDelaunay(std::span<Point* const> points);

    // The Voronoi cells of the seeds, one per seed in seed order, each set up as
    // Polygon::SetUp(cell corners, seed): triangulated without rounding in an enclosing rectangle
    // of scale supraScale (flatFallback as for FindSupraRect). Errors propagate; no seeds give no
    // cells.
    static std::vector<::territory::Polygon> makeCells(std::span<const float2> seeds, float supraScale,
                                                       const Domain2d* flatFallback = nullptr);

private:
    // Objects of one kind in blocks that never move, destroyed with the run.
    template <class T, std::size_t N = 256>
    class Arena {
    public:
        Arena() = default;
        Arena(const Arena&) = delete;
        Arena& operator=(const Arena&) = delete;
        ~Arena() {
            for (std::size_t b = blocks_.size(); b-- > 0;) {
                const std::size_t count = b + 1 == blocks_.size() ? used_ : N;
                for (std::size_t i = count; i-- > 0;)
                    std::launder(reinterpret_cast<T*>(blocks_[b]->bytes + i * sizeof(T)))->~T();
            }
        }
        template <class... Args>
        T& emplace(Args&&... args) {
            if (blocks_.empty() || used_ == N) {
                blocks_.push_back(std::unique_ptr<Block>(new Block));
                used_ = 0;
            }
            T* item = ::new (static_cast<void*>(blocks_.back()->bytes + used_ * sizeof(T)))
                T(std::forward<Args>(args)...);
            ++used_;
            return *item;
        }

    private:
        struct Block {
            alignas(T) unsigned char bytes[N * sizeof(T)];
        };
        std::vector<std::unique_ptr<Block>> blocks_;
        std::size_t used_ = 0;
    };

    Arena<Point> points_;
    Arena<Triangle, 128> triangles_;
};

}  // namespace territory
