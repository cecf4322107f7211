#include "geometry/MapGenerator_Nested.h"

#include <stdexcept>

#include "geometry/DelaunayVoronoi.h"
#include "geometry/Domain2d.h"
#include "geometry/PointsGenerator2D.h"
#include "geometry/Utils.h"

namespace territory {

MapGenerator_Nested::PolyShape MapGenerator_Nested::generateNestedPoly(std::span<const float2> contour,
                                                                       const PolyParams& parameters,
                                                                       std::span<const float2> preset) {
    PolyShape shape;
    shape.spawning_params = parameters;
    shape.effective_contour.assign(contour.begin(), contour.end());

    // The contour's own vertices seed the border regions; inner seeds keep their distance from them.
    std::vector<float2> checkList;
    if (parameters.use_contour_points) checkList.assign(contour.begin(), contour.end());

    std::vector<float2> samplingContour(contour.begin(), contour.end());
    Utils::shiftPolygonEdgesSafe(samplingContour, -parameters.inner_gap);
    shape.shrinked_contour.assign(contour.begin(), contour.end());
    Utils::shiftPolygonEdgesSafe(shape.shrinked_contour, -parameters.border_gap);

    if (samplingContour.empty() && parameters.inner_number > static_cast<int>(preset.size())) {
        throw std::invalid_argument("the region is too small for its gaps: nothing is left inside to place seeds in");
    }
    std::vector<float2> seeds = PointsGenerator2D::makePointsInContour(
        parameters.inner_number, samplingContour, parameters.min_dist, parameters.max_tries, parameters.random.get(),
        checkList, preset);
    if (parameters.sort_dir != float2(0, 0)) seeds = Utils::sortPoints(seeds, parameters.sort_dir);

    std::vector<float2> points = checkList;
    points.insert(points.end(), seeds.begin(), seeds.end());
    if (points.empty()) return shape;  // nothing to divide the contour among

    // Seeds on one line (a single seed, say) have a flat bounding box; the triangulation's
    // enclosing rectangle then comes from the contour instead, which holds every seed.
    const Domain2d contourBox = Domain2dExt::makeBox(contour);
    std::vector<Polygon> cells = DelaunayVoronoi::makeCells(points, parameters.supra_scale, &contourBox);

    for (std::size_t i = 0; i < checkList.size(); ++i) {
        Polygon& region = cells[i];
        fitBorderPoly(region.verts, shape.shrinked_contour, checkList[i]);
        shape.border_polygons.push_back(std::move(region));
    }
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        Polygon& region = cells[checkList.size() + i];
        fitInnerPoly(region.verts, shape.shrinked_contour, seeds[i]);
        shape.inner_polygons.push_back(std::move(region));
    }
    return shape;
}

}  // namespace territory
