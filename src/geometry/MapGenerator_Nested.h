// Divides one contour into regions: seeds scattered inside it (and optionally its own vertices),
// their Voronoi cells, each cell clipped to a slightly shrunk copy of the contour. The world is
// divided into packs, packs into levels and levels into towns this way.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "geometry/DefaultRandom.h"
#include "geometry/Polygon.h"

namespace territory {

struct MapGenerator_Nested {
    // The parameters of one division.
    struct PolyParams {
        bool use_contour_points = false;  // contour vertices seed border regions
        float border_density = 1;         // jitter points per world unit of edge
        float inner_gap = 0;              // inner seeds stay this far inside the contour
        float border_gap = 0;             // cells are clipped this far inside the contour
        float supra_scale = 5;            // enclosing-rectangle scale of the triangulation
        float2 border_noise{0, 0};        // jitter along and across an edge, fractions of its length
        float edge_scale = 1;             // radial scale of each region about its cell centre
        float edge_shift = 0;             // edge offset of each region
        float edge_round = 0;             // corner-rounding radius
        int inner_number = 0;             // inner seeds wanted
        float min_dist = 0;               // least distance between seeds
        int max_tries = 100;              // consecutive sampling failures allowed
        float2 sort_dir{0, 0};            // inner seeds ordered along it when not zero
        std::shared_ptr<IRandom> random;  // the seeded source of the seed points
    };

    // The result of one division.
    struct PolyShape {
        std::vector<Polygon> border_polygons;  // one per contour vertex (when they seed), contour order
        std::vector<Polygon> inner_polygons;   // one per inner seed, seed order
        std::vector<float2> effective_contour;  // the contour divided
        std::vector<float2> shrinked_contour;   // the contour moved in by border_gap; cells are clipped to it
        PolyParams spawning_params;
    };

    // Divides contour; preset seeds are placed first and count toward inner_number. Triangulation
    // errors propagate.
    static PolyShape generateNestedPoly(std::span<const float2> contour, const PolyParams& parameters,
                                        std::span<const float2> preset = {});

    // Clips a border cell in place: the part beyond the contour collapses onto spawn_p.
    static void fitBorderPoly(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    // Clips an inner cell in place: crossings inserted, outside corners pulled back along the ray
    // from spawn_p; returns the number of crossings inserted.
    static int fitInnerPoly(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);

    // Earlier clipping rules, kept for comparison and tools; generation uses the two above.
    static void fitBorderPoly_V0(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    static void fitBorderPoly_V1(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    static void fitBorderPoly_V2(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    // Returns the number of edges examined.
    static int fitInnerPoly_V0(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    static int fitInnerPoly_V1(std::vector<float2>& verts, std::span<const float2> contour, float2 spawn_p);
    // Returns (crossings inserted, vertices removed).
    static std::pair<int, int> fitInnerPoly_V2(std::vector<float2>& verts, std::span<const float2> contour,
                                               float2 spawn_p);
};

}  // namespace territory
