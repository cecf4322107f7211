// The plane-geometry toolkit under map generation, scene assembly and region drawing: angles and
// vectors, signed area and centroid, inside tests, segment intersections, nearest points, sorting
// along a direction, barycentric coordinates, outline editing (offsets, fitting, rounding), fan
// meshes, delayed calls and a few list helpers.
// All arithmetic is 32-bit float; outlines are counter-clockwise when their area is positive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/Mesh.h"
#include "engine/Timers.h"
#include "engine/Vec.h"

namespace territory {

struct Domain2d;
class LineRenderer;
class SpriteShapeRenderer;
class Texture;

// The result of a segment intersection: whether the segments meet and where ((0, 0) when not).
struct SegmentIntersection {
    bool found = false;
    float2 point;
};

namespace Utils {

// The tolerance of every near-zero test here (2^-23).
inline constexpr float EPSILON = 1.1920929e-7f;
// Marks a missing number.
inline constexpr float BAD_FLOAT = std::numeric_limits<float>::infinity();
// Marks a missing point.
inline constexpr float2 BAD_FLOAT2{BAD_FLOAT, BAD_FLOAT};

// True when f is the missing-number marker.
constexpr bool is_bad(float f) { return f == BAD_FLOAT; }
// True when v is the missing-point marker.
constexpr bool is_bad(float2 v) { return v.x == BAD_FLOAT && v.y == BAD_FLOAT; }

// Angle of the direction (x, y) from the +x axis, radians in (-pi, pi].
float calcAzimuth(float x, float y);
// Angle of vec from the +x axis, radians in (-pi, pi].
float calcAzimuth(float2 vec);
// The z of the 3D cross product: positive when b turns counter-clockwise from a.
constexpr float cross(float2 a, float2 b) { return a.x * b.y - a.y * b.x; }
// v turned a quarter clockwise.
constexpr float2 perpCW(float2 v) { return {v.y, -v.x}; }
// v turned a quarter counter-clockwise.
constexpr float2 perpCCW(float2 v) { return {-v.y, v.x}; }
// Degrees to radians.
constexpr float deg2rad(float f) { return f * 0.017453292f; }
// Radians to degrees.
constexpr float rad2deg(float f) { return f * 57.29578f; }
// Radians to revolutions.
constexpr float rad2rev(float f) { return f * 0.15915494f; }
// Revolutions to radians.
constexpr float rev2rad(float f) { return f * 6.2831855f; }
// The bits of f read as an integer.
std::int32_t floatToIntBits(float f);
// The bits of i read as a float.
float intToFloatBits(std::int32_t i);
// A hash of a point from its truncated coordinates; out-of-range coordinates (infinities
// included) truncate to the smallest 32-bit integer.
std::int32_t hash(float2 v);

// A function snapping a number to the nearest multiple of precision (ties to the even multiple);
// the identity when precision is not above EPSILON.
std::function<float(float)> makeFloatRounder(float precision = 0.0f);
// The float rounder of that precision applied to both coordinates of a point.
std::function<float2(float2)> makeFloat2Rounder(float precision = 0.0f);
// The largest uniform factor that fits a box of this_size inside target_size.
float inscribeScale(float2 this_size, float2 target_size);
// The smallest uniform factor that makes a box of this_size cover target_size.
float circumscribeScale(float2 this_size, float2 target_size);

// The opaque colour (x, y, z).
Color ToColor(float3 v);
// The colour (x, y, z, w).
Color ToColor(float4 v);
// The colour of three (opaque) or four numbers; throws std::invalid_argument for other lengths.
Color ToColor(std::span<const float> values);

// Signed area of an outline: positive when counter-clockwise, 0 below three vertices.
float area(std::span<const float2> verts);
// Centroid of a triangle.
float2 center(float2 a, float2 b, float2 c);
// Area centroid of an outline of non-zero area; the mean of the points below three vertices
// ((0, 0) for none).
float2 center(std::span<const float2> verts);
// True when point lies inside a convex counter-clockwise outline or on its boundary.
bool containsConvexCCW(std::span<const float2> poly, float2 point);
// Edge p1->p2's share of the winding number around p (ray toward +x): +-2 for a crossing,
// +-1 where the ray passes through an end point, so a shared vertex counts once over two edges.
int winding(float2 p, float2 p1, float2 p2);
// Sum of winding() over the closed outline's edges: 0 outside, +-2 per turn inside.
int countInsidePolygonWN(std::span<const float2> poly, float2 point);
// The inside test of map generation and anti-air: a non-zero winding number.
bool isInsidePolygonWN(std::span<const float2> poly, float2 point);

// Where segments p1->p2 and q1->q2 meet, start points included and end points excluded.
SegmentIntersection intersection(float2 p1, float2 p2, float2 q1, float2 q2);
// Where segments p1->p2 and q1->q2 meet, all end points excluded.
SegmentIntersection intersection_e(float2 p1, float2 p2, float2 q1, float2 q2);
// Where segments p1->p2 and q1->q2 meet, all end points included; collinear overlapping
// segments meet at the middle of their overlap (p1->p2 must not be a single point).
SegmentIntersection intersection_i(float2 p1, float2 p2, float2 q1, float2 q2);
// Every point where p1->p2 meets the closed contour, by intersection(), in the contour's edge order.
std::vector<float2> intersection(float2 p1, float2 p2, std::span<const float2> contour);

// The point of segment p1-p2 nearest to pos (the midpoint when the segment is a point).
float2 closest(float2 pos, float2 p1, float2 p2);
// The point of the open polyline verts nearest to pos (the closing edge is not part of it);
// BAD_FLOAT2 for no vertices.
float2 closest(float2 pos, std::span<const float2> verts);
// The vertex farthest from pos, the first one on a tie; BAD_FLOAT2 for no vertices.
float2 farthest(float2 pos, std::span<const float2> verts);

// Indices of points by ascending projection on dir (equal projections by ascending index).
std::vector<std::size_t> sortedIndices(std::span<const float2> points, float2 dir);
// The points reordered as sortedIndices() orders them.
std::vector<float2> sortPoints(std::span<const float2> points, float2 dir);
// Indices of the smallest and the largest projection on dir, the first on a tie; (0, 0) for none.
std::pair<std::size_t, std::size_t> minMaxPointsDirection(std::span<const float2> points, float2 dir);
// The vertices ordered counter-clockwise by their angle around the vertices' mean.
std::vector<float2> sortCCWConvexVerts(std::span<const float2> verts);

// Moves every vertex v to center + (v - center) * scale + unit(v - center) * shift; no vertex may
// sit on the centre.
void resizePolygon(float2 center, std::vector<float2>& verts, float scale = 1.0f, float shift = 0.0f);
// Moves every edge outward by shift (inward when negative) for a counter-clockwise outline; exact at
// convex corners, a reflex corner lands beside the moved edges.
void shiftPolygonEdges(std::vector<float2>& verts, float shift = 0.0f);
// Moves the edges as shiftPolygonEdges() does and drops the edges the move collapses or turns over;
// one vertex per kept edge remains, none when every edge went.
void shiftPolygonEdgesSafe(std::vector<float2>& verts, float shift = 0.0f);
// Moves the edges keeping the vertex count: a dropped edge's vertices join the neighbouring corner.
// False, with the outline untouched, when at most two edges would survive.
bool shiftPolygonEdgesPreserve(std::vector<float2>& verts, float shift = 0.0f);
// Pulls every vertex outside contour back onto it along the line to center, then shift further in;
// logs and keeps a vertex whose line misses the contour.
void fitPolyToContour(std::vector<float2>& verts, float2 center, std::span<const float2> contour,
                      float shift = 0.0f);
// Drops the vertices no farther than min_dist from the last kept one or from the first; keeps the
// outline when fewer than three would remain, and does nothing for min_dist below EPSILON.
void removeDuplicatePolyVerts(std::vector<float2>& verts, float min_dist = EPSILON);
// Replaces every corner by a circular arc of up to radius (less where the edges are short), with
// one arc point per sector_partitioning radians of turn; keeps the outline when fewer than three
// points would remain.
void roundPolygonCorners(std::vector<float2>& verts, float radius, float sector_partitioning = 0.15f);
// A triangle fan of the outline around center at depth Z_value, every point moved by -shift;
// texture coordinates map uv_domain (the unit box when none) onto 0..1, from the unmoved points.
Mesh ToMesh(std::span<const float2> verts, float2 center, float Z_value = 0.0f, const Domain2d* uv_domain = nullptr,
            float2 shift = {0.0f, 0.0f});
// Gives the line one position per vertex, moved by -shift, at depth 0.
void SetLineContour(LineRenderer& renderer, std::span<const float2> verts, float2 shift = {0.0f, 0.0f});
// Replaces every texture coordinate uv by shift + scale * uv (only one coordinate set exists, layer 0).
void AdjustUVs(Mesh& mesh, float2 scale, float2 shift = {0.0f, 0.0f}, int layer = 0);
// Fills the shape with the outline moved by -shift; with a texture, tiles it so that uv_domain spans
// the texture once (pixels per unit from the larger of the two ratios).
void SetSpriteShape(SpriteShapeRenderer& shape, std::span<const float2> verts, float2 shift, const Texture* texture,
                    const Domain2d& uv_domain);

// Barycentric coordinates of p in triangle A, B, C.
float3 toBaricentric(float2 p, float2 A, float2 B, float2 C);
// The point with barycentric coordinates l in triangle A, B, C.
float2 fromBaricentric(float3 l, float2 A, float2 B, float2 C);
// Barycentric coordinates l weighted per corner by w, normalised to sum 1.
float3 applyWeight(float3 l, float3 w);

// Runs callback once after delay seconds of game time; returns the timer's handle for cancelling.
Timers::Handle DelayedCall(Timers& timers, float delay, std::function<void()> callback);
// A callback that starts DelayedCall(timers, delay, callback) each time it runs; timers must
// outlive it.
std::function<void()> DelayedCaller(Timers& timers, float delay, std::function<void()> callback);

// The integers of [first, last), produced one at a time; empty when last <= first.
class IntRange {
public:
    // Walks the integers of the range.
    class iterator {
    public:
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(int value) : value_(value) {}
        int operator*() const { return value_; }
        iterator& operator++() { ++value_; return *this; }
        iterator operator++(int) { iterator old = *this; ++value_; return old; }
        friend bool operator==(iterator, iterator) = default;

