// The outline of one map region with the point its town stands on; built by map generation, read
// by the world model, scene assembly and region drawing.
#pragma once

#include <span>
#include <vector>

#include "engine/Vec.h"

namespace territory {

// A region outline: a snapshot to return to, the working outline and two reference points.
struct Polygon {
    // Snapshot of the outline that ResetVerts() returns to (map generation keeps the raw cell
    // corners here).
    std::vector<float2> original_points;
    // The working outline, counter-clockwise: what is drawn and tested.
    std::vector<float2> verts;
    // Where the region's town stands.
    float2 spawn_point;
    // Area centroid of the outline when the record was set up.
    float2 center;

    // An empty record.
    Polygon() = default;
    // A record over points with its town at spawner.
    Polygon(std::span<const float2> points, float2 spawner);
    // A record over points with its town at their centroid.
    explicit Polygon(std::span<const float2> points);

    // Takes points as both snapshot and working outline, spawner as the town's place; returns *this.
    Polygon& SetUp(std::span<const float2> points, float2 spawner);
    // Throws away edits of the working outline: verts become the snapshot again; returns *this.
    Polygon& ResetVerts();
    // Makes the current working outline the new snapshot; returns *this.
    Polygon& ReassignPoints();
};

}  // namespace territory
