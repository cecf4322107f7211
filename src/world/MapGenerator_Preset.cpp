/*
 * Turns the preset into a finished world by repeating one cycle at three depths: collect the
 * children's preset points, derive the division parameters, divide the contour, distort the
 * resulting regions and store them in a record. Each distorted region is the contour of the next
 * division, so a parent must be fully reshaped before its children are made. The number of regions
 * produced, not the number of preset entries, drives the loops. A failed division throws out of
 * the whole run, so no partial map is returned.
 */
#include "world/MapGenerator_Preset.h"

#include <cmath>

#include "geometry/DefaultRandom.h"
#include "geometry/EdgeRandomizer.h"
#include "world/GameNums.h"
#include "world/MapDataManager.h"

namespace territory {

using PolyParams = MapGenerator_Nested::PolyParams;
using PolyShape = MapGenerator_Nested::PolyShape;

namespace {

// The span only views the optional's vector, so the caller has to keep that alive during the
// division; no points become an empty span.
std::span<const float2> presetSpan(const std::optional<std::vector<float2>>& points) {
    return points ? std::span<const float2>(*points) : std::span<const float2>();
}

// One division of the world, its failure reported with the division's name.
PolyShape divide(std::span<const float2> contour, const PolyParams& params,
                 const std::optional<std::vector<float2>>& preset, const std::string& where) {
    try {
        return MapGenerator_Nested::generateNestedPoly(contour, params, presetSpan(preset));
    } catch (const std::exception& e) {
        // Any standard exception is rethrown as one type with the place in front, for example
        // "pack 1, level 0: " and then the original message.
        throw WorldGenerationError(where + ": " + e.what());
    }
}

}  // namespace

PolyParams MapGenerator_Preset::makePolyParams(const GenerationPreset& gp, int min_n,
                                               std::optional<std::span<const float2>> contour) {
    const GameNums& k = GameNums::Instance();
    // The listed children set a floor: 3 entries with regions_number 5 ask for 5 regions, and 6
    // entries with regions_number 5 ask for 6.
    const int n = std::max(min_n, gp.regions_number);
    float min_dist = gp.min_dist;
    float center_gap = gp.center_gap;
    float border_gap = gp.border_gap;
    if (contour) {
        const float A = Utils::area(*contour);
        // min_dist is settled first because both derived gaps are multiples of it. With area 400
        // and 4 regions it becomes sqrt(100 * min_dist_area_k). Only exactly -1 asks for
        // derivation; other values pass through unchanged.
        if (min_dist == -1) min_dist = std::sqrt(A / static_cast<float>(n) * k.min_dist_area_k);
        if (center_gap == -1) center_gap = min_dist * k.border_gap_area_k;
        if (border_gap == -1) border_gap = min_dist * k.border_gap_area_k;
    } else {
        if (min_dist == -1) min_dist = 0;
        if (center_gap == -1) center_gap = 0;
        if (border_gap == -1) border_gap = 0;
    }

    PolyParams p;
    p.use_contour_points = gp.use_contour_points;
    p.border_density = gp.border_density;
    p.border_noise = gp.border_noise;
    p.edge_scale = gp.edge_scale;
    p.edge_round = gp.edge_round;
    p.max_tries = gp.max_tries;
    p.supra_scale = gp.supra_scale;
    p.sort_dir = gp.sort_dir;
    // The seed inset is never smaller than the border inset: center_gap 1 with border_gap 3 gives
    // 3.
    p.inner_gap = std::max(center_gap, border_gap);
    p.border_gap = border_gap;
    p.min_dist = min_dist;
    p.inner_number = n;
    p.edge_shift = gp.edge_shift * k.poly_edges_shift_common_k;
    // A new source per call keeps divisions independent: draws made for one pack do not change the
    // next.
    p.random = std::make_shared<DefaultRandom>(gp.random_seed);
    return p;
}

void MapGenerator_Preset::distortShape(PolyShape& shape, const PolyParams& parameters, float angle_step) {
    for (Polygon& region : shape.inner_polygons) distortPoly(region, parameters, shape.effective_contour, angle_step);
    for (Polygon& region : shape.border_polygons) distortPoly(region, parameters, shape.effective_contour, angle_step);
}

void MapGenerator_Preset::distortPoly(Polygon& p, const PolyParams& parameters, std::span<const float2> contour,
                                      float angle_step) {
    p.ReassignPoints();
    if (parameters.edge_scale != 1) Utils::resizePolygon(p.center, p.verts, parameters.edge_scale, 0);
    Utils::shiftPolygonEdgesPreserve(p.verts, parameters.edge_shift);
    // Taken after scaling and shifting but before jitter and rounding, so those two cannot move
    // the centre that the fit uses and the region keeps.
    const float2 c = Utils::center(p.verts);
    addNoise(p, parameters.border_density, parameters.border_noise);
    // The merge distance follows the rounding radius, so a radius of 2 passes 0.6 here.
    Utils::removeDuplicatePolyVerts(p.verts, parameters.edge_round * 0.3f);
    Utils::roundPolygonCorners(p.verts, parameters.edge_round, angle_step == 0 ? 0.5f : angle_step);
    // The shift may be negative, while the fit is given its magnitude.
    Utils::fitPolyToContour(p.verts, c, contour, std::abs(parameters.edge_shift));
    p.center = c;
    p.ReassignPoints();
}

void MapGenerator_Preset::addNoise(std::vector<float2>& contour, float density, float2 noise) {
    if (density <= 0) return;
    std::vector<float2> jittered;
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float2 from = contour[i];
        // The modulo closes the outline: with 4 vertices, the last edge runs from vertex 3 back to
        // vertex 0.
        const float2 to = contour[(i + 1) % n];
        if (length(to - from) < Utils::EPSILON) continue;  // the next edge starts at the same point
        const std::vector<float2> edge = EdgeRandomizer::generate(from, to, density, noise, std::nullopt);
        jittered.insert(jittered.end(), edge.begin(), edge.end());
    }
    contour = std::move(jittered);
}