    private:
        int value_ = 0;
    };

    IntRange(int first, int last) : first_(first), last_(last < first ? first : last) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(last_); }

private:
    int first_;
    int last_;
};

// The indices of a list, reading its size again at every step so the list may grow meanwhile.
template <class List>
class IndexRange {
public:
    // Marks the end: reached when the index is no longer below the list's current size.
    struct sentinel {};
    // Walks the indices of the list.
    class iterator {
    public:
        using value_type = std::size_t;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(const List* list) : list_(list) {}
        std::size_t operator*() const { return index_; }
        iterator& operator++() { ++index_; return *this; }
        iterator operator++(int) { iterator old = *this; ++index_; return old; }
        friend bool operator==(const iterator& it, sentinel) { return it.index_ >= it.list_->size(); }

    private:
        const List* list_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit IndexRange(const List& list) : list_(&list) {}
    iterator begin() const { return iterator(list_); }
    sentinel end() const { return {}; }

private:
    const List* list_;
};

// 0 ... MAX-1.
inline IntRange range(int MAX) { return IntRange(0, MAX); }
// min ... MAX-1.
inline IntRange range(int min, int MAX) { return IntRange(min, MAX); }
// 0 ... size-1 of list, its size read again at each step.
template <class List>
    requires requires(const List& l) { l.size(); }
IndexRange<List> range(const List& list) { return IndexRange<List>(list); }
// A temporary list would be gone before the walk ends.
template <class List>
    requires requires(const List& l) { l.size(); }
void range(const List&& list) = delete;

// Reserves room for at least N elements and appends N copies of t.
template <class T>
void fill(std::vector<T>& list, std::size_t N, const T& t) {
    list.reserve(N);
    list.insert(list.end(), N, t);
}
// Reserves room for at least N elements and appends N default elements.
template <class T>
void fill(std::vector<T>& list, std::size_t N) { fill(list, N, T{}); }
// A new list of N copies of t.
template <class T>
std::vector<T> makeList(std::size_t N = 0, const T& t = T{}) { return std::vector<T>(N, t); }
// Inserts item right after position index.
template <class T>
void InsertAfter(std::vector<T>& list, std::size_t index, T item) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index + 1), std::move(item));
}

}  // namespace Utils

}  // namespace territory
