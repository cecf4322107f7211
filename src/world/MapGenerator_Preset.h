// Builds the whole world from the map preset: the world contour divided into packs, each pack into
// levels and each level into towns, every region then scaled, offset, jittered, rounded and pulled
// inside its parent. Each division draws from its own source seeded from its preset entry, and edge
// jitter is seeded from the edge itself, so the same preset gives the same world everywhere.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Vec.h"
#include "geometry/MapGenerator_Nested.h"
#include "geometry/Utils.h"
#include "world/MapPreset.h"
#include "world/WorldRecords.h"

namespace territory {

// A division of the world that failed; the message names the division and what went wrong.
class WorldGenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MapGenerator_Preset {
    // The world of the preset. A division that fails (a triangulation error, a region too small to
    // hold its seeds) throws WorldGenerationError naming it.
    static EntireMap generate(const EntirePreset& preset);

    // The set positions of the entries, in entry order; nothing when none is set.
    template <class Entry>
    static std::optional<std::vector<float2>> makePresetPoints(const std::vector<Entry>& arr) {
        std::vector<float2> points;
        for (const Entry& entry : arr) {
            if (!Utils::is_bad(entry.Position())) points.push_back(entry.Position());
        }
        if (points.empty()) return std::nullopt;
        return points;
    }

    // The division parameters of a generation preset; -1 distances are derived from the contour's
    // area and the region count when a contour is given, and are 0 otherwise.
    static MapGenerator_Nested::PolyParams makePolyParams(const GenerationPreset& gp, int min_n = 0,
                                                          std::optional<std::span<const float2>> contour = std::nullopt);

    // Reshapes every inner and then every border region of a division inside its contour.
    static void distortShape(MapGenerator_Nested::PolyShape& shape, const MapGenerator_Nested::PolyParams& parameters,
                             float angle_step = 0.5f);
    // Reshapes one region: scale, edge shift, jitter, rounding, then corners put back inside contour.
    static void distortPoly(Polygon& p, const MapGenerator_Nested::PolyParams& parameters,
                            std::span<const float2> contour, float angle_step = 0.5f);

    // Jitters a bare outline, each edge seeded from its current ends.
    static void addNoise(std::vector<float2>& contour, float density = 0, float2 noise = {0, 0});
    // Jitters a region, each edge seeded and counted from its snapshot edge so that neighbours
    // sharing an edge get parallel borders; nothing when the outline no longer matches its snapshot.
    static void addNoise(Polygon& poly, float density = 0, float2 noise = {0, 0});
};

}  // namespace territory