void MapGenerator_Preset::addNoise(Polygon& poly, float density, float2 noise) {
    // Each edge's jitter is seeded from its snapshot edge, so every current vertex needs its
    // snapshot counterpart.
    if (density <= 0 || poly.verts.size() != poly.original_points.size()) return;
    std::vector<float2> jittered;
    const std::vector<float2>& v = poly.verts;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Length is measured on the current edge, not on its snapshot, since the current edge is
        // the one being subdivided.
        if (length(v[j] - v[i]) < Utils::EPSILON) continue;
        const std::vector<float2> edge =
            EdgeRandomizer::generate(v[i], v[j], density, noise, poly.original_points[i], poly.original_points[j]);
        jittered.insert(jittered.end(), edge.begin(), edge.end());
    }
    // v refers to poly.verts, so the outline is replaced only after the loop; changing it earlier
    // would alter edges still to be read.
    poly.verts = std::move(jittered);
}

EntireMap MapGenerator_Preset::generate(const EntirePreset& preset) {
    const auto packPoints = makePresetPoints(preset.packs);
    const PolyParams worldParams =
        makePolyParams(preset.generation_props, static_cast<int>(preset.packs.size()), preset.contour);
    PolyShape world = divide(preset.contour, worldParams, packPoints, "the world");
    // Done before any pack is divided, because the packs take these reshaped outlines as their
    // contours.
    distortShape(world, worldParams, 0.3f);

    EntireMap map;
    MapDataManager::set(map, world, preset);

    for (std::size_t i = 0; i < world.inner_polygons.size(); ++i) {
        // A region beyond the listed packs gets a default preset, so every region becomes a pack.
        const PackPreset packPreset = preset.getPack(static_cast<int>(i));
        const Polygon& packRegion = world.inner_polygons[i];
        const auto levelPoints = makePresetPoints(packPreset.levels);
        const PolyParams packParams =
            makePolyParams(packPreset.generation_props, static_cast<int>(packPreset.levels.size()), packRegion.verts);
        const std::string packName = "pack " + std::to_string(i);
        PolyShape packShape = divide(packRegion.verts, packParams, levelPoints, packName);
        distortShape(packShape, packParams, 0.3f);

        // The reference holds for the rest of this pass, as map.packs grows again only in the next
        // one.
        LevelPack& pack = map.packs.emplace_back();
        MapDataManager::set(pack, std::move(packShape), packPreset, packRegion.spawn_point);
        // The cast is complete before any level points into it.
        for (const PlayerPreset& playerPreset : packPreset.players) {
            MapDataManager::set(pack.players.emplace_back(), playerPreset);
        }

        // packShape was moved from above, so the level regions are read from the pack that now
        // owns them.
        for (std::size_t j = 0; j < pack.active_poly.size(); ++j) {
            const LevelPreset levelPreset = packPreset.getLevel(static_cast<int>(j));
            const Polygon& levelRegion = pack.active_poly[j];
            const auto townPoints = makePresetPoints(levelPreset.towns);
            const PolyParams levelParams = makePolyParams(levelPreset.generation_props,
                                                          static_cast<int>(levelPreset.towns.size()), levelRegion.verts);
            PolyShape levelShape =
                divide(levelRegion.verts, levelParams, townPoints, packName + ", level " + std::to_string(j));
            distortShape(levelShape, levelParams, 0.5f);

            Level& level = pack.levels.emplace_back();
            MapDataManager::set(level, std::move(levelShape), levelPreset, levelRegion.spawn_point);
            // Towns are appended in region order, so towns[k] always describes active_poly[k];
            // with 10 listed towns and 12 regions, the last two get default presets.
            for (std::size_t k = 0; k < level.active_poly.size(); ++k) {
                MapDataManager::set(level.towns.emplace_back(), level.active_poly[k],
                                    levelPreset.getTown(static_cast<int>(k)));
            }
            // Seats follow the order of the preset's names, and a name listed twice is added
            // twice.
            for (const std::string& name : levelPreset.players) {
                // A name outside the cast would leave an empty seat, so it is left out.
                if (const PlayerData* member = pack.getPlayer(name)) level.players.push_back(member);
            }
        }
    }
    return map;
}

}  // namespace territory
